/*
 * Pins the arithmetic of the moving logo: a step function takes the title's top one pixel up until
 * it wraps to below the surface, and a layout function places the six lines at fixed distances
 * from that top.
 */
#include <gtest/gtest.h>

#include "editor/pitch/LogoScroll.h"

using namespace pitch;

TEST(LogoScroll, MovesUpOnePixelPerTickAndWrapsAfterMinus350) {
    EXPECT_EQ(NextLogoTop(kLogoStartTop), 409);
    EXPECT_EQ(NextLogoTop(409), 408);
    EXPECT_EQ(NextLogoTop(0), -1);
    EXPECT_EQ(NextLogoTop(-349), -350);
    EXPECT_EQ(NextLogoTop(-350), 409);
    EXPECT_EQ(NextLogoTop(-351), 409);
    // The wrap lands 10 below the surface height: 399 gives 409, and the 500 passed here gives
    // 510.
    EXPECT_EQ(NextLogoTop(-350, 500), 510);
}

TEST(LogoScroll, APassTakes760Frames) {
    int top = NextLogoTop(kLogoStartTop);
    ASSERT_EQ(top, 409);
    int frames = 1;
    for (top = NextLogoTop(top); top != 409; top = NextLogoTop(top)) {
        ASSERT_GE(top, -350);
        ++frames;
        ASSERT_LT(frames, 2000) << "the logo never wrapped";
    }
    // Each top from 409 down to -350 is one frame: 409 + 350 + 1 = 760.
    EXPECT_EQ(frames, 760);
}

TEST(LogoScroll, LinesInDrawingOrderWithTheirHeights) {
    const auto layout = LogoLayout(100, kLogoStartLeft);
    const LogoLinePlacement expected[] = {
        {1, 65, 100, 34}, {2, 10, 150, 22}, {3, 10, 200, 22},
        {4, 10, 170, 18}, {5, 10, 220, 18}, {6, 10, 420, 18},
    };
    for (int i = 0; i < kLogoLineCount; ++i)
        EXPECT_EQ(layout[i], expected[i]) << "placement " << i << " (line " << layout[i].line
                                          << " at " << layout[i].x << ", " << layout[i].y << ")";
    // The title's x follows the width 400 and ignores the left edge 3, which the last line does
    // use.
    EXPECT_EQ(LogoLayout(-350, 3, 400)[0].x, 100);
    EXPECT_EQ(LogoLayout(-350, 3, 400)[5], (LogoLinePlacement{6, 3, -30, 18}));
}
