// What differs between two tactics: the players standing on another cell in
// each zone and mode, and the instruction words that differ. The editor lists
// the main tactic against itself as last loaded or saved ("what have I
// changed?") and against the second tactic ("what does my variant change?").
// Pure values; the texts are the report's (pitch/ReportText).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/tactic/Cm_tactic.h"

namespace tactic_differences {

struct MovedPlayer {
    int slot = 0;  // slot index 0..10
    TPitchPos before;
    TPitchPos after;
    friend bool operator==(const MovedPlayer& a, const MovedPlayer& b) {
        return a.slot == b.slot && a.before.x == b.before.x && a.before.y == b.before.y &&
               a.after.x == b.after.x && a.after.y == b.after.y;
    }
};

// One zone and mode with the players whose cells differ, by slot.
struct ZoneDifference {
    int zone = 0;  // ball zone index 0..11
    bool withBall = true;
    std::vector<MovedPlayer> moved;
    friend bool operator==(const ZoneDifference&, const ZoneDifference&) = default;
};

// One instruction word that differs: a player's (slot 0..10, players-grid
// column 1..14) or the team's (slot -1, teamInstruction 1..7).
struct WordDifference {
    int slot = -1;
    int column = 0;
    int teamInstruction = 0;
    std::string before;
    std::string after;
    friend bool operator==(const WordDifference&, const WordDifference&) = default;
};

struct Differences {
    std::vector<ZoneDifference> zones;  // zone 0..11, with the ball then without it
    std::vector<WordDifference> words;  // team 1..7, then by slot and column
    bool Empty() const { return zones.empty() && words.empty(); }
    friend bool operator==(const Differences&, const Differences&) = default;
};

// Everything that differs from `before` to `after`, in the order of the
// tactic. Slot numbers are not compared: every tactic numbers its slots 1..11.
Differences Compare(const TCmTactic& before, const TCmTactic& after);

// How much two tactics differ, by the report's measure: the positions moved
// (one per slot, zone and mode) plus the instruction words changed; exactly
// the number of entries Compare lists (moved players of every zone and mode,
// and words). 0 for the same tactic; symmetric.
int DifferenceCount(const Differences& differences);
int DifferenceCount(const TCmTactic& a, const TCmTactic& b);

// The same measure between many tactics at once (a library's nearest copies):
// a tactic as one row of numbers, every position and every instruction word
// (as a number from `WordNumbers`, the same word the same number in every
// row), so two rows differ in exactly DifferenceCount places.
inline constexpr int kSignatureLength = 264 + 7 + 11 * 14 + 7;  // positions, team, players, padding
using Signature = std::array<uint32_t, kSignatureLength>;

// Numbers for instruction words, shared by the rows compared together. Not
// for use from two threads at once.
class WordNumbers {
public:
    uint32_t NumberOf(const std::string& word);

private:
    std::vector<std::string> words_;
};

Signature SignatureOf(const TCmTactic& tactic, WordNumbers& words);
// DifferenceCount of the two tactics the rows were made from.
int DifferenceCount(const Signature& a, const Signature& b);

}  // namespace tactic_differences
