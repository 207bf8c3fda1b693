// Markers that lie over one another on the pitch, and which of them a press
// picks: the first press on a spot picks the marker drawn on top (the one
// FindMarkerAt finds), and each further press on the same spot, with nothing
// moved in between, the one below it, round again after the bottom one.
#pragma once

#include <optional>
#include <vector>

#include "editor/pitch/PitchGeometry.h"

class TCmTactic;

namespace pitch {

// Every slot index whose hit square holds pixel (x, y) for the zone and mode,
// the marker drawn on top (highest slot) first. Empty for a zone outside 0..11.
std::vector<int> MarkersAt(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                           int surfaceHeight = kSurfaceHeight);

// Remembers the last press to tell a repeated press on the same spot.
class MarkerPicker {
public:
    // The slot a press at (x, y) picks among `stack` (MarkersAt, top first):
    // the top one, or the one below the last pick when the press repeats the
    // last one (same pixel, zone, mode and stack) with no Forget in between.
    std::optional<int> Pick(int x, int y, int zone, bool withBall, const std::vector<int>& stack);
    // The pointer moved a marker or the picture changed: the next press starts
    // at the top again.
    void Forget() { last_.reset(); }

private:
    struct Press {
        int x = 0, y = 0, zone = 0;
        bool withBall = true;
        std::vector<int> stack;
        size_t picked = 0;
    };
    std::optional<Press> last_;
};

}  // namespace pitch

namespace pitch {

// The slot indexes, in slot order, whose drawn marker centre (GridToPixel,
// not mirrored) lies in the rectangle with corners (x1, y1) and (x2, y2),
// edges included, for the zone and mode; empty for a zone outside 0..11.
std::vector<int> MarkersInRect(int x1, int y1, int x2, int y2, const TCmTactic& tactic, int zone, bool withBall,
                               int surfaceWidth = kSurfaceWidth, int surfaceHeight = kSurfaceHeight);

// A pixel that PixelToGrid takes to grid cell (gridX, gridY) and whose
// snapped marker centre is the cell's pointer-side centre: the centre itself
// for column 0, one pixel right of it for the other columns (whose centre
// lies in the column before, as truncation has it).
PixelPoint PixelInCell(int gridX, int gridY, int surfaceHeight = kSurfaceHeight);

}  // namespace pitch
