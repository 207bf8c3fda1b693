// The viewer's pictures, pixel by pixel: marker shapes, cells, zone ellipses,
// the two overlays, painting order, and coordinates beyond the grid.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/viewer/ViewerFixtures.h"
#include "viewer/ViewerDrawing.h"

namespace {

using viewer::PictureKind;
using viewer::TacticBuffer;
using Pixel = std::pair<int, int>;  // (column, row)
using PixelSet = std::set<Pixel>;

// A picture in memory, all of one colour at first.
struct Picture {
    // Must stay above pixels: members are initialised in the order of declaration, and the size of
    // pixels is worked out from these two. The grid of 27 x 36 cells gives 108 x 144 pixels at 4
    // pixels a cell and 216 x 288 at 8.
    int width, height;
    std::vector<uint32_t> pixels;

    explicit Picture(PictureKind kind, uint32_t fill = viewer::kWhite)
        : width(kind == PictureKind::Thumbnail ? 108 : 216),
          height(kind == PictureKind::Thumbnail ? 144 : 288),
          pixels(static_cast<size_t>(width * height), fill) {}

    // The view points into pixels, so it must not outlive the picture. Its last value is the
    // distance from one row to the next, in pixels, which equals the width here because there is
    // no margin.
    viewer::PixelView View() { return {pixels.data(), width, height, width}; }
    // Rows follow one another from the top, and the range is not checked: column 108 of a
    // thumbnail would read column 0 of the next row.
    uint32_t At(int column, int row) const { return pixels[static_cast<size_t>(row * width + column)]; }

    // Collects the places that have exactly this colour, so that a whole shape can be compared as
    // a set, whatever order it was painted in.
    PixelSet Where(uint32_t color) const {
        PixelSet found;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (At(column, row) == color) found.insert({column, row});
        return found;
    }
};

TacticBuffer BufferOf(const testing_support::TacticBytes& bytes) {
    TacticBuffer buffer{};
    // The source must hold at least as many bytes as the buffer, since the buffer's size sets the
    // length of the copy.
    std::copy_n(bytes.bytes().begin(), buffer.size(), buffer.begin());
    return buffer;
}

// Every slot of every tag far beyond the grid: nothing of it is drawn.
TacticBuffer AllOffTheGrid() {
    // A zeroed buffer would not do as an empty pitch, since it puts all eleven players on cell (0,
    // 0). 40000 fits the 16-bit words and lies far past column 26 and row 35.
    TacticBuffer buffer{};
    for (int slot = 1; slot <= 11; ++slot)
        for (int tag = 1; tag <= 24; ++tag) viewer::WritePosition(buffer, slot, tag, 40000, 40000);
    return buffer;
}

// The pixels of cell (x, y) named by (u, v), v counted from the cell's bottom.
PixelSet CellPixels(PictureKind kind, int x, int y, const std::vector<Pixel>& uv) {
    const int size = kind == PictureKind::Thumbnail ? 4 : 8;
    const int height = kind == PictureKind::Thumbnail ? 144 : 288;
    PixelSet pixels;
    // Turns a count from the bottom into pixel rows counted from the top. Thumbnail cell (5, 7)
    // with (u, v) = (0, 0) gives column 4 * 5 = 20 and row 144 - 1 - 28 = 115.
    for (auto [u, v] : uv) pixels.insert({size * x + u, height - 1 - size * y - v});
    return pixels;
}

std::vector<Pixel> AllOfCell(int size) {
    std::vector<Pixel> uv;
    for (int u = 0; u < size; ++u)
        for (int v = 0; v < size; ++v) uv.push_back({u, v});
    return uv;
}

// With an even size the two diagonals share no pixel, so size 8 gives 16 different pixels and size
// 4 gives 8.
std::vector<Pixel> Diagonals(int size) {
    std::vector<Pixel> uv;
    for (int u = 0; u < size; ++u) {
        uv.push_back({u, u});
        uv.push_back({u, size - 1 - u});
    }
    return uv;
}

// The large view's ring in its 8 x 8 cell: four pixels in the middle of each side and one set
// inwards at each corner, 16 + 4 = 20. It is symmetric, so it would not reveal v being counted
// from the wrong end; the cell tests below do that with the corners.
const std::vector<Pixel> kRing = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {2, 7}, {3, 7}, {4, 7},
                                  {5, 7}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {7, 2}, {7, 3},
                                  {7, 4}, {7, 5}, {1, 1}, {6, 1}, {1, 6}, {6, 6}};

// ---- Marker shapes -----------------------------------------------------------

struct MarkerCase {
    const char* name;
    PictureKind kind;
    bool main;  // red main marker, else green cross
    int x, y;
    std::vector<Pixel> uv;
    // The shape's size, stated apart from uv, so that a pixel listed twice or left out by mistake
    // is noticed.
    size_t count;
};

class MarkerShapeTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerShapeTest, FillsExactlyItsPixelsOfTheCell) {
    const MarkerCase& c = GetParam();
    Picture picture(c.kind);
    if (c.main)
        viewer::DrawMainMarker(picture.View(), c.kind, c.x, c.y);
    else
        viewer::DrawSecondCross(picture.View(), c.kind, c.x, c.y);
    const uint32_t color = c.main ? viewer::kMainRed : viewer::kSecondGreen;
    const PixelSet expected = CellPixels(c.kind, c.x, c.y, c.uv);
    EXPECT_EQ(expected.size(), c.count);
    EXPECT_EQ(picture.Where(color), expected);
    // Marker and white pixels together must fill the picture, so a pixel in any third colour fails
    // the test.
    EXPECT_EQ(picture.Where(viewer::kWhite).size(),
              static_cast<size_t>(picture.width * picture.height) - c.count)
        << "nothing else drawn";
}

// Cells (26, 35) and (0, 0) touch the edges of the picture. In a thumbnail 26 * 4 + 3 = 107 is the
// last column, and 144 - 1 - 140 - 3 = 0 is the top row.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MarkerShapeTest,
    testing::Values(MarkerCase{"Square", PictureKind::Thumbnail, true, 5, 7, AllOfCell(4), 16},
                    MarkerCase{"SquareTopRight", PictureKind::Thumbnail, true, 26, 35, AllOfCell(4), 16},
                    MarkerCase{"Ring", PictureKind::LargeView, true, 5, 7, kRing, 20},
                    MarkerCase{"RingBottomLeft", PictureKind::LargeView, true, 0, 0, kRing, 20},
                    MarkerCase{"SmallCross", PictureKind::Thumbnail, false, 9, 30,
                               {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 3}, {1, 2}, {2, 1}, {3, 0}}, 8},
                    MarkerCase{"LargeCross", PictureKind::LargeView, false, 26, 35, Diagonals(8), 16}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

struct CornerCase {
    PictureKind kind;
    int x, y;
    // left is size * x and top is height - size * (y + 1). The large view's cell (3, 2) therefore
    // starts at column 24 and row 288 - 24 = 264.
    int left, top;  // the cell's top-left pixel
};

class CellPlaceTest : public testing::TestWithParam<CornerCase> {};

TEST_P(CellPlaceTest, YGrowsUpwardsFromTheBottomRow) {
    const CornerCase& c = GetParam();
    Picture picture(c.kind);
    viewer::DrawSecondCross(picture.View(), c.kind, c.x, c.y);  // its diagonals reach every corner
    const int last = c.kind == PictureKind::Thumbnail ? 3 : 7;
    // Two opposite corners together fix both the place and the size of the cell.
    EXPECT_EQ(picture.At(c.left, c.top), viewer::kSecondGreen);
    EXPECT_EQ(picture.At(c.left + last, c.top + last), viewer::kSecondGreen);
}

INSTANTIATE_TEST_SUITE_P(Corners, CellPlaceTest,
                         testing::Values(CornerCase{PictureKind::Thumbnail, 0, 0, 0, 140},
                                         CornerCase{PictureKind::Thumbnail, 26, 35, 104, 0},
                                         CornerCase{PictureKind::Thumbnail, 2, 1, 8, 136},
                                         CornerCase{PictureKind::LargeView, 0, 0, 0, 280},
                                         CornerCase{PictureKind::LargeView, 26, 35, 208, 0},
                                         CornerCase{PictureKind::LargeView, 3, 2, 24, 264}));

// ---- Zone ellipses -------------------------------------------------------------

struct ZoneCase {
    int tag;
    // The rows fit zones that count up a column of four before the next column starts. Tag 18 is
    // zone 6, index 5, so its column is 5 / 4 = 1 and its row 5 % 4 = 1. Tags 12 and 24 share one
    // place, because the ball makes no difference here.
    int column, row;  // of the 3 x 4 zone division, row 0 at the bottom
};

class ZoneEllipseTest : public testing::TestWithParam<std::tuple<ZoneCase, PictureKind>> {};

TEST_P(ZoneEllipseTest, IsInscribedInTheZonesSquareAndNowhereElse) {
    const auto [zone, kind] = GetParam();
    // Three zones across and four up make each zone a square: in a thumbnail 108 / 3 and 144 / 4
    // are both 36.
    const int side = kind == PictureKind::Thumbnail ? 36 : 72;
    const int height = kind == PictureKind::Thumbnail ? 144 : 288;
    const int left = side * zone.column;
    // Zone rows count from the bottom and pixel rows from the top. Row 1 of a thumbnail starts at
    // 144 - 36 * 2 = 72.
    const int top = height - side * (zone.row + 1);
    Picture picture(kind);
    // With every player off the grid, only the ellipse is painted on the white ground.
    const TacticBuffer nobody = AllOffTheGrid();
    viewer::DrawPicture(picture.View(), kind, nobody, nobody, zone.tag, viewer::OverlayMode::None);

    const PixelSet grey = picture.Where(viewer::kZoneGrey);
    // Without any grey pixel the loops over the set would pass without checking anything.
    ASSERT_FALSE(grey.empty());
    for (auto [column, row] : grey) {
        ASSERT_GE(column, left);
        ASSERT_LT(column, left + side);
        ASSERT_GE(row, top);
        ASSERT_LT(row, top + side);
    }
    EXPECT_EQ(grey.size() + picture.Where(viewer::kWhite).size(), picture.pixels.size())
        << "only white and grey";
    // It reaches the middle of every side of the square and leaves the corners.
    const int mid = side / 2;
    // The side is even, so it has two middle pixels and mid is the second of them: 18 out of 0 to
    // 35 in a thumbnail.
    for (Pixel p : {Pixel{left + mid, top}, Pixel{left + mid, top + side - 1},
                    Pixel{left, top + mid}, Pixel{left + side - 1, top + mid},
                    Pixel{left + mid, top + mid}})
        EXPECT_EQ(picture.At(p.first, p.second), viewer::kZoneGrey) << p.first << "," << p.second;
    for (Pixel p : {Pixel{left, top}, Pixel{left + side - 1, top}, Pixel{left, top + side - 1},
                    Pixel{left + side - 1, top + side - 1}})
        EXPECT_EQ(picture.At(p.first, p.second), viewer::kWhite) << p.first << "," << p.second;
    // Symmetric about both axes of the square.
    for (auto [column, row] : grey) {
        // Mirrors the column within the square. With left = 36 and side = 36, column 36 goes to 72
        // + 35 - 36 = 71.
        EXPECT_TRUE(grey.count({2 * left + side - 1 - column, row}));
        EXPECT_TRUE(grey.count({column, 2 * top + side - 1 - row}));
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, ZoneEllipseTest,
                         testing::Combine(testing::Values(ZoneCase{1, 0, 0}, ZoneCase{4, 0, 3},
                                                          ZoneCase{12, 2, 3}, ZoneCase{24, 2, 3},
                                                          ZoneCase{18, 1, 1}),
                                          testing::Values(PictureKind::Thumbnail,
                                                          PictureKind::LargeView)));

// ---- Overlays --------------------------------------------------------------------

class OverlayTest : public testing::TestWithParam<PictureKind> {};

// In both examples the tag read from the second tactic is 25 - tag: 24 for tag 1 and 12 for tag
// 13. Each cell is turned to (26 - x, 35 - y), so (0, 0) lands on (26, 35).
TEST_P(OverlayTest, VersusTakesTheOtherModeAndTurnsThePitchAbout) {
    const PictureKind kind = GetParam();
    const TacticBuffer main = AllOffTheGrid();
    // The second tactic: slot 1 at (0, 0) with the ball in zone 12 (tag 24),
    // and, as a decoy, at (5, 5) in tag 1 itself.
    TacticBuffer second = AllOffTheGrid();
    viewer::WritePosition(second, 1, 24, 0, 0);
    // If tag 1 were read by mistake, a cross would show at (5, 5), or at (21, 30) once turned.
    viewer::WritePosition(second, 1, 1, 5, 5);
    Picture picture(kind);
    viewer::DrawPicture(picture.View(), kind, main, second, 1, viewer::OverlayMode::Versus);
    const int size = kind == PictureKind::Thumbnail ? 4 : 8;
    EXPECT_EQ(picture.Where(viewer::kSecondGreen), CellPixels(kind, 26, 35, Diagonals(size)))
        << "drawn in the top-right cell only";

    // Tag 13 (zone 1 with the ball) takes tag 12, without the ball.
    viewer::WritePosition(second, 3, 12, 20, 30);
    // Uses the same picture again. DrawPicture paints all of it anew, so the earlier cross in the
    // top-right cell has to be gone. Cell (20, 30) turns to (26 - 20, 35 - 30) = (6, 5).
    viewer::DrawPicture(picture.View(), kind, main, second, 13, viewer::OverlayMode::Versus);
    EXPECT_EQ(picture.Where(viewer::kSecondGreen), CellPixels(kind, 6, 5, Diagonals(size)));
}

TEST_P(OverlayTest, ModificationTakesTheSameTagUnturned) {
    const PictureKind kind = GetParam();
    const TacticBuffer main = AllOffTheGrid();
    TacticBuffer second = AllOffTheGrid();
    viewer::WritePosition(second, 1, 24, 0, 0);
    // x and y differ, so swapped coordinates would show. Turned about, this cell would be (21,
    // 29).
    viewer::WritePosition(second, 1, 1, 5, 6);
    Picture picture(kind);
    viewer::DrawPicture(picture.View(), kind, main, second, 1, viewer::OverlayMode::Modification);
    const int size = kind == PictureKind::Thumbnail ? 4 : 8;
    EXPECT_EQ(picture.Where(viewer::kSecondGreen), CellPixels(kind, 5, 6, Diagonals(size)));

    // Drawn over the picture that still holds a cross, so the check also shows that the old cross
    // is painted out.
    viewer::DrawPicture(picture.View(), kind, main, second, 1, viewer::OverlayMode::None);
    EXPECT_TRUE(picture.Where(viewer::kSecondGreen).empty()) << "\"No\" draws no cross";
}

TEST_P(OverlayTest, ModificationOfAnEqualTacticLaysEveryCrossOnARedMarker) {
    const PictureKind kind = GetParam();
    const int size = kind == PictureKind::Thumbnail ? 4 : 8;
    const TacticBuffer tactic = BufferOf(viewer_testing::FormationTactic());
    for (int tag = 1; tag <= 24; ++tag) {
        Picture plain(kind), overlaid(kind);
        viewer::DrawPicture(plain.View(), kind, tactic, tactic, tag, viewer::OverlayMode::None);
        viewer::DrawPicture(overlaid.View(), kind, tactic, tactic, tag,
                            viewer::OverlayMode::Modification);
        // Cells are compared and not pixels, because a cross and a marker cover different pixels
        // of the same cell. The division counts rows from the top, which does no harm as both sets
        // are made the same way.
        std::set<Pixel> redCells, greenCells;
        // Red is taken from the picture without an overlay, since in the other one the crosses
        // cover part of the markers.
        for (auto [column, row] : plain.Where(viewer::kMainRed))
            redCells.insert({column / size, row / size});
        for (auto [column, row] : overlaid.Where(viewer::kSecondGreen))
            greenCells.insert({column / size, row / size});
        EXPECT_EQ(greenCells, redCells) << "tag " << tag;
        EXPECT_EQ(redCells.size(), 11u) << "the fixture's players stand apart, tag " << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OverlayTest,
                         testing::Values(PictureKind::Thumbnail, PictureKind::LargeView));

// ---- Painting order --------------------------------------------------------------

TEST(PaintingOrder, CrossesLieOverSquaresAndTheZoneEllipseUnderBoth) {
    TacticBuffer main = AllOffTheGrid();
    // Cell (4, 4) covers columns 16 to 19 of the zone's 36-pixel square, right at its middle, so
    // grey in this cell would mean that the ellipse was painted too late.
    viewer::WritePosition(main, 2, 1, 4, 4);  // inside zone 1's ellipse
    Picture picture(PictureKind::Thumbnail);
    viewer::DrawPicture(picture.View(), PictureKind::Thumbnail, main, main, 1,
                        viewer::OverlayMode::Modification);
    const PixelSet cross = CellPixels(PictureKind::Thumbnail, 4, 4, Diagonals(4));
    for (auto [u, v] : AllOfCell(4)) {
        // CellPixels returns a set of one element here, which converts a single (u, v) into a
        // pixel.
        const Pixel p = *CellPixels(PictureKind::Thumbnail, 4, 4, {{u, v}}).begin();
        // Of the cell's 16 pixels, the 8 on the diagonals must be green and the other 8 red.
        EXPECT_EQ(picture.At(p.first, p.second),
                  cross.count(p) ? viewer::kSecondGreen : viewer::kMainRed)
            << "u " << u << " v " << v;
    }
}

TEST(PaintingOrder, PlayersOnOneCellShowOneMarker) {
    TacticBuffer main = AllOffTheGrid();
    viewer::WritePosition(main, 4, 20, 10, 10);
    viewer::WritePosition(main, 9, 20, 10, 10);
    Picture picture(PictureKind::LargeView);
    viewer::DrawPicture(picture.View(), PictureKind::LargeView, main, main, 20,
                        viewer::OverlayMode::None);
    // The second player's ring repaints the same 20 pixels, so the result equals that of a single
    // player.
    EXPECT_EQ(picture.Where(viewer::kMainRed), CellPixels(PictureKind::LargeView, 10, 10, kRing));
}

TEST(AllZeroBuffers, DrawEveryRingOverTheBottomLeftCell) {
    const TacticBuffer zero{};
    Picture picture(PictureKind::LargeView);
    viewer::DrawPicture(picture.View(), PictureKind::LargeView, zero, zero, 1,
                        viewer::OverlayMode::None);
    // All eleven slots read (0, 0) from the zeroed bytes, so their rings fall on one another.
    EXPECT_EQ(picture.Where(viewer::kMainRed), CellPixels(PictureKind::LargeView, 0, 0, kRing));
    EXPECT_FALSE(picture.Where(viewer::kZoneGrey).empty());
}

// ---- Beyond the grid ---------------------------------------------------------------

struct BeyondCase {
    // Some values lie just past the edge (27 or 36), others far beyond it. Turned about for Versus
    // they become negative, for example 26 - 27 = -1, so both ends of the range are tried.
    uint16_t x, y;
};

class BeyondTheGridTest
    : public testing::TestWithParam<std::tuple<BeyondCase, PictureKind, viewer::OverlayMode>> {};

TEST_P(BeyondTheGridTest, IsDrawnNowhereAndFailsNothing) {
    const auto [position, kind, overlay] = GetParam();
    TacticBuffer buffer = AllOffTheGrid();
    // Written to every tag, because Versus reads another tag than the 7 that is passed to
    // DrawPicture.
    for (int tag = 1; tag <= 24; ++tag) viewer::WritePosition(buffer, 6, tag, position.x, position.y);
    // Drawn into the middle of a larger block, so a stray write would show.
    const int width = kind == PictureKind::Thumbnail ? 108 : 216;
    const int height = kind == PictureKind::Thumbnail ? 144 : 288;
    const uint32_t kGuard = 0xFF123456u;
    // Leaves a margin of 20 pixels on all four sides, in a colour that the checks below accept
    // nowhere inside the picture.
    std::vector<uint32_t> block(static_cast<size_t>((width + 40) * (height + 40)), kGuard);
    // Starts 20 rows down and 20 columns in, and passes the row distance of the whole block. A
    // thumbnail marker at x = 27 would cover picture columns 108 to 111, which lie in the
    // right-hand margin, where the guard colour reveals it.
    viewer::PixelView view{block.data() + 20 * (width + 40) + 20, width, height, width + 40};
    viewer::DrawPicture(view, kind, buffer, buffer, 7, overlay);
    for (int row = 0; row < height + 40; ++row)
        for (int column = 0; column < width + 40; ++column) {
            const bool inside = row >= 20 && row < height + 20 && column >= 20 && column < width + 20;
            const uint32_t pixel = block[static_cast<size_t>(row * (width + 40) + column)];
            if (!inside)
                ASSERT_EQ(pixel, kGuard) << "outside write at " << column << "," << row;
            else
                ASSERT_TRUE(pixel == viewer::kWhite || pixel == viewer::kZoneGrey)
                    << "marker drawn at " << column - 20 << "," << row - 20;
        }
}

// Combine runs each position in both sizes and all three modes, 5 * 2 * 3 = 30 tests.
INSTANTIATE_TEST_SUITE_P(
    Positions, BeyondTheGridTest,
    testing::Combine(testing::Values(BeyondCase{27, 3}, BeyondCase{3, 36}, BeyondCase{27, 36},
                                     BeyondCase{65535, 65535}, BeyondCase{300, 0}),
                     testing::Values(PictureKind::Thumbnail, PictureKind::LargeView),
                     testing::Values(viewer::OverlayMode::None, viewer::OverlayMode::Modification,
                                     viewer::OverlayMode::Versus)));

TEST(DrawPicture, TagZeroDrawsAPlainWhitePicture) {
    // Starts out black, so an all-white result shows that DrawPicture painted every pixel itself.
    Picture picture(PictureKind::LargeView, 0xFF000000u);
    // Zeroed positions would all be visible on cell (0, 0) if tag 0 were treated as a set.
    const TacticBuffer zero{};
    viewer::DrawPicture(picture.View(), PictureKind::LargeView, zero, zero, 0,
                        viewer::OverlayMode::Versus);
    EXPECT_EQ(picture.Where(viewer::kWhite).size(), picture.pixels.size());
}

// ---- Large-view pixels to cells, and the labels ---------------------------------------

struct CellCase {
    // The cell is x = pixelX / 8 and y = (287 - pixelY) / 8, each limited to the grid. Pixel (216,
    // 100) gives 27, limited to 26, and 187 / 8 = 23.
    int pixelX, pixelY;
    int x, y;
};

class LargeViewCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(LargeViewCellTest, MapsAndClamps) {
    EXPECT_EQ(viewer::LargeViewCellAt(GetParam().pixelX, GetParam().pixelY),
              (viewer::GridCell{GetParam().x, GetParam().y}));
}

INSTANTIATE_TEST_SUITE_P(Pixels, LargeViewCellTest,
                         testing::Values(CellCase{0, 287, 0, 0},      // bottom row
                                         CellCase{0, 0, 0, 35},       // top row
                                         CellCase{7, 280, 0, 0},      // last pixel of the cell
                                         CellCase{8, 279, 1, 1},      // first of the next
                                         CellCase{215, 0, 26, 35},    // top right
                                         CellCase{216, 100, 26, 23},  // beyond the right edge
                                         CellCase{-30, 400, 0, 0},    // beyond left and bottom
                                         CellCase{5000, -5000, 26, 35}));

// Cells count from 0 in the buffer and from 1 in the label, so 1 is added to x and y. Slots count
// from 1 already and are shown as they are.
TEST(Labels, CountPositionsFromOne) {
    EXPECT_EQ(viewer::PlayerLabelText(4), "Player # 4");
    EXPECT_EQ(viewer::PlayerLabelText(11), "Player # 11");
    EXPECT_EQ(viewer::PositionLabelText(0, 0), "X: 1, Y: 1");
    EXPECT_EQ(viewer::PositionLabelText(26, 35), "X: 27, Y: 36");
}

}  // namespace
