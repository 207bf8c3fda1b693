/*
 * Looks through a tactic for things worth telling the user and answers which slots they touch.
 * CheckTactic only reads the tactic and returns findings in a fixed order: for each zone and mode
 * the shared cells and then the positions off the grid, after that unknown instruction words for
 * the team and the players, and last the players who stand still everywhere. SlotsConcernedAt
 * takes that list and narrows it to one zone and mode.
 */
#include "editor/tactic/TacticChecks.h"

#include <algorithm>

#include "editor/tactic/Cm_codes.h"

namespace tactic_checks {

namespace {

constexpr int kLastX = 26;
constexpr int kLastY = 35;

const TPitchPos& At(const TCmPlayer& player, int zone, bool withBall) {
    return withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
}

bool Same(const TPitchPos& a, const TPitchPos& b) { return a.x == b.x && a.y == b.y; }

bool IsUnknownWord(const std::string& word) {
    return word == cm::kTeamUnknownWord || word == cm::kPlayerUnknownWord;
}

}  // namespace

bool OnGrid(const TPitchPos& position) {
    return position.x >= 0 && position.x <= kLastX && position.y >= 0 && position.y <= kLastY;
}

std::vector<Finding> CheckTactic(const TCmTactic& tactic) {
    std::vector<Finding> findings;
    // Bounds the indexes into grouped below, which has kSlotCount entries, so Players must not
    // hold more than that.
    const int slotCount = static_cast<int>(tactic.Players.size());

    for (int zone = 0; zone < tactic_file::kZoneCount; ++zone) {
        for (const bool withBall : {true, false}) {
            // Shared cells: each group found from its first slot.
            std::array<bool, tactic_file::kSlotCount> grouped{};
            for (int first = 0; first < slotCount; ++first) {
                // A slot already taken into an earlier group starts none of its own: if slots 2, 5
                // and 9 share a cell, slot 2 marks the other two and one finding lists all three.
                if (grouped[first]) continue;
                const TPitchPos& cell = At(tactic.Players[first], zone, withBall);
                Finding shared;
                shared.kind = FindingKind::SharedSpot;
                shared.zone = zone;
                shared.withBall = withBall;
                shared.position = cell;
                shared.players.push_back(first);
                for (int other = first + 1; other < slotCount; ++other) {
                    if (!Same(At(tactic.Players[other], zone, withBall), cell)) continue;
                    grouped[other] = true;
                    shared.players.push_back(other);
                }
                if (shared.players.size() > 1) findings.push_back(std::move(shared));
            }
            for (int slot = 0; slot < slotCount; ++slot) {
                const TPitchPos& cell = At(tactic.Players[slot], zone, withBall);
                if (OnGrid(cell)) continue;
                Finding off;
                off.kind = FindingKind::OffPitch;
                off.zone = zone;
                off.withBall = withBall;
                off.position = cell;
                off.players = {slot};
                findings.push_back(std::move(off));
            }
        }
    }

    const std::array<const std::string*, 7> team = {
        &tactic.Mentality, &tactic.Passing,       &tactic.Tackling,     &tactic.Pressing,
        &tactic.OffsideTrap, &tactic.CounterAttack, &tactic.MenBehindBall};
    for (int i = 0; i < 7; ++i) {
        if (!IsUnknownWord(*team[i])) continue;
        Finding unknown;
        unknown.kind = FindingKind::UnknownInstruction;
        // Numbered from 1 in the order of the array above, so Mentality is 1 and MenBehindBall 7;
        // reordering the array changes what the number means.
        unknown.teamInstruction = i + 1;
        findings.push_back(std::move(unknown));
    }
    for (int slot = 0; slot < slotCount; ++slot) {
        const TCmPlayer& player = tactic.Players[slot];
        for (int column = 1; column <= 13; ++column) {
            if (!IsUnknownWord(player.Instructions[column])) continue;
            Finding unknown;
            unknown.kind = FindingKind::UnknownInstruction;
            unknown.players = {slot};
            unknown.column = column;
            findings.push_back(std::move(unknown));
        }
    }

    for (int slot = 0; slot < slotCount; ++slot) {
        const TCmPlayer& player = tactic.Players[slot];
        // Both modes are measured against the one with-ball cell of zone 0, so a player who has
        // one fixed cell with the ball and another without it is not reported.
        const TPitchPos& first = player.PosWithBall[0];
        const auto same = [&first](const TPitchPos& p) { return Same(p, first); };
        if (!std::all_of(player.PosWithBall.begin(), player.PosWithBall.end(), same) ||
            !std::all_of(player.PosWithoutBall.begin(), player.PosWithoutBall.end(), same))
            continue;
        Finding still;
        still.kind = FindingKind::NeverMoves;
        still.position = first;
        still.players = {slot};
        findings.push_back(std::move(still));
    }
    return findings;
}

std::array<bool, tactic_file::kSlotCount> SlotsConcernedAt(const std::vector<Finding>& findings, int zone, bool withBall) {
    std::array<bool, tactic_file::kSlotCount> concerned{};
    for (const Finding& finding : findings) {
        // A negative zone marks a finding tied to no zone, which counts for every zone and mode;
        // one with a zone must match both.
        if (finding.zone >= 0 && (finding.zone != zone || finding.withBall != withBall)) continue;
        // Findings about team instructions mark no slot here, since CheckTactic adds no players to
        // them.
        for (const int slot : finding.players)
            if (slot >= 0 && slot < tactic_file::kSlotCount) concerned[slot] = true;
    }
    return concerned;
}

}  // namespace tactic_checks
