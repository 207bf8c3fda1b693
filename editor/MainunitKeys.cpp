// TMainForm's keyboard work on the pitch, the drag's cancel and the zone
// name, and Fill Between Zones. What a key means is decided by the pure units
// (platform's PitchKeys, key_moves, fill_between); these handlers read the controls, push one undo
// step and redraw.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <algorithm>
#include <array>

#include "editor/CopyZoneDialog.h"
#include "editor/FillBetweenDialog.h"
#include "editor/Mainunit.h"
#include "editor/pitch/MarkerStack.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/FillBetween.h"
#include "editor/tactic/KeyMoves.h"
#include "platform/PitchKeys.h"

namespace pitchwright {

namespace {

// The ring's colour: orange, apart from the main and second markers' preset
// colours and the yellow zone rectangle.
const QColor kSelectionRingColor(255, 140, 0);

// The undo text of a keyboard step: "Move player 4", or "Move 3 players" for
// a selection. Most steps merge into the step before and their text is
// dropped, so the texts are made once and shared.
QString MoveText(int players, int slot) {
    // Both tables are function-local statics, filled on the first call. An index or count outside
    // them builds its own text at the end, so no argument reads past an array. Slots count from 0
    // and the texts from 1: one player with slot 3 gives "Move player 4".
    constexpr int kCount = key_moves::kSlotCount;
    static const std::array<QString, kCount> one = [] {
        std::array<QString, kCount> texts;
        for (int i = 0; i < kCount; ++i) texts[static_cast<size_t>(i)] = QStringLiteral("Move player %1").arg(i + 1);
        return texts;
    }();
    // One entry more than there are slots, because the index here is the number of players itself,
    // from 0 up to kCount.
    static const std::array<QString, kCount + 1> several = [] {
        std::array<QString, kCount + 1> texts;
        for (int n = 0; n <= kCount; ++n) texts[static_cast<size_t>(n)] = QStringLiteral("Move %1 players").arg(n);
        return texts;
    }();
    if (players == 1 && slot >= 0 && slot < kCount) return one[static_cast<size_t>(slot)];
    if (players == 1) return QStringLiteral("Move player %1").arg(slot + 1);
    if (players >= 0 && players <= kCount) return several[static_cast<size_t>(players)];
    return QStringLiteral("Move %1 players").arg(players);
}

}  // namespace

// The flag alone says that a selection is wanted. It counts only while Save is enabled, another
// tab than Options is active and the pitch has the focus, so the flag can stay set while a menu or
// dialog borrows the keyboard.
bool TMainForm::SelectionShown() const {
    return selectionShown_ && BtnSave->isEnabled() && ActiveTab() != pitch::PitchTab::Options &&
           Image->hasFocus();
}

// While hidden, selection_ still remembers the keyboard's player, so callers get an empty list
// here instead and can tell "nothing selected" from "one player selected".
std::vector<int> TMainForm::SelectedSlots() const {
    if (!SelectionShown()) return {};
    return selection_;
}

// Turns each selected slot's grid position in the shown zone and mode into a pixel centre, in the
// order of selection_. It does not ask whether the selection is shown; that is left to the caller.
// Without a tactic or with a zone out of range the set has a colour but no centres.
pitch::PitchRenderer::RingSet TMainForm::SelectionRings() const {
    pitch::PitchRenderer::RingSet rings;
    rings.color = kSelectionRingColor.rgba();
    if (!MainTactic || CurrentZone < 0 || CurrentZone >= pitch::kZoneCount) return rings;
    for (const int slot : selection_) {
        const TPitchPos& p = zone_tools::PositionOf(*MainTactic, slot, CurrentZone, WithBall->isChecked());
        rings.centres.push_back(pitch::GridToPixel(p.x, p.y, false, Image->canvas().Surface().width(),
                                                   Image->canvas().Height()));
    }
    return rings;
}

// Returns the area the rings touched, for the caller to add to its repaint; an empty area means
// that nothing was drawn.
pitch::ChangedArea TMainForm::DrawSelection(const pitch::PitchRenderer::RingSet& rings) {
    if (!MainTactic || CurrentZone < 0 || CurrentZone >= pitch::kZoneCount) return pitch::ChangedArea();
    return renderer_.DrawSelectionRings(Image->canvas(), rings.centres, kSelectionRingColor);
}

// The off-grid text needs both flags, so a dragOffGrid_ left over from an ended drag cannot hide
// the zone's name. The label is written only when its text differs.
void TMainForm::ShowZoneName() {
    const QString text = dragOffGrid_ && DragActive
                             ? QString::fromUtf8(OffGridDragText(language_))
                             : QString::fromStdString(ZoneModeText(language_, CurrentZone, WithBall->isChecked()));
    if (ZoneName->text() != text) ZoneName->setText(text);
}

// False means there was no drag to cancel, and nothing is redrawn. Otherwise the off-grid flag is
// cleared before the redraw, so the zone name can return with the picture.
bool TMainForm::CancelDrag() {
    if (!pointer_->Cancel()) return false;
    dragOffGrid_ = false;
    UpdateFields();  // the player where he was, without feedback
    return true;
}

// Tab enters at the first player and Shift+Tab at the last, so further presses walk through all
// the players in the same direction before leaving the pitch. Focus gained in another way, such as
// by a click, leaves the selection as it is.
void TMainForm::ImageFocusChange(bool focusIn, Qt::FocusReason reason) {
    const bool shownBefore = selectionShown_;
    if (focusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        keySlot_ = reason == Qt::TabFocusReason ? 0 : key_moves::kSlotCount - 1;
        selection_ = {keySlot_};
        selectionShown_ = true;
    } else if (!focusIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
               reason != Qt::MenuBarFocusReason) {
        // Left for another control. A menu, a dialog or another window only
        // borrows the keyboard: the ring comes back with it.
        selectionShown_ = false;
    }
    // The state before counts too: when the ring has just been hidden, a redraw is still needed to
    // remove it from the picture.
    if ((shownBefore || selectionShown_) && BtnSave->isEnabled() && ActiveTab() != pitch::PitchTab::Options)
        UpdateFields();
}

// Replaces the whole selection by one player. keySlot_, the player that the keys step on from, is
// kept a member of selection_ here and wherever else the two are changed.
void TMainForm::SelectKeySlot(int slot) {
    keySlot_ = slot;
    selection_ = {slot};
    selectionShown_ = true;
    UpdateFields();
}

// Tries three meanings in turn: Ctrl on a marker changes the selection, Shift on empty pitch
// starts a selection box, and everything else is an ordinary press for ImageMouseDown. onPitch is
// worked out first because that last call can start a drag.
void TMainForm::ImagePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    const bool onPitch = ActiveTab() != pitch::PitchTab::Options && BtnSave->isEnabled() && !DragActive;
    if (onPitch && button == Qt::LeftButton && (modifiers & Qt::ControlModifier)) {
        // The marker drawn on top under the pointer joins or leaves the selection.
        const std::optional<int> slot =
            pitch::FindMarkerAt(x, y, *MainTactic, CurrentZone, WithBall->isChecked(), Image->canvas().Height());
        // Ctrl beside every marker keeps the selection, unlike a plain click there, which clears
        // it.
        if (!slot) return;
        // A hidden selection still holds keySlot_; without the clear, that player would silently
        // join the one clicked.
        if (!selectionShown_) selection_.clear();  // a new selection
        const auto at = std::find(selection_.begin(), selection_.end(), *slot);
        // The last selected player cannot be taken out, so selection_ never becomes empty here.
        // With {2, 5, 7} and keySlot_ 5, Ctrl on 5 leaves {2, 7} and moves keySlot_ to 7.
        if (at != selection_.end() && selection_.size() > 1) {
            selection_.erase(at);
            if (keySlot_ == *slot) keySlot_ = selection_.back();
        } else if (at == selection_.end()) {
            selection_.push_back(*slot);
            keySlot_ = *slot;
        }
        selectionShown_ = true;
        UpdateFields();
        return;
    }
    if (onPitch && button == Qt::LeftButton && (modifiers & Qt::ShiftModifier) &&
        !pitch::FindMarkerAt(x, y, *MainTactic, CurrentZone, WithBall->isChecked(), Image->canvas().Height())) {
        // The box starts as a single point; until it ends, moves and the release go to it and not
        // to the drag handlers.
        boxActive_ = true;
        boxFrom_ = boxTo_ = QPoint(x, y);
        UpdateFields();
        return;
    }
    ImageMouseDown(button, x, y);
    // DragActive still false after ImageMouseDown means that the press picked up no player.
    if (onPitch && button == Qt::LeftButton && !DragActive && selectionShown_) {
        // A click on no player clears the selection.
        selectionShown_ = false;
        // Only the keyboard's player is remembered, so the next Tab shows the ring on him again.
        selection_ = {keySlot_};
        UpdateFields();
    }
}

// Moves every selected player by the same step as one edit, and shows the selection if it was
// hidden. When nothing can change, no undo step is pushed, but the picture and the feedback are
// still drawn.
void TMainForm::StepKeySlot(int columns, int rows) {
    const bool withBall = WithBall->isChecked();
    selectionShown_ = true;
    zone_tools::PositionChanges changes =
        key_moves::MoveSlots(*MainTactic, selection_, CurrentZone, withBall, columns, rows);
    if (!changes.empty())
        document_->Push(new KeyMoveEdit(*MainTactic, std::move(changes), TacticEdit::Place{CurrentZone, withBall},
                                        MoveText(static_cast<int>(selection_.size()), keySlot_)));
    // RedrawFields, not UpdateFields, because more is drawn over the picture before the single
    // repaint at the end.
    pitch::ChangedArea changed = RedrawFields();
    // The drag's feedback for the cell the player stands on now; the moved
    // markers, the rings and the feedback repainted together.
    const TPitchPos& now = zone_tools::PositionOf(*MainTactic, keySlot_, CurrentZone, withBall);
    const TPitchPos cell = key_moves::OnGrid(now);
    // The feedback is drawn for a pointer position, so the cell is turned into a pixel inside it,
    // as if the mouse held the player there.
    const pitch::PixelPoint pointer = pitch::PixelInCell(cell.x, cell.y, Image->canvas().Height());
    changed.Add(renderer_.DrawDragFeedback(Image->canvas(), *MainTactic, keySlot_, pointer.x, pointer.y, false,
                                           ClearBack->isChecked(), MainBrushColor, MainPenColor));
    Image->UpdateArea(changed);
}

void TMainForm::ImagePointerMove(int x, int y) {
    if (!boxActive_) {
        ImageMouseMove(x, y);
        return;
    }
    boxTo_ = QPoint(x, y);
    UpdateFields();
}

// Ends a box with the release point as its second corner, or passes the release on to the drag. An
// empty box hides the selection and keeps keySlot_; otherwise the last marker found becomes the
// keyboard's player.
void TMainForm::ImagePointerRelease(Qt::MouseButton button, int x, int y) {
    if (!boxActive_) {
        ImageMouseUp(button, x, y);
        return;
    }
    boxActive_ = false;
    const std::vector<int> inside =
        pitch::MarkersInRect(boxFrom_.x(), boxFrom_.y(), x, y, *MainTactic, CurrentZone, WithBall->isChecked(),
                             Image->canvas().Surface().width(), Image->canvas().Height());
    if (inside.empty()) {
        selectionShown_ = false;
        selection_ = {keySlot_};
    } else {
        selection_ = inside;
        keySlot_ = inside.back();
        selectionShown_ = true;
    }
    UpdateFields();
}

// True means the key was used up; false lets it go on to its usual work. An open box and then a
// drag come first and swallow every key, of which only Escape acts, so no edit or zone change can
// happen in the middle of either.
bool TMainForm::ImageKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (boxActive_) {
        if (key == Qt::Key_Escape) {
            boxActive_ = false;  // no selection made
            UpdateFields();
        }
        return true;
    }
    if (DragActive) {
        if (key == Qt::Key_Escape) CancelDrag();
        return true;  // nothing else while a player is carried
    }
    if (!BtnSave->isEnabled() || ActiveTab() == pitch::PitchTab::Options) return false;
    const platform::PitchKey pressed = platform::ReadPitchKey(key, modifiers);
    switch (pressed.kind) {
    case platform::PitchKey::Kind::NextSlot:
    case platform::PitchKey::Kind::PreviousSlot: {
        // With no ring shown, the first press only brings it back on the remembered player; the
        // next one moves on.
        if (!selectionShown_) {
            SelectKeySlot(keySlot_);
            return true;
        }
        const std::optional<int> next =
            key_moves::StepSlot(keySlot_, pressed.kind == platform::PitchKey::Kind::NextSlot);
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
        CurrentZone = key_moves::ZoneStep(CurrentZone, pressed.columns, pressed.rows);
        UpdateFields();
        return true;
    // Checks whichever of the two buttons is not checked now, then redraws for the new mode.
    case platform::PitchKey::Kind::SwitchMode:
        (WithBall->isChecked() ? WithoutBall : WithBall)->setChecked(true);
        UpdateFields();
        return true;
    case platform::PitchKey::Kind::Escape:
        // The first Escape hides the selection; another finds nothing to hide and is passed on.
        if (!selectionShown_) return false;
        selectionShown_ = false;
        selection_ = {keySlot_};
        UpdateFields();
        return true;
    case platform::PitchKey::Kind::Other:
        break;
    }
    return false;
}

// ---- Line tools ----------------------------------------------------------------------------

void TMainForm::LineToolClick(line_tools::LineTool tool, bool askZones) {
    if (!BtnSave->isEnabled() || DragActive) return;
    // Read before the chooser opens: SelectedSlots needs the pitch to have the focus, which a
    // dialog takes away.
    std::vector<int> players = SelectedSlots();
    if (players.empty())
        for (int slot = 0; slot < key_moves::kSlotCount; ++slot) players.push_back(slot);
    const bool withBall = WithBall->isChecked();
    std::vector<int> zones{CurrentZone};
    zone_tools::ModeChoice modes = withBall ? zone_tools::ModeChoice::WithBall : zone_tools::ModeChoice::WithoutBall;
    if (askZones) {
        const std::optional<CopyZoneChoice> choice = AskApplyZones(this, CurrentZone, withBall, language_);
        if (!choice) return;
        // The shown zone was only the default; after the chooser it stays only if it was ticked.
        zones.clear();
        for (int zone = 0; zone < zone_tools::kZoneCount; ++zone)
            if (choice->targets[static_cast<size_t>(zone)]) zones.push_back(zone);
        modes = choice->modes;
    }
    zone_tools::PositionChanges changes = line_tools::ApplyLineTool(*MainTactic, tool, players, zones, modes);
    if (changes.empty()) return;
    const bool shownOnly = zones.size() == 1 && zones.front() == CurrentZone &&
                           modes != zone_tools::ModeChoice::Both;
    document_->Push(new PositionsEdit(*MainTactic, std::move(changes),
                                      shownOnly ? std::optional<TacticEdit::Place>(TacticEdit::Place{CurrentZone, withBall})
                                                : std::nullopt,
                                      QStringLiteral("Line tool")));
    UpdateFields();
}

// ---- Fill Between Zones ----------------------------------------------------------------

void TMainForm::FillBetweenClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    const std::optional<FillBetweenChoice> choice =
        AskFillBetween(this, CurrentZone, WithBall->isChecked(), language_);
    if (!choice) return;
    // Zones count from 0 here and from 1 in the undo text, so from 0 to 8 reads "Fill between
    // zones 1 and 9". The edit carries no place, as the change can cover several zones.
    zone_tools::PositionChanges changes =
        fill_between::FillBetweenZones(*MainTactic, choice->from, choice->to, choice->modes);
    if (changes.empty()) return;  // the zones between already stand so: no step
    document_->Push(new PositionsEdit(*MainTactic, std::move(changes), std::nullopt,
                                      QStringLiteral("Fill between zones %1 and %2")
                                          .arg(choice->from + 1)
                                          .arg(choice->to + 1)));
    UpdateFields();
}

}  // namespace pitchwright
