// Markers over one another: the stack under a pixel, top first, and the
// picks of repeated presses; and the pixel inside a grid cell.
#include <gtest/gtest.h>

#include <vector>

#include "editor/pitch/MarkerStack.h"
#include "editor/tactic/Cm_tactic.h"

using pitch::MarkerPicker;
using pitch::MarkersAt;

namespace {

// Every marker parked far off the picture but those placed.
TCmTactic Parked() {
    TCmTactic t;
    for (TCmPlayer& player : t.Players) {
        player.PosWithBall.fill({200, 200});
        player.PosWithoutBall.fill({200, 200});
    }
    return t;
}

TEST(MarkerStack, TopFirstAndTheTopIsTheHitTestsPick) {
    TCmTactic t = Parked();
    t.Players[2].PosWithBall[5] = {10, 10};  // centre (130, 279) on the pointer side
    t.Players[7].PosWithBall[5] = {11, 10};  // (142, 279)
    t.Players[9].PosWithBall[5] = {10, 10};
    // A hit square reaches 10 pixels each way from its centre, so slots 2 and 9 cover X 120..140
    // and slot 7 covers 132..152. X 136 meets all three, 125 only the first two, 147 only slot 7.
    EXPECT_EQ(MarkersAt(136, 279, t, 5, true), (std::vector<int>{9, 7, 2}));
    EXPECT_EQ(MarkersAt(125, 279, t, 5, true), (std::vector<int>{9, 2}));
    EXPECT_EQ(MarkersAt(147, 279, t, 5, true), (std::vector<int>{7}));
    EXPECT_TRUE(MarkersAt(136, 279, t, 5, false).empty());  // the other mode
    EXPECT_TRUE(MarkersAt(136, 279, t, 12, true).empty());  // no such zone
    // The X values include both outer edges, 120 and 152. Y 268 is one row above the squares
    // (269..289), so the empty case is compared as well.
    for (const int x : {120, 125, 130, 136, 142, 147, 152})
        for (const int y : {268, 279, 289}) {
            const std::vector<int> stack = MarkersAt(x, y, t, 5, true);
            const std::optional<int> top = pitch::FindMarkerAt(x, y, t, 5, true);
            EXPECT_EQ(stack.empty() ? std::nullopt : std::optional<int>(stack.front()), top) << x << ", " << y;
        }
}

TEST(MarkerPicker, RepeatedPressesGoDownTheStackAndRoundAgain) {
    MarkerPicker picker;
    const std::vector<int> stack{9, 7, 2};
    EXPECT_EQ(picker.Pick(136, 279, 5, true, stack), 9);
    EXPECT_EQ(picker.Pick(136, 279, 5, true, stack), 7);
    EXPECT_EQ(picker.Pick(136, 279, 5, true, stack), 2);
    EXPECT_EQ(picker.Pick(136, 279, 5, true, stack), 9);
    // Another pixel, zone, mode or stack starts at the top.
    picker.Pick(136, 279, 5, true, stack);
    // The unchecked press before this one moved the picker down to 7. Without a restart this press
    // would give 2, so a 9 proves that the new pixel began a new round; the unchecked presses
    // below serve the same purpose.
    EXPECT_EQ(picker.Pick(137, 279, 5, true, stack), 9);
    picker.Pick(137, 279, 5, true, stack);
    EXPECT_EQ(picker.Pick(137, 279, 6, true, stack), 9);
    picker.Pick(137, 279, 6, true, stack);
    EXPECT_EQ(picker.Pick(137, 279, 6, false, stack), 9);
    picker.Pick(137, 279, 6, false, stack);
    EXPECT_EQ(picker.Pick(137, 279, 6, false, {9, 2}), 9);
    // Forget: the top again.
    picker.Forget();
    // Without Forget this would be the second press on the same stack and give 2.
    EXPECT_EQ(picker.Pick(137, 279, 6, false, {9, 2}), 9);
    EXPECT_EQ(picker.Pick(137, 279, 6, false, {}), std::nullopt);
    // An empty stack picks nothing, and the stack that follows it counts as new and starts at its
    // top.
    EXPECT_EQ(picker.Pick(137, 279, 6, false, {9, 2}), 9);
}

TEST(MarkersInRect, CentresInsideTheRectangleEdgesIncludedInSlotOrder) {
    TCmTactic t = Parked();
    t.Players[0].PosWithBall[5] = {4, 8};
    t.Players[4].PosWithBall[5] = {10, 8};
    t.Players[6].PosWithBall[5] = {16, 20};
    const pitch::PixelPoint a = pitch::GridToPixel(4, 8, false), b = pitch::GridToPixel(10, 8, false);
    // Slots 0 and 4 are drawn at (60, 301) and (130, 301), so this rectangle is a single row high
    // with a centre at each end. It finds both only because edges count and because the drawn
    // centres are used, not the pointer-side ones one row higher.
    EXPECT_EQ(pitch::MarkersInRect(a.x, a.y, b.x, b.y, t, 5, true), (std::vector<int>{0, 4}));
    EXPECT_EQ(pitch::MarkersInRect(b.x, b.y, a.x, a.y, t, 5, true), (std::vector<int>{0, 4}));  // any two corners
    EXPECT_EQ(pitch::MarkersInRect(a.x + 1, a.y, b.x, b.y, t, 5, true), (std::vector<int>{4}));
    EXPECT_EQ(pitch::MarkersInRect(0, 0, 330, 398, t, 5, true), (std::vector<int>{0, 4, 6}));
    EXPECT_TRUE(pitch::MarkersInRect(0, 0, 330, 398, t, 5, false).empty());  // the other mode: all parked
    EXPECT_TRUE(pitch::MarkersInRect(0, 0, 330, 398, t, 12, true).empty());
}

TEST(PixelInCell, EveryCellsPixelLiesInItAndSnapsToItsCentre) {
    for (int x = 0; x < 27; ++x)
        for (int y = 0; y < 36; ++y) {
            const pitch::PixelPoint p = pitch::PixelInCell(x, y);
            const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(p.x, p.y);
            ASSERT_TRUE(cell.has_value()) << x << ", " << y;
            EXPECT_EQ(*cell, (pitch::GridCell{x, y}));
            // Only y is compared with the pointer-side centre. Its x would not do: the centre of
            // column 1 is X 25, which PixelToGrid still gives to column 0.
            EXPECT_EQ(p.y, pitch::PointerSideCentre(x, y).y);
        }
}

}  // namespace
