#include "platform/PictureControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cstring>

namespace platform {

PictureControl::PictureControl(int width, int height, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
}

namespace {

// Copies the parts of `picture` asked for straight into `target`, row by
// row, when that is a plain copy: an opaque picture (nothing to blend) onto a
// raster picture of the same pixel format and scale, the control's corner at
// `corner` of it. False (nothing done) otherwise. QPainter's drawImage of the
// same parts gives the same pixels, but under a clip of several rectangles
// (the region of a paint event) it takes its general path, several times
// slower than the copy.
bool CopyRows(QImage& target, QPoint corner, const QImage& picture, const QRegion& asked) {
    if (target.format() != picture.format() || picture.depth() != 32 || picture.hasAlphaChannel() ||
        target.devicePixelRatio() != 1.0 || picture.devicePixelRatio() != 1.0)
        return false;
    const int dx = corner.x(), dy = corner.y();
    const QRect reachable = picture.rect().intersected(target.rect().translated(-dx, -dy));
    uchar* const targetBits = target.bits();
    const qsizetype targetLine = target.bytesPerLine();
    const uchar* const pictureBits = picture.constBits();
    const qsizetype pictureLine = picture.bytesPerLine();
    for (const QRect& rect : asked) {
        const QRect part(QPoint(std::max(rect.left(), reachable.left()), std::max(rect.top(), reachable.top())),
                         QPoint(std::min(rect.right(), reachable.right()), std::min(rect.bottom(), reachable.bottom())));
        if (part.isEmpty()) continue;
        const size_t bytes = static_cast<size_t>(part.width()) * 4;
        const uchar* from = pictureBits + pictureLine * part.top() + 4 * part.left();
        uchar* to = targetBits + targetLine * (part.top() + dy) + 4 * (part.left() + dx);
        for (int y = part.top(); y <= part.bottom(); ++y, from += pictureLine, to += targetLine)
            std::memcpy(to, from, bytes);
    }
    return true;
}

// The raster picture a painter opened on `painter`'s device would draw on,
// and where the device's corner lies in it; null when it is not one, or not
// reached by a whole-pixel shift.
QImage* RasterTarget(QPainter& painter, QPoint* corner) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform shift = painter.deviceTransform();
    if (shift.type() > QTransform::TxTranslate || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return nullptr;
    *corner = QPoint(qRound(shift.dx()), qRound(shift.dy()));
    if (corner->x() != shift.dx() || corner->y() != shift.dy()) return nullptr;
    return static_cast<QImage*>(engine->paintDevice());
}

}  // namespace

void PictureControl::paintEvent(QPaintEvent* event) {
    const QImage& picture = ShownPicture();
    if (picture.isNull()) return;
    // Only the parts asked for: a drag move repaints the few pixels it changed.
    // Painting into the window's own raster picture (redirected there by the
    // paint event, nothing else to honour) is a copy without a painter.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (device && device->devType() == QInternal::Image && device->paintEngine() &&
        device->paintEngine()->type() == QPaintEngine::Raster && !device->paintEngine()->isActive() &&
        CopyRows(*static_cast<QImage*>(device), -offset, picture, event->region()))
        return;
    QPainter painter(this);
    QPoint corner;
    if (QImage* target = RasterTarget(painter, &corner); target && CopyRows(*target, corner, picture, event->region()))
        return;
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
