// Where every item of a tactic file lies. All items are little-endian 32-bit
// words; slots are 1..11, ball zones 1..12. Offsets are absolute from the
// start of the file.
#pragma once

#include <cstdint>

#include "platform/TacticFileLayout.h"

namespace cm {

inline constexpr int kTacticFileSize = tactic_file::kFileSize;
inline constexpr int kSlotCount = tactic_file::kSlotCount;
inline constexpr int kZoneCount = tactic_file::kZoneCount;
inline constexpr int kPositionRecordSize = tactic_file::kPositionRecordSize;
inline constexpr int kTeamWordOffset = tactic_file::kTeamWordOffset;
inline constexpr int kGridColumns = tactic_file::kGridColumns;
inline constexpr int kGridRows = tactic_file::kGridRows;

// Bits of the team word and of player word B that have no meaning; every
// write keeps them as read.
inline constexpr uint32_t kTeamWordKeptBits = 0xFFFC0000u;     // bits 18-31
inline constexpr uint32_t kPlayerWordBKeptBits = 0xFFFFFFF0u;  // bits 4-31

// First of the 12 without-ball position words of a slot (zone 1).
constexpr int WithoutBallOffset(int slot) { return tactic_file::PositionOffset(slot, 1, false); }
// First of the 12 with-ball position words of a slot (zone 1).
constexpr int WithBallOffset(int slot) { return tactic_file::PositionOffset(slot, 1, true); }
// The position word of a slot for a ball zone 1..12 and a mode.
constexpr int PositionOffset(int slot, int zone, bool withBall) {
    return tactic_file::PositionOffset(slot, zone, withBall);
}
// The two halves of the slot's instruction word.
constexpr int PlayerWordAOffset(int slot) { return tactic_file::InstructionWordOffset(slot); }
constexpr int PlayerWordBOffset(int slot) { return tactic_file::InstructionWordOffset(slot) + 4; }

// Every word the editor reads or writes lies from here to the end of the
// 1461 bytes, and every word there is one of them: slot 1's first
// without-ball position, then the positions, the team word and the player
// words. Bytes 0-312 are never read or written.
inline constexpr int kFirstModelledOffset = WithoutBallOffset(1);
inline constexpr int kModelledBytes = kTacticFileSize - kFirstModelledOffset;

// A little-endian word of a file's bytes held in memory.
inline uint32_t WordAt(const uint8_t* bytes, int offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}
inline void PutWordAt(uint8_t* bytes, int offset, uint32_t word) {
    bytes[offset] = static_cast<uint8_t>(word);
    bytes[offset + 1] = static_cast<uint8_t>(word >> 8);
    bytes[offset + 2] = static_cast<uint8_t>(word >> 16);
    bytes[offset + 3] = static_cast<uint8_t>(word >> 24);
}

// A position word: the editor reads x from bits 0-7 and y from bits 16-23 and
// writes x + 65536 * y, so bits 8-15 and 24-31 are written as 0.
constexpr int PositionX(uint32_t word) { return static_cast<int>(word & 0xFFu); }
constexpr int PositionY(uint32_t word) { return static_cast<int>((word >> 16) & 0xFFu); }
constexpr uint32_t PositionWord(int x, int y) {
    return static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y);
}

// The opponent's view of one side's data: the pitch turned by half a circle.
constexpr int OpponentZone(int zone) { return 13 - zone; }
constexpr int OpponentX(int x) { return 26 - x; }
constexpr int OpponentY(int y) { return 35 - y; }

}  // namespace cm
