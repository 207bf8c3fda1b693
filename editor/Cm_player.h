// One player slot of a tactic: its slot number, its instruction words and its
// 24 positions (12 ball zones, with and without the ball).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class BinaryFile;
}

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
    std::array<TPitchPos, 12> PosWithBall;     // index = ball zone - 1
    std::array<TPitchPos, 12> PosWithoutBall;  // index = ball zone - 1
    int32_t Slot = 0;                          // 1..11; places the slot's words in the file

    // Slot = n; Number = n in decimal.
    void SetNumber(int32_t n);

    // Reads this slot's two instruction words and 24 position words from an
    // open tactic file: word A, word B, 12 with-ball, 12 without-ball positions.
    // All or nothing: on a failed seek or read the player is unchanged and the
    // file's LastError() tells why.
    bool Load(platform::BinaryFile& file);

    // Writes this slot's words into an open tactic file, in the order word A,
    // word B, 12 with-ball, 12 without-ball positions. Word B keeps bits 4-31 as
    // read. Fails on the first seek, read or write that fails or falls short.
    bool Save(platform::BinaryFile& file) const;

    // The same words as Load and Save, from and into a tactic file's bytes
    // held in memory: fileBytes[i] is the byte at offset i, for at least the
    // first 1461 offsets. Save's rules hold: word B keeps bits 4-31.
    void ReadWords(const uint8_t* fileBytes);
    void WriteWords(uint8_t* fileBytes) const;
};
