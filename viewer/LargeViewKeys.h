// What a key means on the large view, in the viewer's own numbers (slot
// 1..11, tag 1..24): the grid's meaning (platform/GridKeys) turned into
// slots and tags.
//
// Standard library only: no Qt.
#pragma once

#include <optional>

#include "viewer/ViewerBuffer.h"

namespace viewer {

// The slot after (forward) or before `slot` in slot order; nothing past slot
// 11 or before slot 1, where the keyboard leaves the large view.
std::optional<int> StepSlot(int slot, bool forward);

// The position `columns` cells to the right and `rows` up (negative: left,
// down) from `from`, kept on the grid; a stored position off the grid first
// comes onto it at the nearest cell.
BufferPosition SteppedPosition(BufferPosition from, int columns, int rows);

// The tag of the zone `rows` rows towards the opponent's goal (negative:
// towards the own goal) and `columns` thirds to the right of the zone `tag`
// shows, in the same mode, stopped at the pitch's edge. Only for tag 1..24.
int ZoneStepTag(int tag, int columns, int rows);

// The tag of the same zone in the other mode (with ball <-> without ball).
// Only for tag 1..24.
int OtherModeTag(int tag);

}  // namespace viewer
