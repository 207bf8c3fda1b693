#include "editor/tactic/TacticDifferences.h"

#include <array>

namespace tactic_differences {

namespace {

std::array<const std::string*, 7> TeamWords(const TCmTactic& t) {
    return {&t.Mentality, &t.Passing, &t.Tackling, &t.Pressing, &t.OffsideTrap, &t.CounterAttack,
            &t.MenBehindBall};
}

}  // namespace

Differences Compare(const TCmTactic& before, const TCmTactic& after) {
    Differences result;
    const size_t slots = std::min(before.Players.size(), after.Players.size());
    for (int zone = 0; zone < tactic_file::kZoneCount; ++zone) {
        for (const bool withBall : {true, false}) {
            ZoneDifference difference{zone, withBall, {}};
            for (size_t slot = 0; slot < slots; ++slot) {
                const TCmPlayer& a = before.Players[slot];
                const TCmPlayer& b = after.Players[slot];
                const TPitchPos& from = withBall ? a.PosWithBall[zone] : a.PosWithoutBall[zone];
                const TPitchPos& to = withBall ? b.PosWithBall[zone] : b.PosWithoutBall[zone];
                if (from.x != to.x || from.y != to.y)
                    difference.moved.push_back({static_cast<int>(slot), from, to});
            }
            if (!difference.moved.empty()) result.zones.push_back(std::move(difference));
        }
    }
    const auto teamBefore = TeamWords(before);
    const auto teamAfter = TeamWords(after);
    for (int i = 0; i < 7; ++i)
        if (*teamBefore[i] != *teamAfter[i])
            result.words.push_back({-1, 0, i + 1, *teamBefore[i], *teamAfter[i]});
    for (size_t slot = 0; slot < slots; ++slot) {
        const TCmPlayer& a = before.Players[slot];
        const TCmPlayer& b = after.Players[slot];
        for (int column = 1; column < static_cast<int>(a.Instructions.size()); ++column)
            if (a.Instructions[column] != b.Instructions[column])
                result.words.push_back(
                    {static_cast<int>(slot), column, 0, a.Instructions[column], b.Instructions[column]});
    }
    return result;
}

}  // namespace tactic_differences
