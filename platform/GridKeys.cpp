/*
 * Turns keys and steps into slot, cell and zone indexes by plain arithmetic, with no state. Slots
 * end in nullopt past either end, while cells and zones stop at the edge.
 */
#include "platform/GridKeys.h"

#include <algorithm>

namespace grid_keys {

namespace {
constexpr int kZoneRows = 4;     // quarters from the own goal
constexpr int kZoneColumns = 3;  // thirds from the left
constexpr int kZoneCount = kZoneRows * kZoneColumns;

int ClampedSum(long long a, long long b, int last) {
    // Summed in 64 bits: a step is small, but the sum must never wrap.
    return static_cast<int>(std::clamp<long long>(a + b, 0, last));
}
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

GridPoint OnGrid(long long x, long long y) { return {ClampedSum(x, 0, kLastGridX), ClampedSum(y, 0, kLastGridY)}; }

GridPoint Stepped(long long x, long long y, int columns, int rows) {
    // Clamping first makes a step count from the visible cell: x = 30 with columns = -1 gives 26,
    // then 25.
    const GridPoint start = OnGrid(x, y);
    return {ClampedSum(start.x, columns, kLastGridX), ClampedSum(start.y, rows, kLastGridY)};
}

int ZoneStep(int zone, int columns, int rows) {
    const int safe = std::clamp(zone, 0, kZoneCount - 1);
    // Zones run up each third in turn: zone 5 is column 1, row 1, so columns = 1 and rows = -1
    // lead to column 2, row 0, which is zone 8.
    const int column = std::clamp(safe / kZoneRows + columns, 0, kZoneColumns - 1);
    const int row = std::clamp(safe % kZoneRows + rows, 0, kZoneRows - 1);
    return row + kZoneRows * column;
}

}  // namespace grid_keys
