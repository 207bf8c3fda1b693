// What the keyboard does on the pitch, as pure computations: which slot a
// key selects, the slot Tab and Shift+Tab step to, where an arrow puts a
// player, and which zone the zone keys step to. Positions come out on the
// grid (x 0..26, y 0..35) whatever they were: a stored position off the grid
// (a file can hold up to 255) first comes onto the grid at the nearest cell.
//
// Directions are those of the screen with the main tactic drawn plain: the
// own goal at the bottom, so Up is a larger y, Right a larger x.
#pragma once

#include <optional>
#include <vector>

#include "editor/tactic/ZoneTools.h"
#include "platform/TacticFileLayout.h"

namespace key_moves {

inline constexpr int kSlotCount = 11;
inline constexpr int kLastGridY = tactic_file::kGridRows - 1;  // grid y 0..35 along the pitch
// The key that selects slot 11, after 1..9 and 0 for slots 1..10.
inline constexpr char kSlot11Key = '-';

// The slot index 0..10 a typed character selects: '1'..'9' slots 1..9, '0'
// slot 10, kSlot11Key slot 11; nothing for any other character.
std::optional<int> SlotForKey(char key);

// The slot index after (forward) or before `current` in slot order; nothing
// past slot 11 or before slot 1, where the keyboard leaves the pitch.
std::optional<int> StepSlot(int current, bool forward);

// The nearest grid cell to a stored position.
TPitchPos OnGrid(const TPitchPos& position);

// The position `columns` cells to the right and `rows` up (negative: left,
// down) from the position brought onto the grid, kept on the grid.
TPitchPos Stepped(const TPitchPos& position, int columns, int rows);

// The changes that step each slot of `slots` (indexes 0..10) in zone index
// `zone` and the mode by the same cells; slots whose position does not
// change give none.
zone_tools::PositionChanges MoveSlots(const TCmTactic& tactic, const std::vector<int>& slots,
                                      int zone, bool withBall, int columns, int rows);

// The ball zone index `rows` rows towards the opponent's goal (negative:
// towards the own goal) and `columns` thirds to the right (negative: left)
// of `zone`, stopped at the pitch's edge.
int ZoneStep(int zone, int columns, int rows);

}  // namespace key_moves
