/*
 * Converts the viewer's 1-based slots and zones to the 0-based numbers grid_keys works in and
 * back, leaving the stepping itself to grid_keys.
 */
#include "viewer/LargeViewKeys.h"

#include "platform/GridKeys.h"

namespace viewer {

namespace {
constexpr int kZonesPerMode = kTagCount / 2;
}  // namespace

std::optional<int> StepSlot(int slot, bool forward) {
    const std::optional<int> index = grid_keys::StepSlot(slot - 1, forward);
    if (!index) return std::nullopt;
    return *index + 1;
}

BufferPosition SteppedPosition(BufferPosition from, int columns, int rows) {
    const grid_keys::GridPoint cell = grid_keys::Stepped(from.x, from.y, columns, rows);
    return {static_cast<uint16_t>(cell.x), static_cast<uint16_t>(cell.y)};
}

int ZoneStepTag(int tag, int columns, int rows) {
    const int zone = grid_keys::ZoneStep(ZoneOfTag(tag) - 1, columns, rows) + 1;
    // The zone number carries no mode, so a with-ball tag gets its offset back: landing on zone 6
    // gives 18.
    return TagIsWithBall(tag) ? zone + kZonesPerMode : zone;
}

int OtherModeTag(int tag) { return TagIsWithBall(tag) ? tag - kZonesPerMode : tag + kZonesPerMode; }

}  // namespace viewer
