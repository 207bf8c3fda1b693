// Geometry of the editor's pitch picture: where a grid cell is drawn, which
// ball zone and which grid cell a picture pixel belongs to, and which marker
// lies under the pointer. Pure computations on whole numbers and the grid
// constants below; no drawing.
//
// Pixel values come from single-precision constants summed in double
// precision and truncated toward zero, never rounded: CellHeight is
// 10.6666f, not 32/3, and with 32/3 every third pixel row would move by one.
#pragma once

#include <optional>
#include <string>

#include "platform/TacticFileLayout.h"

class TCmTactic;

namespace pitch {

// The drawing surface: x grows to the right, y downwards, (0, 0) top-left.
inline constexpr int kSurfaceWidth = 331;
inline constexpr int kSurfaceHeight = 399;
// The stored pitch picture is two rows taller than the surface.
inline constexpr int kBackgroundWidth = 331;
inline constexpr int kBackgroundHeight = 401;

inline constexpr float kCellWidth = 11.6666f;   // pixels per grid column
inline constexpr float kCellHeight = 10.6666f;  // pixels per grid row
inline constexpr float kPitchOffsetX = 8.0f;    // x of the grid's left edge
inline constexpr float kPitchOffsetY = 8.0f;    // distance of the grid's near edge from the surface edge
inline constexpr float kMarkerRadius = 11.0f;   // half the side of a marker box and of its hit square

inline constexpr int kGridColumns = tactic_file::kGridColumns;  // grid x 0..26, across the pitch
inline constexpr int kGridRows = tactic_file::kGridRows;  // grid y 0..35, 0 at the team's own goal
inline constexpr int kZoneCount = tactic_file::kZoneCount;  // ball zone index 0..11

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct GridCell {
    int x = 0;  // 0..26
    int y = 0;  // 0..35
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// Two corners of a rectangle as the canvas takes them.
struct ZoneBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const ZoneBox&, const ZoneBox&) = default;
};

// The drawn centre of a marker for grid cell (gridX, gridY). Plain: the own
// goal at the bottom (y flipped against the surface height). Mirrored: the
// tactic turned by half a circle, x reflected against the surface width and
// y not flipped, so its own goal is at the top.
PixelPoint GridToPixel(int gridX, int gridY, bool mirrored, int surfaceWidth = kSurfaceWidth,
                       int surfaceHeight = kSurfaceHeight);

// The dotted rectangle of ball zone index 0..11: column zone div 4 (0 left),
// row zone mod 4 (0 bottom). Fixed numbers laid out for a picture 400 pixels
// high; they do not follow the surface height.
ZoneBox ZoneRect(int zone);

// The ball zone index a right click at picture pixel (x, y) selects. Always
// 0..11: the last pixel column and the top two rows, which lie beyond the
// three columns and four rows of zones, count as the nearest zone.
int ZoneAtPixel(int x, int y);

// The grid cell under picture pixel (x, y), or nothing outside the grid.
// Not the inverse of the centres: the first column and row are wider because
// of truncation toward zero.
std::optional<GridCell> PixelToGrid(int x, int y, int surfaceHeight = kSurfaceHeight);

// The centre of grid cell (gridX, gridY) as the pointer side sees it: the hit
// square's centre and the snapped drag marker's centre. Its x equals the drawn
// plain centre; its y is always one pixel above it.
PixelPoint PointerSideCentre(int gridX, int gridY, int surfaceHeight = kSurfaceHeight);

// The slot index 0..10 of the tactic's marker whose 21 x 21 hit square holds
// pixel (x, y) for ball zone index `zone` and the given mode, or nothing.
// Where squares overlap the highest slot index wins: it is drawn on top.
std::optional<int> FindMarkerAt(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                                int surfaceHeight = kSurfaceHeight);

// Where a marker's number starts: one digit at (cx - 3, cy - 7); the two-digit
// numbers of slot indexes 9 and 10 at (cx - 7, cy - 7).
PixelPoint NumberCorner(PixelPoint centre, int slotIndex);

// The top-left of the drag feedback text for a marker centred on `centre`:
// 11 pixels right of and below the centre, never beyond x = 180 or y = 360.
// There is no lower bound.
PixelPoint FeedbackTextCorner(PixelPoint centre);

// The drag feedback text, "New position: X=15 Y=17".
std::string FeedbackText(GridCell cell);

// The four tabs of the editor as far as the pitch picture cares.
enum class PitchTab { General, Compare, Anti, Options };

// How the second tactic is drawn on a tab.
struct SecondTacticView {
    bool drawn = false;     // never on General
    int zone = 0;           // ball zone index to draw
    bool withBall = false;  // mode to draw
    bool mirrored = false;  // turned by half a circle
    friend bool operator==(const SecondTacticView&, const SecondTacticView&) = default;
};

// Compare: overlaid, same zone, same mode, not mirrored. Anti and Options: as
// the opponent, zone 11 - currentZone, the other mode, mirrored. General: not
// drawn.
SecondTacticView SecondTacticViewFor(PitchTab tab, int currentZone, bool withBall);

}  // namespace pitch
