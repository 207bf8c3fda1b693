// Where everything goes on the tactic sheet, the one landscape page that holds
// a whole tactic: the title line, the team instructions, two blocks of twelve
// small pitches ("With ball" and "Without ball", each laid out as the ball
// zones lie on the pitch: zone 1 bottom left, the own goal at the bottom), and
// the players' instruction table along the bottom. Pure geometry in whatever
// unit the page is measured in (points, printer dots, picture pixels).
//
// Each small pitch is the editor's 331 x 401 pitch picture scaled down, so
// markers stand where the editor draws them: the centre of a grid cell is the
// editor's centre (GridToPixel) times the pitch's scale, and so are marker
// sizes and the zone's rectangle.
#pragma once

#include <array>

#include "editor/pitch/PitchGeometry.h"

class TCmTactic;

namespace sheet {

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    bool Contains(const Box& inner) const {
        return inner.x >= x && inner.y >= y && inner.Right() <= Right() && inner.Bottom() <= Bottom();
    }
};

struct SheetLayout {
    Box page;
    Box title;                       // one line
    Box teamCaption;                 // "Team instructions"
    Box teamTable;                   // 7 rows: name, word
    Box withBallCaption;             // above the with-ball block
    Box withoutBallCaption;          // above the without-ball block
    std::array<Box, pitch::kZoneCount> withBall;     // by ball zone index 0..11
    std::array<Box, pitch::kZoneCount> withoutBall;  // by ball zone index 0..11
    Box playersCaption;              // "Players instructions"
    Box playersTable;                // 12 rows (headers, slots 1-11) of 15 columns
    double textHeight = 0;           // the tables' line height
};

// The layout of a page `width` x `height` (landscape: width > height; a
// portrait size is laid out as given, narrower). Every box lies inside the
// page and no two of the boxes above overlap.
SheetLayout LayOutSheet(double width, double height);

// The small pitch's scale: its width over the editor's pitch picture's 331.
double PitchScale(const Box& pitch);

// Where a marker stands on a small pitch and whether it lies on it: `inside`
// is false for a position off the grid (stored values beyond 26 or 35),
// whose marker box leaves the small pitch; a painter clips it there.
struct SheetMarker {
    double x = 0;  // centre
    double y = 0;
    double radius = 0;
    bool inside = true;
};

// The marker of grid position (gridX, gridY) on a small pitch as the editor
// draws it: plain, or turned by half a circle (mirrored), and for the second
// tactic moved by (+2, +2) editor pixels. Off-grid values are placed by the
// same formula.
SheetMarker MarkerOn(const Box& pitch, int gridX, int gridY, bool mirrored, bool second);

// The ball zone's dotted rectangle on a small pitch.
Box ZoneMarkOn(const Box& pitch, int zone);

}  // namespace sheet
