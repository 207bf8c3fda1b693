// Edits of a tactic's positions that touch many entries at once, as lists of
// single changes: copying one ball zone's positions into other zones, and
// turning a zone's positions left to right. Each list can be applied forwards
// and backwards, which is what one undo step of the editor needs.
//
// Only positions change; instruction words, the second tactic and every byte
// of the file the editor does not model stay as they are.
#pragma once

#include <array>
#include <vector>

#include "editor/tactic/Cm_tactic.h"

namespace zone_tools {

inline constexpr int kZoneCount = tactic_file::kZoneCount;  // ball zone index 0..11
inline constexpr int kLastGridX = 26;  // grid x 0..26 across the pitch

// Which of a slot's two position sets an edit takes.
enum class ModeChoice { WithBall, WithoutBall, Both };

// One stored position of the main tactic before and after an edit.
struct PositionChange {
    int slot = 0;  // slot index 0..10
    int zone = 0;  // ball zone index 0..11
    bool withBall = true;
    TPitchPos before;
    TPitchPos after;
};
using PositionChanges = std::vector<PositionChange>;

bool SamePosition(const TPitchPos& a, const TPitchPos& b);

// The position of a slot, zone and mode.
TPitchPos& PositionOf(TCmTactic& tactic, int slot, int zone, bool withBall);
const TPitchPos& PositionOf(const TCmTactic& tactic, int slot, int zone, bool withBall);

// The changes that copy zone `from`'s positions of all eleven slots into every
// zone whose entry of `targets` is set, for the modes `modes` names (each mode
// copied into the same mode). Entries that already hold the copied position
// and the zone `from` itself give no change. An empty list when `from` is not
// 0..11.
PositionChanges CopyZone(const TCmTactic& tactic, int from, const std::array<bool, kZoneCount>& targets,
                         ModeChoice modes);

// The changes that turn zone `zone`'s positions of one mode left to right:
// x becomes 26 - x, y stays. A position whose x lies outside 0..26 (a file can
// hold up to 255) is left as it is, since its mirror would not fit the
// position word. Positions on the middle column (x = 13) give no change.
PositionChanges MirrorZone(const TCmTactic& tactic, int zone, bool withBall);

// Writes every change's `after` (forwards) or `before` (backwards) into the
// tactic; backwards runs the list from its end, so the list may name an entry
// twice. Changes naming no slot 0..10 or zone 0..11 are skipped.
void Apply(TCmTactic& tactic, const PositionChanges& changes, bool forwards);

}  // namespace zone_tools
