#include "editor/pitch/PitchGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

// The constants as the double values of their single-precision forms:
// 11.666600227355957 and 10.666600227355957.
constexpr double kCellW = kCellWidth;
constexpr double kCellH = kCellHeight;
constexpr double kOffsetX = kPitchOffsetX;
constexpr double kOffsetY = kPitchOffsetY;

// Truncation toward zero; values beyond the int range (only from positions no
// file can hold) saturate instead of overflowing.
int Trunc(double value) {
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// Distance of a cell centre from the grid's near edges, before truncation.
double CentreAcross(int gridX) { return gridX * kCellW + kCellW * 0.5 + kOffsetX; }
double CentreAlong(int gridY) { return gridY * kCellH + kCellH * 0.5 + kOffsetY; }

}  // namespace

PixelPoint GridToPixel(int gridX, int gridY, bool mirrored, int surfaceWidth, int surfaceHeight) {
    const int a = Trunc(CentreAcross(gridX));
    const int b = Trunc(CentreAlong(gridY));
    if (mirrored) return {surfaceWidth - a, b};
    return {a, surfaceHeight - b};
}

ZoneBox ZoneRect(int zone) {
    const int column = zone / 4;
    const int row = zone % 4;
    return {110 * column + 3, 397 - 100 * row, 110 * column + 107, 303 - 100 * row};
}

int ZoneAtPixel(int x, int y) {
    // X 330 would give column 3 and Y 0..1 row 4: both lie past the last zone.
    const int column = std::clamp(x / 110, 0, 2);
    const int row = std::clamp((401 - y) / 100, 0, 3);
    return row + 4 * column;
}

std::optional<GridCell> PixelToGrid(int x, int y, int surfaceHeight) {
    const int gx = Trunc((x - kCellW * 0.5 - kOffsetX) / kCellW);
    const int gy = Trunc(((surfaceHeight - y) - kCellH * 0.5 - kOffsetY) / kCellH);
    if (gx < 0 || gx >= kGridColumns || gy < 0 || gy >= kGridRows) return std::nullopt;
    return GridCell{gx, gy};
}

PixelPoint PointerSideCentre(int gridX, int gridY, int surfaceHeight) {
    return {Trunc(CentreAcross(gridX)), Trunc(surfaceHeight - CentreAlong(gridY))};
}

std::optional<int> FindMarkerAt(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                                int surfaceHeight) {
    if (zone < 0 || zone >= kZoneCount) return std::nullopt;
    std::optional<int> found;
    for (int i = 0; i < static_cast<int>(tactic.Players.size()); ++i) {
        const TCmPlayer& player = tactic.Players[i];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
        const PixelPoint h = PointerSideCentre(p.x, p.y, surfaceHeight);
        // 64-bit differences: a damaged position may sit far off the picture.
        const long long dx = std::llabs(static_cast<long long>(x) - h.x);
        const long long dy = std::llabs(static_cast<long long>(y) - h.y);
        if (dx < kMarkerRadius && dy < kMarkerRadius) found = i;  // later slots win
    }
    return found;
}

PixelPoint NumberCorner(PixelPoint centre, int slotIndex) {
    const int left = slotIndex >= 9 ? 7 : 3;  // slots 10 and 11 have two digits
    return {centre.x - left, centre.y - 7};
}

PixelPoint FeedbackTextCorner(PixelPoint centre) {
    PixelPoint corner{centre.x + 11, centre.y + 11};
    if (corner.x >= 180) corner.x = 180;
    if (corner.y >= 360) corner.y = 360;
    return corner;
}

std::string FeedbackText(GridCell cell) {
    return "New position: X=" + std::to_string(cell.x) + " Y=" + std::to_string(cell.y);
}

SecondTacticView SecondTacticViewFor(PitchTab tab, int currentZone, bool withBall) {
    switch (tab) {
        case PitchTab::Compare:
            return {true, currentZone, withBall, false};
        case PitchTab::Anti:
        case PitchTab::Options:
            return {true, tactic_file::kZoneCount - 1 - currentZone, !withBall, true};
        case PitchTab::General:
            break;
    }
    return {};
}

}  // namespace pitch
