// TMainForm's keyboard on the large view and its history. What a key asks
// for is decided as on the editor's pitch (platform's PitchKeys), what that
// means in slots and tags by the pure unit LargeViewKeys; these handlers read
// the controls, push one undo step (LargeViewEdits) and redraw.
//
// As on the editor's pitch: Tab reaches the large view and rings slot 1
// (Shift+Tab slot 11); Tab and Shift+Tab then step through the slots, and past
// slot 11 or before slot 1 the keyboard moves on to the next control. A click
// gives the keyboard without the ring, which comes with Tab or the first key.
#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

#include "platform/PitchKeys.h"
#include "viewer/LargeViewEdits.h"
#include "viewer/LargeViewKeys.h"
#include "viewer/Main.h"

using pitchboard::TMainForm;

namespace {

bool ShowsSet(int tag) { return tag >= 1 && tag <= viewer::kTagCount; }

}  // namespace

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BigImage && BigImage) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (BigImageKeyPress(key->key(), key->modifiers())) return true;
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            BigImageFocusChange(event->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TMainForm::RingShown() const { return BigImage->Ring().has_value(); }

void TMainForm::PlaceRing() {
    const int tag = BigImage->Tag();
    if (!ringWanted_ || !BigImage->hasFocus() || !ShowsSet(tag) || BigImage->IsBlank()) {
        BigImage->SetRing(std::nullopt);
        return;
    }
    const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer, keySlot_, tag);
    BigImage->SetRing(viewer::GridCell{at.x, at.y});
}

void TMainForm::BigImageFocusChange(bool focusIn, Qt::FocusReason reason) {
    if (focusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
        ShowsSet(BigImage->Tag())) {
        keySlot_ = reason == Qt::TabFocusReason ? 1 : viewer::kSlotCount;
        ringWanted_ = true;
    } else if (!focusIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        // Left for another control. A message box or another window only
        // borrows the keyboard: the ring comes back with it.
        ringWanted_ = false;
        if (!Dragging) HideDragLabels();
    }
    PlaceRing();
}

void TMainForm::SelectKeySlot(int slot) {
    keySlot_ = slot;
    ringWanted_ = true;
    HideDragLabels();
    PlaceRing();
}

void TMainForm::StepKeySlot(int columns, int rows) {
    const int tag = BigImage->Tag();
    ringWanted_ = true;
    const viewer::BufferPosition before = viewer::ReadPosition(MainBuffer, keySlot_, tag);
    const viewer::BufferPosition after = viewer::SteppedPosition(before, columns, rows);
    if (after != before) {
        History->push(new viewer::KeyMoveEdit(MainBuffer, keySlot_, tag, before, after,
                                              QStringLiteral("Move player %1").arg(keySlot_)));
        DrawBigImage(static_cast<uint16_t>(tag));
        LaterDrawSmallImage(tag);
        UpdateModified();
    } else {
        PlaceRing();
    }
    // The drag's labels for the cell the player stands on now.
    ShowDragLabels(keySlot_, after.x, after.y);
}

void TMainForm::LaterDrawSmallImage(int tag) {
    thumbnailsDue_[static_cast<size_t>(tag)] = true;
    thumbnailTimer_->start();  // again from now: a run of presses draws once
}

void TMainForm::DrawDueSmallImages() {
    for (int tag = 1; tag <= viewer::kTagCount; ++tag) {
        if (!thumbnailsDue_[static_cast<size_t>(tag)]) continue;
        thumbnailsDue_[static_cast<size_t>(tag)] = false;
        DrawSmallImage(tag);
    }
}

void TMainForm::ShowSet(int tag) {
    HideDragLabels();  // they named a cell of the set shown before
    tePageControl->setCurrentWidget(viewer::TagIsWithBall(tag) ? teWithBall : teWithoutBall);
    SmallImageClick(SmallImages[tag]);
}

bool TMainForm::BigImageKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (Dragging) {
        if (key == Qt::Key_Escape) CancelDrag();
        return true;  // nothing else while a player is carried
    }
    const int tag = BigImage->Tag();
    if (!ShowsSet(tag)) return false;
    const platform::PitchKey pressed = platform::ReadPitchKey(key, modifiers);
    switch (pressed.kind) {
    case platform::PitchKey::Kind::NextSlot:
    case platform::PitchKey::Kind::PreviousSlot: {
        if (!ringWanted_) {
            SelectKeySlot(keySlot_);
            return true;
        }
        const std::optional<int> next =
            viewer::StepSlot(keySlot_, pressed.kind == platform::PitchKey::Kind::NextSlot);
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
        ShowSet(viewer::ZoneStepTag(tag, pressed.columns, pressed.rows));
        return true;
    case platform::PitchKey::Kind::SwitchMode:
        ShowSet(viewer::OtherModeTag(tag));
        return true;
    case platform::PitchKey::Kind::Escape:
        if (!ringWanted_) return false;
        ringWanted_ = false;
        HideDragLabels();
        PlaceRing();
        return true;
    case platform::PitchKey::Kind::Other:
        break;
    }
    return false;
}

void TMainForm::CancelDrag() {
    const int tag = BigImage->Tag();
    viewer::WritePosition(MainBuffer, DragPlayer, tag, dragBefore_.x, dragBefore_.y);
    Dragging = false;
    HideDragLabels();
    DrawBigImage(static_cast<uint16_t>(tag));
    DrawSmallImages();
    UpdateModified();
}

void TMainForm::ShowDragLabels(int slot, int x, int y) {
    // Only a text that changes is set and measured again: a run of steps
    // changes the cell alone.
    const auto show = [](QLabel* label, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        if (label->text() != shown) {
            label->setText(shown);
            label->adjustSize();
        }
        label->show();
    };
    show(Label1, viewer::PlayerLabelText(slot));
    Label2->show();
    show(Label3, viewer::PositionLabelText(x, y));
}

void TMainForm::HideDragLabels() {
    Label1->hide();
    Label2->hide();
    Label3->hide();
}

void TMainForm::UndoClick() {
    if (Dragging || !History->canUndo()) return;
    const int tag = static_cast<const viewer::PositionEdit*>(History->command(History->index() - 1))->Tag();
    History->undo();
    ShowHistoryStep(tag);
}

void TMainForm::RedoClick() {
    if (Dragging || !History->canRedo()) return;
    const int tag = static_cast<const viewer::PositionEdit*>(History->command(History->index()))->Tag();
    History->redo();
    ShowHistoryStep(tag);
}

void TMainForm::ShowHistoryStep(int tag) {
    HideDragLabels();
    DrawSmallImages();
    // The set the step changed, so that what came back is seen.
    if (BigImage->Tag() != tag)
        ShowSet(tag);
    else
        DrawBigImage(static_cast<uint16_t>(tag));
    UpdateModified();
}
