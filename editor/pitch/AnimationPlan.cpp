#include "editor/pitch/AnimationPlan.h"

#include <algorithm>

namespace animation_plan {
namespace {

// Milliseconds to whole centiseconds, halves up (times are never negative).
int Centiseconds(long long milliseconds) { return static_cast<int>((milliseconds + 5) / 10); }

}  // namespace

std::vector<Stop> StopsOf(const PlanOptions& options) {
    std::vector<Stop> stops;
    for (int zone : ball_glide::RouteZones(options.route)) {
        stops.push_back({zone, true});
        if (options.possession) stops.push_back({zone, false});
    }
    return stops;
}

int GlideFrames(int stepMilliseconds) {
    const int step = std::clamp(stepMilliseconds, kMinStepMilliseconds, kMaxStepMilliseconds);
    return std::max(1, step / kGlideFrameMilliseconds);
}

Plan MakePlan(const PlanOptions& options) {
    const int step = std::clamp(options.stepMilliseconds, kMinStepMilliseconds, kMaxStepMilliseconds);
    const int hold = std::clamp(options.holdMilliseconds, kMinHoldMilliseconds, kMaxHoldMilliseconds);
    const int glideFrames = GlideFrames(step);
    Plan plan;
    plan.stops = StopsOf(options);
    // Each frame's start on the clock; delays come from the next start.
    std::vector<Frame> frames;
    std::vector<long long> starts;
    long long clock = 0;
    for (size_t i = 0; i < plan.stops.size(); ++i) {
        const Stop& stop = plan.stops[i];
        frames.push_back({stop, stop, 0.0, true, 0, 0});
        starts.push_back(clock);
        clock += hold;
        if (i + 1 == plan.stops.size()) break;
        const Stop& next = plan.stops[i + 1];
        // Frame k shows the glide at k / glideFrames of its time, from the
        // k-th part of the step on; the 0th is the rest frame's.
        for (int k = 1; k < glideFrames; ++k) {
            frames.push_back({stop, next, static_cast<double>(k) / glideFrames, false, 0, 0});
            starts.push_back(clock + (static_cast<long long>(k) * step + glideFrames / 2) / glideFrames);
        }
        clock += step;
    }
    plan.totalMilliseconds = static_cast<int>(clock);
    plan.totalCentiseconds = Centiseconds(clock);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int start = Centiseconds(starts[i]);
        const int end = i + 1 < frames.size() ? Centiseconds(starts[i + 1]) : plan.totalCentiseconds;
        if (end <= start) continue;  // shorter than a centisecond: the next frame's time
        frames[i].startCentiseconds = start;
        frames[i].delayCentiseconds = end - start;
        plan.frames.push_back(frames[i]);
    }
    return plan;
}

}  // namespace animation_plan
