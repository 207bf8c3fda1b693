/*
 * Carries a player across the pitch with the mouse, from press to release or cancel. Press picks a
 * marker, hides the pointer and sets DragSlot and DragActive, which the later calls read. Release
 * emits PlayerMoved when the player lands on another cell; Cancel ends the drag without emitting.
 * The tactic is only read here, so storing the move falls to the signal's receiver.
 */
#include "editor/PitchPointer.h"

#include <QCursor>
#include <QGuiApplication>

#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchRenderer.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/KeyMoves.h"

#include <algorithm>

// Shared by all PitchPointer objects, so there is one drag at a time. The slot keeps its value
// after a drag; DragActive tells whether one runs.
int DragSlot = 0;
bool DragActive = false;

PitchPointer::PitchPointer(QObject* parent) : QObject(parent) {}

PitchPointer::~PitchPointer() { SetPointerHidden(false); }

void PitchPointer::SetPointerHidden(bool hidden) {
    // Qt stacks override cursors: a second hide would need a second restore, so repeated calls
    // must not push again.
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    if (hidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void PitchPointer::Press(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                         int surfaceHeight) {
    const std::optional<int> slot =
        picker_.Pick(x, y, zone, withBall, pitch::MarkersAt(x, y, tactic, zone, withBall, surfaceHeight));
    if (!slot) return;
    pressX_ = x;
    pressY_ = y;
    SetPointerHidden(true);
    DragSlot = *slot;
    DragActive = true;
}

pitch::ChangedArea PitchPointer::DrawFeedback(pitch::PitchRenderer& renderer, platform::Canvas& canvas,
                                              const TCmTactic& tactic, int x, int y, bool smoothMove,
                                              bool clearBack, const QColor& brush, const QColor& pen,
                                              const std::vector<pitch::FollowerCell>& followers) const {
    // DragActive is not checked here; outside a drag this would draw for the last slot carried.
    return renderer.DrawDragFeedback(canvas, tactic, DragSlot, x, y, smoothMove, clearBack, brush, pen, followers);
}

std::vector<pitch::FollowerCell> PitchPointer::FollowerCells(const TCmTactic& tactic,
                                                             const std::vector<int>& selection, int zone,
                                                             bool withBall, int x, int y,
                                                             int surfaceHeight) const {
    std::vector<pitch::FollowerCell> followers;
    const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(x, y, surfaceHeight);
    const int slotCount = static_cast<int>(tactic.Players.size());
    if (!DragActive || !cell || DragSlot < 0 || DragSlot >= slotCount || zone < 0 || zone >= pitch::kZoneCount ||
        std::find(selection.begin(), selection.end(), DragSlot) == selection.end())
        return followers;
    // The cells the release would move every selected player by, as the move is stored.
    const TPitchPos from = key_moves::OnGrid(zone_tools::PositionOf(tactic, DragSlot, zone, withBall));
    // Dragging from column 2, row 3 to column 4, row 2 gives +2 and -1, which each follower is
    // then stepped by.
    const int columns = cell->x - from.x, rows = cell->y - from.y;
    for (const int slot : selection) {
        if (slot == DragSlot || slot < 0 || slot >= slotCount) continue;
        const TPitchPos to = key_moves::Stepped(zone_tools::PositionOf(tactic, slot, zone, withBall), columns, rows);
        followers.push_back({slot, {to.x, to.y}});
    }
    return followers;
}

void PitchPointer::Release(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                           int surfaceHeight) {
    // The drag ends before the early returns below, so a release off the grid still brings the
    // pointer back. DragSlot stays readable for the move.
    SetPointerHidden(false);
    DragActive = false;
    // Only a press released where it was pressed may be repeated to reach
    // the marker below.
    if (x != pressX_ || y != pressY_) picker_.Forget();
    // The cell under the raw pointer, whether or not the marker was snapping.
    const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(x, y, surfaceHeight);
    const bool slotValid = DragSlot >= 0 && DragSlot < static_cast<int>(tactic.Players.size());
    const bool zoneValid = zone >= 0 && zone < pitch::kZoneCount;
    if (!cell || !slotValid || !zoneValid) return;
    const TPitchPos before = zone_tools::PositionOf(tactic, DragSlot, zone, withBall);
    const TPitchPos after{cell->x, cell->y};
    if (zone_tools::SamePosition(before, after)) return;
    emit PlayerMoved({DragSlot, zone, withBall, before, after});
}

bool PitchPointer::Cancel() {
    if (!DragActive) return false;
    SetPointerHidden(false);
    DragActive = false;
    // After a cancel, pressing the same pixel again starts from the top marker instead of the one
    // below.
    picker_.Forget();
    return true;
}
