// What the keys mean on the viewer's large view, in slots 1..11 and tags 1..24,
// and the selection ring's pixels around a marker.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "viewer/LargeViewKeys.h"
#include "viewer/ViewerDrawing.h"

namespace {

using viewer::BufferPosition;

TEST(LargeViewKeys, TabStepsSlotsOneToElevenAndStopsAtTheEnds) {
    EXPECT_EQ(viewer::StepSlot(1, true), 2);
    EXPECT_EQ(viewer::StepSlot(10, true), 11);
    EXPECT_EQ(viewer::StepSlot(11, true), std::nullopt);  // on to the next control
    EXPECT_EQ(viewer::StepSlot(2, false), 1);
    EXPECT_EQ(viewer::StepSlot(1, false), std::nullopt);
}

struct StepCase {
    BufferPosition from;
    int columns, rows;
    BufferPosition to;
};

class SteppedPositionTest : public testing::TestWithParam<StepCase> {};

TEST_P(SteppedPositionTest, StaysOnTheGrid) {
    const StepCase& c = GetParam();
    EXPECT_EQ(viewer::SteppedPosition(c.from, c.columns, c.rows), c.to)
        << "from (" << c.from.x << ", " << c.from.y << ") by (" << c.columns << ", " << c.rows << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteppedPositionTest,
    testing::Values(StepCase{{10, 10}, 0, 1, {10, 11}},      // up is towards the opponent's goal
                    StepCase{{10, 10}, -3, 0, {7, 10}},      // three left
                    StepCase{{26, 0}, 1, -1, {26, 0}},       // the corner holds
                    StepCase{{2, 34}, -3, 3, {0, 35}},       // clamped on both axes
                    StepCase{{65535, 65535}, 0, 0, {26, 35}},  // the largest word: nearest cell
                    StepCase{{300, 17}, -1, 0, {25, 17}},    // on the grid first, then the step
                    StepCase{{10, 10}, 0, -1, {10, 9}},      // down
                    StepCase{{10, 10}, 1, 0, {11, 10}},      // right
                    StepCase{{10, 10}, -1, 0, {9, 10}},      // left
                    StepCase{{10, 10}, 0, 3, {10, 13}},      // three up
                    StepCase{{26, 5}, 1, 0, {26, 5}},        // the right edge holds
                    StepCase{{1, 5}, -3, 0, {0, 5}},         // three past the left edge: onto it
                    StepCase{{7, 34}, 0, 3, {7, 35}},        // three past the top: onto it
                    StepCase{{7, 0}, 0, -1, {7, 0}},         // the bottom edge holds
                    StepCase{{40, 3}, 0, 1, {26, 4}}),       // off the grid: step along the edge
    [](const testing::TestParamInfo<StepCase>& info) { return "case" + std::to_string(info.index); });

TEST(LargeViewKeys, SetKeysStepZonesInTheSameModeAndSwitchModes) {
    struct Case {
        int tag, columns, rows, to;
    };
    // Zones 1..4 the left third from the own goal, 5..8 the middle, 9..12 the right;
    // tags 1..12 without the ball, 13..24 with it.
    const Case cases[] = {
        {2, 0, 1, 3},    {14, 0, 1, 15},  {4, 0, 1, 4},     {13, 0, -1, 13}, {6, 0, -1, 5},
        {6, 1, 0, 10},   {18, -1, 0, 14}, {1, -1, 0, 1},    {24, 1, 0, 24},  {21, -1, 0, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewer::ZoneStepTag(c.tag, c.columns, c.rows), c.to)
            << "tag " << c.tag << " by (" << c.columns << ", " << c.rows << ")";
    for (int tag = 1; tag <= 12; ++tag) {
        EXPECT_EQ(viewer::OtherModeTag(tag), tag + 12);
        EXPECT_EQ(viewer::OtherModeTag(tag + 12), tag);
    }
}

TEST(SelectionRing, SurroundsTheMarkerWithoutCoveringIt) {
    using Pixel = std::pair<int, int>;
    for (auto [x, y] : {std::pair{13, 17}, std::pair{1, 1}, std::pair{25, 34}}) {
        std::vector<uint32_t> pixels(216 * 288, viewer::kWhite);
        viewer::PixelView view{pixels.data(), 216, 288, 216};
        viewer::DrawMainMarker(view, viewer::PictureKind::LargeView, x, y);
        std::set<Pixel> ring;
        for (const viewer::PixelPoint& p : viewer::SelectionRingPixels(x, y)) {
            EXPECT_NE(view.Pixel(p.column, p.row), viewer::kMainRed) << "covers the marker at " << p.column;
            const double dx = p.column + 0.5 - (8 * x + 4), dy = p.row + 0.5 - (288 - 8 * y - 4);
            EXPECT_LE(std::hypot(dx, dy), 7.0);
            EXPECT_GE(std::hypot(dx, dy), 5.5);
            ring.insert({p.column, p.row});
        }
        // Closed all round: every direction from the centre meets it.
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const double angle = degrees * 3.14159265358979 / 180.0;
            const int column = static_cast<int>(std::floor(8 * x + 4 + 6.25 * std::cos(angle)));
            const int row = static_cast<int>(std::floor(288 - 8 * y - 4 + 6.25 * std::sin(angle)));
            EXPECT_TRUE(ring.count({column, row}))
                << "open at " << degrees << " degrees around (" << x << ", " << y << ")";
        }
    }
}

TEST(SelectionRing, OffThePictureItIsCutOrGone) {
    const std::vector<viewer::PixelPoint> corner = viewer::SelectionRingPixels(0, 0);
    const std::vector<viewer::PixelPoint> middle = viewer::SelectionRingPixels(13, 17);
    EXPECT_FALSE(corner.empty());
    EXPECT_LT(corner.size(), middle.size());
    for (const viewer::PixelPoint& p : corner) {
        EXPECT_GE(p.column, 0);
        EXPECT_LT(p.row, 288);
    }
    EXPECT_TRUE(viewer::SelectionRingPixels(300, 17).empty());
    EXPECT_TRUE(viewer::SelectionRingPixels(65535, 65535).empty());
}

}  // namespace
