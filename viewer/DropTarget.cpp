/*
 * Maps a drop to its target without keeping state, settling the place before the permission.
 */
#include "viewer/DropTarget.h"

namespace viewer {

DropTarget TargetOfDrop(DropPlace place, bool shiftHeld, bool secondMayLoad) {
    const bool second = place == DropPlace::LoadSecondButton ||
                        (place == DropPlace::LargeView && shiftHeld);
    // Returns before secondMayLoad is read, so that flag can't refuse a main drop.
    if (!second) return DropTarget::Main;
    return secondMayLoad ? DropTarget::Second : DropTarget::Refused;
}

}  // namespace viewer
