// The canvas's drawing semantics, by pixels on a surface of the pitch's size.
#include <QtTest>

#include "editor/pitch/Canvas.h"
#include "tests/support/ImageProbe.h"

using pitch::BrushStyle;
using pitch::Canvas;
using pitch::PenStyle;
using namespace testing_support;

namespace {

// The four colours differ from one another and are opaque, so the colour of a pixel tells which
// part of a drawing wrote it: untouched ground, pen, fill or text.
const QColor kGround(0, 64, 0);
const QColor kPen(0, 0, 255);
const QColor kFill(255, 255, 255);
const QColor kInk(255, 0, 0);

// The expected numbers in the tests depend on this size. The last column is 330 and the last row
// 398, so a box with x2 = 331 or y2 = 399 just touches the edge, and the clipping test ends at
// exactly that corner.
QImage Surface() { return Filled(331, 399, kGround); }

// Forces the alpha byte to 255 before comparing, because QColor::rgb() returns an opaque value.
// The test therefore looks at red, green and blue only.
bool IsGround(QRgb p) { return (p | 0xff000000u) == kGround.rgb(); }

}  // namespace

// Qt Test runs each private slot as a test. A slot with a twin ending in _data runs once for every
// row the twin adds, and QFETCH reads the columns by name and type, so the column declarations and
// the fetches must change together. Every test builds its own image and canvas, and no state
// passes from one slot to another.
class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void ellipseIsInscribedWithoutRightAndBottomEdges_data();
    void ellipseIsInscribedWithoutRightAndBottomEdges();
    void rectangleTakesCornersInEitherOrder_data();
    void rectangleTakesCornersInEitherOrder();
    void dottedPenLeavesGapsSolidPenDoesNot();
    void textCellIsFilledOnlyWithASolidBrush_data();
    void textCellIsFilledOnlyWithASolidBrush();
    void choosingABrushColourMakesTheBrushSolid();
    void fontHeightAndBoldChangeTheText();
    void computedPixelSizeIsTheLoadedSizesOne_data();
    void computedPixelSizeIsTheLoadedSizesOne();
    void fontChangesTakeEffectOnTheSameCanvas();
    void drawCopiesAndClipsAPicture();
    void settingsPersistBetweenCalls();
};

void CanvasTest::ellipseIsInscribedWithoutRightAndBottomEdges_data() {
    QTest::addColumn<QRect>("box");  // x1, y1 as topLeft; x2, y2 as the exclusive corner
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("solid");
    QTest::newRow("marker at (0, 0), pen 2") << QRect(QPoint(2, 375), QPoint(24, 397)) << 2 << true;
    // Here y2 is 399, the surface's height, so the bottom of the outline falls on row 398, the
    // last one there is.
    QTest::newRow("second marker, pen 1") << QRect(QPoint(4, 377), QPoint(26, 399)) << 1 << true;
    QTest::newRow("outline only") << QRect(QPoint(100, 100), QPoint(122, 122)) << 1 << false;
    QTest::newRow("wide box, pen 2") << QRect(QPoint(40, 40), QPoint(90, 60)) << 2 << true;
    // With x2 = 331 the last column drawn is 330, the right-most of the surface.
    QTest::newRow("cut by the right edge") << QRect(QPoint(309, 4), QPoint(331, 26)) << 1 << true;
}

void CanvasTest::ellipseIsInscribedWithoutRightAndBottomEdges() {
    QFETCH(QRect, box);
    QFETCH(int, penWidth);
    QFETCH(bool, solid);
    QImage image = Surface();
    Canvas canvas(&image);
    canvas.SetPenColor(kPen);
    canvas.SetPenWidth(penWidth);
    canvas.SetBrushColor(kFill);
    // Must come after SetBrushColor, which turns the brush solid again. In the other order the
    // outline-only row would be filled.
    if (!solid) canvas.SetBrushStyle(BrushStyle::Clear);
    // QRect's right()/bottom() are x2 and y2 here: the excluded edges.
    const int x1 = box.left(), y1 = box.top(), x2 = box.right(), y2 = box.bottom();
    canvas.Ellipse(x1, y1, x2, y2);

    // Everything that is no longer ground counts as drawn, so a stray pixel of any colour outside
    // the box widens these bounds and fails the comparison.
    const QRect drawn = BoundsWhere(image, [](QRgb p) { return !IsGround(p); });
    // For the first row, (2, 375) to (24, 397), this gives columns 2 to 23 and rows 375 to 396.
    // Cutting it to the image keeps the expectation right for a box that reaches past the surface,
    // where no pixel can be found.
    const QRect expected = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)) & image.rect();
    QVERIFY2(drawn == expected, qPrintable("drawn " + Describe(drawn) + ", expected " + Describe(expected)));
    // The outline touches all four sides of the box, in the pen colour.
    const int midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
    QVERIFY(IsColor(image, x1, midY, kPen));
    QVERIFY(IsColor(image, midX, y1, kPen));
    // The guard keeps the probe on the image: the pixel at x2 - 1 exists only while x2 is at most
    // the width. The next check does the same for the height.
    if (x2 <= image.width()) QVERIFY(IsColor(image, x2 - 1, midY, kPen));
    if (y2 <= image.height()) QVERIFY(IsColor(image, midX, y2 - 1, kPen));
    // The corners of the box lie outside the ellipse.
    QVERIFY(IsColor(image, x1, y1, kGround));
    // The centre tells fill from no fill: a solid brush leaves kFill there, a clear one leaves the
    // ground untouched. Both comparisons are needed, since a centre in some third colour would
    // pass the first one when solid is false.
    QCOMPARE(IsColor(image, midX, midY, kFill), solid);
    QCOMPARE(IsColor(image, midX, midY, kGround), !solid);
    // The pen's width is the outline's thickness at the sides.
    for (int i = 0; i < penWidth; ++i) QVERIFY2(IsColor(image, x1 + i, midY, kPen), "outline too thin");
    // Together with the loop above this pins the thickness exactly. With pen 2 and x1 = 2, columns
    // 2 and 3 must be pen and column 4 must not.
    QVERIFY2(!IsColor(image, x1 + penWidth, midY, kPen), "outline too thick");
}

void CanvasTest::rectangleTakesCornersInEitherOrder_data() {
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("top-left first") << QPoint(10, 10) << QPoint(20, 18) << 1;
    // The y values run upwards here. The result must still be columns 113 to 216 and rows 203 to
    // 296: the larger coordinate is the excluded one, whichever corner it was given with.
    QTest::newRow("bottom-left first, like a zone") << QPoint(113, 297) << QPoint(217, 203) << 1;
    QTest::newRow("bottom-right first, pen 2") << QPoint(60, 80) << QPoint(40, 50) << 2;
}

void CanvasTest::rectangleTakesCornersInEitherOrder() {
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(int, penWidth);
    for (const bool solid : {true, false}) {
        QImage image = Surface();
        Canvas canvas(&image);
        canvas.SetPenColor(kPen);
        canvas.SetPenWidth(penWidth);
        canvas.SetBrushColor(kFill);
        // Choosing the colour makes the brush solid, so clearing it has to be the later call.
        if (!solid) canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.Rectangle(first.x(), first.y(), second.x(), second.y());

        // Sorts the corners first and only then takes one off the larger values. For (60, 80) and
        // (40, 50) that is columns 40 to 59 and rows 50 to 79.
        const QRect expected(QPoint(std::min(first.x(), second.x()), std::min(first.y(), second.y())),
                             QPoint(std::max(first.x(), second.x()) - 1,
                                    std::max(first.y(), second.y()) - 1));
        const QRect drawn = BoundsWhere(image, [](QRgb p) { return !IsGround(p); });
        QVERIFY2(drawn == expected, qPrintable("drawn " + Describe(drawn) + ", expected " + Describe(expected)));
        // The pen colour alone must span the same bounds, so the fill cannot stick out past the
        // outline on any side.
        const QRect outline = BoundsOfColor(image, kPen);
        QCOMPARE(outline, expected);
        // Every pixel of the outline band is pen-coloured; inside it, the fill or nothing.
        const QRect inner = expected.adjusted(penWidth, penWidth, -penWidth, -penWidth);
        for (int x = expected.left(); x <= expected.right(); ++x) {
            for (int i = 0; i < penWidth; ++i) {
                QVERIFY(IsColor(image, x, expected.top() + i, kPen));
                QVERIFY(IsColor(image, x, expected.bottom() - i, kPen));
            }
        }
        // Counting the whole inner area leaves no room for a gap in the fill or for pen colour
        // inside. The first row's box covers 10 to 19 by 10 to 17, so with pen 1 the inner part is
        // 8 x 6 and 48 pixels must match.
        QCOMPARE(CountOfColor(image, solid ? kFill : kGround, inner), inner.width() * inner.height());
    }
}

void CanvasTest::dottedPenLeavesGapsSolidPenDoesNot() {
    for (const PenStyle style : {PenStyle::Dotted, PenStyle::Solid}) {
        QImage image = Surface();
        Canvas canvas(&image);
        canvas.SetPenColor(kPen);
        canvas.SetPenWidth(1);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenStyle(style);
        canvas.Rectangle(113, 297, 217, 203);
        // The probes are one pixel thick and lie on the drawn sides: 217 - 113 = 104 columns along
        // row 203, and 297 - 203 = 94 rows down column 113. The shared corner pixel counts in
        // both.
        const int top = CountOfColor(image, kPen, QRect(113, 203, 104, 1));
        const int left = CountOfColor(image, kPen, QRect(113, 203, 1, 94));
        if (style == PenStyle::Solid) {
            QCOMPARE(top, 104);
            QCOMPARE(left, 94);
        } else {
            // Dots: at least a quarter and at most three quarters of each side.
            QVERIFY2(top >= 26 && top <= 78, qPrintable(QString::number(top) + " dots on the top side"));
            // A quarter and three quarters of 94 are 23.5 and 70.5, hence 23 and 71. The range
            // leaves the exact dot pattern open while still rejecting a solid or a nearly empty
            // side.
            QVERIFY2(left >= 23 && left <= 71, qPrintable(QString::number(left) + " dots on the left side"));
            // Even with gaps, some dots must land on each of the four outer sides, so the dotted
            // box is as large as the solid one.
            QCOMPARE(BoundsOfColor(image, kPen), QRect(QPoint(113, 203), QPoint(216, 296)));
        }
    }
}

void CanvasTest::textCellIsFilledOnlyWithASolidBrush_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("face");
    QTest::newRow("markers, 15") << 15 << "MS Sans Serif";
    QTest::newRow("logo mail, 18") << 18 << "MS Sans Serif";
    QTest::newRow("logo credits, 22") << 22 << "Comic Sans MS";
    QTest::newRow("logo title, 34") << 34 << "MS Sans Serif";
}

void CanvasTest::textCellIsFilledOnlyWithASolidBrush() {
    QFETCH(int, height);
    QFETCH(QString, face);
    for (const bool solid : {true, false}) {
        QImage image = Surface();
        Canvas canvas(&image);
        canvas.SetFontName(face);
        canvas.SetFontHeight(height);
        canvas.SetFontColor(kInk);
        canvas.SetBrushColor(kFill);
        // Clears the brush after the colour was set, as setting the colour would make it solid.
        if (!solid) canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(40, 60, QStringLiteral("10"));

        const QRect ink = BoundsOfColor(image, kInk);
        QVERIFY2(!ink.isNull(), "no text drawn");
        const QRect cell = BoundsOfColor(image, kFill);
        const QRect changed = BoundsWhere(image, [](QRgb p) { return !IsGround(p); });
        if (solid) {
            // The cell starts exactly at the given corner and holds all the ink.
            QCOMPARE(cell.topLeft(), QPoint(40, 60));
            // Nothing may be painted outside the filled cell, not even a blended glyph edge, since
            // any pixel that is not ground would enlarge these bounds.
            QCOMPARE(changed, cell);
            QVERIFY(cell.contains(ink));
            // The font height is the cell's height.
            QVERIFY2(cell.height() == height, qPrintable(Describe(cell)));
            // A loose lower limit, 7 rows for height 15, that catches tiny glyphs in a cell of the
            // right height.
            QVERIFY2(ink.height() >= height / 2, qPrintable("ink " + Describe(ink)));
        } else {
            QVERIFY2(cell.isNull(), "a clear brush must not fill the text cell");
            // Without a fill, the changed pixels must have the same bounds as the pure ink. A
            // half-blended pixel beyond the ink, or a cell painted in some other colour, would
            // break this.
            QCOMPARE(changed, ink);
            QVERIFY(ink.left() >= 40 && ink.top() >= 60);
        }
    }
}

void CanvasTest::choosingABrushColourMakesTheBrushSolid() {
    QImage image = Surface();
    Canvas canvas(&image);
    canvas.SetBrushStyle(BrushStyle::Clear);
    QCOMPARE(canvas.GetBrushStyle(), BrushStyle::Clear);
    canvas.SetBrushColor(kFill);
    QCOMPARE(canvas.GetBrushStyle(), BrushStyle::Solid);
    canvas.SetPenColor(kPen);
    canvas.Ellipse(100, 100, 122, 122);
    // The centre of the box from 100 to 122 is 111, well inside the outline, so only the brush can
    // have coloured it.
    QVERIFY(IsColor(image, 111, 111, kFill));
    canvas.SetFontColor(kInk);
    canvas.TextOut(10, 10, QStringLiteral("7"));
    // The search area ends at column and row 59. That keeps out the ellipse, which starts at 100
    // and was filled with the same colour, so only the text cell is measured.
    QCOMPARE(BoundsOfColor(image, kFill, QRect(0, 0, 60, 60)).topLeft(), QPoint(10, 10));
}

void CanvasTest::fontHeightAndBoldChangeTheText() {
    // Each call draws on a new surface with a new canvas, so the three images differ only by the
    // height and weight passed in.
    const auto inkOf = [](int height, bool bold) {
        QImage image = Surface();
        Canvas canvas(&image);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetFontColor(kInk);
        canvas.SetFontHeight(height);
        canvas.SetFontBold(bold);
        canvas.TextOut(20, 20, QStringLiteral("Pitch"));
        return image;
    };
    const QImage small = inkOf(18, false);
    const QImage large = inkOf(34, false);
    const QImage bold = inkOf(34, true);
    const QRect smallInk = BoundsOfColor(small, kInk);
    const QRect largeInk = BoundsOfColor(large, kInk);
    // The heights asked for are 16 apart, and half of that must show in the ink. A height that is
    // ignored gives equal ink and fails.
    QVERIFY2(largeInk.height() > smallInk.height() + 8,
             qPrintable(Describe(smallInk) + " vs " + Describe(largeInk)));
    QVERIFY(largeInk.height() <= 34);
    QVERIFY2(CountOfColor(bold, kInk, bold.rect()) > CountOfColor(large, kInk, large.rect()),
             "bold text must be heavier");
}

// The text cell height (ascent plus descent, as the engine reports it) of
// every pixel size from 1 to `largest`, loaded one by one: index = pixel size.
std::vector<int> CellHeightsOfEverySize(const QString& face, bool bold, int largest) {
    // One extra element lets the pixel size serve as the index. Element 0 stays 0 and is not a
    // measured size.
    std::vector<int> heights(largest + 1, 0);
    for (int pixels = 1; pixels <= largest; ++pixels) {
        QFont font(face);
        font.setBold(bold);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setPixelSize(pixels);
        heights[pixels] = QFontMetrics(font).height();
    }
    return heights;
}

// The rule in its own words: the largest pixel size, at most the cell height,
// whose text cell is no taller than the cell height; 1 when none is.
int LargestSizeThatFits(const std::vector<int>& heights, int cellHeight) {
    // Searches downwards, so the first size that fits is the largest, and the heights need not
    // rise evenly from size to size. If size 13 gives a cell of 16 and size 12 one of 15, a cell
    // height of 15 yields 12. The table must reach up to cellHeight, which is used as its first
    // index.
    for (int pixels = cellHeight; pixels > 1; --pixels)
        if (heights[pixels] <= cellHeight) return pixels;
    return 1;
}

void CanvasTest::computedPixelSizeIsTheLoadedSizesOne_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    // The faces both programs write in: the canvas's default, the editor's
    // window face, and a face installed under its own name.
    for (const char* face : {"MS Sans Serif", "Comic Sans MS", "Comic Neue", "DejaVu Serif"})
        for (const bool bold : {false, true})
            QTest::addRow("%s%s", face, bold ? ", bold" : "") << QString::fromLatin1(face) << bold;
}

void CanvasTest::computedPixelSizeIsTheLoadedSizesOne() {
    QFETCH(QString, face);
    QFETCH(bool, bold);
    // Measured once per row and then reused for all heights. The limit of 72 must not be below the
    // last height of the loop further down, or the search would read past the end of the table.
    const std::vector<int> heights = CellHeightsOfEverySize(face, bold, 72);
    // The face the system gives for that name (itself where it is installed,
    // else its substitute), as a font asked for by name alone finds it.
    const QString faceUsed = QFontInfo(QFont(face)).family();
    QVERIFY(!faceUsed.isEmpty());
#ifndef Q_OS_WIN
    // The faces set-up installs for fontconfig; Windows has its own fonts.
    if (face == QStringLiteral("Comic Neue") || face == QStringLiteral("DejaVu Serif")) QCOMPARE(faceUsed, face);
#endif
    for (int height = 1; height <= 72; ++height) {
        const int loaded = LargestSizeThatFits(heights, height);
        // Compares the function's answer with the size found by loading and measuring every font,
        // for each height on its own, so a wrong rounding at a single height shows up.
        QCOMPARE(pitch::CellFittingPixelSize(face, bold, height), loaded);
        // The canvas draws in that size: the text cell it fills is the height.
        QImage image = Surface();
        Canvas canvas(&image);
        canvas.SetFontName(face);
        canvas.SetFontBold(bold);
        canvas.SetFontHeight(height);
        // The canvas must arrive at the same size through its own setters, so this also covers how
        // it combines face, weight and height.
        QCOMPARE(canvas.CurrentFont().pixelSize(), loaded);
        QCOMPARE(canvas.CurrentFont().bold(), bold);
        // The face drawn with, not only the name asked for.
        QCOMPARE(QFontInfo(canvas.CurrentFont()).family(), faceUsed);
    }
}

void CanvasTest::fontChangesTakeEffectOnTheSameCanvas() {
    // One canvas, the font changed between texts as the logo does each frame.
    QImage image = Surface();
    Canvas canvas(&image);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColor(kInk);
    // Each text has its own band of 60 rows. The tallest font height used is 34, so a text drawn
    // at the top of its band does not reach into the next one.
    const auto inkAt = [&](int y) { return BoundsOfColor(image, kInk, QRect(0, y, 331, 60)); };
    canvas.SetFontHeight(18);
    canvas.TextOut(10, 0, QStringLiteral("Pitch"));
    canvas.SetFontHeight(34);
    canvas.TextOut(10, 60, QStringLiteral("Pitch"));
    canvas.SetFontBold(true);
    canvas.TextOut(10, 120, QStringLiteral("Pitch"));
    canvas.SetFontBold(false);
    // Goes back to the first settings after a larger and a bold font were in use. Anything the
    // canvas still held from those would change the fourth text.
    canvas.SetFontHeight(18);
    canvas.TextOut(10, 180, QStringLiteral("Pitch"));
    QVERIFY2(inkAt(60).height() > inkAt(0).height() + 8, "height change ignored");
    QVERIFY2(CountOfColor(image, kInk, QRect(0, 120, 331, 60)) > CountOfColor(image, kInk, QRect(0, 60, 331, 60)),
             "bold change ignored");
    // Compares sizes, not rectangles, because the two texts lie 180 rows apart. The pixel count
    // below then catches a difference in weight that leaves the size equal.
    QCOMPARE(inkAt(180).size(), inkAt(0).size());
    QCOMPARE(CountOfColor(image, kInk, QRect(0, 180, 331, 60)), CountOfColor(image, kInk, QRect(0, 0, 331, 60)));
}

void CanvasTest::drawCopiesAndClipsAPicture() {
    // Two rows taller than the surface, so drawing it at (0, 0) has to drop rows 399 and 400.
    QImage picture(331, 401, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    QImage image = Surface();
    Canvas canvas(&image);
    canvas.Draw(0, 0, picture);
    QCOMPARE(image, picture.copy(0, 0, 331, 399));
    // The square would reach column 349 and row 439 and must stop at 330 and 398. The picture
    // beneath has blue 7 in every pixel and so never equals kInk, which leaves the bounds to the
    // square alone.
    canvas.Draw(300, 390, Filled(50, 50, kInk));
    QCOMPARE(BoundsOfColor(image, kInk), QRect(QPoint(300, 390), QPoint(330, 398)));
}

void CanvasTest::settingsPersistBetweenCalls() {
    QImage image = Surface();
    Canvas canvas(&image);
    canvas.SetPenColor(kPen);
    canvas.SetPenWidth(2);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.SetBrushColor(kFill);
    canvas.SetFontHeight(22);
    canvas.SetFontBold(true);
    // Both drawing calls run between setting and reading back, so a call that changed the pen, the
    // brush or the font for its own use and did not restore it would be noticed.
    canvas.Ellipse(0, 0, 22, 22);
    canvas.TextOut(30, 30, QStringLiteral("x"));
    QCOMPARE(canvas.PenWidth(), 2);
    QCOMPARE(canvas.GetPenStyle(), PenStyle::Dotted);
    QCOMPARE(canvas.FontHeight(), 22);
    QVERIFY(canvas.FontBold());
    QCOMPARE(canvas.BrushColor().rgb(), kFill.rgb());
}

// Creates the application object before the tests run, which Qt's font classes need. The include
// after it is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
