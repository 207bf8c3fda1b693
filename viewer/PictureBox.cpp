#include "viewer/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(int width, int height, QWidget* parent)
    : platform::PictureControl(width, height, parent) {}

QImage& PictureBox::Surface() {
    if (surface_.isNull()) surface_ = QImage(width(), height(), QImage::Format_RGB32);
    return surface_;
}

viewer::PixelView PictureBox::Pixels() {
    QImage& surface = Surface();
    return {reinterpret_cast<uint32_t*>(surface.bits()), surface.width(), surface.height(),
            static_cast<int>(surface.bytesPerLine() / 4)};
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    platform::PictureControl::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftPressed_ &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    platform::PictureControl::mouseReleaseEvent(event);
    if (click) emit Clicked(this);
}

void PictureBox::SetRing(std::optional<viewer::GridCell> cell) {
    if (cell == ring_) return;
    const QRect before = ringPixels_.boundingRect();
    ring_ = cell;
    ringPixels_.clear();
    if (cell)
        for (const viewer::PixelPoint& pixel : viewer::SelectionRingPixels(cell->x, cell->y))
            ringPixels_ << QPoint(pixel.column, pixel.row);
    if (!before.isEmpty()) update(before);
    if (!ringPixels_.isEmpty()) update(ringPixels_.boundingRect());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    platform::PictureControl::paintEvent(event);
    if (ringPixels_.isEmpty() || IsBlank()) return;
    QPainter painter(this);
    painter.setPen(QColor::fromRgb(viewer::kSelectionOrange));
    painter.drawPoints(ringPixels_);
}
