/*
 * Finds the markers under a pixel or inside a rectangle and chooses among overlapping ones. The
 * list from MarkersAt goes to MarkerPicker::Pick, which compares it with that of the last press to
 * step down the pile. MarkersAt measures from the pointer-side centre, MarkersInRect from the
 * drawn one, a pixel lower.
 */
#include "editor/pitch/MarkerStack.h"

#include <algorithm>
#include <cstdlib>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

std::vector<int> MarkersAt(int x, int y, const TCmTactic& tactic, int zone, bool withBall,
                           int surfaceHeight) {
    std::vector<int> stack;
    if (zone < 0 || zone >= kZoneCount) return stack;
    for (int i = static_cast<int>(tactic.Players.size()) - 1; i >= 0; --i) {
        const TCmPlayer& player = tactic.Players[static_cast<size_t>(i)];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
        const PixelPoint h = PointerSideCentre(p.x, p.y, surfaceHeight);
        // The hit square of FindMarkerAt, in 64 bits for positions far off the picture.
        const long long dx = std::llabs(static_cast<long long>(x) - h.x);
        const long long dy = std::llabs(static_cast<long long>(y) - h.y);
        // Strictly less than 11: a distance of 10 hits and 11 misses, which makes the square 21
        // pixels wide.
        if (dx < kMarkerRadius && dy < kMarkerRadius) stack.push_back(i);
    }
    return stack;
}

std::optional<int> MarkerPicker::Pick(int x, int y, int zone, bool withBall, const std::vector<int>& stack) {
    if (stack.empty()) {
        last_.reset();
        return std::nullopt;
    }
    size_t picked = 0;
    // Any difference, a changed stack included, starts again at the top. With the stack {7, 4, 2}
    // repeated presses give 7, 4, 2 and 7 again.
    if (last_ && last_->x == x && last_->y == y && last_->zone == zone && last_->withBall == withBall &&
        last_->stack == stack)
        picked = (last_->picked + 1) % stack.size();
    last_ = Press{x, y, zone, withBall, stack, picked};
    return stack[picked];
}

}  // namespace pitch

namespace pitch {

std::vector<int> MarkersInRect(int x1, int y1, int x2, int y2, const TCmTactic& tactic, int zone, bool withBall,
                               int surfaceWidth, int surfaceHeight) {
    std::vector<int> inside;
    if (zone < 0 || zone >= kZoneCount) return inside;
    // The corners may come in any order, as when a rectangle is dragged up or to the left.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int i = 0; i < static_cast<int>(tactic.Players.size()); ++i) {
        const TCmPlayer& player = tactic.Players[static_cast<size_t>(i)];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
        const PixelPoint c = GridToPixel(p.x, p.y, false, surfaceWidth, surfaceHeight);
        if (c.x >= left && c.x <= right && c.y >= top && c.y <= bottom) inside.push_back(i);
    }
    return inside;
}

PixelPoint PixelInCell(int gridX, int gridY, int surfaceHeight) {
    const PixelPoint centre = PointerSideCentre(gridX, gridY, surfaceHeight);
    // Column 1 has its centre at 25.49, cut to 25, which PixelToGrid puts in column 0; pixel 26 is
    // the first of column 1.
    return {gridX > 0 ? centre.x + 1 : centre.x, centre.y};
}

}  // namespace pitch
