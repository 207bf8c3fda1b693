// What a key means on a tactic's 27 x 36 grid, the same in both programs:
// which slot a typed character selects, the slot Tab and Shift+Tab step to,
// where an arrow puts a position, and which ball zone the zone keys step to.
// Slots and zones are counted from 0 here (slot index 0..10, zone index
// 0..11, zone index = row + 4 * third, rows from the own goal, thirds from
// the left); each program turns them into its own numbers.
//
// Positions come out on the grid (x 0..26, y 0..35) whatever they were: a
// stored position off the grid first comes onto the grid at the nearest cell.
// Directions are those of the screen with the own goal at the bottom, so Up
// is a larger y, Right a larger x.
//
// Standard library only.
#pragma once

#include <optional>

#include "platform/TacticFileLayout.h"

namespace grid_keys {

inline constexpr int kSlotCount = tactic_file::kSlotCount;
inline constexpr int kLastGridX = tactic_file::kGridColumns - 1;  // grid x 0..26 across the pitch
inline constexpr int kLastGridY = tactic_file::kGridRows - 1;     // grid y 0..35 along the pitch
// The key that selects slot 11, after 1..9 and 0 for slots 1..10: minus, the
// key beside 0.
inline constexpr char kSlot11Key = '-';

// A cell of the grid.
struct GridPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// The slot index 0..10 a typed character selects: '1'..'9' slots 1..9, '0'
// slot 10, kSlot11Key slot 11; nothing for any other character.
std::optional<int> SlotForKey(char key);

// The slot index after (forward) or before `current` in slot order; nothing
// past slot 11 or before slot 1, where the keyboard leaves the pitch.
std::optional<int> StepSlot(int current, bool forward);

// The nearest grid cell to a stored position.
GridPoint OnGrid(long long x, long long y);

// The cell `columns` to the right and `rows` up (negative: left, down) from
// the position brought onto the grid, kept on the grid.
GridPoint Stepped(long long x, long long y, int columns, int rows);

// The ball zone index `rows` rows towards the opponent's goal (negative:
// towards the own goal) and `columns` thirds to the right (negative: left)
// of `zone`, stopped at the pitch's edge; a zone outside 0..11 is first
// brought into it.
int ZoneStep(int zone, int columns, int rows);

}  // namespace grid_keys
