/*
 * Decodes and changes a tactic held as raw bytes, and moves those bytes between memory and file.
 * Slot and tag are turned into an offset after a range check; the word functions then read or
 * write little-endian values there without checking the offset themselves. Player lookup and the
 * summary lines are built on those reads. Loading and saving handle the whole buffer, and a
 * failure comes back as false plus a text in `reason`.
 */
#include "viewer/ViewerBuffer.h"

#include <cstdio>

#include "platform/BinaryFile.h"

namespace viewer {

bool IsPositionSlot(int slot, int tag) {
    return slot >= 1 && slot <= kSlotCount && tag >= 1 && tag <= kTagCount;
}

uint16_t ReadWord16(const TacticBuffer& buffer, std::size_t offset) {
    // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(buffer[offset] | buffer[offset + 1] << 8);
}

void WriteWord16(TacticBuffer& buffer, std::size_t offset, uint16_t value) {
    buffer[offset] = static_cast<uint8_t>(value);
    buffer[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint64_t ReadWord64(const TacticBuffer& buffer, std::size_t offset) {
    uint64_t word = 0;
    // Starts at the highest byte, so the byte at `offset` ends up in bits 0-7.
    for (int i = 7; i >= 0; --i) word = word << 8 | buffer[offset + static_cast<std::size_t>(i)];
    return word;
}

BufferPosition ReadPosition(const TacticBuffer& buffer, int slot, int tag) {
    // The (0, 0) returned here is also a valid grid cell, so a caller cannot tell a refused slot
    // or tag from a stored zero.
    if (!IsPositionSlot(slot, tag)) return {};
    const std::size_t offset = PositionOffset(slot, tag);
    return {ReadWord16(buffer, offset), ReadWord16(buffer, offset + 2)};
}

void WritePosition(TacticBuffer& buffer, int slot, int tag, uint16_t x, uint16_t y) {
    if (!IsPositionSlot(slot, tag)) return;
    const std::size_t offset = PositionOffset(slot, tag);
    WriteWord16(buffer, offset, x);
    WriteWord16(buffer, offset + 2, y);
}

uint64_t ReadInstructionWord(const TacticBuffer& buffer, int slot) {
    if (slot < 1 || slot > kSlotCount) return 0;
    return ReadWord64(buffer, InstructionWordOffset(slot));
}

// Compares with the stored words as they are, so coordinates that are negative or above 65535
// match no slot.
int FindPlayerAt(const TacticBuffer& buffer, int tag, int x, int y) {
    if (tag < 1 || tag > kTagCount) return 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const BufferPosition position = ReadPosition(buffer, slot, tag);
        if (position.x == x && position.y == y) return slot;
    }
    return 0;
}

namespace {

// Each bit is decoded on its own, so a field with no bit set adds nothing and
// one with several bits set adds a word for each.
struct SummaryBit {
    int bit;
    const char* text;
};

constexpr SummaryBit kSummaryBits[] = {
    {0, "       "},  {1, "Mixed  "}, {2, "Short  "}, {3, "Direct "},  {4, "Long   "},
    {5, "       "},  {6, "Left   "}, {7, "Centre "}, {8, "Right  "},
    {32, "TTB "},    {33, "    "},   {34, "Cross "}, {35, "      "},
};

}  // namespace

std::string PlayerSummaryLine(int slot, uint64_t instructionWord) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d ", slot);
    std::string line = number;
    // Slot 3 with word 0x44 has bits 2 and 6 set and gives " 3 Short  Left   "; a word of zero
    // leaves the number alone.
    for (const SummaryBit& entry : kSummaryBits)
        if (instructionWord >> entry.bit & 1u) line += entry.text;
    return line;
}

std::vector<std::string> PlayerSummaryLines(const TacticBuffer& buffer) {
    std::vector<std::string> lines;
    lines.reserve(kSlotCount);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        lines.push_back(PlayerSummaryLine(slot, ReadInstructionWord(buffer, slot)));
    return lines;
}

std::string ErrorReportText(const std::string& message) {
    // The cast makes the bytes of non-ASCII UTF-8 characters compare as 128 and up, so they get a
    // full stop whether or not char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

std::string CannotOpenFileText(const std::string& path) { return "Cannot open file " + path; }

bool LoadBuffer(const std::string& path, TacticBuffer& buffer, std::string& reason) {
    // The attribute change is wanted even when the open below fails.
    platform::MakeFileWritable(path);

    platform::FileError error = platform::FileError::None;
    auto file = platform::OpenBinaryFile(path, platform::FileAccess::ReadWrite,
                                         platform::FileShare::Shared, error);
    if (!file) {
        reason = CannotOpenFileText(path);
        return false;
    }
    // Read into a scratch buffer so a short or failed read changes nothing.
    TacticBuffer read{};
    const int64_t count = file->ReadBlock(read.data(), static_cast<int64_t>(read.size()));
    if (count < 0) {
        reason = "Cannot read file " + path;
        return false;
    }
    if (count < static_cast<int64_t>(kTacticFileSize)) {
        reason = "Cannot load file " + path + ": it holds " + std::to_string(count) +
                 " bytes, and a tactic file has 1461";
        return false;
    }
    // Reached only with all 1461 bytes read, so the caller's buffer never holds part of a file.
    buffer = read;
    return true;
}

bool SaveBuffer(const std::string& path, const TacticBuffer& buffer, std::string& reason) {
    platform::FileError error = platform::FileError::None;
    auto file = platform::OpenBinaryFile(path, platform::FileAccess::ReadWrite,
                                         platform::FileShare::Shared, error);
    if (!file) {
        reason = CannotOpenFileText(path);
        return false;
    }
    const auto size = static_cast<int64_t>(buffer.size());
    // The bytes as they are before the save, so that a write that fails or
    // falls short can be taken back instead of leaving the file half written.
    TacticBuffer asRead{};
    // A file shorter than the buffer gives a smaller count, which is accepted here; -1 stands for
    // a failed seek as well.
    const int64_t count = file->Seek(0) ? file->ReadBlock(asRead.data(), size) : -1;
    if (count < 0) {
        reason = "Cannot read file " + path;
        return false;
    }
    // The read above moved the file position, so the write has to seek back to offset 0.
    const bool written = file->Seek(0) && file->WriteBlock(buffer.data(), size) == size;
    if (written && file->Flush()) return true;
    reason = "Cannot write file " + path;
    // A flush that fails after a complete write skips the write-back, and the reason stays at its
    // first line.
    if (!written) {
        const bool putBack =
            file->Seek(0) && file->WriteBlock(asRead.data(), count) == count && file->Flush();
        reason += putBack ? "\n\rThe file was kept as it was"
                          : "\n\rThe file could not be put back as it was and may hold part of the changes";
    }
    return false;
}

}  // namespace viewer
