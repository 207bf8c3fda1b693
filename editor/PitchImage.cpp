#include "editor/PitchImage.h"

#include <QMouseEvent>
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

void PitchImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawImage(0, 0, picture_);  // the held picture, its bottom rows cut
        return;
    }
    painter.drawImage(0, 0, surface_);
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
