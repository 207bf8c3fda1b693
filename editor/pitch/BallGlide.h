// The ball on the pitch and the glide of the players between two position
// sets: where the ball stands in a zone, whether a pointer press takes it,
// and the eased in-between places of a marker for a fraction of the glide's
// time. Pure whole-number geometry.
#pragma once

#include <vector>

#include "editor/pitch/PitchGeometry.h"

namespace ball_glide {

inline constexpr int kGlideMilliseconds = 250;
inline constexpr int kBallRadius = 5;  // the drawn ball's radius in pixels
inline constexpr int kBallGrip = 8;    // a press this near the ball's centre takes it

// Eased time: 0 at 0, 1 at 1, slow at both ends (smoothstep); fractions
// outside 0..1 count as the nearer end.
double Eased(double fraction);

// The place a fraction of the glide's time along from `from` to `to`,
// eased and rounded to the nearest pixel: exactly `from` at 0, `to` at 1.
pitch::PixelPoint Between(pitch::PixelPoint from, pitch::PixelPoint to, double fraction);

// The centre of ball zone index 0..11's rectangle, where the ball rests.
pitch::PixelPoint BallCentre(int zone);

// True when a press at (x, y) takes the ball resting at `ball`.
bool TakesBall(pitch::PixelPoint ball, int x, int y);

// A pointer place kept on the picture: each coordinate clamped into
// 0..width-1 and 0..height-1.
pitch::PixelPoint OnPicture(int x, int y, int width = pitch::kSurfaceWidth,
                            int height = pitch::kSurfaceHeight);

// The routes Play moves the ball along. The left column of zones is 0..3,
// the middle 4..7, the right 8..11, each from the own goal up; a quarter is
// one row of zones across, the own goal's first.
enum class PlayRoute {
    UpTheLeft,
    UpTheMiddle,
    UpTheRight,
    AcrossQuarter1,
    AcrossQuarter2,
    AcrossQuarter3,
    AcrossQuarter4,
    AllZones,
};
inline constexpr int kPlayRouteCount = 8;
inline constexpr int kPlayPauseMilliseconds = 1000;  // the ball's stay in each zone

// The zones of a route in the order the ball visits them: up a column from
// the own goal to the opponent's, a row left to right, or all twelve zones
// in file order (0..11).
std::vector<int> RouteZones(PlayRoute route);

}  // namespace ball_glide
