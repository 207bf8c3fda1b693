#include "platform/PictureControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

PictureControl::PictureControl(int width, int height, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    const QImage& picture = ShownPicture();
    if (picture.isNull()) return;
    // Only the parts asked for: a drag move repaints the few pixels it changed.
    QPainter painter(this);
    // One drawing per rectangle: one drawing of the bounding rectangle
    // clipped to a region of many is several times slower.
    for (const QRect& asked : event->region()) {
        const QRect part = asked.intersected(picture.rect());
        if (!part.isEmpty()) painter.drawImage(part.topLeft(), picture, part);
    }
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->modifiers(), at.x(), at.y());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace platform
