// One player slot of a tactic: its slot number, its instruction words and its
// 24 positions (12 ball zones, with and without the ball).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/TacticFileLayout.h"

// One stored position on the 27 x 36 grid. A position that no file has filled
// yet is (0, 0): the corner at the left of the team's own goal.
struct TPitchPos {
    int32_t x = 0;  // 0..26, across the pitch
    int32_t y = 0;  // 0..35, along it, 0 at the team's own goal
};

class TCmPlayer {
public:
    std::string Number;                      // slot number in decimal, "1".."11"
    std::array<std::string, 15> Instructions;  // index = players-grid column 1..14; 0 unused
    std::array<TPitchPos, tactic_file::kZoneCount> PosWithBall;     // index = ball zone - 1
    std::array<TPitchPos, tactic_file::kZoneCount> PosWithoutBall;  // index = ball zone - 1
    int32_t Slot = 0;                          // 1..11; places the slot's words in the file

    // Slot = n; Number = n in decimal.
    void SetNumber(int32_t n);

    // This slot's words, from and into a tactic file's bytes held in memory
    // (fileBytes[i] is the byte at offset i, for at least the first 1461
    // offsets): word A, word B, 12 with-ball and 12 without-ball positions.
    // Writing keeps bits 4-31 of word B as they are in fileBytes.
    void ReadWords(const uint8_t* fileBytes);
    void WriteWords(uint8_t* fileBytes) const;
};
