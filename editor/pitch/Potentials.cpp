/*
 * Scores a tactic by adding up the y coordinates of its stored positions, once for attack and once
 * for defence, and turns the scores of two tactics into four bar values. Both scores run through
 * one summing loop and differ only in the position list they read and the term they add. The bars
 * are clamped copies of the scores; nothing is stored between calls.
 */
#include "editor/pitch/Potentials.h"

#include <algorithm>
#include <limits>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

constexpr int kFirstCountedSlot = 1;  // slot number 2
constexpr int kFirstCountedZone = 1;  // ball zone number 2

// Sums term(position) over the counted slots and zones. The sum is kept in 64
// bits and saturated to 32, so no stored value can overflow it.
template <typename Term>
int32_t SumOverCountedPositions(const TCmTactic& tactic, bool withBall, Term term) {
    int64_t sum = 0;
    // The limits come from the containers, so a shorter list adds fewer terms and an empty one
    // gives 0.
    for (int i = kFirstCountedSlot; i < static_cast<int>(tactic.Players.size()); ++i) {
        const TCmPlayer& player = tactic.Players[i];
        const auto& positions = withBall ? player.PosWithBall : player.PosWithoutBall;
        for (int z = kFirstCountedZone; z < static_cast<int>(positions.size()); ++z)
            sum += term(positions[z]);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t AttackPotential(const TCmTactic& tactic) {
    return SumOverCountedPositions(tactic, true,
                                   [](const TPitchPos& p) { return static_cast<int64_t>(p.y); });
}

int32_t DefencePotential(const TCmTactic& tactic) {
    // Widened before the subtraction, so an extreme y cannot overflow; y 10 adds 25, y 36 adds -1.
    return SumOverCountedPositions(
        tactic, false, [](const TPitchPos& p) { return 35 - static_cast<int64_t>(p.y); });
}

BiasBars CalculateBiasBars(const TCmTactic& mainTactic, const TCmTactic& secondTactic) {
    const auto attack = [](const TCmTactic& t) {
        return std::clamp<int32_t>(AttackPotential(t), kAttackBarMinimum, kAttackBarMaximum);
    };
    const auto defence = [](const TCmTactic& t) {
        return std::clamp<int32_t>(DefencePotential(t), kDefenceBarMinimum, kDefenceBarMaximum);
    };
    // Must follow the field order of BiasBars: all four are int, so a swapped pair would still
    // compile.
    return {attack(mainTactic), attack(secondTactic), defence(mainTactic), defence(secondTactic)};
}

}  // namespace pitch
