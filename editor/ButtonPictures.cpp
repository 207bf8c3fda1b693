/*
 * Paints the button pictures into pixmaps with QPainter, so no image files are needed. Later fills
 * cover earlier ones, so the order of the calls is part of each picture. Pixmaps need a running
 * QGuiApplication.
 */
#include "editor/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>

namespace button_pictures {
namespace {

QPixmap Floppy(const QColor& body, const QColor& label, const QColor& shutter) {
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are undefined, so whatever the fills leave uncovered must be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 1, 14, 14, body);
    p.fillRect(4, 1, 8, 5, shutter);    // metal shutter
    p.fillRect(9, 2, 2, 3, body);       // its window
    p.fillRect(3, 8, 10, 7, label);     // paper label
    p.setPen(body.darker(160));
    p.drawRect(0, 0, 15, 15);
    p.setPen(label.darker(130));
    p.drawLine(4, 10, 11, 10);
    p.drawLine(4, 12, 11, 12);
    return pixmap;
}

QPixmap Flag(const QColor& top, const QColor& middle, const QColor& bottom) {
    QPixmap pixmap(20, 14);
    QPainter p(&pixmap);
    // The stripes are 5 + 4 + 5 = 14 rows high and cover the whole pixmap, so no clearing fill is
    // needed.
    p.fillRect(0, 0, 20, 5, top);
    p.fillRect(0, 5, 20, 4, middle);
    p.fillRect(0, 9, 20, 5, bottom);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 19, 13);
    return pixmap;
}

}  // namespace

QIcon SaveIcon() {
    QIcon icon;
    icon.addPixmap(Floppy(QColor(0, 0, 160), Qt::white, QColor(192, 192, 192)), QIcon::Normal);
    // Without a picture for this mode Qt would derive the disabled look from the normal one.
    icon.addPixmap(Floppy(QColor(128, 128, 128), QColor(224, 224, 224), QColor(176, 176, 176)),
                   QIcon::Disabled);
    return icon;
}

QIcon RussianFlag() { return QIcon(Flag(Qt::white, QColor(0, 57, 166), QColor(213, 43, 30))); }

QIcon EnglishFlag() {
    QPixmap pixmap(20, 14);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.fillRect(8, 0, 4, 14, QColor(206, 17, 36));  // St George's cross
    p.fillRect(0, 5, 20, 4, QColor(206, 17, 36));
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 19, 13);
    return QIcon(pixmap);
}

}  // namespace button_pictures
