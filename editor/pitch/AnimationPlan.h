// The frames of an exported animation (File > Export Animation…,
// --export-animation) as a plan: which position sets each frame shows, how
// far the glide between them has gone, and how long each frame stays. Pure
// whole-number arithmetic, no drawing.
//
// The ball visits the route's zones as Play does: it rests in each zone for
// the hold time, then the players glide to the next zone's set in the step
// time (the glide of the screen, ball_glide::Eased); with the change of
// possession, each zone's with-ball set is followed by a glide to the same
// zone's without-ball set and a rest there, before the next zone. The route
// starts again from its first zone when it ends (the GIF loops).
//
// Times are kept on one clock in milliseconds and each frame starts at its
// time rounded to whole centiseconds (a GIF's unit), so the frames' delays
// add up to the route's whole time rounded to centiseconds. A glide's frames
// are about kGlideFrameMilliseconds apart (at least one centisecond each);
// a frame shows the glide as it stands at the frame's start.
#pragma once

#include <vector>

#include "editor/pitch/BallGlide.h"

namespace animation_plan {

inline constexpr int kGlideFrameMilliseconds = 40;  // 25 frames a second during a glide
inline constexpr int kMinStepMilliseconds = 0;      // 0: the players jump, no glide frames
inline constexpr int kMaxStepMilliseconds = 10000;
inline constexpr int kMinHoldMilliseconds = 20;
inline constexpr int kMaxHoldMilliseconds = 60000;

struct PlanOptions {
    ball_glide::PlayRoute route = ball_glide::PlayRoute::UpTheLeft;
    bool possession = false;  // each zone with the ball, then without it
    int stepMilliseconds = ball_glide::kGlideMilliseconds;
    int holdMilliseconds = ball_glide::kPlayPauseMilliseconds;
};

// A position set the ball rests at: a zone (0..11) and the mode.
struct Stop {
    int zone = 0;
    bool withBall = true;
    bool operator==(const Stop&) const = default;
};

// One frame: the glide from `from` to `to` at `fraction` of its time (0 is
// `from`'s resting picture; a rest is from == to at fraction 0). The ball
// rests in `to`'s zone, as on screen while the players glide after it.
struct Frame {
    Stop from;
    Stop to;
    double fraction = 0.0;
    bool resting = false;  // a stop's resting picture
    int startCentiseconds = 0;
    int delayCentiseconds = 0;  // how long it stays, > 0
};

struct Plan {
    std::vector<Stop> stops;
    std::vector<Frame> frames;
    int totalMilliseconds = 0;    // the route's time: every rest and glide
    int totalCentiseconds = 0;    // the same rounded; the sum of the delays
};

// The stops of the route: its zones in order, each with the ball, and with
// possession each followed by the same zone without the ball.
std::vector<Stop> StopsOf(const PlanOptions& options);

// The plan of the whole route. Step and hold times outside their limits
// count as the nearer limit.
Plan MakePlan(const PlanOptions& options);

// The number of glide frames for a step time (the first shows the glide's
// start, so 0 and 1 mean the players jump).
int GlideFrames(int stepMilliseconds);

}  // namespace animation_plan
