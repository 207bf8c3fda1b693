/*
 * Keeps the pitch in a bitmap that the canvas draws into, shows a held picture in its place until
 * that is cleared, and limits repaints to the changed area.
 */
#include "editor/PitchImage.h"

PitchImage::PitchImage(QWidget* parent)
    : platform::PictureControl(kWidth, kHeight, parent),
      surface_(kWidth, kHeight, QImage::Format_RGB32),
      canvas_(&surface_) {
    // Qt then skips erasing the background, so painting must cover the whole widget.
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

void PitchImage::UpdateArea(const pitch::ChangedArea& area) {
    if (!area.IsEmpty()) update(area.Region());
}

void PitchImage::RepaintArea(const pitch::ChangedArea& area) {
    if (!area.IsEmpty()) repaint(area.Region());
}
