/*
 * Works out a group move without touching the tactic: ApplyLineTool returns the changes and leaves
 * applying them to the caller. It first reduces the slots to a valid group without repeats, then
 * for each mode and zone measures the group's left, right and first row, and only then lets Moved
 * place each player. Middle and row are thus taken anew for every zone and mode.
 */
#include "editor/tactic/LineTools.h"

#include <algorithm>
#include <climits>

#include "editor/tactic/KeyMoves.h"

namespace line_tools {

namespace {

// Where the tool puts one player of the group, all positions on the grid.
TPitchPos Moved(LineTool tool, const TPitchPos& at, int middleTwice, int firstRow) {
    // Doubling avoids halves: with players from x 5 to 10 middleTwice is 15, so x 7 gives -1 and x
    // 8 gives 1. Narrow leaves both where they are, Widen moves them to 6 and 9.
    const int offset = 2 * at.x - middleTwice;  // twice the distance from the middle column
    switch (tool) {
    case LineTool::PushUp: return key_moves::Stepped(at, 0, 1);
    case LineTool::DropBack: return key_moves::Stepped(at, 0, -1);
    case LineTool::Narrow:
        // Never past the middle: only players a whole cell or more from it move.
        if (offset >= 2) return key_moves::Stepped(at, -1, 0);
        if (offset <= -2) return key_moves::Stepped(at, 1, 0);
        return at;
    case LineTool::Widen:
        if (offset > 0) return key_moves::Stepped(at, 1, 0);
        if (offset < 0) return key_moves::Stepped(at, -1, 0);
        return at;
    case LineTool::AlignAcross: return {at.x, firstRow};
    }
    return at;
}

}  // namespace

zone_tools::PositionChanges ApplyLineTool(const TCmTactic& tactic, LineTool tool, const std::vector<int>& slots,
                                          const std::vector<int>& zones, zone_tools::ModeChoice modes) {
    zone_tools::PositionChanges changes;
    std::vector<int> group;
    for (const int slot : slots)
        if (slot >= 0 && slot < key_moves::kSlotCount && std::find(group.begin(), group.end(), slot) == group.end())
            group.push_back(slot);
    if (group.empty()) return changes;
    std::vector<bool> modeList;
    if (modes != zone_tools::ModeChoice::WithoutBall) modeList.push_back(true);
    if (modes != zone_tools::ModeChoice::WithBall) modeList.push_back(false);
    for (const bool withBall : modeList)
        for (const int zone : zones) {
            if (zone < 0 || zone >= zone_tools::kZoneCount) continue;
            int left = INT_MAX, right = INT_MIN;
            for (const int slot : group) {
                const int x = key_moves::OnGrid(zone_tools::PositionOf(tactic, slot, zone, withBall)).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            const int firstRow = key_moves::OnGrid(zone_tools::PositionOf(tactic, group.front(), zone, withBall)).y;
            for (const int slot : group) {
                const TPitchPos& before = zone_tools::PositionOf(tactic, slot, zone, withBall);
                const TPitchPos after = Moved(tool, key_moves::OnGrid(before), left + right, firstRow);
                // Compared with the stored position, not the gridded one, so a player off the grid
                // gets a change even when the tool itself leaves it in place.
                if (!zone_tools::SamePosition(before, after)) changes.push_back({slot, zone, withBall, before, after});
            }
        }
    return changes;
}

}  // namespace line_tools
