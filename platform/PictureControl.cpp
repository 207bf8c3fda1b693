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

// Copies the parts of `picture` asked for straight into the picture the
// painter draws on, row by row, when that is a plain copy: an opaque picture
// (nothing to blend) onto a raster picture of the same pixel format and
// scale, reached by a whole-pixel shift. False
// (nothing done) otherwise. QPainter's drawImage of the same parts gives the
// same pixels, but under a clip of several rectangles (the region of a paint
// event) it takes its general path, several times slower than the copy.
bool CopyRows(QPainter& painter, const QImage& picture, const QRegion& asked) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    QImage& target = *static_cast<QImage*>(engine->paintDevice());
    const QTransform shift = painter.deviceTransform();
    if (shift.type() > QTransform::TxTranslate || target.format() != picture.format() || picture.depth() != 32 ||
        picture.hasAlphaChannel() ||
        target.devicePixelRatio() != 1.0 || picture.devicePixelRatio() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    const int dx = qRound(shift.dx()), dy = qRound(shift.dy());
    if (dx != shift.dx() || dy != shift.dy()) return false;
    const QRect reachable = picture.rect().intersected(target.rect().translated(-dx, -dy));
    uchar* const targetBits = target.bits();
    const qsizetype targetLine = target.bytesPerLine();
    const uchar* const pictureBits = picture.constBits();
    const qsizetype pictureLine = picture.bytesPerLine();
    for (const QRect& rect : asked) {
        const QRect part = rect.intersected(reachable);
        if (part.isEmpty()) continue;
        const size_t bytes = static_cast<size_t>(part.width()) * 4;
        const uchar* from = pictureBits + pictureLine * part.top() + 4 * part.left();
        uchar* to = targetBits + targetLine * (part.top() + dy) + 4 * (part.left() + dx);
        for (int y = part.top(); y <= part.bottom(); ++y, from += pictureLine, to += targetLine)
            std::memcpy(to, from, bytes);
    }
    return true;
}

}  // namespace

void PictureControl::paintEvent(QPaintEvent* event) {
    const QImage& picture = ShownPicture();
    if (picture.isNull()) return;
    // Only the parts asked for: a drag move repaints the few pixels it changed.
    QPainter painter(this);
    if (CopyRows(painter, picture, event->region())) return;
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
