// Every position and word of a tactic, for comparing whole tactics.
#pragma once

#include <string>
#include <vector>

#include "editor/tactic/Cm_tactic.h"

namespace testing_support {

// Flattens a tactic into two lists, numbers and texts, so that one == compares everything ValuesOf
// collected, in player order.
struct TacticValues {
    std::vector<int> positions;
    std::vector<std::string> words;
    bool operator==(const TacticValues&) const = default;
};

inline TacticValues ValuesOf(const TCmTactic& t) {
    TacticValues v;
    for (const TCmPlayer& p : t.Players) {
        // Each player adds 48 numbers, four per zone: counting from 0, player 1's zone 2 starts at
        // 48 + 8 = 56.
        for (int z = 0; z < 12; ++z)
            v.positions.insert(v.positions.end(), {p.PosWithBall[z].x, p.PosWithBall[z].y,
                                                   p.PosWithoutBall[z].x, p.PosWithoutBall[z].y});
        v.words.insert(v.words.end(), p.Instructions.begin(), p.Instructions.end());
    }
    return v;
}

}  // namespace testing_support
