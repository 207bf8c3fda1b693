// Where a file dropped onto the viewer's window goes: onto "Load 2nd", or onto
// the large view with Shift held, it is the second tactic; anywhere else, or
// onto the large view without Shift, the main tactic. A second tactic is taken
// only when "Load 2nd" could load one (after the first main file); otherwise
// such a drop is refused, as the disabled button would be.
//
// Standard library only.
#pragma once

namespace viewer {

enum class DropPlace { Window, LargeView, LoadSecondButton };
enum class DropTarget { Refused, Main, Second };

DropTarget TargetOfDrop(DropPlace place, bool shiftHeld, bool secondMayLoad);

}  // namespace viewer
