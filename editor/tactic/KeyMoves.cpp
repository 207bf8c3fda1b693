/*
 * Steps positions on the pitch grid by handing their coordinates to grid_keys, and collects the
 * steps of several slots as a list of changes, leaving the tactic itself unchanged.
 */
#include "editor/tactic/KeyMoves.h"

namespace key_moves {

TPitchPos OnGrid(const TPitchPos& position) {
    const grid_keys::GridPoint cell = grid_keys::OnGrid(position.x, position.y);
    return {cell.x, cell.y};
}

TPitchPos Stepped(const TPitchPos& position, int columns, int rows) {
    const grid_keys::GridPoint cell = grid_keys::Stepped(position.x, position.y, columns, rows);
    return {cell.x, cell.y};
}

zone_tools::PositionChanges MoveSlots(const TCmTactic& tactic, const std::vector<int>& slots,
                                      int zone, bool withBall, int columns, int rows) {
    zone_tools::PositionChanges changes;
    if (zone < 0 || zone >= zone_tools::kZoneCount) return changes;
    for (const int slot : slots) {
        if (slot < 0 || slot >= kSlotCount) continue;
        const TPitchPos& before = zone_tools::PositionOf(tactic, slot, zone, withBall);
        const TPitchPos after = Stepped(before, columns, rows);
        // The stored position is compared, so one off the grid gives a change even for a step of
        // 0, because Stepped brings it onto the grid.
        if (!zone_tools::SamePosition(before, after)) changes.push_back({slot, zone, withBall, before, after});
    }
    return changes;
}

}  // namespace key_moves
