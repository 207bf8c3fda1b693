/*
 * Stateless arithmetic for the ball and the gliding markers. Between takes its progress from
 * Eased, and RouteZones yields zone numbers that BallCentre can turn into resting places.
 */
#include "editor/pitch/BallGlide.h"

#include <algorithm>
#include <cmath>

namespace ball_glide {

double Eased(double fraction) {
    const double t = std::clamp(fraction, 0.0, 1.0);
    // A quarter of the time covers 0.0625 * 2.5, about 0.16 of the way.
    return t * t * (3.0 - 2.0 * t);
}

pitch::PixelPoint Between(pitch::PixelPoint from, pitch::PixelPoint to, double fraction) {
    if (fraction <= 0.0) return from;
    if (fraction >= 1.0) return to;
    const double e = Eased(fraction);
    return {static_cast<int>(std::lround(from.x + (to.x - from.x) * e)),
            static_cast<int>(std::lround(from.y + (to.y - from.y) * e))};
}

pitch::PixelPoint BallCentre(int zone) {
    const pitch::ZoneBox box = pitch::ZoneRect(std::clamp(zone, 0, pitch::kZoneCount - 1));
    return {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
}

bool TakesBall(pitch::PixelPoint ball, int x, int y) {
    const int dx = x - ball.x, dy = y - ball.y;
    // Squared distances need no root; the rim counts, so (8, 0) takes the ball and (6, 6), 72
    // against 64, misses.
    return dx * dx + dy * dy <= kBallGrip * kBallGrip;
}

pitch::PixelPoint OnPicture(int x, int y, int width, int height) {
    // An empty picture would put the upper bound below 0, which std::clamp does not allow.
    return {std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

std::vector<int> RouteZones(PlayRoute route) {
    const int index = static_cast<int>(route);
    std::vector<int> zones;
    if (route == PlayRoute::AllZones) {
        for (int zone = 0; zone < pitch::kZoneCount; ++zone) zones.push_back(zone);
    } else if (index <= static_cast<int>(PlayRoute::UpTheRight)) {
        // Relies on the enum's order: UpTheRight is 2, giving 8 to 11.
        for (int row = 0; row < 4; ++row) zones.push_back(4 * index + row);
    } else {
        const int row = index - static_cast<int>(PlayRoute::AcrossQuarter1);
        // AcrossQuarter2 is row 1: zones 1, 5, 9.
        for (int column = 0; column < 3; ++column) zones.push_back(4 * column + row);
    }
    return zones;
}

}  // namespace ball_glide
