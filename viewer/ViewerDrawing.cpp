/*
 * Turns grid positions into pixels and back. Marks are placed by cell and by offset inside the
 * cell: SetCellPixel maps both through PixelColumn and PixelRow, and PixelView::SetPixel does the
 * clipping, so the marker code needs no bounds checks. DrawPicture calls the layers in painting
 * order. SelectionRingPixels paints nothing and returns a list of pixels instead, and
 * LargeViewCellAt runs the mapping backwards for the pointer. No state is kept between calls.
 */
#include "viewer/ViewerDrawing.h"

#include <algorithm>
#include <cmath>

namespace viewer {

void FillRect(PixelView view, int left, int top, int right, int bottom, uint32_t color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, view.width);
    bottom = std::min(bottom, view.height);
    for (int row = top; row < bottom; ++row) {
        uint32_t* line = view.bits + static_cast<std::ptrdiff_t>(row) * view.stride;
        // A box wholly right of the view, say left = 120 in a width of 108, has right cut to 108;
        // the max makes that an empty range instead of one running backwards.
        std::fill(line + left, line + std::max(left, right), color);
    }
}

void FillEllipse(PixelView view, int left, int top, int right, int bottom, uint32_t color) {
    // An empty box would give a zero radius, by which the rows below divide.
    if (right <= left || bottom <= top) return;
    const double radiusX = (right - left) / 2.0;
    const double radiusY = (bottom - top) / 2.0;
    const double centreX = left + radiusX;
    const double centreY = top + radiusY;
    for (int row = top; row < bottom; ++row) {
        const double dy = (row + 0.5 - centreY) / radiusY;
        const double reach = 1.0 - dy * dy;
        if (reach < 0) continue;
        // In a 36 x 36 box at (0, 0), row 0 has dy = -17.5 / 18, so halfWidth is about 4.21 and
        // the pixels run from ceil(13.29) = 14 to floor(21.71) = 21.
        const double halfWidth = radiusX * std::sqrt(reach);
        // Pixels whose centre lies within [centre - halfWidth, centre + halfWidth].
        const int first = static_cast<int>(std::ceil(centreX - halfWidth - 0.5));
        const int last = static_cast<int>(std::floor(centreX + halfWidth - 0.5));
        for (int column = std::max(first, left); column <= std::min(last, right - 1); ++column)
            view.SetPixel(column, row, color);
    }
}

int CellSize(PictureKind kind) { return kind == PictureKind::Thumbnail ? 4 : 8; }

int PixelColumn(PictureKind kind, int x, int u) { return CellSize(kind) * x + u; }

int PixelRow(PictureKind kind, int y, int v) {
    const int height = kind == PictureKind::Thumbnail ? kThumbnailHeight : kLargeViewHeight;
    // Grid rows count upwards and picture rows downwards, hence the flip. In a thumbnail y = 0, v
    // = 0 gives row 143, and y = 35, v = 3 gives row 0.
    return height - 1 - CellSize(kind) * y - v;
}

namespace {

void SetCellPixel(PixelView view, PictureKind kind, int x, int y, int u, int v, uint32_t color) {
    view.SetPixel(PixelColumn(kind, x, u), PixelRow(kind, y, v), color);
}

// The large view's ring: rows v = 0 and 7 at u = 2..5, columns u = 0 and 7 at
// v = 2..5, and the four corner-cutting pixels (1, 1), (6, 1), (1, 6), (6, 6).
void DrawRing(PixelView view, int x, int y) {
    constexpr PictureKind kind = PictureKind::LargeView;
    for (int i = 2; i <= 5; ++i) {
        SetCellPixel(view, kind, x, y, i, 0, kMainRed);
        SetCellPixel(view, kind, x, y, i, 7, kMainRed);
        SetCellPixel(view, kind, x, y, 0, i, kMainRed);
        SetCellPixel(view, kind, x, y, 7, i, kMainRed);
    }
    SetCellPixel(view, kind, x, y, 1, 1, kMainRed);
    SetCellPixel(view, kind, x, y, 6, 1, kMainRed);
    SetCellPixel(view, kind, x, y, 1, 6, kMainRed);
    SetCellPixel(view, kind, x, y, 6, 6, kMainRed);
}

void DrawZoneEllipse(PixelView view, PictureKind kind, int tag) {
    const int zone = ZoneOfTag(tag);
    // Zones run up a column of four, then on to the next column to the right. Zone 6 gives column
    // 1, row 1: in a thumbnail, with side 36, the box from (36, 72) to (72, 108).
    const int column = (zone - 1) / 4;
    const int row = (zone - 1) % 4;
    const int side = 9 * CellSize(kind);  // a zone is 9 x 9 cells
    const int height = view.height;
    FillEllipse(view, side * column, height - side * (row + 1), side * (column + 1),
                height - side * row, kZoneGrey);
}

}  // namespace

void DrawMainMarker(PixelView view, PictureKind kind, int x, int y) {
    if (kind == PictureKind::LargeView) {
        DrawRing(view, x, y);
        return;
    }
    // Fills the whole 4 x 4 cell; a cross drawn later in the same cell covers 8 of its 16 pixels,
    // so both marks stay visible.
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 4; ++u) SetCellPixel(view, kind, x, y, u, v, kMainRed);
}

void DrawSecondCross(PixelView view, PictureKind kind, int x, int y) {
    const int last = CellSize(kind) - 1;
    // The cell size is even, so the two diagonals share no pixel. In the large view they cross a
    // ring only at its four corner-cutting pixels, which turn green.
    for (int u = 0; u <= last; ++u) {
        SetCellPixel(view, kind, x, y, u, u, kSecondGreen);
        SetCellPixel(view, kind, x, y, u, last - u, kSecondGreen);
    }
}

void DrawPicture(PixelView view, PictureKind kind, const TacticBuffer& mainBuffer,
                 const TacticBuffer& secondBuffer, int tag, OverlayMode overlay) {
    FillRect(view, 0, 0, view.width, view.height, kWhite);
    // Checked after the fill, so a tag such as 0 leaves a blank picture rather than the old one.
    if (tag < 1 || tag > kTagCount) return;  // no position set to draw
    DrawZoneEllipse(view, kind, tag);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const BufferPosition position = ReadPosition(mainBuffer, slot, tag);
        DrawMainMarker(view, kind, position.x, position.y);
    }
    if (overlay == OverlayMode::Versus) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const BufferPosition position = ReadPosition(secondBuffer, slot, OpponentTag(tag));
            // Half a turn about the centre: a stored (0, 3) is drawn at (26, 32).
            DrawSecondCross(view, kind, (kGridColumns - 1) - position.x,
                            (kGridRows - 1) - position.y);
        }
    } else if (overlay == OverlayMode::Modification) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const BufferPosition position = ReadPosition(secondBuffer, slot, tag);
            DrawSecondCross(view, kind, position.x, position.y);
        }
    }
}

std::vector<PixelPoint> SelectionRingPixels(int x, int y) {
    constexpr PictureKind kind = PictureKind::LargeView;
    constexpr double kInner = 5.5;
    constexpr double kOuter = 7.0;
    const int cell = CellSize(kind);
    // The cell's top left pixel, and its centre between pixels.
    const int left = PixelColumn(kind, x, 0);
    // v counts upwards, so the cell's top row is its last v.
    const int top = PixelRow(kind, y, cell - 1);
    const double centreX = left + cell / 2.0;
    const double centreY = top + cell / 2.0;
    std::vector<PixelPoint> pixels;
    // 7 + 1 = 8 pixels each way from the centre: pixel centres then lie up to 7.5 away on each
    // axis, enough to hold the outer radius of 7.
    const int reach = static_cast<int>(kOuter) + 1;
    for (int row = top + cell / 2 - reach; row < top + cell / 2 + reach; ++row) {
        for (int column = left + cell / 2 - reach; column < left + cell / 2 + reach; ++column) {
            if (column < 0 || row < 0 || column >= kLargeViewWidth || row >= kLargeViewHeight) continue;
            const double distance = std::hypot(column + 0.5 - centreX, row + 0.5 - centreY);
            if (distance >= kInner && distance <= kOuter) pixels.push_back({column, row});
        }
    }
    return pixels;
}

GridCell LargeViewCellAt(int pixelX, int pixelY) {
    pixelX = std::clamp(pixelX, 0, kLargeViewWidth - 1);
    pixelY = std::clamp(pixelY, 0, kLargeViewHeight - 1);
    // The same flip as PixelRow. Rows 280 to 287 give y = 0, row 279 gives y = 1 and row 0 gives
    // 287 / 8 = 35.
    return {pixelX / 8, (kLargeViewHeight - 1 - pixelY) / 8};
}

std::string PlayerLabelText(int slot) { return "Player # " + std::to_string(slot); }

std::string PositionLabelText(int x, int y) {
    return "X: " + std::to_string(x + 1) + ", Y: " + std::to_string(y + 1);
}

}  // namespace viewer
