/*
 * Delays thumbnail drawing with one single-shot timer and a flag per tag. MarkThumbnailDue sets
 * the flag and restarts the timer; when it runs out ThumbnailsDue is emitted once, without a tag,
 * so the receiver has to ask TakeDueThumbnail for each tag.
 */
#include "viewer/ViewerViewState.h"

#include <cstddef>

namespace pitchboard {

ViewerViewState::ViewerViewState(QObject* parent) : QObject(parent) {
    thumbnailTimer_.setSingleShot(true);
    thumbnailTimer_.setInterval(kThumbnailDelayMs);
    connect(&thumbnailTimer_, &QTimer::timeout, this, &ViewerViewState::ThumbnailsDue);
}

void ViewerViewState::SetDragCell(viewer::GridCell cell) {
    dragX_ = cell.x;
    dragY_ = cell.y;
}

void ViewerViewState::StartDrag(int slot, viewer::BufferPosition before) {
    dragPlayer_ = slot;
    dragging_ = true;
    dragBefore_ = before;
}

void ViewerViewState::MarkThumbnailDue(int tag) {
    // The tag indexes the array directly, so it must lie in 0..kTagCount.
    thumbnailsDue_[static_cast<std::size_t>(tag)] = true;
    thumbnailTimer_.start();  // again from now: a run of presses draws once
}

void ViewerViewState::EndThumbnailDelay() {
    if (!thumbnailTimer_.isActive()) return;
    // Stopped first, so the timeout cannot report the same wait again.
    thumbnailTimer_.stop();
    emit ThumbnailsDue();
}

bool ViewerViewState::TakeDueThumbnail(int tag) {
    const bool due = thumbnailsDue_[static_cast<std::size_t>(tag)];
    thumbnailsDue_[static_cast<std::size_t>(tag)] = false;
    return due;
}

}  // namespace pitchboard
