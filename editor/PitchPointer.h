// The pitch's pointer work: which player a left press picks (the hit test),
// the drag in progress (DragSlot, DragActive), its feedback drawn over the
// picture, and the release turned into one finished move, reported as
// PlayerMoved for the window to push as an undo step. It never changes the
// tactic itself. The pointer is hidden while a drag runs.
//
// The window keeps the described handlers (ImageMouseDown, ImageMouseMove,
// ImageMouseUp) and passes what its controls say: the shown zone and mode,
// the surface height, the feedback options.
#pragma once

#include <QObject>
#include <QRect>
#include <vector>

#include "editor/pitch/MarkerStack.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/SpriteLayer.h"
#include "editor/tactic/ZoneTools.h"

class QColor;
class TCmTactic;
namespace platform {
class Canvas;
}
namespace pitch {
class PitchRenderer;
}

extern int DragSlot;    // slot index of the player being dragged
extern bool DragActive;  // a drag is in progress

class PitchPointer : public QObject {
    Q_OBJECT

public:
    explicit PitchPointer(QObject* parent = nullptr);
    // A window closed mid-drag gives the pointer back.
    ~PitchPointer() override;

    // A left press at surface pixel (x, y): a drag of the marker there, if
    // any, of `tactic` in ball zone index `zone` and the mode. Where markers
    // overlap, the one drawn on top; a press repeated on the same pixel with
    // nothing moved in between takes the one below (pitch::MarkerPicker).
    void Press(int x, int y, const TCmTactic& tactic, int zone, bool withBall, int surfaceHeight);

    // The drag feedback for the pointer at (x, y), drawn over the picture
    // just redrawn, with the followers' markers; the area drawn on (empty
    // when nothing was drawn).
    pitch::ChangedArea DrawFeedback(pitch::PitchRenderer& renderer, platform::Canvas& canvas,
                                    const TCmTactic& tactic, int x, int y, bool smoothMove, bool clearBack,
                                    const QColor& brush, const QColor& pen,
                                    const std::vector<pitch::FollowerCell>& followers = {}) const;

    // Where the other players of `selection` (slot indexes, the dragged
    // player among them) would land if the drag were released at (x, y) in
    // ball zone index `zone` and the mode: each moved by the cells the
    // dragged player is moved from his stored position brought onto the
    // grid, kept on the grid, in the selection's order. Nothing while the
    // pointer is over no grid cell, no drag runs or the dragged player is
    // not in the selection.
    std::vector<pitch::FollowerCell> FollowerCells(const TCmTactic& tactic, const std::vector<int>& selection,
                                                   int zone, bool withBall, int x, int y, int surfaceHeight) const;

    // The release at (x, y) ends the drag. When the pointer is over a grid
    // cell other than the player's stored one, PlayerMoved reports the move.
    void Release(int x, int y, const TCmTactic& tactic, int zone, bool withBall, int surfaceHeight);

    // Escape during a drag: the drag ends, the player stays where he was,
    // nothing is reported and the pointer comes back. False when no drag ran.
    bool Cancel();

signals:
    void PlayerMoved(const zone_tools::PositionChange& move);

private:
    // The application-wide pointer: hidden or back to default. Hiding twice
    // stays one hide, so a release always brings the pointer back.
    void SetPointerHidden(bool hidden);

    bool pointerHidden_ = false;
    pitch::MarkerPicker picker_;
    int pressX_ = 0, pressY_ = 0;
};
