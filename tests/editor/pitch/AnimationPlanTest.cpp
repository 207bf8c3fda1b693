// The animation's frame plan: stops, frame times, delays adding up to the
// route's time, glide fractions. Pure, no drawing.
#include <gtest/gtest.h>

#include <numeric>

#include "editor/pitch/AnimationPlan.h"

using namespace animation_plan;

namespace {

// The sum is checked against totalCentiseconds, so a centisecond lost or gained by rounding single
// frames shows up as a difference.
int DelaySum(const Plan& plan) {
    return std::accumulate(plan.frames.begin(), plan.frames.end(), 0,
                           [](int sum, const Frame& f) { return sum + f.delayCentiseconds; });
}

}  // namespace

TEST(AnimationPlan, StopsFollowTheRouteAndPossessionAddsTheSetWithoutTheBall) {
    PlanOptions options;
    options.route = ball_glide::PlayRoute::UpTheMiddle;
    const std::vector<Stop> stops = StopsOf(options);
    ASSERT_EQ(stops.size(), 4u);
    for (size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i], (Stop{4 + static_cast<int>(i), true}));
    options.possession = true;
    const std::vector<Stop> both = StopsOf(options);
    // Possession doubles the route: each stop comes with the ball, then without it, before the
    // next one, so 4, 4, 5 and not 4, 5, 6.
    ASSERT_EQ(both.size(), 8u);
    EXPECT_EQ(both[0], (Stop{4, true}));
    EXPECT_EQ(both[1], (Stop{4, false}));
    EXPECT_EQ(both[2], (Stop{5, true}));
}

TEST(AnimationPlan, DefaultsGiveSixGlideFramesAndDelaysThatAddUpToTheRoute) {
    PlanOptions options;  // up the left, 250 ms glide, 1 s pause
    const Plan plan = MakePlan(options);
    EXPECT_EQ(GlideFrames(250), 6);
    // 4 rests of 1 s and 3 glides of 250 ms.
    EXPECT_EQ(plan.totalMilliseconds, 4 * 1000 + 3 * 250);
    EXPECT_EQ(plan.totalCentiseconds, 475);
    // 4 rest frames, 5 in-between frames per glide.
    ASSERT_EQ(plan.frames.size(), 4u + 3u * 5u);
    EXPECT_EQ(DelaySum(plan), plan.totalCentiseconds);
    // The first rest lasts its pause and the glide's first sixth (4 cs of 250 ms).
    EXPECT_TRUE(plan.frames[0].resting);
    // 1000 ms + 250/6 ms is 1041.67 ms, which rounds to 104 cs.
    EXPECT_EQ(plan.frames[0].delayCentiseconds, 104);
    EXPECT_FALSE(plan.frames[1].resting);
    EXPECT_EQ(plan.frames[1].from, (Stop{0, true}));
    EXPECT_EQ(plan.frames[1].to, (Stop{1, true}));
    EXPECT_DOUBLE_EQ(plan.frames[1].fraction, 1.0 / 6);
    EXPECT_EQ(plan.frames[1].startCentiseconds, 104);
    // The glide's sixth step, fraction 6/6, is the next stop's rest frame. That is why six glide
    // frames leave only five in between.
    EXPECT_DOUBLE_EQ(plan.frames[5].fraction, 5.0 / 6);
    EXPECT_TRUE(plan.frames[6].resting);
    EXPECT_EQ(plan.frames[6].from, (Stop{1, true}));
    // The glide ends at 1250 ms. Its five in-between frames share 125 - 104 = 21 cs, so their
    // delays cannot all be equal.
    EXPECT_EQ(plan.frames[6].startCentiseconds, 125);
    // The last rest stays its pause.
    EXPECT_EQ(plan.frames.back().delayCentiseconds, 100);
    for (size_t i = 1; i < plan.frames.size(); ++i)
        EXPECT_EQ(plan.frames[i].startCentiseconds,
                  plan.frames[i - 1].startCentiseconds + plan.frames[i - 1].delayCentiseconds);
}

TEST(AnimationPlan, OddTimesRoundOnOneClockSoNothingIsLost) {
    for (int step : {0, 1, 19, 45, 97, 250, 333, 1001}) {
        // Keep these at 20 ms or more: a shorter hold is raised to the limit, and the total
        // expected below, which uses hold as given, would no longer match.
        for (int hold : {20, 25, 333, 1000}) {
            PlanOptions options;
            options.route = ball_glide::PlayRoute::AllZones;
            options.possession = true;
            options.stepMilliseconds = step;
            options.holdMilliseconds = hold;
            const Plan plan = MakePlan(options);
            const int stops = 24;
            // One glide fewer than stops, as the route ends on a rest.
            EXPECT_EQ(plan.totalMilliseconds, stops * hold + (stops - 1) * step);
            // Rounds half up: step 45 and hold 25 give 600 + 1035 = 1635 ms, so 164 cs.
            EXPECT_EQ(plan.totalCentiseconds, (plan.totalMilliseconds + 5) / 10);
            EXPECT_EQ(DelaySum(plan), plan.totalCentiseconds) << step << " " << hold;
            // The short steps matter here: 1 ms is a tenth of a centisecond, and a frame of its
            // own could round to a delay of zero.
            for (const Frame& frame : plan.frames) EXPECT_GT(frame.delayCentiseconds, 0);
        }
    }
}

TEST(AnimationPlan, ZeroStepJumpsAndLimitsHold) {
    PlanOptions options;
    options.stepMilliseconds = 0;
    options.holdMilliseconds = 0;  // below the limit: counts as 20 ms
    const Plan plan = MakePlan(options);
    // With no glide time there are no in-between frames, just one rest for each of the four stops.
    ASSERT_EQ(plan.frames.size(), 4u);
    for (const Frame& frame : plan.frames) EXPECT_TRUE(frame.resting);
    EXPECT_EQ(plan.totalMilliseconds, 4 * kMinHoldMilliseconds);
}
