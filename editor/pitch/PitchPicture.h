// The stored pitch picture of the editor (pitch.bmp beside this file), made by
// code: a portrait football pitch, 331 x 401 pixels, 16 colours, as a 4-bit
// Windows bitmap. make_pitch_picture writes it; a test checks that the stored
// file is exactly what this code makes.
#pragma once

#include <cstdint>
#include <span>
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

// The whole .bmp file.
std::vector<uint8_t> BmpFile();

// A decoded 4-bit bitmap: palette entries as 0xRRGGBB, one index a pixel,
// rows from the top. Width 0 when the data is no uncompressed 4-bit bitmap.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indexes;
};
Bitmap DecodeBmp(std::span<const uint8_t> data);

// The same picture decoded straight into 32-bit pixels 0xFFRRGGBB (each
// index's palette entry with a full alpha byte; an index past the palette is
// entry 0's colour), rows from the top, one after another. Width 0 when the
// data is no uncompressed 4-bit bitmap.
struct Rgb32Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
Rgb32Bitmap DecodeBmpRgb32(std::span<const uint8_t> data);

}  // namespace pitch_picture
