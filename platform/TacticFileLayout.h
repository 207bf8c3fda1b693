// Where the items both programs read lie in a tactic file. A file is 1461
// bytes; it holds eleven player slots (1..11), and for each slot a position
// on the 27 x 36 grid for every one of the twelve ball zones (1..12), once
// with the ball and once without, and the slot's instruction words. Offsets
// are absolute from the start of the file.
//
// Only where things lie and how many there are: each program keeps its own
// rules for reading and writing the words found there.
#pragma once

namespace tactic_file {

inline constexpr int kFileSize = 1461;
inline constexpr int kSlotCount = 11;
inline constexpr int kZoneCount = 12;
inline constexpr int kGridColumns = 27;  // x = 0..26, across the pitch
inline constexpr int kGridRows = 36;     // y = 0..35, 0 at the team's own goal

// Each slot's positions: 12 without-ball words (zones 1..12), then 12
// with-ball words, 4 bytes each.
inline constexpr int kPositionRecordSize = 96;

// The position word of slot 1..11 for ball zone 1..12 and a mode.
constexpr int PositionOffset(int slot, int zone, bool withBall) {
    return 217 + kPositionRecordSize * slot + (withBall ? 48 : 0) + 4 * (zone - 1);
}

// A slot's 64-bit instruction word: its low half is the editor's word A, its
// high half word B.
constexpr int InstructionWordOffset(int slot) { return 1365 + 8 * slot; }

// The team's instructions share their word with slot 0's word B place.
inline constexpr int kTeamWordOffset = 1369;

}  // namespace tactic_file
