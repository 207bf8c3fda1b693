/*
 * Keeps a picture's pixels in an image made on the first request and paints a selection ring over
 * it on the screen. Drawing code reaches the image through Surface() or Pixels(), while SetRing()
 * only stores the ring's points, which paintEvent() adds after the base class has painted. The
 * stored picture therefore never contains the ring, and moving the ring needs no redrawing of the
 * picture.
 */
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
    // The stride is counted in pixels: Format_RGB32 takes four bytes for each.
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
    // Taken before ringPixels_ is replaced, so that the old ring's area is repainted too.
    const QRect before = ringPixels_.boundingRect();
    ring_ = cell;
    // The ring of a cell well inside the picture, moved to the cell asked
    // for; what falls off the picture is not painted.
    static constexpr viewer::GridCell kInside{13, 17};
    static const QPolygon kRingInside = [] {
        QPolygon pixels;
        for (const viewer::PixelPoint& pixel : viewer::SelectionRingPixels(kInside.x, kInside.y))
            pixels << QPoint(pixel.column, pixel.row);
        return pixels;
    }();
    const int cellSize = viewer::CellSize(viewer::PictureKind::LargeView);
    // Rows grow downward and y grows upward, hence the minus: cell (14, 16) lies one cell right of
    // kInside and one down.
    ringPixels_ = cell ? kRingInside.translated(cellSize * (cell->x - kInside.x), -cellSize * (cell->y - kInside.y))
                       : QPolygon();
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
