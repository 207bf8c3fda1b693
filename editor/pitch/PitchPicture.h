// The editor's empty pitch, made by code: a portrait football pitch, 331 x 401
// pixels in five of the 16 VGA colours (stripes, lines and a bevel). The
// window and the tactic sheet draw from it as a picture
// (pitch::StoredPitchPicture, StoredPitchPicture.h).
#pragma once

#include <cstdint>
#include <vector>

namespace pitch_picture {

inline constexpr int kWidth = 331;
inline constexpr int kHeight = 401;

// Palette indexes of the colours the picture uses.
enum Colour : uint8_t {
    kStripeDark = 1,   // RGB (0, 64, 0)
    kStripeDarker = 2, // RGB (1, 57, 1)
    kLine = 3,         // RGB (60, 158, 60)
    kBevelLight = 4,   // RGB (255, 255, 255)
    kBevelDark = 5,    // RGB (128, 128, 128)
};

// Palette index of every pixel, row by row from the top.
std::vector<uint8_t> PixelIndexes();

// Every pixel as 32 bits, 0xFFRRGGBB (its index's colour with a full alpha
// byte), row by row from the top, kWidth to a row.
std::vector<uint32_t> Rgb32Pixels();

}  // namespace pitch_picture
