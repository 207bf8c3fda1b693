// The viewer's pictures, drawn pixel by pixel into 32-bit surfaces
// (0xAARRGGBB, the layout of a QImage in Format_RGB32): the twenty-four
// thumbnails (108 x 144, 4-pixel cells) and the large view (216 x 288,
// 8-pixel cells).
//
// A position (x, y) owns one square cell; y = 0 is the bottom row. Inside a
// cell, u counts columns from its left and v rows from its bottom upwards.
// Each picture is: white, the light-grey ellipse of the tag's ball zone, the
// main tactic's eleven markers in red (squares in thumbnails, rings in the
// large view), then the second tactic's eleven crosses in green when an
// overlay is chosen. Later marks paint over earlier ones, and pixels that fall
// outside the surface are dropped, so a stored coordinate beyond the grid
// draws nothing and fails nothing.
//
// Standard library only: no Qt.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/ViewerBuffer.h"

namespace viewer {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kZoneGrey = 0xFFF0F0F0u;  // (240, 240, 240)
constexpr uint32_t kMainRed = 0xFFFF0000u;
constexpr uint32_t kSecondGreen = 0xFF008000u;  // (0, 128, 0)
// The selection ring's colour, the editor's: apart from the red and green
// markers and the grey zone.
constexpr uint32_t kSelectionOrange = 0xFFFF8C00u;  // (255, 140, 0)

constexpr int kThumbnailWidth = 108;
constexpr int kThumbnailHeight = 144;
constexpr int kLargeViewWidth = 216;
constexpr int kLargeViewHeight = 288;

// The items of "Draw 2nd", by index.
enum class OverlayMode { None = 0, Versus = 1, Modification = 2 };

// A picture's pixels in memory it does not own. `stride` counts pixels.
struct PixelView {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    // Pixels outside the view are dropped.
    void SetPixel(int x, int y, uint32_t color) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        bits[static_cast<std::ptrdiff_t>(y) * stride + x] = color;
    }
    uint32_t Pixel(int x, int y) const { return bits[static_cast<std::ptrdiff_t>(y) * stride + x]; }
};

// The box from (left, top) to (right, bottom), right and bottom excluded.
void FillRect(PixelView view, int left, int top, int right, int bottom, uint32_t color);
// The ellipse inscribed in that box, filled and outlined in one colour: every
// pixel whose centre lies inside the ellipse.
void FillEllipse(PixelView view, int left, int top, int right, int bottom, uint32_t color);

// Which kind of picture a drawing is for: its cell size and marker shapes.
enum class PictureKind { Thumbnail, LargeView };

int CellSize(PictureKind kind);
// The picture pixel of cell (x, y)'s pixel (u, v). Positions may lie off the
// grid (negative after a reflection, or beyond 26/35 as stored).
int PixelColumn(PictureKind kind, int x, int u);
int PixelRow(PictureKind kind, int y, int v);

// Markers of one position.
void DrawMainMarker(PixelView view, PictureKind kind, int x, int y);
void DrawSecondCross(PixelView view, PictureKind kind, int x, int y);

// The whole picture for a tag 1..24 from both buffers. With "Versus" the
// second tactic's positions come from tag 25 - t and are turned about the
// pitch's centre, (26 - x, 35 - y); with "Modification" they come from the
// same tag, unturned. The view must be the picture's size.
void DrawPicture(PixelView view, PictureKind kind, const TacticBuffer& mainBuffer,
                 const TacticBuffer& secondBuffer, int tag, OverlayMode overlay);

// A pixel of a picture: column from the left, row from the top.
struct PixelPoint {
    int column = 0;
    int row = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The large view's selection ring around the marker of cell (x, y): the
// pixels whose centres lie 5.5 to 7 pixels from the cell's centre, so it
// surrounds the marker (which stays within 4 pixels of it) and covers none
// of its pixels. Pixels off the picture are left out, so a position beyond
// the grid gives part of a ring or none.
std::vector<PixelPoint> SelectionRingPixels(int x, int y);

// Large-view pixels to grid cells: x = X div 8, y = (287 - Y) div 8, with X
// clamped to 0..215 and Y to 0..287 first, so the result is always on the grid.
struct GridCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};
GridCell LargeViewCellAt(int pixelX, int pixelY);

// The drag labels: "Player # 4" and "X: 1, Y: 36" (positions counted from 1).
std::string PlayerLabelText(int slot);
std::string PositionLabelText(int x, int y);

}  // namespace viewer
