// What a load followed by a save must leave in a tactic file of 1461 bytes or
// more, worked out word by word from the file as it was.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>


namespace testing_support {

inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

inline void PutWordAt(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(word >> (8 * i));
}

// The instruction words after a load and a save, worked out from the bit
// tables of the file format in this file's own words (not through the
// editor's reader and writer): a one-hot field keeps its code when it is one
// of the field's codes and becomes 0 otherwise; a set-piece field keeps its
// two-bit code 1 or 2, and for 0 or 3 keeps only its high bit when set; a
// Yes/No pair keeps its "Yes" bit alone when set and becomes its "No" bit
// otherwise.
namespace load_save {

// `field` of `word` (shifted down) when it is one of `codes`, else 0; in place.
inline uint32_t OneHot(uint32_t word, int shift, uint32_t mask, std::initializer_list<uint32_t> codes) {
    const uint32_t value = (word >> shift) & mask;
    for (uint32_t code : codes)
        if (value == code) return value << shift;
    return 0;
}
inline uint32_t YesNo(uint32_t word, uint32_t yesBit, uint32_t noBit) { return (word & yesBit) ? yesBit : noBit; }
inline uint32_t SetPiece(uint32_t word, int shift, uint32_t highBit) {
    const uint32_t value = (word >> shift) & 3;
    if (value == 1 || value == 2) return value << shift;
    return word & highBit;
}

// Player word A: all 32 bits are fields, built afresh.
inline uint32_t WordA(uint32_t a) {
    return OneHot(a, 0, 31, {1, 2, 4, 8, 16}) |   // Passing
           OneHot(a, 5, 15, {1, 2, 4, 8}) |       // PassTo
           OneHot(a, 9, 15, {1, 2, 4, 8}) |       // Tackling
           OneHot(a, 13, 7, {1, 2, 4}) |          // Pressing
           SetPiece(a, 16, 0x40000000u) |         // SetPAtt, "Back" in bit 30
           SetPiece(a, 18, 0x80000000u) |         // SetPDef, "Forward" in bit 31
           YesNo(a, 0x200000u, 0x100000u) |       // FreeRole
           YesNo(a, 0x800000u, 0x400000u) |       // FrwRun
           YesNo(a, 0x2000000u, 0x1000000u) |     // RunWBall
           YesNo(a, 0x8000000u, 0x4000000u) |     // HoldBall
           YesNo(a, 0x20000000u, 0x10000000u);    // LongShot
}

// Player word B: bits 4-31 as read; "Yes" is the lower bit of each pair.
inline uint32_t WordB(uint32_t b) {
    return (b & 0xFFFFFFF0u) | YesNo(b, 0x1u, 0x2u) | YesNo(b, 0x4u, 0x8u);
}

// The team word: bits 18-31 as read; a code outside a field's table adds no bit.
inline uint32_t TeamWord(uint32_t t) {
    return (t & 0xFFFC0000u) | OneHot(t, 15, 7, {1, 2, 4}) |  // Mentality
           OneHot(t, 0, 15, {1, 2, 4, 8}) |                  // Passing
           OneHot(t, 4, 7, {1, 2, 4}) |                      // Tackling
           YesNo(t, 0x100u, 0x80u) | YesNo(t, 0x400u, 0x200u) | YesNo(t, 0x1000u, 0x800u) |
           YesNo(t, 0x4000u, 0x2000u);
}

}  // namespace load_save

// Positions lose bits 8-15 and 24-31; the instruction words become what
// load_save gives; nothing else changes, the length included. Offsets as
// the file layout lists them: slot s's positions from 217 + 96 s, its word A
// at 1365 + 8 s and word B at 1369 + 8 s, the team word at 1369.
inline std::vector<uint8_t> ExpectedAfterLoadSave(const std::vector<uint8_t>& before) {
    std::vector<uint8_t> after = before;
    for (size_t slot = 1; slot <= 11; ++slot) {
        for (size_t offset = 217 + 96 * slot; offset < 217 + 96 * slot + 96; offset += 4)
            PutWordAt(after, offset, WordAt(before, offset) & 0x00FF00FFu);
        PutWordAt(after, 1365 + 8 * slot, load_save::WordA(WordAt(before, 1365 + 8 * slot)));
        PutWordAt(after, 1369 + 8 * slot, load_save::WordB(WordAt(before, 1369 + 8 * slot)));
    }
    PutWordAt(after, 1369, load_save::TeamWord(WordAt(before, 1369)));
    return after;
}

}  // namespace testing_support
