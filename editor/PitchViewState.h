// What the pitch shows and what is going on over it, apart from the tactics
// themselves: the ball zone and the mode shown (CurrentZone, WithBall), the
// page the pitch serves, the markers' colours, the players selected with the
// keyboard's player among them, a drag in progress (DragSlot, DragActive), a
// selection rectangle being drawn, and the ball while it is dragged.
//
// It is the one place each of these is kept. The radio buttons, the zone
// label and the pitch picture show it; the window, the pitch controller and
// the feature objects read it and change it through its setters. Only the
// mode is announced (ModeChanged): the radio buttons follow it and the
// players glide from the set just left. Everyone else redraws when it has
// changed what it means to show.
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "editor/pitch/GlideFrame.h"
#include "editor/pitch/PitchPainter.h"

class TCmTactic;

class PitchViewState : public QObject {
    Q_OBJECT

public:
    explicit PitchViewState(QObject* parent = nullptr);

    // ---- Zone, mode and page --------------------------------------------------
    // The ball zone index shown, 0..11 (zone 6 at start).
    int32_t CurrentZone() const { return currentZone_; }
    void SetCurrentZone(int32_t zone) { currentZone_ = zone; }
    // The mode shown: with the ball (true) or without it.
    bool WithBall() const { return withBall_; }
    // Emits ModeChanged when the mode changes.
    void SetWithBall(bool withBall);
    // The zone and mode at once (an undo, a report line).
    void ShowPlace(int32_t zone, bool withBall);
    // The page the pitch serves: how the second tactic is drawn, and Options
    // where the logo runs and the pitch takes no pointer.
    pitch::PitchTab Tab() const { return tab_; }
    void SetTab(pitch::PitchTab tab) { tab_ = tab; }

    // ---- Colours ----------------------------------------------------------------
    struct MarkerColours {
        QColor mainBrush{255, 255, 255};
        QColor mainPen{0, 0, 255};
        QColor secondBrush{255, 255, 255};
        QColor secondPen{255, 0, 0};
    };
    const QColor& MainBrushColor() const { return colours_.mainBrush; }
    const QColor& MainPenColor() const { return colours_.mainPen; }
    const QColor& SecondBrushColor() const { return colours_.secondBrush; }
    const QColor& SecondPenColor() const { return colours_.secondPen; }
    // One group's brush and pen: the main tactic's or the second one's.
    void SetColours(bool main, const QColor& brush, const QColor& pen);

    // The scene a redraw draws: these tactics (`second` may be null) as this
    // state shows them.
    pitch::PitchScene Scene(const TCmTactic* main, const TCmTactic* second) const;

    // ---- Selection and the keyboard's player --------------------------------------
    // The keyboard's player (slot index 0..10); always one of Selection().
    int KeySlot() const { return keySlot_; }
    // The players selected, in the order they were selected; never empty.
    const std::vector<int>& Selection() const { return selection_; }
    // Whether the rings were asked for (they show only while the pitch has
    // the keyboard on a page that shows the pitch).
    bool SelectionOn() const { return selectionOn_; }
    // `slot` alone, its ring shown.
    void SelectOnly(int slot);
    // These players (not empty), the last one the keyboard's, rings shown.
    void Select(std::vector<int> players);
    // Ctrl+click: `slot` joins the selection, or leaves it while others stay;
    // a selection not shown starts anew.
    void ToggleSelected(int slot);
    // The rings go; the keyboard's player stays, alone.
    void ClearSelection();
    // The rings shown again (or hidden) over the same players.
    void SetSelectionOn(bool on) { selectionOn_ = on; }
    // The press of a drag picked `slot`: the keyboard goes on with him, and
    // with the selection when he is in it.
    void TakeDraggedPlayer(int slot);

    // ---- The drag of a player -------------------------------------------------------
    int DragSlot() const { return dragSlot_; }
    bool DragActive() const { return dragActive_; }
    // Whether the dragged player's pointer is over no grid cell.
    bool DragOffGrid() const { return dragActive_ && dragOffGrid_; }
    void StartDrag(int slot);
    void SetDragOffGrid(bool offGrid) { dragOffGrid_ = offGrid; }
    void EndDrag();

    // ---- The selection rectangle (Shift and a drag on no player) ----------------------
    bool BoxActive() const { return boxActive_; }
    QPoint BoxFrom() const { return boxFrom_; }
    QPoint BoxTo() const { return boxTo_; }
    void StartBox(QPoint at);
    void SetBoxEnd(QPoint to) { boxTo_ = to; }
    void EndBox() { boxActive_ = false; }

    // ---- The ball while dragged -------------------------------------------------------
    bool BallDragged() const { return ballDrag_; }
    pitch::PixelPoint BallPointer() const { return ballPointer_; }
    void DragBall(pitch::PixelPoint at);
    void DropBall() { ballDrag_ = false; }

signals:
    void ModeChanged(bool withBall);

private:
    int32_t currentZone_ = 5;
    bool withBall_ = true;
    pitch::PitchTab tab_ = pitch::PitchTab::Options;
    MarkerColours colours_;
    int keySlot_ = 0;
    std::vector<int> selection_{0};
    bool selectionOn_ = false;
    int dragSlot_ = 0;
    bool dragActive_ = false;
    bool dragOffGrid_ = false;
    bool boxActive_ = false;
    QPoint boxFrom_, boxTo_;
    bool ballDrag_ = false;
    pitch::PixelPoint ballPointer_{};
};
