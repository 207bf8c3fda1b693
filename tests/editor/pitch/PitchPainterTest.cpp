// The pitch picture by pixels: markers, zone rectangle, the redraw per tab,
// the drag feedback and the logo frames, on a 331 x 399 surface.
#include <QtTest>

#include "editor/tactic/Cm_tactic.h"
#include "editor/pitch/PitchPainter.h"
#include "tests/support/LogoByHand.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/PitchPicture.h"

using pitch::BrushStyle;
using pitch::Canvas;
using pitch::PenStyle;
using namespace pitch;
using namespace testing_support;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kCyan(0, 255, 255);

// Far beyond the picture: markers there draw nothing on the surface.
constexpr TPitchPos kOffPicture{200, 200};

// A tactic with every marker off the picture except those a test places.
TCmTactic EmptyPitchTactic() {
    TCmTactic tactic;
    for (TCmPlayer& player : tactic.Players) {
        player.PosWithBall.fill(kOffPicture);
        player.PosWithoutBall.fill(kOffPicture);
    }
    return tactic;
}

// Gives a new image on each call, so a test can draw on one and compare it with another that is
// still untouched.
QImage FreshSurface() { return MakePitchPicture().copy(0, 0, kSurfaceWidth, kSurfaceHeight); }

// The outline thickness of a disc at the middle of its left side.
int LeftOutlineThickness(const QImage& image, int left, int midY, const QColor& pen) {
    // Counts pen pixels to the right from the edge of the box and stops at the first other colour.
    // The result is 0 if the box edge itself is not in the pen colour.
    int n = 0;
    while (IsColor(image, left + n, midY, pen)) ++n;
    return n;
}

// A marker drawn by hand: disc box, pen width and number corner given as plain numbers.
QImage ExpectedMarker(QRect discBox, int penWidth, QPoint numberCorner, const QString& number,
                      const QColor& fill, const QColor& pen, PenStyle style = PenStyle::Solid,
                      bool clear = false) {
    // This draws with the same Canvas as the painter, so fonts and ellipse shapes cannot cause a
    // difference. What is tested is the position, colours, pen and text that DrawTactic chooses.
    QImage image = FreshSurface();
    Canvas canvas(&image);
    canvas.SetFontHeight(kMarkerFontHeight);
    canvas.SetBrushColor(fill);
    if (clear) canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenWidth(penWidth);
    canvas.SetPenColor(pen);
    canvas.SetFontColor(pen);
    canvas.SetPenStyle(style);
    // QRect's right and bottom are the last pixels inside, whereas Ellipse takes the first ones
    // outside, hence the + 1.
    canvas.Ellipse(discBox.left(), discBox.top(), discBox.right() + 1, discBox.bottom() + 1);
    canvas.TextOut(numberCorner.x(), numberCorner.y(), number);
    return image;
}


}  // namespace

// Qt Test runs each private slot as a test, once for each row of the _data slot of the same name
// if there is one. The tests draw through Canvas on an image in memory, then compare its pixels
// with the bare picture or with the same scene drawn by hand. Several also check the pen, brush or
// font left on the canvas, since the next drawing inherits them.
class PitchPainterTest : public QObject {
    Q_OBJECT
private slots:
    void markerBoxAndNumber_data();
    void markerBoxAndNumber();
    void laterSlotsAreDrawnOnTop();
    void secondTacticOutlineStaysOnePixelAfterTheMain();
    void zoneRectangleAtStart();
    void redrawShowsTheSecondTacticAsTheTabWants_data();
    void redrawShowsTheSecondTacticAsTheTabWants();
    void dragFeedback_data();
    void dragFeedback();
    void dragFeedbackWithClearBackHasNoFill();
    void dragFeedbackNeedsACell_data();
    void dragFeedbackNeedsACell();
    void firstLogoFrameIsBelowThePictureAndLeavesBold();
    void logoLinesFirstRegularThenBold();
    void logoWrapsAfterMinus350();
    void numbersAreBoldAfterTheLogoHasRun();
};

void PitchPainterTest::markerBoxAndNumber_data() {
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("isMain");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QRect>("box");  // inclusive pixels of the disc
    QTest::addColumn<QPoint>("numberCorner");
    QTest::addColumn<int>("penWidth");
    // A disc covers its centre minus 11 to plus 10, 22 pixels each way. Cell (0, 0) is drawn at
    // (13, 386), which gives X 2..23 and Y 375..396, and the number corner is (13 - 3, 386 - 7) =
    // (10, 379).
    QTest::newRow("main (0, 0)") << QPoint(0, 0) << 0 << true << false
                                 << QRect(QPoint(2, 375), QPoint(23, 396)) << QPoint(10, 379) << 2;
    QTest::newRow("main (26, 35)") << QPoint(26, 35) << 0 << true << false
                                   << QRect(QPoint(306, 2), QPoint(327, 23)) << QPoint(314, 6) << 2;
    QTest::newRow("main (0, 1), the row below 24") << QPoint(0, 1) << 3 << true << false
                                   << QRect(QPoint(2, 365), QPoint(23, 386)) << QPoint(10, 369) << 2;
    // Slot 9 shows the number 10, so the corner moves 7 to the left of the centre (165, 205), not
    // 3: 165 - 7 = 158.
    QTest::newRow("main slot 10, two digits") << QPoint(13, 17) << 9 << true << false
                                   << QRect(QPoint(154, 194), QPoint(175, 215)) << QPoint(158, 198) << 2;
    // Centre (331 - 13 + 2, 13 + 2) = (320, 15); the box is cut by the right edge.
    QTest::newRow("second on Anti (0, 0)") << QPoint(0, 0) << 0 << false << true
                                   << QRect(QPoint(309, 4), QPoint(330, 25)) << QPoint(317, 8) << 1;
    // Centre (13 + 2, 386 + 2) = (15, 388).
    QTest::newRow("second on Compare (0, 0)") << QPoint(0, 0) << 0 << false << false
                                   << QRect(QPoint(4, 377), QPoint(25, 398)) << QPoint(12, 381) << 1;
    // Centre (331 - 317 + 2, 386 + 2) = (16, 388).
    QTest::newRow("second slot 11 mirrored") << QPoint(26, 35) << 10 << false << true
                                   << QRect(QPoint(5, 377), QPoint(26, 398)) << QPoint(9, 381) << 1;
}

void PitchPainterTest::markerBoxAndNumber() {
    QFETCH(QPoint, position);
    QFETCH(int, slot);
    QFETCH(bool, isMain);
    QFETCH(bool, mirrored);
    QFETCH(QRect, box);
    QFETCH(QPoint, numberCorner);
    QFETCH(int, penWidth);
#ifdef Q_OS_WIN
    if (slot >= 9) QSKIP("a two-digit number's width is that of the face standing in for MS Sans Serif, not Windows' own");
#endif
    TCmTactic tactic = EmptyPitchTactic();
    // The marker is placed in one zone and one mode only, so the second drawing at the end, in the
    // other mode, must leave the picture unchanged.
    tactic.Players[slot].PosWithBall[5] = {position.x(), position.y()};
    const QColor fill = isMain ? kWhite : kBlack;
    const QColor pen = isMain ? kBlue : kRed;

    QImage image = FreshSurface();
    Canvas canvas(&image);
    canvas.SetFontHeight(kMarkerFontHeight);
    canvas.SetPenWidth(7);  // whatever came before: the marker sets its own width
    DrawTactic(canvas, tactic, 5, true, isMain, mirrored, fill, pen);

    // The disc fills its box, and the number's 15-row cell sits inside the outline.
    const QRect changed = BoundsOfChange(image, FreshSurface());
    const QRect outline = BoundsOfColor(image, pen);
    const QString number = QString::number(slot + 1);
    QVERIFY2(changed == box, qPrintable("drawn " + Describe(changed) + ", expected " + Describe(box)));
    QVERIFY2(outline == box, qPrintable("outline " + Describe(outline)));
    // Row 11 of the box is the centre's row, where the disc's edge runs vertically, so the run of
    // pen pixels there equals the pen width.
    const int midY = box.top() + 11;
    QCOMPARE(LeftOutlineThickness(image, box.left(), midY, pen), penWidth);
    // The number: ink of the pen colour on the fill, from the given corner on.
    const QPoint centre = box.topLeft() + QPoint(11, 11);
    // The window reaches 6 pixels from the centre and stays clear of the outline, which has the
    // same colour as the number.
    const QRect ink = BoundsOfColor(image, pen, QRect(centre - QPoint(6, 6), centre + QPoint(6, 6)));
    QVERIFY2(!ink.isNull() && ink.left() >= numberCorner.x() && ink.top() >= numberCorner.y(),
             qPrintable("number ink " + Describe(ink)));
    const QImage expected = ExpectedMarker(box, penWidth, numberCorner, number, fill, pen);
    QVERIFY2(image == expected, qPrintable(DescribeDifference(image, expected)));
    // The same tactic's without-ball positions are all off the picture.
    QImage other = FreshSurface();
    Canvas otherCanvas(&other);
    // The canvas starts afresh here, and the markers of this mode lie far outside the surface, so
    // even a stray pixel would fail the comparison.
    DrawTactic(otherCanvas, tactic, 5, false, isMain, mirrored, fill, pen);
    QCOMPARE(other, FreshSurface());
}

void PitchPainterTest::laterSlotsAreDrawnOnTop() {
    TCmTactic tactic = EmptyPitchTactic();
    // Both slots stand on the same cell, so the disc of slot 6 hides slot 2 completely and the
    // expected picture holds the number 7 alone.
    tactic.Players[2].PosWithBall[0] = {10, 10};
    tactic.Players[6].PosWithBall[0] = {10, 10};
    QImage image = FreshSurface();
    Canvas canvas(&image);
    canvas.SetFontHeight(kMarkerFontHeight);
    DrawTactic(canvas, tactic, 0, true, true, false, kWhite, kBlue);
    const PixelPoint c = GridToPixel(10, 10, false);
    // The box is written out as centre minus 11 to centre plus 10, as in the table of the marker
    // test.
    const QImage expected = ExpectedMarker(QRect(QPoint(c.x - 11, c.y - 11), QPoint(c.x + 10, c.y + 10)),
                                           2, QPoint(c.x - 3, c.y - 7), "7", kWhite, kBlue);
    QVERIFY2(image == expected, qPrintable(DescribeDifference(image, expected)));
}

void PitchPainterTest::secondTacticOutlineStaysOnePixelAfterTheMain() {
    TCmTactic mainTactic = EmptyPitchTactic();
    TCmTactic second = EmptyPitchTactic();
    mainTactic.Players[0].PosWithBall[5] = {2, 30};
    second.Players[0].PosWithBall[5] = {20, 5};
    QImage image = FreshSurface();
    Canvas canvas(&image);
    canvas.SetFontHeight(kMarkerFontHeight);
    // The main tactic leaves its pen width of 2 on the canvas. The second one must set 1 for
    // itself, so the two have to be drawn in this order on the same canvas.
    DrawTactic(canvas, mainTactic, 5, true, true, false, kWhite, kBlue);
    DrawTactic(canvas, second, 5, true, false, false, kWhite, kRed);
    const PixelPoint m = GridToPixel(2, 30, false);
    const PixelPoint s = GridToPixel(20, 5, false);
    QCOMPARE(LeftOutlineThickness(image, m.x - 11, m.y, kBlue), 2);
    // The second tactic is drawn 2 pixels to the right and 2 down, so that it stays visible under
    // a main marker on the same cell. The left edge is therefore the centre + 2 - 11.
    QCOMPARE(LeftOutlineThickness(image, s.x + 2 - 11, s.y + 2, kRed), 1);
}

void PitchPainterTest::zoneRectangleAtStart() {
    QImage image = FreshSurface();
    Canvas canvas(&image);
    // The pen width and brush are set to values the rectangle must not use, so the checks below
    // show that DrawZoneMarker replaces them.
    canvas.SetPenWidth(2);
    canvas.SetBrushColor(kRed);
    DrawZoneMarker(canvas, 5);
    // Zone 5 is the box (113, 297)-(217, 203). The right and bottom edges are exclusive when
    // drawn, so the last pixels are 216 and 296.
    QCOMPARE(BoundsOfChange(image, FreshSurface()), QRect(QPoint(113, 203), QPoint(216, 296)));
    QCOMPARE(BoundsOfColor(image, kYellow), QRect(QPoint(113, 203), QPoint(216, 296)));
    // Dotted, one pixel wide, not filled.
    const int top = CountOfColor(image, kYellow, QRect(113, 203, 104, 1));
    QVERIFY2(top > 20 && top < 90, qPrintable(QString::number(top) + " dots"));
    // This is the box without its one-pixel border, so a wider pen would show up here as well as a
    // fill.
    QCOMPARE(CountOfColor(image, kYellow, QRect(114, 204, 102, 92)), 0);
    // The state left behind matters because the markers are drawn next on the same canvas.
    QCOMPARE(canvas.GetBrushStyle(), BrushStyle::Clear);
    QCOMPARE(canvas.PenWidth(), 1);
    QCOMPARE(canvas.GetPenStyle(), PenStyle::Dotted);
}

void PitchPainterTest::redrawShowsTheSecondTacticAsTheTabWants_data() {
    // The tab is stored as an int and cast back in the test, so the enum needs no metatype of its
    // own.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("withBall");
    QTest::addColumn<QRect>("secondBox");  // inclusive; null when not drawn
    // The second tactic's slot 1 stands at (0, 0) in zone 5 with the ball and in
    // zone 6 without it; elsewhere off the picture.
    QTest::newRow("General: never") << int(PitchTab::General) << true << QRect();
    QTest::newRow("Compare: overlaid") << int(PitchTab::Compare) << true
                                       << QRect(QPoint(4, 377), QPoint(25, 398));
    QTest::newRow("Compare, other mode: nothing in zone 5") << int(PitchTab::Compare) << false << QRect();
    QTest::newRow("Anti: zone 6, other mode, mirrored") << int(PitchTab::Anti) << true
                                                        << QRect(QPoint(309, 4), QPoint(330, 25));
    QTest::newRow("Options: as on Anti") << int(PitchTab::Options) << true
                                         << QRect(QPoint(309, 4), QPoint(330, 25));
}

void PitchPainterTest::redrawShowsTheSecondTacticAsTheTabWants() {
    QFETCH(int, tab);
    QFETCH(bool, withBall);
    QFETCH(QRect, secondBox);
    TCmTactic mainTactic = EmptyPitchTactic();
    TCmTactic second = EmptyPitchTactic();
    // The main marker stands on the same cell in both modes, so its box is the same in all rows,
    // whatever withBall is.
    mainTactic.Players[4].PosWithBall[5] = {13, 17};
    mainTactic.Players[4].PosWithoutBall[5] = {13, 17};
    second.Players[0].PosWithBall[5] = {0, 0};
    second.Players[0].PosWithoutBall[6] = {0, 0};

    QImage image(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32);
    image.fill(kBlack);  // the redraw starts from the picture, whatever was there
    Canvas canvas(&image);
    PitchScene scene;
    scene.mainTactic = &mainTactic;
    scene.secondTactic = &second;
    scene.currentZone = 5;
    scene.withBall = withBall;
    scene.tab = static_cast<PitchTab>(tab);
    // Cyan differs from the main tactic's white and from the black the surface starts with, so the
    // second tactic's fill can be found by colour alone.
    scene.secondBrushColor = kCyan;
    DrawPitch(canvas, MakePitchPicture(), scene);

    QCOMPARE(canvas.FontHeight(), kMarkerFontHeight);
    const auto isAny = [](const QColor& a, const QColor& b) {
        return [a, b](QRgb p) { return p == a.rgb() || p == b.rgb(); };
    };
    // When nothing matches, the bounds are the null rectangle, which is what the rows without a
    // second marker expect.
    QCOMPARE(BoundsWhere(image, isAny(kRed, kCyan)), secondBox);
    // Cell (13, 17) is drawn at (165, 205), so the box runs from (165 - 11, 205 - 11) to (165 +
    // 10, 205 + 10).
    QCOMPARE(BoundsWhere(image, isAny(kBlue, kWhite)), QRect(QPoint(154, 194), QPoint(175, 215)));
    // The zone rectangle, partly hidden by the main marker drawn over it.
    QCOMPARE(BoundsOfColor(image, kYellow, QRect(100, 190, 130, 120)),
             QRect(QPoint(113, 203), QPoint(216, 296)));
    // Everything else is the picture.
    QImage expected = FreshSurface();
    Canvas expectedCanvas(&expected);
    expectedCanvas.SetFontHeight(kMarkerFontHeight);
    // The order is part of what is tested: first the zone rectangle, then the second tactic, and
    // the main tactic last, so that it covers the other two. With the main marker drawn earlier,
    // the yellow dots at Y 203 would cross it.
    DrawZoneMarker(expectedCanvas, 5);
    // Except on Compare, the second tactic comes from zone 11 - 5 = 6, in the opposite mode and
    // mirrored.
    if (!secondBox.isNull())
        DrawTactic(expectedCanvas, second, scene.tab == PitchTab::Compare ? 5 : 6,
                   scene.tab == PitchTab::Compare ? withBall : !withBall, false,
                   scene.tab != PitchTab::Compare, kCyan, kRed);
    DrawTactic(expectedCanvas, mainTactic, 5, withBall, true, false, kWhite, kBlue);
    QVERIFY2(image == expected, qPrintable(DescribeDifference(image, expected)));
}

void PitchPainterTest::dragFeedback_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("textCorner");
    QTest::addColumn<QString>("text");
    // Pointer (200, 200) lies in column 15 (X 189..200) and row 17 (Y 194..204), whose
    // pointer-side centre is (188, 204). The text corner would be (199, 215), and its X is limited
    // to 180.
    QTest::newRow("snapped to cell (15, 17)") << QPoint(200, 200) << false << 4 << QPoint(188, 204)
                                              << QPoint(180, 215) << "New position: X=15 Y=17";
    // In smooth mode the disc follows the pointer itself, but the text still names the cell the
    // pointer is in.
    QTest::newRow("following the pointer") << QPoint(200, 200) << true << 4 << QPoint(200, 200)
                                           << QPoint(180, 211) << "New position: X=15 Y=17";
    QTest::newRow("two-digit number") << QPoint(60, 100) << true << 10 << QPoint(60, 100)
                                      << QPoint(71, 111) << "New position: X=3 Y=26";
    QTest::newRow("corner clamped, snapped") << QPoint(320, 380) << false << 0 << QPoint(317, 385)
                                             << QPoint(180, 360) << "New position: X=26 Y=0";
    QTest::newRow("corner clamped, following") << QPoint(320, 380) << true << 0 << QPoint(320, 380)
                                               << QPoint(180, 360) << "New position: X=26 Y=0";
    // The pointer is on the first pixel that has a cell in each direction. The disc is partly
    // outside the surface, and the text is simply placed 11 to the right and 11 down.
    QTest::newRow("top-left, no lower bound") << QPoint(3, 2) << true << 1 << QPoint(3, 2)
                                              << QPoint(14, 13) << "New position: X=0 Y=35";
}

void PitchPainterTest::dragFeedback() {
    QFETCH(QPoint, pointer);
    QFETCH(bool, smooth);
    QFETCH(int, slot);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, textCorner);
    QFETCH(QString, text);
    const TCmTactic tactic = EmptyPitchTactic();
    QImage image = FreshSurface();
    Canvas canvas(&image);
    canvas.SetBrushStyle(BrushStyle::Clear);  // the feedback sets what it needs
    QVERIFY(DrawDragFeedback(canvas, tactic, slot, pointer.x(), pointer.y(), smooth, false, kRed, kBlue));

    // The text cell starts at its corner, filled with the main fill colour.
    QVERIFY(IsColor(image, textCorner.x(), textCorner.y(), kRed) ||
            IsColor(image, textCorner.x(), textCorner.y(), kBlue));

    // The text is drawn before the disc and the number, so wherever they overlap the marker stays
    // on top. Another order could give a different picture in the clamped rows.
    QImage expected = FreshSurface();
    Canvas e(&expected);
    e.SetFontHeight(kMarkerFontHeight);
    e.SetBrushColor(kRed);
    e.SetFontColor(kBlue);
    e.TextOut(textCorner.x(), textCorner.y(), text);
    e.SetPenColor(kBlue);
    e.SetPenWidth(2);
    e.SetPenStyle(PenStyle::Dotted);
    // Ellipse excludes its right and bottom limits, so the disc covers the same 22 pixels each way
    // as a marker on the pitch.
    e.Ellipse(centre.x() - 11, centre.y() - 11, centre.x() + 11, centre.y() + 11);
    // These are the offsets of NumberCorner, written as plain numbers so that a change there is
    // noticed here.
    e.TextOut(centre.x() - (slot >= 9 ? 7 : 3), centre.y() - 7, QString::number(slot + 1));
    QVERIFY2(image == expected, qPrintable(DescribeDifference(image, expected)));
}

void PitchPainterTest::dragFeedbackWithClearBackHasNoFill() {
    const TCmTactic tactic = EmptyPitchTactic();
    QImage image = FreshSurface();
    Canvas canvas(&image);
    // The pointer is snapped to the centre (188, 204), so the disc is X 177..198 and Y 193..214.
    QVERIFY(DrawDragFeedback(canvas, tactic, 4, 200, 200, false, true, kRed, kBlue));
    QCOMPARE(CountOfColor(image, kRed, image.rect()), 0);
    const QRect changed = BoundsOfChange(image, FreshSurface());
    // Only the left and top bounds are compared, as they come from the disc. The right and bottom
    // ones come from the text and depend on the font.
    QVERIFY2(changed.left() == 177 && changed.top() == 193, qPrintable(Describe(changed)));
    // Inside the dotted outline the picture shows through, apart from the number.
    QCOMPARE(image.pixel(180, 204), FreshSurface().pixel(180, 204));
    const QRect outline = BoundsOfColor(image, kBlue, QRect(QPoint(177, 193), QPoint(198, 214)));
    QCOMPARE(outline, QRect(QPoint(177, 193), QPoint(198, 214)));
    // These are the two outermost columns of the disc on its left side, as wide as the pen, so the
    // gaps between the dots keep the number of blue pixels low.
    const int leftSide = CountOfColor(image, kBlue, QRect(177, 193, 2, 22));
    QVERIFY2(leftSide < 22, "the outline must be dotted");
}

void PitchPainterTest::dragFeedbackNeedsACell_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("slot");
    // The first four rows are one pixel outside the area that has cells, X 3..328 and Y 2..396.
    // Slot 11 is one past the last slot, 10, and is pressed over a valid cell so that only the
    // slot can be the cause.
    QTest::newRow("X 2") << QPoint(2, 200) << 0;
    QTest::newRow("X 329") << QPoint(329, 200) << 0;
    QTest::newRow("Y 1") << QPoint(100, 1) << 0;
    QTest::newRow("Y 397") << QPoint(100, 397) << 0;
    QTest::newRow("far outside") << QPoint(-400, 900) << 0;
    QTest::newRow("no such slot") << QPoint(200, 200) << 11;
}

void PitchPainterTest::dragFeedbackNeedsACell() {
    QFETCH(QPoint, pointer);
    QFETCH(int, slot);
    const TCmTactic tactic = EmptyPitchTactic();
    QImage image = FreshSurface();
    Canvas canvas(&image);
    QVERIFY(!DrawDragFeedback(canvas, tactic, slot, pointer.x(), pointer.y(), false, false, kRed, kBlue));
    // The refusal has to come before any drawing, so the surface must still equal the bare
    // picture.
    QCOMPARE(image, FreshSurface());
}

namespace {

// The texts are in the order of the layout's line numbers 1 to 6: the title first and the rights
// line, the lowest one, last.
const LogoLineTexts kLines = {QStringLiteral("Pitchwright\u2122"), QStringLiteral("Made by A. Writer"),
                              QStringLiteral("Drawn by B. Painter"), QStringLiteral("a@example.org"),
                              QStringLiteral("b@example.org"), QStringLiteral("All rights kept")};

// A snapshot that differs from the bare picture, so drawing it is visible.
QImage Snapshot() {
    QImage snapshot = FreshSurface();
    Canvas canvas(&snapshot);
    DrawZoneMarker(canvas, 5);
    return snapshot;
}

// The snapshot with the six lines at the given title y, drawn by hand.
QImage ExpectedLogo(int top, bool boldTitle) {
    // The drawing is made on a new snapshot each time, so the expected pictures for different tops
    // do not build up on one another.
    return testing_support::DrawLogoByHand(Snapshot(), QString(), top, boldTitle, kLines);
}

}  // namespace

void PitchPainterTest::firstLogoFrameIsBelowThePictureAndLeavesBold() {
    QImage image = FreshSurface();
    image.fill(kRed);  // the previous frame, to be erased
    Canvas canvas(&image);
    // DrawLogoFrame takes the top by reference, moves it first and then draws at the new value.
    // The caller keeps this variable from frame to frame, and the start value itself is never
    // drawn.
    int logoTop = kLogoStartTop;
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, 409);
    // The image was entirely red, so equality also shows that each frame first puts back the whole
    // snapshot and erases the previous one.
    QCOMPARE(image, Snapshot());  // every line lies below the 399 rows
    QVERIFY(canvas.FontBold());
    QCOMPARE(canvas.GetBrushStyle(), BrushStyle::Clear);
}

void PitchPainterTest::logoLinesFirstRegularThenBold() {
    QImage image = FreshSurface();
    Canvas canvas(&image);
    // The title takes the weight the canvas already has, and each frame leaves bold set. So only
    // the first title on a new canvas is regular, and both frames must use the same canvas.
    QVERIFY(!canvas.FontBold());
    int logoTop = 50;
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, 49);
    QImage regular = ExpectedLogo(49, false);
    QVERIFY2(image == regular, qPrintable(DescribeDifference(image, regular)));
    // Title in its band from (65, 49); the rights line 320 below it.
    const QRect title = BoundsOfColor(image, kYellow, QRect(0, 0, 331, 95));
    QVERIFY2(title.left() >= 65 && title.left() < 75 && title.top() >= 49 && title.top() < 60,
             qPrintable(Describe(title)));
    // The rights line starts at 49 + 320 = 369, and the line above it is at 49 + 120 = 169, far
    // outside this strip. The upper limits leave room for the blank space around the letters.
    const QRect rights = BoundsOfColor(image, kYellow, QRect(0, 360, 331, 39));
    QVERIFY2(rights.left() >= 10 && rights.left() < 20 && rights.top() >= 369 && rights.top() < 380,
             qPrintable(Describe(rights)));

    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, 48);
    const QImage bold = ExpectedLogo(48, true);
    QVERIFY2(image == bold, qPrintable(DescribeDifference(image, bold)));
    // If both weights gave the same picture, the comparison above would prove nothing about bold.
    QVERIFY2(bold != ExpectedLogo(48, false), "bold and regular titles must differ");
}

void PitchPainterTest::logoWrapsAfterMinus350() {
    QImage image = FreshSurface();
    Canvas canvas(&image);
    // The frame moves the top to -300, which puts the rights line at -300 + 320 = 20 and the next
    // lowest line at -300 + 120 = -180, out of view.
    int logoTop = -299;
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, -300);
    // Only the rights line still shows, at y = 20.
    QCOMPARE(BoundsOfChange(image, Snapshot(), QRect(0, 60, 331, 339)), QRect());
    const QRect rights = BoundsOfChange(image, Snapshot(), QRect(0, 0, 331, 60));
    QVERIFY2(!rights.isNull() && rights.left() >= 10 && rights.top() >= 20 && rights.bottom() < 20 + 24,
             qPrintable(Describe(rights)));

    logoTop = -349;
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, -350);
    // At -350 the rights line is at -30 and 18 high, so it has left the picture before the wrap
    // and the jump to 409 cannot be seen.
    QCOMPARE(image, Snapshot());
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, 409);
    QCOMPARE(image, Snapshot());
    // The frame after the wrap goes on upwards from 409, so the wrap costs no extra frame.
    DrawLogoFrame(canvas, Snapshot(), logoTop, kLogoStartLeft, kLines);
    QCOMPARE(logoTop, 408);
}

void PitchPainterTest::numbersAreBoldAfterTheLogoHasRun() {
    TCmTactic tactic = EmptyPitchTactic();
    // The scene below sets neither zone nor mode, so the marker shows only if PitchScene starts
    // with zone 5 and with the ball. Otherwise both counts at the end would be equal and the test
    // would fail.
    tactic.Players[7].PosWithBall[5] = {13, 17};
    PitchScene scene;
    scene.mainTactic = &tactic;
    scene.secondTactic = &tactic;
    QImage image(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32);
    Canvas canvas(&image);
    DrawPitch(canvas, MakePitchPicture(), scene);
    // QImage shares its pixels until one copy is written to, so this keeps the first drawing
    // although the canvas goes on painting on the original.
    const QImage before = image;
    int logoTop = 200;
    DrawLogoFrame(canvas, before, logoTop, kLogoStartLeft, kLines);
    // The same canvas has to be used again: the bold weight left by the logo frame is canvas
    // state, and DrawPitch does not reset it.
    DrawPitch(canvas, MakePitchPicture(), scene);
    const QRect disc(QPoint(157, 197), QPoint(172, 212));  // inside the outline
    // The disc and its outline are the same in both pictures, so additional blue pixels can come
    // only from thicker digits.
    QVERIFY2(CountOfColor(image, kBlue, disc) > CountOfColor(before, kBlue, disc),
             "the number after the logo must be bold");
}

// Supplies main() with an application object. The class is declared in a source file, so its moc
// output has to be included below for the signals and slots code to be compiled.
QTEST_MAIN(PitchPainterTest)
#include "PitchPainterTest.moc"
