// The line tools: a group of players moved together in one ball zone and
// mode, or in several. Push Up and Drop Back move each one row towards the
// opponent's goal or back; Narrow and Widen move each one cell towards or
// away from the group's middle column (the middle between its leftmost and
// rightmost player; a player on it, or within one cell of it for Narrow,
// stays); Align Across puts all on the row of the group's first player.
//
// Positions come out on the grid: a stored position off the grid comes onto
// it at the nearest cell, and nothing is moved past the grid's edge.
#pragma once

#include <vector>

#include "editor/tactic/ZoneTools.h"

namespace line_tools {

enum class LineTool { PushUp, DropBack, Narrow, Widen, AlignAcross };

// The changes the tool makes to `slots` (slot indexes 0..10, the first one
// first for Align Across) in each zone index of `zones` and each mode of
// `modes`. Slots or zones outside their ranges are skipped; entries that do
// not move give no change.
zone_tools::PositionChanges ApplyLineTool(const TCmTactic& tactic, LineTool tool, const std::vector<int>& slots,
                                          const std::vector<int>& zones, zone_tools::ModeChoice modes);

}  // namespace line_tools
