// The stored pitch picture: made by its generator byte for byte, with the
// pitch's geometry at its key pixels.
#include <gtest/gtest.h>

#include "editor/pitch/PitchPicture.h"
#include "tests/support/TacticBytes.h"

using namespace pitch_picture;

TEST(PitchPicture, StoredFileIsWhatTheGeneratorMakes) {
    const std::vector<uint8_t> stored = testing_support::TacticBytes::ReadFile(PITCH_PICTURE_PATH);
    ASSERT_FALSE(stored.empty()) << "cannot read " << PITCH_PICTURE_PATH;
    EXPECT_TRUE(stored == BmpFile()) << "pitch.bmp differs from make_pitch_picture's output";
}

TEST(PitchPicture, IsA4BitBitmapOf331By401) {
    const std::vector<uint8_t> bmp = BmpFile();
    const auto word = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
    EXPECT_EQ(word(18), 331);
    EXPECT_EQ(word(22), 401);
    EXPECT_EQ(bmp[28], 4) << "bits per pixel";
    EXPECT_EQ(word(46), 16) << "palette entries";
}

struct KeyPixel {
    int x, y;
    uint8_t colour;
    const char* what;
};

class PitchPictureKeyPixels : public testing::TestWithParam<KeyPixel> {};

TEST_P(PitchPictureKeyPixels, HaveTheirColour) {
    static const std::vector<uint8_t> pixels = PixelIndexes();
    const KeyPixel& p = GetParam();
    EXPECT_EQ(pixels[static_cast<size_t>(p.y) * kWidth + p.x], p.colour)
        << p.what << " at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, PitchPictureKeyPixels,
    testing::Values(
        KeyPixel{20, 100, kStripeDark, "first stripe"}, KeyPixel{46, 100, kStripeDark, "first stripe's end"},
        KeyPixel{47, 100, kStripeDarker, "second stripe"}, KeyPixel{94, 100, kStripeDarker, "second stripe's end"},
        KeyPixel{95, 100, kStripeDark, "third stripe"}, KeyPixel{141, 100, kStripeDarker, "fourth stripe"},
        KeyPixel{189, 100, kStripeDark, "fifth stripe"}, KeyPixel{235, 100, kStripeDarker, "sixth stripe"},
        KeyPixel{282, 100, kStripeDarker, "sixth stripe's end"}, KeyPixel{283, 100, kStripeDark, "last stripe"},
        KeyPixel{8, 8, kLine, "corner"}, KeyPixel{322, 392, kLine, "corner"},
        KeyPixel{8, 300, kLine, "left touchline"}, KeyPixel{322, 300, kLine, "right touchline"},
        KeyPixel{7, 300, kStripeDark, "outside the touchline"}, KeyPixel{9, 300, kStripeDark, "inside the touchline"},
        KeyPixel{8, 393, kStripeDark, "below the touchline's end"},
        KeyPixel{30, 8, kLine, "top goal line"}, KeyPixel{30, 392, kLine, "bottom goal line"},
        KeyPixel{30, 200, kLine, "halfway line"}, KeyPixel{30, 201, kStripeDark, "below the halfway line"},
        KeyPixel{126, 200, kLine, "centre circle left"}, KeyPixel{204, 200, kLine, "centre circle right"},
        KeyPixel{165, 161, kLine, "centre circle top"}, KeyPixel{165, 239, kLine, "centre circle bottom"},
        KeyPixel{165, 180, kStripeDarker, "inside the centre circle"},
        KeyPixel{77, 50, kLine, "top penalty area left"}, KeyPixel{253, 50, kLine, "top penalty area right"},
        KeyPixel{100, 80, kLine, "top penalty area edge"}, KeyPixel{100, 81, kStripeDark, "below it"},
        KeyPixel{77, 350, kLine, "bottom penalty area left"}, KeyPixel{100, 320, kLine, "bottom penalty area edge"},
        KeyPixel{125, 20, kLine, "top goal area left"}, KeyPixel{205, 20, kLine, "top goal area right"},
        KeyPixel{150, 32, kLine, "top goal area edge"}, KeyPixel{150, 368, kLine, "bottom goal area edge"},
        KeyPixel{165, 56, kLine, "top penalty spot"}, KeyPixel{165, 344, kLine, "bottom penalty spot"},
        KeyPixel{165, 95, kLine, "top arc's far point"}, KeyPixel{165, 305, kLine, "bottom arc's far point"},
        KeyPixel{165, 17, kStripeDarker, "no arc inside the top penalty area"},
        KeyPixel{204, 56, kStripeDark, "no arc inside the top penalty area"},
        KeyPixel{165, 383, kStripeDarker, "no arc inside the bottom penalty area"},
        KeyPixel{0, 100, kBevelLight, "bevel left"}, KeyPixel{100, 0, kBevelLight, "bevel top"},
        KeyPixel{330, 100, kBevelDark, "bevel right"}, KeyPixel{100, 400, kBevelDark, "bevel bottom"},
        KeyPixel{330, 0, kBevelDark, "bevel top right"}));

TEST(PitchPicture, DecodesBackToItsPixelsAndRefusesOtherData) {
    const Bitmap bitmap = DecodeBmp(BmpFile());
    EXPECT_EQ(bitmap.width, kWidth);
    EXPECT_EQ(bitmap.height, kHeight);
    ASSERT_EQ(bitmap.palette.size(), 16u);
    EXPECT_EQ(bitmap.palette[kStripeDark], 0x004000u);
    EXPECT_EQ(bitmap.palette[kStripeDarker], 0x013901u);
    EXPECT_EQ(bitmap.palette[kLine], 0x3C9E3Cu);
    EXPECT_TRUE(bitmap.indexes == PixelIndexes());
    std::vector<uint8_t> bmp = BmpFile();
    for (size_t cut : {size_t(0), size_t(10), size_t(53), size_t(118), bmp.size() - 1})
        EXPECT_EQ(DecodeBmp(std::span(bmp.data(), cut)).width, 0) << "cut at " << cut;
    bmp[28] = 8;  // 8 bits per pixel
    EXPECT_EQ(DecodeBmp(bmp).width, 0);
}

// Straight into 32-bit pixels: every pixel is its index's palette entry, with
// a full alpha byte, also with a shorter palette (indexes past it read as 0);
// the same data is refused.
TEST(PitchPicture, DecodesToRgb32AsToPaletteEntries) {
    std::vector<uint8_t> bmp = BmpFile();
    for (const uint32_t colours : {16u, 4u}) {
        bmp[46] = static_cast<uint8_t>(colours);
        const Bitmap indexed = DecodeBmp(bmp);
        const Rgb32Bitmap rgb = DecodeBmpRgb32(bmp);
        ASSERT_EQ(rgb.width, kWidth);
        ASSERT_EQ(rgb.height, kHeight);
        ASSERT_EQ(rgb.pixels.size(), indexed.indexes.size());
        ASSERT_EQ(indexed.palette.size(), colours);
        size_t differing = 0;
        for (size_t i = 0; i < rgb.pixels.size(); ++i)
            if (rgb.pixels[i] != (0xFF000000u | indexed.palette[indexed.indexes[i]])) ++differing;
        EXPECT_EQ(differing, 0u) << colours << " colours";
        EXPECT_EQ(rgb.pixels[165 + 56 * kWidth], 0xFF3C9E3Cu) << "the top penalty spot";
    }
    EXPECT_EQ(DecodeBmpRgb32(std::span(bmp.data(), bmp.size() - 1)).width, 0);
    bmp[28] = 8;  // 8 bits per pixel
    EXPECT_EQ(DecodeBmpRgb32(bmp).width, 0);
}
