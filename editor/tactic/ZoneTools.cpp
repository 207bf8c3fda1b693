/*
 * Edits positions in two steps: CopyZone and MirrorZone only read the tactic and return a list of
 * changes, and Apply writes such a list into it. Each change carries the old and the new position,
 * so the same list serves for doing and undoing. Running it backwards restores the earlier state
 * only if those entries still are as the list left them. Entries that would not change are left
 * out, so an empty list means there is nothing to do.
 */
#include "editor/tactic/ZoneTools.h"

namespace zone_tools {
namespace {

constexpr int kSlotCount = tactic_file::kSlotCount;

// Apply asks this before calling PositionOf, which indexes without a test of its own.
bool Valid(int slot, int zone) {
    return slot >= 0 && slot < kSlotCount && zone >= 0 && zone < kZoneCount;
}

std::vector<bool> ModesOf(ModeChoice modes) {
    switch (modes) {
    case ModeChoice::WithBall: return {true};
    case ModeChoice::WithoutBall: return {false};
    case ModeChoice::Both: break;
    }
    return {true, false};
}

}  // namespace

bool SamePosition(const TPitchPos& a, const TPitchPos& b) { return a.x == b.x && a.y == b.y; }

// The result refers into the tactic, so assigning to it edits the tactic in place.
TPitchPos& PositionOf(TCmTactic& tactic, int slot, int zone, bool withBall) {
    TCmPlayer& player = tactic.Players[static_cast<size_t>(slot)];
    return withBall ? player.PosWithBall[static_cast<size_t>(zone)]
                    : player.PosWithoutBall[static_cast<size_t>(zone)];
}

const TPitchPos& PositionOf(const TCmTactic& tactic, int slot, int zone, bool withBall) {
    const TCmPlayer& player = tactic.Players[static_cast<size_t>(slot)];
    return withBall ? player.PosWithBall[static_cast<size_t>(zone)]
                    : player.PosWithoutBall[static_cast<size_t>(zone)];
}

PositionChanges CopyZone(const TCmTactic& tactic, int from, const std::array<bool, kZoneCount>& targets,
                         ModeChoice modes) {
    PositionChanges changes;
    if (from < 0 || from >= kZoneCount) return changes;
    for (const bool withBall : ModesOf(modes))
        for (int zone = 0; zone < kZoneCount; ++zone) {
            if (!targets[static_cast<size_t>(zone)] || zone == from) continue;
            for (int slot = 0; slot < kSlotCount; ++slot) {
                const TPitchPos& source = PositionOf(tactic, slot, from, withBall);
                const TPitchPos& target = PositionOf(tactic, slot, zone, withBall);
                // The target's present position becomes the change's before, the source's its
                // after.
                if (!SamePosition(source, target))
                    changes.push_back({slot, zone, withBall, target, source});
            }
        }
    return changes;
}

PositionChanges MirrorZone(const TCmTactic& tactic, int zone, bool withBall) {
    PositionChanges changes;
    if (zone < 0 || zone >= kZoneCount) return changes;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const TPitchPos& position = PositionOf(tactic, slot, zone, withBall);
        // For x 5 the mirror is 21. An x of 40 would give -14, so it is skipped.
        if (position.x < 0 || position.x > kLastGridX) continue;
        const TPitchPos mirrored{kLastGridX - position.x, position.y};
        if (!SamePosition(position, mirrored)) changes.push_back({slot, zone, withBall, position, mirrored});
    }
    return changes;
}

void Apply(TCmTactic& tactic, const PositionChanges& changes, bool forwards) {
    const auto write = [&tactic, forwards](const PositionChange& change) {
        if (!Valid(change.slot, change.zone)) return;
        PositionOf(tactic, change.slot, change.zone, change.withBall) = forwards ? change.after : change.before;
    };
    if (forwards) {
        for (const PositionChange& change : changes) write(change);
    } else {
        // Undoing has to run from the end: an entry taken from 3 to 5 and then to 8 goes back to
        // 5, then 3. Run from the start it would end at 5.
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) write(*it);
    }
}

}  // namespace zone_tools
