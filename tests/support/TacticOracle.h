// What a load followed by a save must leave in a tactic file of 1461 bytes or
// more, worked out word by word from the file as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"

namespace testing_support {

inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

inline void PutWordAt(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(word >> (8 * i));
}

// Positions lose bits 8-15 and 24-31; word A is rebuilt from its words; word B
// and the team word are rebuilt keeping their meaningless bits; nothing else
// changes, the length included.
inline std::vector<uint8_t> ExpectedAfterLoadSave(const std::vector<uint8_t>& before) {
    std::vector<uint8_t> after = before;
    for (int slot = 1; slot <= cm::kSlotCount; ++slot) {
        for (int offset = cm::WithoutBallOffset(slot);
             offset < cm::WithoutBallOffset(slot) + cm::kPositionRecordSize; offset += 4)
            PutWordAt(after, offset, WordAt(before, offset) & 0x00FF00FFu);
        const uint32_t a = WordAt(before, cm::PlayerWordAOffset(slot));
        PutWordAt(after, cm::PlayerWordAOffset(slot), cm::WritePlayerWordA(cm::ReadPlayerWordA(a)));
        const uint32_t b = WordAt(before, cm::PlayerWordBOffset(slot));
        PutWordAt(after, cm::PlayerWordBOffset(slot), cm::WritePlayerWordB(cm::ReadPlayerWordB(b), b));
    }
    const uint32_t team = WordAt(before, cm::kTeamWordOffset);
    PutWordAt(after, cm::kTeamWordOffset, cm::WriteTeamWord(cm::ReadTeamWord(team), team));
    return after;
}

}  // namespace testing_support
