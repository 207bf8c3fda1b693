/*
 * Pins the conversions between grid cells, zones and surface pixels to fixed numbers, mostly for
 * the 331 x 399 surface. Drawing goes from a cell to a pixel, plain or mirrored, while pointer
 * handling goes back from a pixel to a cell, zone or marker and works with centres one row higher
 * than the drawn ones. The marker tests start from a tactic whose positions are all out of the
 * way, then place a few. The last tests cover where the marker texts go and which zone, mode and
 * orientation each tab uses for the second tactic.
 */
#include <gtest/gtest.h>

#include <array>

#include "editor/tactic/Cm_tactic.h"
#include "editor/pitch/PitchGeometry.h"

using namespace pitch;

namespace {

// Distance of the drawn centre from the near edges for grid x = 0..26 and
// grid y = 0..35, as the single-precision cell sizes give them.
constexpr std::array<int, 27> kA = {13,  25,  37,  48,  60,  72,  83,  95,  107,
                                    118, 130, 142, 153, 165, 177, 188, 200, 212,
                                    223, 235, 247, 258, 270, 282, 293, 305, 317};
constexpr std::array<int, 36> kB = {13,  23,  34,  45,  55,  66,  77,  87,  98,  109, 119, 130,
                                    141, 151, 162, 173, 183, 194, 205, 215, 226, 237, 247, 258,
                                    269, 279, 290, 301, 311, 322, 333, 343, 354, 365, 375, 386};

// A tactic whose every position, in every zone and mode, is far off the grid
// corner used by the hit tests, so only the positions a test sets can be hit.
TCmTactic TacticAwayFromCorners() {
    TCmTactic tactic;
    for (TCmPlayer& player : tactic.Players)
        for (int z = 0; z < kZoneCount; ++z) {
            // Cell (13, 18) has its pointer-side centre at (165, 193), so its hit square is X
            // 155..175, Y 183..203. The tests that start from this tactic must press outside that
            // square, or a marker they did not place would answer.
            player.PosWithBall[z] = {13, 18};
            player.PosWithoutBall[z] = {13, 18};
        }
    return tactic;
}

}  // namespace

TEST(GridToPixel, ColumnsFollowTheSinglePrecisionCellWidth) {
    for (int x = 0; x < kGridColumns; ++x) {
        EXPECT_EQ(GridToPixel(x, 0, false).x, kA[x]) << "plain, grid x " << x;
        // Mirroring measures the same distance from the opposite edge: 331 - 13 = 318 for column
        // 0.
        EXPECT_EQ(GridToPixel(x, 0, true).x, 331 - kA[x]) << "mirrored, grid x " << x;
    }
    EXPECT_EQ(GridToPixel(0, 0, true).x, 318);
    EXPECT_EQ(GridToPixel(26, 0, true).x, 14);
}

TEST(GridToPixel, RowsFollowTheSinglePrecisionCellHeight) {
    for (int y = 0; y < kGridRows; ++y) {
        EXPECT_EQ(GridToPixel(0, y, false).y, 399 - kB[y]) << "plain, grid y " << y;
        // Grid y grows upwards on the plain picture, so its pixel is counted from the bottom; the
        // mirrored one is counted from the top and is the table value itself.
        EXPECT_EQ(GridToPixel(0, y, true).y, kB[y]) << "mirrored, grid y " << y;
    }
    // 32/3 would give 24 here; 10.6666f gives just under 24.
    EXPECT_EQ(GridToPixel(0, 1, false).y, 376);
    EXPECT_EQ(GridToPixel(0, 0, false).y, 386);
    EXPECT_EQ(GridToPixel(0, 35, false).y, 13);
}

TEST(GridToPixel, CornersOfBothOrientations) {
    EXPECT_EQ(GridToPixel(0, 0, false), (PixelPoint{13, 386}));
    EXPECT_EQ(GridToPixel(26, 35, false), (PixelPoint{317, 13}));
    EXPECT_EQ(GridToPixel(0, 0, true), (PixelPoint{318, 13}));
    // The surface size is a parameter, not a constant.
    EXPECT_EQ(GridToPixel(0, 0, false, 331, 400), (PixelPoint{13, 387}));
    // Just one axis of each orientation depends on the size: plain y is 400 - 13 = 387 above,
    // mirrored x is 332 - 13 = 319 here, and the other coordinate stays 13.
    EXPECT_EQ(GridToPixel(0, 0, true, 332, 399), (PixelPoint{319, 13}));
}

TEST(ZoneRect, TwelveFixedRectangles) {
    // Zones run up each column from the bottom, four to a column, so zone = 4 * column + row. Zone
    // 5 is column 1, row 1: x1 = 3 + 110 = 113 and y1 = 397 - 100 = 297. y1 is the lower edge on
    // screen and therefore the larger number.
    const ZoneBox expected[12] = {
        {3, 397, 107, 303},   {3, 297, 107, 203},   {3, 197, 107, 103},   {3, 97, 107, 3},
        {113, 397, 217, 303}, {113, 297, 217, 203}, {113, 197, 217, 103}, {113, 97, 217, 3},
        {223, 397, 327, 303}, {223, 297, 327, 203}, {223, 197, 327, 103}, {223, 97, 327, 3},
    };
    for (int z = 0; z < 12; ++z) {
        const ZoneBox box = ZoneRect(z);
        EXPECT_EQ(box, expected[z]) << "zone " << z << " gave (" << box.x1 << "," << box.y1
                                    << ")-(" << box.x2 << "," << box.y2 << ")";
    }
}

struct ZoneClick {
    int x;
    int y;
    int zone;
};

// Runs the check once per click of the table below, so that a failing click is reported as a test
// of its own.
class ZoneAtPixelTest : public ::testing::TestWithParam<ZoneClick> {};

TEST_P(ZoneAtPixelTest, SelectsTheZoneUnderThePointer) {
    const ZoneClick c = GetParam();
    // For the click (120, 250), X lies in 110..219, column 1, and Y in 202..301, row 1, which
    // gives 4 * 1 + 1 = 5.
    EXPECT_EQ(ZoneAtPixel(c.x, c.y), c.zone) << "click at (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ZoneAtPixelTest,
    ::testing::Values(ZoneClick{5, 350, 0}, ZoneClick{120, 250, 5}, ZoneClick{300, 20, 11},
                      // Row edges: 2..101 row 3, 102..201 row 2, 202..301 row 1, 302..398 row 0.
                      ZoneClick{0, 398, 0}, ZoneClick{0, 302, 0}, ZoneClick{0, 301, 1},
                      ZoneClick{0, 202, 1}, ZoneClick{0, 201, 2}, ZoneClick{0, 102, 2},
                      ZoneClick{0, 101, 3}, ZoneClick{0, 2, 3},
                      // Column edges: 0..109, 110..219, 220..329.
                      ZoneClick{109, 350, 0}, ZoneClick{110, 350, 4}, ZoneClick{219, 350, 4},
                      ZoneClick{220, 350, 8}, ZoneClick{329, 350, 8},
                      // Past the grid of zones: the last column and the top two rows
                      // count as the nearest zone instead of leaving 0..11.
                      ZoneClick{330, 350, 8}, ZoneClick{330, 0, 11}, ZoneClick{0, 0, 3},
                      ZoneClick{0, 1, 3}, ZoneClick{200, 1, 7}, ZoneClick{330, 398, 8},
                      // Pointer positions beyond the picture stay in range too.
                      ZoneClick{-5, 500, 0}, ZoneClick{1000, -1000, 11}));

// The drawn rectangles leave gaps between them, for example X 108..112, but the zones do not: 108
// and 109 go to the left column and 110 onwards to the next. The first loop therefore covers all
// pixels, the second just the rectangles, edges included.
TEST(ZoneAtPixel, EveryPixelOfThePictureGivesAZoneAndEachRectangleSelectsItsOwn) {
    for (int x = 0; x < kSurfaceWidth; ++x)
        for (int y = 0; y < kSurfaceHeight; ++y) {
            const int zone = ZoneAtPixel(x, y);
            ASSERT_GE(zone, 0) << "(" << x << ", " << y << ")";
            ASSERT_LT(zone, kZoneCount) << "(" << x << ", " << y << ")";
        }
    for (int z = 0; z < kZoneCount; ++z) {
        const ZoneBox box = ZoneRect(z);
        // y2 is the upper edge, so the inner loop has to run from y2 to y1; the other way round it
        // would check nothing.
        for (int x = box.x1; x <= box.x2; ++x)
            for (int y = box.y2; y <= box.y1; ++y)
                ASSERT_EQ(ZoneAtPixel(x, y), z) << "(" << x << ", " << y << ") in zone " << z;
    }
}

// A run of pixels, both ends included, that must all give the same column or row.
struct GridRange {
    int first;
    int last;
    int cell;  // -1: no cell
};

TEST(PixelToGrid, ColumnsAcrossThePicture) {
    // The columns are not equally wide on the pointer side: column 0 takes 23 pixels (3..25),
    // column 1 takes 12 (26..37) and column 26 takes 11 (318..328).
    const GridRange ranges[] = {{-20, 2, -1}, {3, 25, 0}, {26, 37, 1}, {318, 328, 26},
                                {329, 360, -1}};
    for (const GridRange& r : ranges)
        for (int x = r.first; x <= r.last; ++x) {
            // Y 200 lies within the rows, so X alone decides whether there is a cell. The row test
            // holds X at 100 for the same reason.
            const auto cell = PixelToGrid(x, 200);
            if (r.cell < 0) {
                EXPECT_FALSE(cell.has_value()) << "X " << x << " should have no cell";
            } else {
                ASSERT_TRUE(cell.has_value()) << "X " << x;
                EXPECT_EQ(cell->x, r.cell) << "X " << x;
            }
        }
}

TEST(PixelToGrid, RowsAlongThePicture) {
    // Row numbers fall as Y grows: row 35 is at the top and row 0, the tallest with 21 pixels, at
    // the bottom.
    const GridRange ranges[] = {{-20, 1, -1}, {2, 12, 35}, {365, 375, 1}, {376, 396, 0},
                                {397, 420, -1}};
    for (const GridRange& r : ranges)
        for (int y = r.first; y <= r.last; ++y) {
            const auto cell = PixelToGrid(100, y);
            if (r.cell < 0) {
                EXPECT_FALSE(cell.has_value()) << "Y " << y << " should have no cell";
            } else {
                ASSERT_TRUE(cell.has_value()) << "Y " << y;
                EXPECT_EQ(cell->y, r.cell) << "Y " << y;
            }
        }
}

TEST(PixelToGrid, InnerCellsLieBetweenNeighbouringPointerSideCentres) {
    // Column k >= 1 covers hx(k) + 1 .. hx(k + 1); row k >= 1 covers
    // hy(k + 1) + 1 .. hy(k). So the centre of column k >= 1 lies in column k - 1.
    for (int k = 1; k < kGridColumns; ++k) {
        // For k = 1 the centres 25 and 37 give 26..37, and X 25 still belongs to column 0.
        const int from = PointerSideCentre(k, 0).x + 1;
        const int to = PointerSideCentre(k + 1, 0).x;
        EXPECT_EQ(PixelToGrid(from - 1, 200)->x, k - 1) << "column " << k;
        for (int x = from; x <= to; ++x) EXPECT_EQ(PixelToGrid(x, 200)->x, k) << "X " << x;
        // Past column 26 comes X 329, which has no cell, so the optional must not be dereferenced
        // there.
        if (k + 1 < kGridColumns) {
            EXPECT_EQ(PixelToGrid(to + 1, 200)->x, k + 1) << "column " << k;
        }
    }
    for (int k = 1; k < kGridRows; ++k) {
        // For k = 1 the centres of rows 2 and 1 are 364 and 375, so the row is 365..375, and 376
        // already belongs to row 0.
        const int from = PointerSideCentre(0, k + 1).y + 1;
        const int to = PointerSideCentre(0, k).y;
        EXPECT_EQ(PixelToGrid(100, to + 1)->y, k - 1) << "row " << k;
        for (int y = from; y <= to; ++y) EXPECT_EQ(PixelToGrid(100, y)->y, k) << "Y " << y;
    }
    // Column 26 ends at X 328, row 35 at Y 2: the same rule with k + 1 past the grid.
    EXPECT_EQ(PointerSideCentre(27, 0).x, 328);
    EXPECT_EQ(PointerSideCentre(0, 36).y + 1, 2);
}

TEST(PointerSideCentre, SameColumnAsTheDrawnCentreOneRowAbove) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) {
            const PixelPoint drawn = GridToPixel(x, y, false);
            const PixelPoint pointer = PointerSideCentre(x, y);
            EXPECT_EQ(pointer.x, drawn.x) << "cell (" << x << ", " << y << ")";
            // The pointer side counts from 398 where drawing counts from 399: cell (0, 0) is drawn
            // at y 386 but hit and snapped to at 385.
            EXPECT_EQ(pointer.y, drawn.y - 1) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(PointerSideCentre(0, 0), (PixelPoint{13, 385}));
    EXPECT_EQ(PointerSideCentre(15, 17), (PixelPoint{188, 204}));
}

TEST(FindMarkerAt, HitSquareIsTwentyOnePixelsAroundThePointerSideCentre) {
    TCmTactic tactic = TacticAwayFromCorners();
    tactic.Players[0].PosWithBall[5] = {0, 0};  // pointer-side centre (13, 385)
    struct Press {
        int x;
        int y;
        bool hit;
    };
    // The square is the centre plus and minus 10, edges included: X 3..23 and Y 375..395. The
    // presses lie on those edges and one pixel beyond them.
    const Press presses[] = {{13, 385, true},  {13, 395, true},  {13, 396, false},
                             {13, 375, true},  {13, 374, false}, {3, 385, true},
                             {2, 385, false},  {23, 385, true},  {24, 385, false},
                             {3, 375, true},   {23, 395, true},  {24, 396, false}};
    for (const Press& p : presses) {
        const auto slot = FindMarkerAt(p.x, p.y, tactic, 5, true);
        if (p.hit) {
            ASSERT_TRUE(slot.has_value()) << "(" << p.x << ", " << p.y << ") should hit";
            EXPECT_EQ(*slot, 0);
        } else {
            EXPECT_FALSE(slot.has_value()) << "(" << p.x << ", " << p.y << ") should miss";
        }
    }
}

TEST(FindMarkerAt, LooksOnlyAtTheGivenZoneAndMode) {
    TCmTactic tactic = TacticAwayFromCorners();
    // Three slots share the cell (0, 0) but differ in zone or mode, so one press tells which array
    // was searched.
    tactic.Players[4].PosWithBall[5] = {0, 0};
    tactic.Players[6].PosWithoutBall[5] = {0, 0};
    tactic.Players[8].PosWithBall[6] = {0, 0};
    EXPECT_EQ(FindMarkerAt(13, 385, tactic, 5, true), 4);
    EXPECT_EQ(FindMarkerAt(13, 385, tactic, 5, false), 6);
    EXPECT_EQ(FindMarkerAt(13, 385, tactic, 6, true), 8);
    EXPECT_FALSE(FindMarkerAt(13, 385, tactic, 7, true).has_value());
    // Valid zones are 0..11; a zone outside them gives no marker.
    EXPECT_FALSE(FindMarkerAt(13, 385, tactic, 12, true).has_value());
    EXPECT_FALSE(FindMarkerAt(13, 385, tactic, -1, true).has_value());
}

// Later slots are drawn over earlier ones, so the highest slot under the pointer is the one the
// user sees.
TEST(FindMarkerAt, OverlappingSquaresPickTheHighestSlot) {
    TCmTactic tactic = TacticAwayFromCorners();
    tactic.Players[0].PosWithBall[2] = {4, 4};
    tactic.Players[10].PosWithBall[2] = {4, 4};
    tactic.Players[3].PosWithBall[2] = {10, 20};
    tactic.Players[7].PosWithBall[2] = {11, 20};  // 12 pixels to the right
    EXPECT_EQ(FindMarkerAt(PointerSideCentre(4, 4).x, PointerSideCentre(4, 4).y, tactic, 2, true),
              10);
    const PixelPoint left = PointerSideCentre(10, 20);
    const PixelPoint right = PointerSideCentre(11, 20);
    ASSERT_EQ(right.x - left.x, 12);
    // The centres are X 130 and 142, so the squares are 120..140 and 132..152 and share 132..140.
    // X 136 and 132 go to slot 7, X 131 is still slot 3's alone, and 147 is slot 7's alone.
    EXPECT_EQ(FindMarkerAt(left.x + 6, left.y, tactic, 2, true), 7);  // within both squares
    EXPECT_EQ(FindMarkerAt(left.x + 2, left.y, tactic, 2, true), 7);  // first pixel of both
    EXPECT_EQ(FindMarkerAt(left.x + 1, left.y, tactic, 2, true), 3);  // left square only
    EXPECT_EQ(FindMarkerAt(right.x + 5, right.y, tactic, 2, true), 7);
}

TEST(FindMarkerAt, FarOffPositionsOfADamagedFileNeverHit) {
    TCmTactic tactic;
    // Multiplied by a cell size of more than ten pixels, such a position exceeds the range of a
    // 32-bit int. It has to count as a miss and must not wrap round into the picture.
    for (TCmPlayer& player : tactic.Players) player.PosWithBall[0] = {2000000000, -2000000000};
    EXPECT_FALSE(FindMarkerAt(13, 385, tactic, 0, true).has_value());
}

TEST(MarkerText, NumberCornerOneAndTwoDigits) {
    // The slot is zero-based and the number shown is slot + 1, so slot 9 is the first with two
    // digits. The corner is 7 above the centre and 3 to its left, or 7 to its left for two digits:
    // 13 - 3 = 10, 13 - 7 = 6.
    EXPECT_EQ(NumberCorner({13, 386}, 0), (PixelPoint{10, 379}));
    EXPECT_EQ(NumberCorner({13, 386}, 8), (PixelPoint{10, 379}));
    EXPECT_EQ(NumberCorner({13, 386}, 9), (PixelPoint{6, 379}));
    EXPECT_EQ(NumberCorner({13, 386}, 10), (PixelPoint{6, 379}));
}

TEST(MarkerText, FeedbackCornerIsClampedOnlyTowardsRightAndBottom) {
    // The corner is the centre plus 11 both ways, limited to at most (180, 360). Here 188 + 11 =
    // 199 becomes 180, while 204 + 11 = 215 stays.
    EXPECT_EQ(FeedbackTextCorner({188, 204}), (PixelPoint{180, 215}));
    EXPECT_EQ(FeedbackTextCorner({200, 200}), (PixelPoint{180, 211}));
    EXPECT_EQ(FeedbackTextCorner({168, 348}), (PixelPoint{179, 359}));
    EXPECT_EQ(FeedbackTextCorner({169, 349}), (PixelPoint{180, 360}));
    EXPECT_EQ(FeedbackTextCorner({320, 390}), (PixelPoint{180, 360}));
    // There is no lower limit, so a centre left of and above the picture gives a negative corner.
    EXPECT_EQ(FeedbackTextCorner({-30, -40}), (PixelPoint{-19, -29}));
    EXPECT_EQ(FeedbackText({15, 17}), "New position: X=15 Y=17");
    EXPECT_EQ(FeedbackText({0, 5}), "New position: X=0 Y=5");
}

TEST(SecondTacticView, EachTabShowsTheSecondTacticItsOwnWay) {
    EXPECT_FALSE(SecondTacticViewFor(PitchTab::General, 5, true).drawn);
    // Compare keeps zone, mode and orientation. Anti and Options take zone 11 - zone, the opposite
    // mode and the mirrored view, so zone 5 with the ball becomes zone 6 without it.
    EXPECT_EQ(SecondTacticViewFor(PitchTab::Compare, 5, true), (SecondTacticView{true, 5, true, false}));
    EXPECT_EQ(SecondTacticViewFor(PitchTab::Anti, 5, true), (SecondTacticView{true, 6, false, true}));
    EXPECT_EQ(SecondTacticViewFor(PitchTab::Options, 0, false), (SecondTacticView{true, 11, true, true}));
    EXPECT_EQ(SecondTacticViewFor(PitchTab::Anti, 11, false), (SecondTacticView{true, 0, true, true}));
}
