#include "editor/tactic/KeyMoves.h"

#include <algorithm>

namespace key_moves {

namespace {
constexpr int kZoneRows = 4;     // quarters from the own goal
constexpr int kZoneColumns = 3;  // thirds from the left
}  // namespace

std::optional<int> SlotForKey(char key) {
    if (key >= '1' && key <= '9') return key - '1';
    if (key == '0') return 9;
    if (key == kSlot11Key) return 10;
    return std::nullopt;
}

std::optional<int> StepSlot(int current, bool forward) {
    const int next = current + (forward ? 1 : -1);
    if (next < 0 || next >= kSlotCount) return std::nullopt;
    return next;
}

TPitchPos OnGrid(const TPitchPos& position) {
    return {std::clamp(position.x, 0, zone_tools::kLastGridX), std::clamp(position.y, 0, kLastGridY)};
}

TPitchPos Stepped(const TPitchPos& position, int columns, int rows) {
    const TPitchPos start = OnGrid(position);
    // Summed in 64 bits: a step is small, but the sum must never wrap.
    const auto clampSum = [](int a, int b, int last) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, 0, last));
    };
    return {clampSum(start.x, columns, zone_tools::kLastGridX), clampSum(start.y, rows, kLastGridY)};
}

zone_tools::PositionChanges MoveSlots(const TCmTactic& tactic, const std::vector<int>& slots,
                                      int zone, bool withBall, int columns, int rows) {
    zone_tools::PositionChanges changes;
    if (zone < 0 || zone >= zone_tools::kZoneCount) return changes;
    for (const int slot : slots) {
        if (slot < 0 || slot >= kSlotCount) continue;
        const TPitchPos& before = zone_tools::PositionOf(tactic, slot, zone, withBall);
        const TPitchPos after = Stepped(before, columns, rows);
        if (!zone_tools::SamePosition(before, after)) changes.push_back({slot, zone, withBall, before, after});
    }
    return changes;
}

int ZoneStep(int zone, int columns, int rows) {
    const int safe = std::clamp(zone, 0, zone_tools::kZoneCount - 1);
    const int column = std::clamp(safe / kZoneRows + columns, 0, kZoneColumns - 1);
    const int row = std::clamp(safe % kZoneRows + rows, 0, kZoneRows - 1);
    return row + kZoneRows * column;
}

}  // namespace key_moves
