// Faults a tactic file can hold that the editor would show without a word:
// players stored on one cell, positions off the 27 x 36 grid (written by other
// tools or damaged), instruction codes that have no word (the question-mark
// words), and players whose 24 positions are all one cell. Pure: the findings
// of one tactic as values; the texts are the report's (pitch/ReportText).
#pragma once

#include <array>
#include <vector>

#include "editor/tactic/Cm_tactic.h"

namespace tactic_checks {

enum class FindingKind {
    SharedSpot,          // two or more players on one cell in one zone and mode
    OffPitch,            // a stored position outside x 0..26 or y 0..35
    UnknownInstruction,  // an instruction word that is a question-mark word
    NeverMoves,          // all 24 positions of a player are one cell
};

struct Finding {
    FindingKind kind = FindingKind::SharedSpot;
    // The ball zone index 0..11 and mode of a SharedSpot or OffPitch finding;
    // zone is -1 for findings that hold in every zone and mode.
    int zone = -1;
    bool withBall = true;
    std::vector<int> players;  // slot indexes 0..10, ascending; empty for a team instruction
    TPitchPos position;      // the cell of SharedSpot, OffPitch and NeverMoves
    // UnknownInstruction: the players-grid column 1..13 of a player's
    // instruction, or 0 for a team instruction (then teamInstruction is 1..7).
    int column = 0;
    int teamInstruction = 0;  // 1 Mentality .. 7 Men Behind Ball
    friend bool operator==(const Finding& a, const Finding& b) {
        return a.kind == b.kind && a.zone == b.zone && a.withBall == b.withBall && a.players == b.players &&
               a.position.x == b.position.x && a.position.y == b.position.y && a.column == b.column &&
               a.teamInstruction == b.teamInstruction;
    }
};

// True when the position lies on the grid, x 0..26 and y 0..35.
bool OnGrid(const TPitchPos& position);

// Every finding of the tactic, in this order: for each zone 0..11, with the
// ball then without it, the shared cells (by cell, first slot first) and the
// positions off the grid (by slot); then the unknown team instructions
// (1..7), the unknown player instructions (by slot, then column); then the
// players who never move (by slot). Each finding once; an empty list for a
// tactic without faults. About 300 comparisons: far under a frame.
std::vector<Finding> CheckTactic(const TCmTactic& tactic);

// The players a finding concerns at ball zone `zone` and the given mode: those
// of findings of that zone and mode, and of the findings that hold in every
// zone (unknown instructions, players who never move). Index = slot index.
std::array<bool, tactic_file::kSlotCount> SlotsConcernedAt(const std::vector<Finding>& findings, int zone, bool withBall);

}  // namespace tactic_checks
