/*
 * Keeps fields that depend on each other in step: the mode with its signal, the selection with the
 * keyboard's slot, a drag with its off-grid flag. Apart from ModeChanged nothing is announced, so
 * a caller that changes something else asks for the redraw itself and takes the state through
 * Scene.
 */
#include "editor/PitchViewState.h"

#include <algorithm>
#include <utility>

PitchViewState::PitchViewState(QObject* parent) : QObject(parent) {}

void PitchViewState::SetWithBall(bool withBall) {
    // Setting the same mode again stays silent, so a listener that writes the mode back does not
    // start a loop.
    if (withBall == withBall_) return;
    withBall_ = withBall;
    emit ModeChanged(withBall);
}

void PitchViewState::ShowPlace(int32_t zone, bool withBall) {
    // Stored before the mode, so whoever hears ModeChanged already reads the new zone.
    currentZone_ = zone;
    SetWithBall(withBall);
}

void PitchViewState::SetColours(bool main, const QColor& brush, const QColor& pen) {
    (main ? colours_.mainBrush : colours_.secondBrush) = brush;
    (main ? colours_.mainPen : colours_.secondPen) = pen;
}

pitch::PitchScene PitchViewState::Scene(const TCmTactic* main, const TCmTactic* second) const {
    pitch::PitchScene scene;
    scene.mainTactic = main;
    scene.secondTactic = second;
    scene.currentZone = currentZone_;
    scene.withBall = withBall_;
    scene.tab = tab_;
    scene.mainBrushColor = colours_.mainBrush;
    scene.mainPenColor = colours_.mainPen;
    scene.secondBrushColor = colours_.secondBrush;
    scene.secondPenColor = colours_.secondPen;
    return scene;
}

void PitchViewState::SelectOnly(int slot) {
    keySlot_ = slot;
    selection_ = {slot};
    selectionOn_ = true;
}

void PitchViewState::Select(std::vector<int> players) {
    if (players.empty()) return;
    // Read before the move below empties the list.
    keySlot_ = players.back();
    selection_ = std::move(players);
    selectionOn_ = true;
}

void PitchViewState::ToggleSelected(int slot) {
    // Shown {3}, toggling 7 gives {3, 7} with key 7; toggling 7 again gives {3} with key 3.
    // Toggling 3 then changes nothing, as the last player stays.
    if (!selectionOn_) selection_.clear();  // a new selection
    const auto at = std::find(selection_.begin(), selection_.end(), slot);
    if (at != selection_.end() && selection_.size() > 1) {
        selection_.erase(at);
        if (keySlot_ == slot) keySlot_ = selection_.back();
    } else if (at == selection_.end()) {
        selection_.push_back(slot);
        keySlot_ = slot;
    }
    selectionOn_ = true;
}

void PitchViewState::ClearSelection() {
    selectionOn_ = false;
    selection_ = {keySlot_};
}

void PitchViewState::TakeDraggedPlayer(int slot) {
    keySlot_ = slot;
    if (std::find(selection_.begin(), selection_.end(), slot) == selection_.end()) selection_ = {slot};
}

void PitchViewState::StartDrag(int slot) {
    dragSlot_ = slot;
    dragActive_ = true;
}

void PitchViewState::EndDrag() {
    dragActive_ = false;
    // StartDrag does not reset this, so a flag left set would mark the next drag as off the grid
    // from its start.
    dragOffGrid_ = false;
}

void PitchViewState::StartBox(QPoint at) {
    boxActive_ = true;
    boxFrom_ = boxTo_ = at;
}

void PitchViewState::DragBall(pitch::PixelPoint at) {
    ballDrag_ = true;
    ballPointer_ = at;
}
