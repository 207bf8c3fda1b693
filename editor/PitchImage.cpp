#include "editor/PitchImage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PitchImage::PitchImage(QWidget* parent)
    : QWidget(parent),
      surface_(kWidth, kHeight, QImage::Format_RGB32),
      canvas_(&surface_) {
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.fill(Qt::white);
}

void PitchImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PitchImage::ClearPicture() {
    picture_ = QImage();
    // The surface the canvas draws on, blank: the control's size, white.
    surface_.fill(Qt::white);
    update();
}

void PitchImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawImage(0, 0, picture_);  // the held picture, its bottom rows cut
        return;
    }
    // Only the part asked for: a drag move repaints the few pixels it changed.
    const QRect part = event->rect().intersected(surface_.rect());
    painter.drawImage(part.topLeft(), surface_, part);
}

void PitchImage::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), p.x(), p.y());
}

void PitchImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(p.x(), p.y());
}

void PitchImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), p.x(), p.y());
}
