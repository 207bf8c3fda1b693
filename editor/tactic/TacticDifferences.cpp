/*
 * Measures how two tactics differ, as a list of moved positions and changed words or as a bare
 * count, and the two must agree. The count can be taken from the list, from the tactics directly,
 * or from two rows of numbers whose unequal places are counted. Rows compare rightly only when one
 * WordNumbers made them both, since a word's number depends on when it was first asked for. A new
 * instruction has to enter each of these paths.
 */
#include "editor/tactic/TacticDifferences.h"

#include <algorithm>
#include <array>

namespace tactic_differences {

namespace {

// Points into the tactic without copying, so the result must not outlive it. Index i is team
// instruction i + 1.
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
            // Dropping zones without moves is what lets Empty() mean that nothing differs.
            if (!difference.moved.empty()) result.zones.push_back(std::move(difference));
        }
    }
    const auto teamBefore = TeamWords(before);
    const auto teamAfter = TeamWords(after);
    // Slot -1 and column 0 mark a team word; index 3, Pressing, is listed as instruction 4.
    for (int i = 0; i < 7; ++i)
        if (*teamBefore[i] != *teamAfter[i])
            result.words.push_back({-1, 0, i + 1, *teamBefore[i], *teamAfter[i]});
    for (size_t slot = 0; slot < slots; ++slot) {
        const TCmPlayer& a = before.Players[slot];
        const TCmPlayer& b = after.Players[slot];
        // Entry 0 is passed over here, in the direct count and in the row alike; the three must
        // start at the same column to agree.
        for (int column = 1; column < static_cast<int>(a.Instructions.size()); ++column)
            if (a.Instructions[column] != b.Instructions[column])
                result.words.push_back(
                    {static_cast<int>(slot), column, 0, a.Instructions[column], b.Instructions[column]});
    }
    return result;
}

int DifferenceCount(const Differences& differences) {
    int count = static_cast<int>(differences.words.size());
    for (const ZoneDifference& zone : differences.zones) count += static_cast<int>(zone.moved.size());
    return count;
}

int DifferenceCount(const TCmTactic& a, const TCmTactic& b) {
    int count = 0;
    const size_t slots = std::min(a.Players.size(), b.Players.size());
    for (size_t slot = 0; slot < slots; ++slot) {
        const TCmPlayer& p = a.Players[slot];
        const TCmPlayer& q = b.Players[slot];
        for (int zone = 0; zone < tactic_file::kZoneCount; ++zone) {
            // The whole comparison is one bool that adds 0 or 1, so a change of both x and y
            // counts once, as in Compare.
            count += p.PosWithBall[zone].x != q.PosWithBall[zone].x || p.PosWithBall[zone].y != q.PosWithBall[zone].y;
            count += p.PosWithoutBall[zone].x != q.PosWithoutBall[zone].x ||
                     p.PosWithoutBall[zone].y != q.PosWithoutBall[zone].y;
        }
        for (size_t column = 1; column < p.Instructions.size(); ++column)
            count += p.Instructions[column] != q.Instructions[column];
    }
    const auto teamA = TeamWords(a);
    const auto teamB = TeamWords(b);
    for (int i = 0; i < 7; ++i) count += *teamA[i] != *teamB[i];
    return count;
}

uint32_t WordNumbers::NumberOf(const std::string& word) {
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i] == word) return static_cast<uint32_t>(i);
    // Words are only appended, so a number once given stays: the first word gets 0, the next new
    // one 1, and the first asked again still 0.
    words_.push_back(word);
    return static_cast<uint32_t>(words_.size() - 1);
}

namespace {

// A position as one number: the file keeps each coordinate in 16 bits.
uint32_t PositionNumber(const TPitchPos& position) {
    // The mask keeps a negative x from spilling into y's half. For example x 13, y 2 gives 13 + 2
    // * 65536 = 131085.
    return (static_cast<uint32_t>(position.x) & 0xFFFFu) | (static_cast<uint32_t>(position.y) << 16);
}

}  // namespace

Signature SignatureOf(const TCmTactic& tactic, WordNumbers& words) {
    // kSignatureLength has 264 written out, which is 11 slots * 12 zones * 2 modes, so other
    // counts must stop the build instead of overrunning the row.
    static_assert(tactic_file::kSlotCount == 11 && tactic_file::kZoneCount == 12);
    // Zeroed, so the padding places are equal in any two rows and add nothing to the count.
    Signature row{};
    size_t i = 0;
    for (const TCmPlayer& player : tactic.Players)
        for (int zone = 0; zone < tactic_file::kZoneCount; ++zone) {
            row[i++] = PositionNumber(player.PosWithBall[zone]);
            row[i++] = PositionNumber(player.PosWithoutBall[zone]);
        }
    for (const std::string* word : TeamWords(tactic)) row[i++] = words.NumberOf(*word);
    for (const TCmPlayer& player : tactic.Players)
        for (size_t column = 1; column < player.Instructions.size(); ++column)
            row[i++] = words.NumberOf(player.Instructions[column]);
    return row;
}

int DifferenceCount(const Signature& a, const Signature& b) {
    // A loop the compiler turns into vector compares: no early exit.
    int count = 0;
    for (int i = 0; i < kSignatureLength; ++i) count += a[i] != b[i];
    return count;
}

}  // namespace tactic_differences
