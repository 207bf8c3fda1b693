// Attacking and defensive potential of a tactic: two sums over the stored
// positions of slot numbers 2 to 11 (the goalkeeper, slot 1, is left out) in
// ball zone indexes 1 to 11 (zone index 0 is left out), 110 terms each.
#pragma once

#include <cstdint>

class TCmTactic;

namespace pitch {

// The sum of y of the with-ball positions: higher means players further
// forward when the team has the ball. 0..3850 for positions within the grid.
int32_t AttackPotential(const TCmTactic& tactic);

// The sum of (35 - y) of the without-ball positions: higher means players
// deeper when the team has not the ball. 0..3850 for positions within the
// grid; positions beyond row 35 (a damaged file) can make it negative.
int32_t DefencePotential(const TCmTactic& tactic);

// The ranges of the four comparison bars.
inline constexpr int kAttackBarMinimum = 1900;
inline constexpr int kAttackBarMaximum = 2250;
inline constexpr int kDefenceBarMinimum = 2200;
inline constexpr int kDefenceBarMaximum = 2500;

// The four bar positions, each clamped to its bar's range: a value at or below
// the minimum shows an empty bar, one at or above the maximum a full bar.
struct BiasBars {
    int attackMain = 0;
    int attackSecond = 0;
    int defenceMain = 0;
    int defenceSecond = 0;
    friend bool operator==(const BiasBars&, const BiasBars&) = default;
};
BiasBars CalculateBiasBars(const TCmTactic& mainTactic, const TCmTactic& secondTactic);

}  // namespace pitch
