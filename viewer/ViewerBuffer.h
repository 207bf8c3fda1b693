// The viewer's raw tactic buffers: the first 1461 bytes of a tactic file,
// index = file offset, and everything the viewer reads or writes in them.
//
// Positions: slot k (1..11) and tag t (1..24) name one stored position, x as
// the unsigned 16-bit word at 213 + 96k + 4t and y as the one two bytes
// later. Tags 1..12 are ball zones 1..12 without the ball, tags 13..24 the
// same zones with the ball. Tag 0 names no position set (those bytes belong
// to the slot before), so nothing here reads or writes a position for it.
//
// Instruction word: slot k's 64-bit little-endian word at 1365 + 8k.
//
// Files: LoadBuffer and SaveBuffer are the viewer's whole file handling. They
// return false with the text the user is shown in `reason`.
//
// Standard library and the platform file layer only: no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TacticFileLayout.h"

namespace viewer {

constexpr std::size_t kTacticFileSize = tactic_file::kFileSize;
constexpr int kSlotCount = tactic_file::kSlotCount;
constexpr int kTagCount = 2 * tactic_file::kZoneCount;
constexpr int kGridColumns = tactic_file::kGridColumns;  // x = 0..26
constexpr int kGridRows = tactic_file::kGridRows;        // y = 0..35

using TacticBuffer = std::array<uint8_t, kTacticFileSize>;

// A stored position exactly as the two 16-bit words hold it; values beyond
// the grid are possible in a file and are kept as they are.
struct BufferPosition {
    uint16_t x = 0;
    uint16_t y = 0;
    friend bool operator==(const BufferPosition&, const BufferPosition&) = default;
};

// True for slot 1..11 and tag 1..24.
bool IsPositionSlot(int slot, int tag);

// The zone (1..12) a tag shows, and whether it is the with-ball set.
constexpr int ZoneOfTag(int tag) { return tag <= tactic_file::kZoneCount ? tag : tag - tactic_file::kZoneCount; }
constexpr bool TagIsWithBall(int tag) { return tag >= 13; }

// Offset of x (y lies 2 bytes later). Only for IsPositionSlot(slot, tag).
constexpr std::size_t PositionOffset(int slot, int tag) {
    return static_cast<std::size_t>(
        tactic_file::PositionOffset(slot, ZoneOfTag(tag), TagIsWithBall(tag)));
}
constexpr std::size_t InstructionWordOffset(int slot) {
    return static_cast<std::size_t>(tactic_file::InstructionWordOffset(slot));
}
// The tag the opposing side uses at the same moment: the other mode and the
// zone turned about, 13 - z. Seen from the other side that is the same zone.
constexpr int OpponentTag(int tag) { return 25 - tag; }

uint16_t ReadWord16(const TacticBuffer& buffer, std::size_t offset);
void WriteWord16(TacticBuffer& buffer, std::size_t offset, uint16_t value);
uint64_t ReadWord64(const TacticBuffer& buffer, std::size_t offset);

// Slot 1..11, tag 1..24; anything else reads as (0, 0) and writes nothing.
BufferPosition ReadPosition(const TacticBuffer& buffer, int slot, int tag);
void WritePosition(TacticBuffer& buffer, int slot, int tag, uint16_t x, uint16_t y);
uint64_t ReadInstructionWord(const TacticBuffer& buffer, int slot);

// The lowest slot whose stored position for `tag` is (x, y), or 0 when no
// slot stands there or the tag names no position set.
int FindPlayerAt(const TacticBuffer& buffer, int tag, int x, int y);

// One line of the player summary: the slot as "%2d " followed by the word of
// every set bit of the passing field (bits 0-4), the pass-to field (bits 5-8)
// and the two through-ball and crossing bit pairs (bits 32-35), in bit order.
// "Team" and the "No" bits show as blanks of their column's width.
std::string PlayerSummaryLine(int slot, uint64_t instructionWord);
// The eleven lines for slots 1..11.
std::vector<std::string> PlayerSummaryLines(const TacticBuffer& buffer);

// The standard error report's text: a full stop is appended when the last
// character sorts after "."; an empty text stays empty.
std::string ErrorReportText(const std::string& message);
// "Cannot open file " + path.
std::string CannotOpenFileText(const std::string& path);

// Load: gives the file the owner's write permission (the archive attribute
// alone on Windows; the result is ignored and the change stays whatever
// follows), opens the existing file for reading and writing shared with other
// programs, and reads its first 1461 bytes into `buffer`. A file shorter than
// that, or one that cannot be opened or read, leaves `buffer` untouched and
// returns false with the reason.
bool LoadBuffer(const std::string& path, TacticBuffer& buffer, std::string& reason);

// Save: opens the existing file for reading and writing shared, without
// touching its attributes, reads its first 1461 bytes (fewer in a shorter
// file), writes all 1461 bytes at offset 0 and flushes; the file is never
// created or truncated, so bytes from 1461 on stay as they are. A failed
// open, read, write or flush returns false. When the write fails or falls
// short, the bytes read are written back and flushed, and the reason says
// whether the file was kept as it was.
bool SaveBuffer(const std::string& path, const TacticBuffer& buffer, std::string& reason);

}  // namespace viewer
