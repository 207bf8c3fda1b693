#include "viewer/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(int width, int height, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
}

QImage& PictureBox::Surface() {
    if (surface_.isNull()) surface_ = QImage(width(), height(), QImage::Format_RGB32);
    return surface_;
}

viewer::PixelView PictureBox::Pixels() {
    QImage& surface = Surface();
    return {reinterpret_cast<uint32_t*>(surface.bits()), surface.width(), surface.height(),
            static_cast<int>(surface.bytesPerLine() / 4)};
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (surface_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    const QPoint at = event->position().toPoint();
    emit MouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(this, event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(at);
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    emit MouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
    if (click) emit Clicked(this);
}
