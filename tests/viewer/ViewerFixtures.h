// Fixtures for the viewer's tests: tactic files built by code (formations
// whose players stand apart in every position set, so each marker can be
// seen) and files whose block writes go wrong on purpose.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/BinaryFile.h"
#include "tests/support/FaultyFile.h"
#include "tests/support/TacticBytes.h"

namespace viewer_testing {

// A 4-4-2 that leans towards the ball's zone and moves up with the ball.
// `shift` moves the whole team sideways, to tell two tactics apart.
inline testing_support::TacticBytes FormationTactic(int shift = 0) {
    static constexpr int kBase[11][2] = {{13, 1},  {3, 9},   {10, 7},  {16, 7},
                                         {23, 9},  {4, 17},  {10, 15}, {16, 15},
                                         {22, 17}, {10, 25}, {16, 25}};
    testing_support::TacticBytes tactic = testing_support::TacticBytes::WellFormed();
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone)
            for (bool withBall : {false, true}) {
                const int column = (zone - 1) / 4, row = (zone - 1) % 4;
                const int x = std::clamp(kBase[slot - 1][0] + (column - 1) * 3 + shift, 0, 26);
                int y = kBase[slot - 1][1] + (row - 1) * 2 + (withBall ? 4 : 0);
                if (slot == 1) y = 1;
                tactic.SetPosition(slot, zone, withBall, x, std::clamp(y, 0, 35));
            }
    return tactic;
}

// Short and Fails hit every write (so putting the bytes back fails too);
// ShortOnce and FailsOnce only the first.
enum class WriteFault { Short, Fails, FlushFails, ShortOnce, FailsOnce };

// While alive, every file opened through the platform layer has that fault.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteFault fault) : faulty_(PlanFor(fault)) {}

private:
    static testing_support::FaultPlan PlanFor(WriteFault fault) {
        testing_support::FaultPlan plan;
        plan.shortBlockWrites = fault == WriteFault::Short;
        plan.failBlockWrites = fault == WriteFault::Fails;
        plan.failFlush = fault == WriteFault::FlushFails;
        if (fault == WriteFault::ShortOnce || fault == WriteFault::FailsOnce) {
            plan.failWriteAt = 0;
            plan.shortWrite = fault == WriteFault::ShortOnce;
        }
        return plan;
    }
    testing_support::ScopedFaultyOpener faulty_;
};

}  // namespace viewer_testing
