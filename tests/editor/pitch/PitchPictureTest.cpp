// The empty pitch drawn by code: the pitch's geometry at its key pixels, and
// its pixels in 32 bits.
#include <gtest/gtest.h>

#include "editor/pitch/PitchPicture.h"

using namespace pitch_picture;

// One row of the table below. It stays a plain aggregate, because the rows fill it by position: x,
// y, colour index, description.
struct KeyPixel {
    int x, y;
    // An index as PixelIndexes() yields it, not an RGB value.
    uint8_t colour;
    // Used only in the failure message. Some descriptions repeat, such as "corner", so the message
    // prints the coordinates too.
    const char* what;
};

class PitchPictureKeyPixels : public testing::TestWithParam<KeyPixel> {};

TEST_P(PitchPictureKeyPixels, HaveTheirColour) {
    // Static, so the picture is drawn once and shared by the parameterised cases that run in the
    // same process.
    static const std::vector<uint8_t> pixels = PixelIndexes();
    const KeyPixel& p = GetParam();
    // Rows follow each other from the top, so a pixel lies at y * kWidth + x. The vector's [] does
    // not check its range: a new key pixel must lie inside the picture.
    EXPECT_EQ(pixels[static_cast<size_t>(p.y) * kWidth + p.x], p.colour)
        << p.what << " at (" << p.x << ", " << p.y << ")";
}

// Neighbouring pixels pin an edge exactly: x = 46 is still the first stripe, 47 already the
// second. The circle points all lie 39 pixels from the centre (165, 200), as 165 - 39 = 126 and
// 200 + 39 = 239. The arcs have the same radius around the penalty spots: 56 + 39 = 95 is drawn,
// while 56 - 39 = 17 must keep its stripe colour.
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

// Every pixel in 32 bits is its index's colour, as the picture's colours
// are named (RGB, a full alpha byte), row by row from the top.
TEST(PitchPicture, Rgb32PixelsAreTheIndexesColours) {
    const std::vector<uint8_t> indexes = PixelIndexes();
    const std::vector<uint32_t> pixels = Rgb32Pixels();
    // The sizes are asserted, not just expected: the loop below reads both vectors with one index
    // and must not run past the shorter.
    ASSERT_EQ(indexes.size(), size_t(kWidth) * kHeight);
    ASSERT_EQ(pixels.size(), indexes.size());
    // The expected values are written out as 0xAARRGGBB, so a changed colour in the picture's code
    // shows up here.
    const auto colourOf = [](uint8_t index) -> uint32_t {
        switch (index) {
        case kStripeDark: return 0xFF004000u;
        case kStripeDarker: return 0xFF013901u;
        case kLine: return 0xFF3C9E3Cu;
        case kBevelLight: return 0xFFFFFFFFu;
        case kBevelDark: return 0xFF808080u;
        // Zero has no alpha, unlike the colours above, so an unlisted index counts as differing
        // unless its pixel is 0 too.
        default: return 0;  // no other colour is drawn
        }
    };
    // Counted rather than expected pixel by pixel, so one wrong colour gives one failure instead
    // of thousands.
    size_t differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != colourOf(indexes[i])) ++differing;
    EXPECT_EQ(differing, 0u);
    // These fixed positions do not depend on PixelIndexes(), so they also catch a shift common to
    // both pictures.
    EXPECT_EQ(pixels[165 + 56 * kWidth], 0xFF3C9E3Cu) << "the top penalty spot";
    EXPECT_EQ(pixels[20 + 100 * kWidth], 0xFF004000u) << "the first stripe";
    EXPECT_EQ(pixels[330 + 400 * kWidth], 0xFF808080u) << "the bevel's bottom right corner";
}
