#include "editor/PitchController.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

#include "editor/BallAndPlay.h"
#include "editor/PitchImage.h"
#include "editor/PitchViewState.h"
#include "editor/TacticDocument.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/KeyMoves.h"
#include "platform/PitchKeys.h"

namespace {

// The ring's colour: orange, apart from the main and second markers' preset
// colours and the yellow zone rectangle.
const QColor kSelectionRingColor(255, 140, 0);

}  // namespace

PitchController::PitchController(TacticDocument& document, PitchViewState& view, PitchImage& image,
                                 pitch::PitchRenderer& renderer, BallAndPlay& ball, const QCheckBox& smoothMove,
                                 const QCheckBox& clearBack, QObject* parent)
    : QObject(parent),
      document_(document),
      view_(view),
      image_(image),
      renderer_(renderer),
      ball_(ball),
      smoothMove_(smoothMove),
      clearBack_(clearBack) {
    image_.installEventFilter(this);
}

PitchController::~PitchController() { SetPointerHidden(false); }

bool PitchController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == &image_) return KeyPress(key->key(), key->modifiers());
        // Escape ends a drag wherever the keyboard is (watched only while one runs).
        if (key->key() == Qt::Key_Escape && view_.DragActive()) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == image_.window() && CancelDrag()) return true;
        }
    } else if (watched == &image_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        FocusChange(type == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
    }
    return QObject::eventFilter(watched, event);
}

bool PitchController::PitchInUse() const {
    return document_.IsLoaded() && view_.Tab() != pitch::PitchTab::Options;
}

// ---- The pointer ---------------------------------------------------------------------

void PitchController::SetPointerHidden(bool hidden) {
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    if (hidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void PitchController::StartDrag(int slot, int x, int y) {
    pressX_ = x;
    pressY_ = y;
    SetPointerHidden(true);
    view_.StartDrag(slot);
    qApp->installEventFilter(this);  // Escape, wherever the keyboard is
}

void PitchController::EndDrag() {
    SetPointerHidden(false);
    view_.EndDrag();
    qApp->removeEventFilter(this);
}

void PitchController::Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    const TCmTactic& tactic = document_.Tactic();
    const bool onPitch = PitchInUse() && !view_.DragActive();
    const int height = image_.canvas().Height();
    if (onPitch && button == Qt::LeftButton && (modifiers & Qt::ControlModifier)) {
        // The marker drawn on top under the pointer joins or leaves the selection.
        const std::optional<int> slot =
            pitch::FindMarkerAt(x, y, tactic, view_.CurrentZone(), view_.WithBall(), height);
        if (!slot) return;
        view_.ToggleSelected(*slot);
        emit RedrawNeeded();
        return;
    }
    if (onPitch && button == Qt::LeftButton && (modifiers & Qt::ShiftModifier) &&
        !pitch::FindMarkerAt(x, y, tactic, view_.CurrentZone(), view_.WithBall(), height)) {
        view_.StartBox(QPoint(x, y));
        emit RedrawNeeded();
        return;
    }
    MouseDown(button, x, y);
    if (onPitch && button == Qt::LeftButton && !view_.DragActive() && view_.SelectionOn()) {
        // A click on no player clears the selection.
        view_.ClearSelection();
        emit RedrawNeeded();
    }
}

void PitchController::MouseDown(Qt::MouseButton button, int x, int y) {
    if (view_.Tab() == pitch::PitchTab::Options) return;
    if (ball_.Press(button, x, y)) return;
    if (button == Qt::RightButton) {
        // Always 0..11, also for the last pixel column and the top two rows.
        view_.SetCurrentZone(pitch::ZoneAtPixel(x, y));
        emit RedrawNeeded();
        return;
    }
    if (button != Qt::LeftButton) return;
    const int zone = view_.CurrentZone();
    const bool withBall = view_.WithBall();
    const std::optional<int> slot = picker_.Pick(
        x, y, zone, withBall, pitch::MarkersAt(x, y, document_.Tactic(), zone, withBall, image_.canvas().Height()));
    if (!slot) return;
    StartDrag(*slot, x, y);
    // The keyboard goes on with the player picked (and the selection, if he is in it).
    view_.TakeDraggedPlayer(*slot);
}

void PitchController::Move(int x, int y) {
    if (!view_.BoxActive()) {
        MouseMove(x, y);
        return;
    }
    view_.SetBoxEnd(QPoint(x, y));
    emit RedrawNeeded();
}

void PitchController::MouseMove(int x, int y) {
    if (view_.Tab() == pitch::PitchTab::Options) return;
    if (ball_.Move(x, y)) return;
    if (!view_.DragActive()) return;
    view_.SetDragOffGrid(!pitch::PixelToGrid(x, y, image_.canvas().Height()));
    emit RedrawNeeded();  // the dragged player still at his stored position
    // The rest of a shown selection follows, each on the cell he would land on.
    const bool group = SelectionShown() && view_.Selection().size() > 1;
    image_.UpdateArea(renderer_.DrawDragFeedback(
        image_.canvas(), document_.Tactic(), view_.DragSlot(), x, y, smoothMove_.isChecked(), clearBack_.isChecked(),
        view_.MainBrushColor(), view_.MainPenColor(),
        group ? FollowerCells(view_.Selection(), x, y) : std::vector<pitch::FollowerCell>{}));
}

std::vector<pitch::FollowerCell> PitchController::FollowerCells(const std::vector<int>& selection, int x,
                                                                int y) const {
    std::vector<pitch::FollowerCell> followers;
    const TCmTactic& tactic = document_.Tactic();
    const int zone = view_.CurrentZone();
    const bool withBall = view_.WithBall();
    const int dragSlot = view_.DragSlot();
    const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(x, y, image_.canvas().Height());
    const int slotCount = static_cast<int>(tactic.Players.size());
    if (!view_.DragActive() || !cell || dragSlot < 0 || dragSlot >= slotCount || zone < 0 ||
        zone >= pitch::kZoneCount || std::find(selection.begin(), selection.end(), dragSlot) == selection.end())
        return followers;
    // The cells the release would move every selected player by, as the move is stored.
    const TPitchPos from = key_moves::OnGrid(zone_tools::PositionOf(tactic, dragSlot, zone, withBall));
    const int columns = cell->x - from.x, rows = cell->y - from.y;
    for (const int slot : selection) {
        if (slot == dragSlot || slot < 0 || slot >= slotCount) continue;
        const TPitchPos to = key_moves::Stepped(zone_tools::PositionOf(tactic, slot, zone, withBall), columns, rows);
        followers.push_back({slot, {to.x, to.y}});
    }
    return followers;
}

void PitchController::Release(Qt::MouseButton button, int x, int y) {
    if (!view_.BoxActive()) {
        MouseUp(button, x, y);
        return;
    }
    view_.EndBox();
    const std::vector<int> inside =
        pitch::MarkersInRect(view_.BoxFrom().x(), view_.BoxFrom().y(), x, y, document_.Tactic(),
                             view_.CurrentZone(), view_.WithBall(), image_.canvas().Surface().width(),
                             image_.canvas().Height());
    if (inside.empty())
        view_.ClearSelection();
    else
        view_.Select(inside);
    emit RedrawNeeded();
}

void PitchController::MouseUp(Qt::MouseButton, int x, int y) {
    if (ball_.Release()) return;
    if (view_.Tab() == pitch::PitchTab::Options || !view_.DragActive()) return;
    const TCmTactic& tactic = document_.Tactic();
    const int zone = view_.CurrentZone();
    const bool withBall = view_.WithBall();
    const int dragSlot = view_.DragSlot();
    // The players a move takes along: a shown selection of several.
    const std::vector<int> together = SelectionShown() ? view_.Selection() : std::vector<int>{};
    EndDrag();
    // Only a press released where it was pressed may be repeated to reach
    // the marker below.
    if (x != pressX_ || y != pressY_) picker_.Forget();
    // The cell under the raw pointer, whether or not the marker was snapping.
    const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(x, y, image_.canvas().Height());
    const bool slotValid = dragSlot >= 0 && dragSlot < static_cast<int>(tactic.Players.size());
    const bool zoneValid = zone >= 0 && zone < pitch::kZoneCount;
    if (cell && slotValid && zoneValid) {
        const TPitchPos before = zone_tools::PositionOf(tactic, dragSlot, zone, withBall);
        const TPitchPos after{cell->x, cell->y};
        // A move is shown as the document reports it; no second redraw for it.
        if (!zone_tools::SamePosition(before, after) &&
            document_.MovePlayer({dragSlot, zone, withBall, before, after}, together))
            return;
    }
    emit RedrawNeeded();
}

bool PitchController::CancelDrag() {
    if (!view_.DragActive()) return false;
    EndDrag();
    picker_.Forget();
    emit RedrawNeeded();  // the player where he was, without feedback
    return true;
}

// ---- The selection -----------------------------------------------------------------------

bool PitchController::SelectionShown() const {
    return view_.SelectionOn() && PitchInUse() && image_.hasFocus();
}

std::vector<int> PitchController::SelectedSlots() const {
    if (!SelectionShown()) return {};
    return view_.Selection();
}

pitch::PitchRenderer::RingSet PitchController::SelectionRings() const {
    pitch::PitchRenderer::RingSet rings;
    rings.color = kSelectionRingColor.rgba();
    const int zone = view_.CurrentZone();
    if (!document_.IsLoaded() || zone < 0 || zone >= pitch::kZoneCount) return rings;
    for (const int slot : view_.Selection()) {
        const TPitchPos& p = zone_tools::PositionOf(document_.Tactic(), slot, zone, view_.WithBall());
        rings.centres.push_back(
            pitch::GridToPixel(p.x, p.y, false, image_.canvas().Surface().width(), image_.canvas().Height()));
    }
    return rings;
}

pitch::ChangedArea PitchController::DrawOverRedraw(bool ringsShown, const pitch::PitchRenderer::RingSet& rings) {
    pitch::ChangedArea drawn;
    const int zone = view_.CurrentZone();
    if (ringsShown && document_.IsLoaded() && zone >= 0 && zone < pitch::kZoneCount)
        drawn.Add(renderer_.DrawSelectionRings(image_.canvas(), rings.centres, kSelectionRingColor));
    if (view_.BoxActive()) {
        const QPoint from = view_.BoxFrom(), to = view_.BoxTo();
        drawn.Add(renderer_.DrawOver(image_.canvas(), [from, to](pitch::Canvas& canvas) {
            return pitch::DrawSelectionBox(canvas, from.x(), from.y(), to.x(), to.y(), kSelectionRingColor);
        }));
    }
    if (stepFeedbackSlot_) drawn.Add(DrawStepFeedback(*stepFeedbackSlot_));
    ++redrawsDrawnOver_;
    return drawn;
}

// ---- The keyboard --------------------------------------------------------------------------

void PitchController::FocusChange(bool focusIn, Qt::FocusReason reason) {
    const bool shownBefore = view_.SelectionOn();
    if (focusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        view_.SelectOnly(reason == Qt::TabFocusReason ? 0 : key_moves::kSlotCount - 1);
    } else if (!focusIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
               reason != Qt::MenuBarFocusReason) {
        // Left for another control. A menu, a dialog or another window only
        // borrows the keyboard: the ring comes back with it.
        view_.SetSelectionOn(false);
    }
    if ((shownBefore || view_.SelectionOn()) && PitchInUse()) emit RedrawNeeded();
}

void PitchController::SelectKeySlot(int slot) {
    view_.SelectOnly(slot);
    emit RedrawNeeded();
}

void PitchController::StepKeySlot(int columns, int rows) {
    view_.SetSelectionOn(true);
    // A step the document made is redrawn as it reports it, the feedback
    // with it in one repaint; a step that made nothing (a player at the
    // edge) still shows the rings and the feedback. Redraws after the step
    // show the picture alone.
    stepFeedbackSlot_ = view_.KeySlot();
    const int redrawsBefore = redrawsDrawnOver_;
    document_.StepPlayers(view_.Selection(), view_.KeySlot(), view_.CurrentZone(), view_.WithBall(), columns, rows);
    if (redrawsDrawnOver_ == redrawsBefore) emit RedrawNeeded();
    stepFeedbackSlot_.reset();
}

pitch::ChangedArea PitchController::DrawStepFeedback(int slot) {
    // The drag's feedback for the cell the player stands on now.
    const TPitchPos& now = zone_tools::PositionOf(document_.Tactic(), slot, view_.CurrentZone(), view_.WithBall());
    const TPitchPos cell = key_moves::OnGrid(now);
    const pitch::PixelPoint pointer = pitch::PixelInCell(cell.x, cell.y, image_.canvas().Height());
    return renderer_.DrawDragFeedback(image_.canvas(), document_.Tactic(), slot, pointer.x, pointer.y, false,
                                      clearBack_.isChecked(), view_.MainBrushColor(), view_.MainPenColor());
}

bool PitchController::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (view_.BoxActive()) {
        if (key == Qt::Key_Escape) {
            view_.EndBox();  // no selection made
            emit RedrawNeeded();
        }
        return true;
    }
    if (view_.DragActive()) {
        if (key == Qt::Key_Escape) CancelDrag();
        return true;  // nothing else while a player is carried
    }
    if (!PitchInUse()) return false;
    const platform::PitchKey pressed = platform::ReadPitchKey(key, modifiers);
    switch (pressed.kind) {
    case platform::PitchKey::Kind::NextSlot:
    case platform::PitchKey::Kind::PreviousSlot: {
        if (!view_.SelectionOn()) {
            SelectKeySlot(view_.KeySlot());
            return true;
        }
        const std::optional<int> next =
            key_moves::StepSlot(view_.KeySlot(), pressed.kind == platform::PitchKey::Kind::NextSlot);
        if (!next) return false;  // past the last or first player: on to the next control
        SelectKeySlot(*next);
        return true;
    }
    case platform::PitchKey::Kind::Slot:
        SelectKeySlot(pressed.slot);
        return true;
    case platform::PitchKey::Kind::Step:
        StepKeySlot(pressed.columns, pressed.rows);
        return true;
    case platform::PitchKey::Kind::Zone:
        view_.SetCurrentZone(key_moves::ZoneStep(view_.CurrentZone(), pressed.columns, pressed.rows));
        emit RedrawNeeded();
        return true;
    case platform::PitchKey::Kind::SwitchMode:
        view_.SetWithBall(!view_.WithBall());
        emit RedrawNeeded();
        return true;
    case platform::PitchKey::Kind::Escape:
        if (!view_.SelectionOn()) return false;
        view_.ClearSelection();
        emit RedrawNeeded();
        return true;
    case platform::PitchKey::Kind::Other:
        break;
    }
    return false;
}
