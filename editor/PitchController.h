// The pitch's controller: what presses, moves, releases and keys on the
// pitch picture mean. It turns them into changes of the view state (the zone
// and mode shown, the selection and the keyboard's player, a drag, a
// selection rectangle) and into finished edits for the document (a player
// dropped on another cell, players stepped by the keyboard), and draws the
// drag's feedback and the selection over a finished redraw.
//
// Presses, moves and releases come from the picture's signals with the keys
// held; keys and focus changes through an event filter on the picture. A
// press first goes to the ball (BallAndPlay), which may take it. The pitch is
// redrawn by the window (RedrawNeeded); the controller never changes a
// tactic but through the document's edits, and the pointer is hidden while a
// player is carried.
//
// During a drag every key but Escape is swallowed on the pitch, and Escape
// ends the drag wherever the keyboard is: the controller watches the
// application's keys for as long as the drag runs.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "editor/pitch/MarkerStack.h"
#include "editor/pitch/PitchRenderer.h"

class BallAndPlay;
class PitchImage;
class PitchViewState;
class TacticDocument;
class QCheckBox;

class PitchController : public QObject {
    Q_OBJECT

public:
    // Works on `image`, which it watches for keys and focus changes; draws
    // with `renderer`. The check boxes are the drag feedback's options.
    PitchController(TacticDocument& document, PitchViewState& view, PitchImage& image,
                    pitch::PitchRenderer& renderer, BallAndPlay& ball, const QCheckBox& smoothMove,
                    const QCheckBox& clearBack, QObject* parent = nullptr);
    // A window closed mid-drag gives the pointer back.
    ~PitchController() override;

    // ---- The pointer --------------------------------------------------------------
    // A press with the keys held: Ctrl+click adds or removes the player under
    // the pointer to or from the selection; Shift+press on no player starts
    // a selection rectangle; a left press on no player clears the selection;
    // anything else is MouseDown's.
    void Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The plain press: the ball's, else a right click shows the zone under
    // it, a left press on a marker starts his drag. Where markers overlap,
    // the one drawn on top; a press repeated on the same pixel with nothing
    // moved in between takes the one below.
    void MouseDown(Qt::MouseButton button, int x, int y);
    // A move with a button held: the rectangle, the ball, or the drag's feedback.
    void Move(int x, int y);
    void MouseMove(int x, int y);
    // The release: the rectangle selects the players whose markers it
    // holds; a drag released over a grid cell other than the player's
    // stored one moves him there, with a shown selection of several.
    void Release(Qt::MouseButton button, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

    // ---- The keyboard ---------------------------------------------------------------
    // A key on the pitch: select a player (Tab, Shift+Tab, 1..9, 0, -), move
    // him (arrows; Shift: three cells), step the zone (Page Up/Down,
    // Ctrl+Left/Right) or the mode (B), Escape. True when the key was used.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    // The pitch took or lost the keyboard: Tab and Shift+Tab bring the ring
    // of the first or last player; the keyboard going to another control
    // hides it (a menu or another window only while it has the keyboard).
    void FocusChange(bool focusIn, Qt::FocusReason reason);
    // Escape during a drag: the player stays, nothing is stored, the feedback
    // goes. False when no drag ran.
    bool CancelDrag();

    // ---- The selection ------------------------------------------------------------------
    // Whether the rings show: asked for, a tactic loaded, a page that shows
    // the pitch, and the pitch has the keyboard.
    bool SelectionShown() const;
    // The players selected, in the order they were selected (the keyboard's
    // player last); empty while no ring shows.
    std::vector<int> SelectedSlots() const;
    // Where the rings of the selection are drawn.
    pitch::PitchRenderer::RingSet SelectionRings() const;
    // What the pitch draws over the picture just redrawn, in this order: the
    // rings (when `ringsShown`), the selection rectangle while one is drawn,
    // and the feedback of a keyboard step just made; the area drawn.
    pitch::ChangedArea DrawOverRedraw(bool ringsShown, const pitch::PitchRenderer::RingSet& rings);

    // Where the other players of `selection` would land if the drag were
    // released at (x, y): each moved by the cells the dragged player is moved
    // from his stored position brought onto the grid, kept on the grid, in
    // the selection's order. Nothing while the pointer is over no grid cell,
    // no drag runs or the dragged player is not in the selection.
    std::vector<pitch::FollowerCell> FollowerCells(const std::vector<int>& selection, int x, int y) const;

signals:
    // The pitch is to be redrawn as the state now says.
    void RedrawNeeded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PitchInUse() const;
    void SelectKeySlot(int slot);
    // The keyboard's player stepped by cells on the screen; one undo step per
    // run of steps, with the drag's feedback text for the new cell drawn over
    // the redraw that shows the step.
    void StepKeySlot(int columns, int rows);
    pitch::ChangedArea DrawStepFeedback(int slot);
    void StartDrag(int slot, int x, int y);
    // The drag is over: the pointer comes back and Escape is no longer watched.
    void EndDrag();
    // The application-wide pointer: hidden or back to default. Hiding twice
    // stays one hide, so a release always brings the pointer back.
    void SetPointerHidden(bool hidden);

    TacticDocument& document_;
    PitchViewState& view_;
    PitchImage& image_;
    pitch::PitchRenderer& renderer_;
    BallAndPlay& ball_;
    const QCheckBox& smoothMove_;
    const QCheckBox& clearBack_;
    bool pointerHidden_ = false;
    pitch::MarkerPicker picker_;
    int pressX_ = 0, pressY_ = 0;
    // The player of the keyboard step being made, whose feedback the
    // redraws that show the step draw; and how many redraws were drawn over.
    std::optional<int> stepFeedbackSlot_;
    int redrawsDrawnOver_ = 0;
};
