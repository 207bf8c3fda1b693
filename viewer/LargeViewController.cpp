#include "viewer/LargeViewController.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <optional>

#include "platform/PitchKeys.h"
#include "viewer/LargeViewKeys.h"
#include "viewer/PictureBox.h"
#include "viewer/ViewerDocument.h"
#include "viewer/ViewerViewState.h"

namespace pitchboard {

LargeViewController::LargeViewController(ViewerDocument& document, ViewerViewState& view,
                                         PictureBox& largeView, QObject* parent)
    : QObject(parent), document_(document), view_(view), largeView_(largeView) {
    largeView_.installEventFilter(this);
}

bool LargeViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &largeView_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (KeyPress(key->key(), key->modifiers())) return true;
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            FocusChange(event->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
        }
    }
    return QObject::eventFilter(watched, event);
}

void LargeViewController::Press(int x, int y) {
    // Until a thumbnail has been chosen the view shows no position set, and
    // the bytes a tag-0 position would name belong to another slot.
    if (!view_.ShowsSet()) return;
    const int tag = view_.ShownTag();
    view_.SetDragCell(viewer::LargeViewCellAt(x, y));
    const int slot = viewer::FindPlayerAt(document_.MainBuffer(), tag, view_.DragX(), view_.DragY());
    if (slot == 0) {
        // A press on no player takes the ring away, as in the editor.
        if (!view_.Dragging() && view_.RingWanted()) {
            view_.SetRingWanted(false);
            PlaceRing();
        }
        return;
    }
    // Another button pressed during a drag ends the drag before.
    if (view_.Dragging()) document_.FinishDrag(view_.DragPlayer(), tag, view_.DragBefore());
    view_.StartDrag(slot, viewer::ReadPosition(document_.MainBuffer(), slot, tag));
    // The keys go on with the player pressed.
    view_.SetKeySlot(slot);
    PlaceRing();
    emit DragLabelsShown(slot, view_.DragX(), view_.DragY());
}

void LargeViewController::Move(int x, int y) {
    if (!view_.Dragging()) return;
    view_.SetDragCell(viewer::LargeViewCellAt(x, y));
    document_.DragMove(view_.DragPlayer(), view_.ShownTag(),
                       {static_cast<uint16_t>(view_.DragX()), static_cast<uint16_t>(view_.DragY())});
    emit DragCellShown(view_.DragX(), view_.DragY());
}

void LargeViewController::Release() {
    if (view_.Dragging()) document_.FinishDrag(view_.DragPlayer(), view_.ShownTag(), view_.DragBefore());
    view_.EndDrag();
    emit DragLabelsHidden();
    emit ThumbnailsStale();
}

void LargeViewController::CancelDrag() {
    view_.EndDrag();
    document_.DragMove(view_.DragPlayer(), view_.ShownTag(), view_.DragBefore());
    emit DragLabelsHidden();
    emit ThumbnailsStale();
}

void LargeViewController::Undo() {
    if (view_.Dragging()) return;
    if (const std::optional<int> tag = document_.Undo()) ShowHistoryStep(*tag);
}

void LargeViewController::Redo() {
    if (view_.Dragging()) return;
    if (const std::optional<int> tag = document_.Redo()) ShowHistoryStep(*tag);
}

void LargeViewController::ShowHistoryStep(int tag) {
    emit DragLabelsHidden();
    emit ThumbnailsStale();
    // The set the step changed, so that what came back is seen; the set
    // shown was redrawn with the change.
    if (view_.ShownTag() != tag) emit SetWanted(tag);
}

bool LargeViewController::RingShown() const { return largeView_.Ring().has_value(); }

void LargeViewController::PlaceRing() {
    if (!view_.RingWanted() || !largeView_.hasFocus() || !view_.ShowsSet() || largeView_.IsBlank()) {
        largeView_.SetRing(std::nullopt);
        return;
    }
    const viewer::BufferPosition at =
        viewer::ReadPosition(document_.MainBuffer(), view_.KeySlot(), view_.ShownTag());
    largeView_.SetRing(viewer::GridCell{at.x, at.y});
}

void LargeViewController::FocusChange(bool focusIn, Qt::FocusReason reason) {
    if (focusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && view_.ShowsSet()) {
        view_.SetKeySlot(reason == Qt::TabFocusReason ? 1 : viewer::kSlotCount);
        view_.SetRingWanted(true);
    } else if (!focusIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        // Left for another control. A message box or another window only
        // borrows the keyboard: the ring comes back with it.
        view_.SetRingWanted(false);
        if (!view_.Dragging()) emit DragLabelsHidden();
    }
    PlaceRing();
}

void LargeViewController::SelectKeySlot(int slot) {
    view_.SetKeySlot(slot);
    view_.SetRingWanted(true);
    emit DragLabelsHidden();
    PlaceRing();
}

void LargeViewController::StepKeySlot(int columns, int rows) {
    const int tag = view_.ShownTag();
    const int slot = view_.KeySlot();
    view_.SetRingWanted(true);
    if (document_.StepPlayer(slot, tag, columns, rows))
        view_.MarkThumbnailDue(tag);
    else
        PlaceRing();
    // The drag's labels for the cell the player stands on now.
    const viewer::BufferPosition at = viewer::ReadPosition(document_.MainBuffer(), slot, tag);
    emit DragLabelsShown(slot, at.x, at.y);
}

bool LargeViewController::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (view_.Dragging()) {
        if (key == Qt::Key_Escape) CancelDrag();
        return true;  // nothing else while a player is carried
    }
    if (!view_.ShowsSet()) return false;
    const int tag = view_.ShownTag();
    const platform::PitchKey pressed = platform::ReadPitchKey(key, modifiers);
    switch (pressed.kind) {
    case platform::PitchKey::Kind::NextSlot:
    case platform::PitchKey::Kind::PreviousSlot: {
        if (!view_.RingWanted()) {
            SelectKeySlot(view_.KeySlot());
            return true;
        }
        const std::optional<int> next =
            viewer::StepSlot(view_.KeySlot(), pressed.kind == platform::PitchKey::Kind::NextSlot);
        if (!next) return false;  // past the last or first player: on to the next control
        SelectKeySlot(*next);
        return true;
    }
    case platform::PitchKey::Kind::Slot:
        SelectKeySlot(pressed.slot + 1);
        return true;
    case platform::PitchKey::Kind::Step:
        StepKeySlot(pressed.columns, pressed.rows);
        return true;
    case platform::PitchKey::Kind::Zone:
        emit SetWanted(viewer::ZoneStepTag(tag, pressed.columns, pressed.rows));
        return true;
    case platform::PitchKey::Kind::SwitchMode:
        emit SetWanted(viewer::OtherModeTag(tag));
        return true;
    case platform::PitchKey::Kind::Escape:
        if (!view_.RingWanted()) return false;
        view_.SetRingWanted(false);
        emit DragLabelsHidden();
        PlaceRing();
        return true;
    case platform::PitchKey::Kind::Other:
        break;
    }
    return false;
}

}  // namespace pitchboard
