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
#include "platform/GridKeys.h"

namespace key_moves {

// Which slot a key selects, the Tab order and the zone keys are the grid's,
// shared with the viewer's large view.
inline constexpr int kSlotCount = grid_keys::kSlotCount;
inline constexpr int kLastGridY = grid_keys::kLastGridY;
inline constexpr char kSlot11Key = grid_keys::kSlot11Key;
using grid_keys::SlotForKey;
using grid_keys::StepSlot;
using grid_keys::ZoneStep;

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

}  // namespace key_moves
