// The large view's pointer and keyboard: presses, moves and releases, keys
// and the keyboard's coming and going turned into changes of the view state
// and edits of the document, and the key slot's ring placed on the view.
// What a key asks for is decided as on the editor's pitch (platform's
// PitchKeys), what that means in slots and tags by the pure unit
// LargeViewKeys. What the window's other controls should show (the drag
// labels, another set, the thumbnails) is reported through signals; the
// large view itself is redrawn by whoever shows the document's changes.
//
// As on the editor's pitch: Tab reaches the large view and rings slot 1
// (Shift+Tab slot 11); Tab and Shift+Tab then step through the slots, and past
// slot 11 or before slot 1 the keyboard moves on to the next control. A click
// gives the keyboard without the ring, which comes with Tab or the first key.
// Digits and minus select a slot, the arrows step him, Page Up / Page Down,
// Ctrl+Left / Ctrl+Right and B ask for another set. Until a thumbnail has
// been chosen, presses and keys do nothing.
#pragma once

#include <QObject>

class PictureBox;

namespace pitchboard {

class ViewerDocument;
class ViewerViewState;

class LargeViewController : public QObject {
    Q_OBJECT

public:
    // `largeView` is the control it handles: its keys and focus changes come
    // here (an event filter), and it carries the ring. All three outlive the
    // controller.
    LargeViewController(ViewerDocument& document, ViewerViewState& view, PictureBox& largeView,
                        QObject* parent = nullptr);

    // A press of any button at pixel (x, y) of the large view: a drag of the
    // lowest slot standing on that cell, if any; a press on no player takes
    // the ring away.
    void Press(int x, int y);
    // The pointer at pixel (x, y) during a drag: the player on that cell.
    void Move(int x, int y);
    // A release ends the drag, as one undo step if the player moved.
    void Release();
    // Take back or make again one step, and show the set it changed; not
    // during a drag.
    void Undo();
    void Redo();

    // The ring where the key slot stands in the set shown, when it is wanted,
    // the view has the keyboard and shows a picture; otherwise none.
    void PlaceRing();
    // True while the ring is on the view.
    bool RingShown() const;

signals:
    // The drag labels for `slot` on cell (x, y) (positions counted from 0).
    void DragLabelsShown(int slot, int x, int y);
    // During a drag: the cell the player is on now.
    void DragCellShown(int x, int y);
    void DragLabelsHidden();
    // Set `tag` should be shown as a click on its thumbnail shows it.
    void SetWanted(int tag);
    // Every thumbnail should be drawn again now.
    void ThumbnailsStale();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was used.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    void FocusChange(bool focusIn, Qt::FocusReason reason);
    void SelectKeySlot(int slot);
    void StepKeySlot(int columns, int rows);
    // Escape during a drag: the player back where the press found him.
    void CancelDrag();
    void ShowHistoryStep(int tag);

    ViewerDocument& document_;
    ViewerViewState& view_;
    PictureBox& largeView_;
};

}  // namespace pitchboard
