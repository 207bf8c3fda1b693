// The pitch picture inside the real editor window, offscreen: the redraw per
// tab, zone choice and position dragging through QTest presses, moves and
// releases on the Image control, the colour schemes through the colour-dialog
// seam, and the logo driven by calling the timer's slot.
//
// The window's real timer is stopped right after construction so that logo
// frames come only from the tests; whether the construction started it is
// recorded first.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QScreen>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/tactic/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/Canvas.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/LogoByHand.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/GameInstall.h"

using pitchwright::TMainForm;

namespace fs = std::filesystem;
using pitch::BrushStyle;
using pitch::Canvas;
using pitch::PenStyle;
using testing_support::BoundsOfColor;
using testing_support::ClickOnBox;
using testing_support::CountOfColor;
using testing_support::Describe;
using testing_support::TacticBytes;

using testing_support::DescribeDifference;

namespace {

// The probes look for these exact colours, so each drawn thing needs its own: yellow is the zone
// rectangle and the logo ink, blue and red are the start outlines of the main and second tactic,
// and white is the start fill of both. Green and magenta belong to no preset and serve as answers
// to the colour dialogs.
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 200, 0);
const QColor kMagenta(255, 0, 255);
const QColor kUntouched(12, 34, 56);  // painted over the surface to see whether anything draws

// Far beyond the picture: a marker there draws nothing on the surface and is
// under no pointer.
constexpr TPitchPos kParked{200, 200};

// Moves each player off the picture in every zone and in both modes, so that a test sees just the
// markers it puts back. It writes straight into the window's tactic and redraws nothing; a redraw
// has to follow before the surface matches.
void Park(TCmTactic& tactic) {
    for (TCmPlayer& player : tactic.Players) {
        player.PosWithBall.fill(kParked);
        player.PosWithoutBall.fill(kParked);
    }
}

// A flat copy of a tactic's positions, taken before an action and compared after it. The defaulted
// operator== compares the vectors element by element, so a change to one coordinate in one zone or
// mode is enough to make two copies differ.
struct Positions {
    std::vector<int> values;
    bool operator==(const Positions&) const = default;
};

// Appends four numbers per zone, x and y with the ball and then x and y without it, which makes 48
// for each player. Both sides of a comparison have to come from here, since the order carries the
// meaning.
Positions AllPositions(const TCmTactic& tactic) {
    Positions p;
    for (const TCmPlayer& player : tactic.Players)
        for (int z = 0; z < 12; ++z)
            p.values.insert(p.values.end(), {player.PosWithBall[z].x, player.PosWithBall[z].y,
                                             player.PosWithoutBall[z].x, player.PosWithoutBall[z].y});
    return p;
}

// QCOMPARE can print a QPoint when a comparison fails, so positions are converted before they are
// compared.
QPoint At(const TPitchPos& p) { return QPoint(p.x, p.y); }

// Inclusive pixels of a marker box centred on (cx, cy): cx - 11 .. cx + 10.
QRect MarkerBox(int cx, int cy) { return QRect(QPoint(cx - 11, cy - 11), QPoint(cx + 10, cy + 10)); }

// Looks at the application-wide override cursor, which is null when nobody has set one. The Image
// control's own cursor is a different thing: it is blank on the Options tab as well, and that does
// not count as hidden here.
bool PointerHidden() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

// The drag feedback drawn by hand over `base`: the text on the main fill,
// then the dotted disc with the slot's number.
QImage WithFeedback(QImage base, const Canvas& like, QPoint centre, QPoint textCorner,
                    const QString& text, int slot, const QColor& fill, const QColor& pen) {
    // The picture came in by value, so drawing on it leaves the caller's image as it was.
    Canvas c(&base);
    // Face and boldness are taken from the window's canvas because a logo frame can leave the font
    // bold, and the drag text and number then come out bold too. With a fixed font the pixel
    // comparison would fail after a logo frame.
    c.SetFontName(like.FontName());
    c.SetFontBold(like.FontBold());
    c.SetFontHeight(15);
    c.SetBrushColor(fill);
    c.SetFontColor(pen);
    // The text goes down before the disc, and the number last. Where the disc touches the text it
    // must cover it, so swapping the calls would change pixels in the expected picture.
    c.TextOut(textCorner.x(), textCorner.y(), text);
    c.SetPenColor(pen);
    c.SetPenWidth(2);
    c.SetPenStyle(PenStyle::Dotted);
    c.Ellipse(centre.x() - 11, centre.y() - 11, centre.x() + 11, centre.y() + 11);
    // Slots count from 0 and are shown from 1, so slot 9 is the first with two digits, "10". Its
    // text starts 7 pixels left of the centre instead of 3 to stay roughly in the middle of the
    // disc.
    c.TextOut(centre.x() - (slot >= 9 ? 7 : 3), centre.y() - 7, QString::number(slot + 1));
    return base;
}

// The six logo lines drawn by hand over `base` with the title at `top`.
QImage WithLogo(const pitchwright::ScrollingLogo& logo, QImage base, const QString& face, int top, bool boldTitle) {
    // The array has seven entries, but the drawn lines are entries 1 to 6; entry 0 is left out.
    // Taking the texts from the window's own logo keeps the expected picture in step with the
    // chosen language.
    const std::array<QString, 7>& lines = logo.LogoLines;
    return testing_support::DrawLogoByHand(std::move(base), face, top, boldTitle,
                                           {lines[1], lines[2], lines[3], lines[4], lines[5], lines[6]});
}


}  // namespace

// Drives a real editor window with synthetic mouse input and checks pixels. Qt Test runs init()
// and cleanup() around each test and each data row, so every case gets its own window. Two
// pictures are compared throughout: Surface(), which the user sees, and PitchSnapshot(), the last
// full redraw without drag feedback or logo. Many tests first fill the surface with kUntouched:
// where that colour is gone, a redraw took place, and where it remains, none did.
class PitchWindowTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    // Answers for the colour dialogs still to come, taken in order. An empty optional stands for a
    // dialog the user cancels.
    std::deque<std::optional<QColor>> colorAnswers_;
    // The initial colour each dialog was opened with. Its size is also the number of dialogs
    // shown, which is how the tests prove that none, one or two appeared.
    std::vector<QColor> colorRequests_;

    // The member hides the free function of the same name, so the call inside has to be qualified;
    // unqualified, it would find this method itself.
    fs::path TacticsFolder() const { return testing_support::TacticsFolder(dir_->path() / "prefix"); }
    // A reference to the live image, so a test can paint over it. Assigning it to a QImage gives a
    // copy that later drawing does not change, which is how the "before" pictures are kept.
    QImage& Surface() { return form_->Image->surface(); }
    Canvas& ImageCanvas() { return form_->Image->canvas(); }

    // Writes a well-formed tactic file and loads it the way a user would, by pressing the given
    // Browse button with the path as the open dialog's answer. The button decides which tactic
    // receives it: Browse1 the main one, Browse2 the second.
    void Load(QPushButton* browse, const std::string& name) {
        const fs::path path = TacticsFolder() / name;
        TacticBytes::WellFormed().WriteTo(path);
        testing_support::ClickAnsweringOpen(openAnswers_, browse, path.string());
    }

    // Both tactics loaded, every marker parked off the picture, on `page`.
    void LoadBothParked(QWidget* page) {
        // The order matters: loading brings in the positions from the file, so parking has to come
        // after it, and parking does not redraw, so showing the page has to come last.
        Load(form_->Browse1, "Main.tct");
        Load(form_->Browse2, "Second.tct");
        Park(form_->MainTactic());
        Park(form_->SecondTactic());
        Show(page);
    }

    // Makes sure a redraw happens whichever page is current. Setting a tab widget to the page it
    // already shows emits no change signal, so positions edited directly in the tactic would not
    // reach the surface that way.
    void Show(QWidget* page) {
        if (form_->PageControl->currentWidget() == page)
            form_->UpdateFields();  // the page is already shown: redraw as a change would
        else
            form_->PageControl->setCurrentWidget(page);
    }

    // Points are in the Image control's own coordinates. QTest takes a null point as "the middle
    // of the widget", so (0, 0) cannot be pressed or moved to with these helpers; the tests use
    // points next to it.
    void Press(Qt::MouseButton button, QPoint p) { QTest::mousePress(form_->Image, button, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(form_->Image, p); }
    void Release(Qt::MouseButton button, QPoint p) { QTest::mouseRelease(form_->Image, button, {}, p); }

    void ClickItem(RadioGroup* group, int item) { ClickOnBox(group->Item(item)); }

private slots:
    // The same test object serves all cases, so answers and requests left by an earlier one are
    // dropped here. The dialog replacement goes in before the window starts, so no real colour
    // dialog can open and block the run.
    void init() {
        colorAnswers_.clear();
        colorRequests_.clear();
        platform::ReplaceColorDialog([this](QWidget*, const QColor& initial) {
            colorRequests_.push_back(initial);
            return testing_support::TakeAnswer(colorAnswers_);
        });
        StartEditorWindow();
    }

    void cleanup() {
        // A failing check returns from the test at once, perhaps in the middle of a drag, and
        // QTest would then carry a held button into the next case. The window may also be missing
        // if init() failed. The releases land at (-50, -50), outside the grid, so they store no
        // position.
        if (form_) {
            // Let go of any button a test left down.
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                QTest::mouseRelease(form_->Image, b, {}, QPoint(-50, -50));
        }
        StopEditorWindow();
        // The override cursor belongs to the application and outlives the window, so one left
        // behind would still hide the pointer in the next test.
        QVERIFY2(!QGuiApplication::overrideCursor(), "the pointer must be given back");
    }

    // ---- The redraw ---------------------------------------------------------------

    void startDrawsOnceAndStartsTheLogo() {
        // Both this flag and the logo position were recorded by the fixture before it stopped the
        // timer, since reading the timer now would only show that it is stopped.
        QVERIFY2(timerActiveAtStart_, "the start-up redraw runs on the Options tab");
        QCOMPARE(form_->Timer->interval(), 50);
        QCOMPARE(logoTopAtStart_, 410);  // no frame yet
        QCOMPARE(form_->PitchSnapshot(), Surface());
        QVERIFY(!ImageCanvas().FontBold());
        QCOMPARE(ImageCanvas().FontHeight(), 15);
        QCOMPARE(form_->Image->cursor().shape(), Qt::BlankCursor);
        // The zone rectangle of zone 5 is on the picture from the start.
        QCOMPARE(BoundsOfColor(Surface(), kYellow), QRect(QPoint(113, 203), QPoint(216, 296)));
    }

    void zoneRectangleAfterTheFirstLoad() {
        Load(form_->Browse1, "Main.tct");
        Park(form_->MainTactic());
        Show(form_->TabGeneral);
        QCOMPARE(BoundsOfColor(Surface(), kYellow), QRect(QPoint(113, 203), QPoint(216, 296)));
        // Dotted: the top edge is not a solid line.
        const int top = CountOfColor(Surface(), kYellow, QRect(113, 203, 104, 1));
        // The edge is 104 pixels long. More than 20 yellow pixels show that there is a line, fewer
        // than 90 that it has gaps. The bounds are loose so that the exact dot pattern does not
        // matter.
        QVERIFY2(top > 20 && top < 90, qPrintable(QString::number(top) + " dots"));
        QCOMPARE(form_->PitchSnapshot(), Surface());
        QCOMPARE(form_->Image->cursor().shape(), Qt::PointingHandCursor);
    }

    void mainMarkerBoxesInTheCorners() {
        LoadBothParked(form_->TabGeneral);
        // Cell (0, 0) is the bottom left corner of the pitch and (26, 35) the top right: y grows
        // upward in cells but downward in pixels. Index 0 is the player shown as number 1, index
        // 10 the one shown as 11.
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->MainTactic().Players[10].PosWithBall[5] = {26, 35};
        form_->MainTactic().Players[4].PosWithoutBall[5] = {13, 17};  // the other mode: not drawn
        Show(form_->TabGeneral);
        // The search is limited to one corner at a time, because the bounds of all blue pixels
        // would span both markers. The box is centred on (13, 386): 13 - 11 = 2 to 13 + 10 = 23,
        // and 375 to 396.
        QCOMPARE(BoundsOfColor(Surface(), kBlue, QRect(0, 300, 150, 99)), QRect(QPoint(2, 375), QPoint(23, 396)));
#ifndef Q_OS_WIN  // slot 11's number is as wide as the face standing in for MS Sans Serif makes it
        QCOMPARE(BoundsOfColor(Surface(), kBlue, QRect(200, 0, 131, 100)), QRect(QPoint(306, 2), QPoint(327, 23)));
#endif
        // This area holds the spot where cell (13, 17) would be drawn, centred on (165, 205). A
        // null rectangle means the colour was not found, so the position of the other mode did not
        // leak into the picture.
        QCOMPARE(BoundsOfColor(Surface(), kBlue, QRect(100, 100, 150, 200)), QRect());
        // Two-pixel outline on the left side of the box at its middle row.
        QCOMPARE(Surface().pixelColor(2, 386), kBlue);
        QCOMPARE(Surface().pixelColor(3, 386), kBlue);
        QCOMPARE(Surface().pixelColor(4, 386), kWhite);
        QCOMPARE(form_->PitchSnapshot(), Surface());

        // The mode switch shows the other set.
        QTest::mouseClick(form_->WithoutBall, Qt::LeftButton);
        // The whole surface can be searched now: of the positions without the ball, just the one
        // of slot 5 is on the picture, so the blue bounds are those of a single marker.
        QCOMPARE(BoundsOfColor(Surface(), kBlue), MarkerBox(165, 205));
        QCOMPARE(form_->PitchSnapshot(), Surface());
    }

    void secondTacticPerTab_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QRect>("box");  // inclusive; null when not drawn
        // The second tactic's slot 1 stands at (0, 0) in zone 5 with the ball
        // and in zone 6 without it.
        QTest::newRow("General: never") << "TabGeneral" << QRect();
        // The second tactic is drawn 2 pixels right and 2 below the main one: cell (0, 0) is
        // centred on (15, 388) here and on (13, 386) for the main tactic. Equal positions
        // therefore still show both outlines.
        QTest::newRow("Compare: overlaid, (15, 388)") << "TabCompare" << QRect(QPoint(4, 377), QPoint(25, 398));
        // The opponent sees the pitch from the other end, so zone 5 pairs with zone 11 - 5 = 6 and
        // the picture is given a half turn: (15, 388) becomes (335 - 15, 403 - 388) = (320, 15).
        QTest::newRow("Anti: zone 6, other mode, turned, (320, 15)") << "TabAnti" << QRect(QPoint(309, 4), QPoint(330, 25));
        QTest::newRow("Options: as on Anti") << "TabOptions" << QRect(QPoint(309, 4), QPoint(330, 25));
    }
    void secondTacticPerTab() {
        QFETCH(QString, tab);
        QFETCH(QRect, box);
        LoadBothParked(form_->TabGeneral);
        form_->SecondTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->SecondTactic().Players[0].PosWithoutBall[6] = {0, 0};
        form_->MainTactic().Players[3].PosWithBall[5] = {13, 17};
        Show(form_->findChild<QWidget*>(tab));
        QCOMPARE(BoundsOfColor(Surface(), kRed), box);
        QCOMPARE(BoundsOfColor(Surface(), kBlue), MarkerBox(165, 205));  // the main tactic as ever
        if (!box.isNull()) {
            // One-pixel outline on the left side of the box.
            const int midY = box.top() + 11;
            QCOMPARE(Surface().pixelColor(box.left(), midY), kRed);
            QCOMPARE(Surface().pixelColor(box.left() + 1, midY), kWhite);
        }
        QCOMPARE(form_->PitchSnapshot(), Surface());
    }

    void redrawsOfEveryKindLeaveTheSnapshotEqual() {
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->SecondTactic().Players[2].PosWithBall[5] = {5, 5};
        // Equality with the snapshot on its own could hold if both were wrong in the same way, so
        // a pixel of the background is checked as well. The QVERIFY2 macros return from the lambda
        // only: after a failure the test is marked as failed but goes on with its next step.
        const auto check = [this](const char* what) {
            QVERIFY2(form_->PitchSnapshot() == Surface(), what);
            QVERIFY2(QColor(Surface().pixel(20, 100)) == QColor(0, 64, 0), what);  // the picture underneath
        };
        // The window stands on General, so that page comes last; starting with it would change
        // nothing and cause no redraw. Painting over the surface before each change proves that
        // the redraw covers what was there.
        for (QWidget* page : {form_->TabCompare, form_->TabAnti, form_->TabOptions, form_->TabGeneral}) {
            Surface().fill(kUntouched);
            form_->PageControl->setCurrentWidget(page);
            check("tab change");
        }
        Surface().fill(kUntouched);
        QTest::mouseClick(form_->WithoutBall, Qt::LeftButton);
        check("mode switch");
        // Back to positions with the ball, since slot 1 is on the picture in that mode alone and
        // the drag below needs a marker to pick.
        QTest::mouseClick(form_->WithBall, Qt::LeftButton);
        Surface().fill(kUntouched);
        // The point (120, 250) lies in zone 5, which is already the current one. The surface was
        // painted over, so passing shows that choosing the same zone again still redraws.
        Press(Qt::RightButton, QPoint(120, 250));
        check("zone choice");
        Press(Qt::LeftButton, QPoint(13, 390));
        Move(QPoint(200, 200));
        QVERIFY2(form_->PitchSnapshot() != Surface(), "the feedback is not part of the snapshot");
        // Taken before the release, while the player is still stored at its old cell. The snapshot
        // after the drop has to differ from it, otherwise the drop would not have reached the full
        // redraw.
        const QImage duringDrag = form_->PitchSnapshot();
        Release(Qt::LeftButton, QPoint(200, 200));
        check("drop");
        QVERIFY(form_->PitchSnapshot() != duringDrag);  // the marker moved
    }

    // ---- Zone choice ------------------------------------------------------------------

    void rightClickSelectsTheZone_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("zone");
        // The dotted rectangle's inclusive pixels, worked out by hand: columns
        // of 110 pixels from x = 3 (104 wide), rows of 100 from the bottom,
        // the lowest from y = 303 to 396.
        QTest::addColumn<QRect>("rectangle");
        // Zones are numbered upward within a column, four to a column: column x 4 + row from the
        // bottom. Zone 6 is column 1, row 2, and zone 11 is column 2, row 3.
        const QRect zone0(QPoint(3, 303), QPoint(106, 396)), zone3(QPoint(3, 3), QPoint(106, 96)),
            zone5(QPoint(113, 203), QPoint(216, 296)), zone6(QPoint(113, 103), QPoint(216, 196)),
            zone7(QPoint(113, 3), QPoint(216, 96)), zone8(QPoint(223, 303), QPoint(326, 396)),
            zone10(QPoint(223, 103), QPoint(326, 196)), zone11(QPoint(223, 3), QPoint(326, 96));
        QTest::newRow("(5, 350): zone 0") << QPoint(5, 350) << 0 << zone0;
        QTest::newRow("(120, 250): zone 5") << QPoint(120, 250) << 5 << zone5;
        QTest::newRow("(300, 20): zone 11") << QPoint(300, 20) << 11 << zone11;
        // This row and the next pin down the borders. From (109, 101) to (110, 102) the pointer
        // moves one pixel each way, yet the column goes from 0 to 1 and the row from 3 to 2, so
        // the zone goes from 3 to 6.
        QTest::newRow("(109, 101): zone 3") << QPoint(109, 101) << 3 << zone3;
        QTest::newRow("(110, 102): zone 6") << QPoint(110, 102) << 6 << zone6;
        QTest::newRow("(329, 398): zone 8") << QPoint(329, 398) << 8 << zone8;
        // Beyond the three columns and four rows: the nearest zone.
        QTest::newRow("last column (330, 200)") << QPoint(330, 200) << 10 << zone10;
        QTest::newRow("last column, top row (330, 0)") << QPoint(330, 0) << 11 << zone11;
        QTest::newRow("top row (1, 0)") << QPoint(1, 0) << 3 << zone3;  // (0, 0) is QTest's "centre"
        QTest::newRow("second row (150, 1)") << QPoint(150, 1) << 7 << zone7;
    }
    void rightClickSelectsTheZone() {
        QFETCH(QPoint, pointer);
        QFETCH(int, zone);
        QFETCH(QRect, rectangle);
        LoadBothParked(form_->TabGeneral);
        // The window already showed a zone rectangle. With the surface painted over, the yellow
        // found below can only come from the redraw this click caused.
        Surface().fill(kUntouched);
        Press(Qt::RightButton, pointer);
        Release(Qt::RightButton, pointer);
        QCOMPARE(form_->CurrentZone(), zone);
        QCOMPARE(BoundsOfColor(Surface(), kYellow), rectangle);
        QCOMPARE(form_->PitchSnapshot(), Surface());
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Follows one zone choice through drawing and editing on the Anti tab: the main tactic is
    // shown and changed in the chosen zone, the second one is shown in the opposite zone.
    void theZoneChoiceDecidesWhatIsDrawnAndEdited() {
        LoadBothParked(form_->TabAnti);
        form_->MainTactic().Players[1].PosWithBall[0] = {0, 0};
        form_->SecondTactic().Players[1].PosWithoutBall[11] = {0, 0};
        Press(Qt::RightButton, QPoint(5, 350));
        // Checked while the right button is still down: the press chooses the zone, not the
        // release.
        QCOMPARE(form_->CurrentZone(), 0);
        QCOMPARE(BoundsOfColor(Surface(), kBlue), QRect(QPoint(2, 375), QPoint(23, 396)));
        // Zone 0 was chosen, so the second tactic comes from zone 11 - 0 = 11, in the other mode
        // and turned. Its positions are parked elsewhere, so a wrong zone or mode would show no
        // red.
        QCOMPARE(BoundsOfColor(Surface(), kRed), QRect(QPoint(309, 4), QPoint(330, 25)));  // zone 11
        Press(Qt::LeftButton, QPoint(13, 385));
        // There is no move between press and release here. The drop takes its cell from the
        // release point, so a drag without any feedback still stores (15, 17).
        Release(Qt::LeftButton, QPoint(200, 200));
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[0]), QPoint(15, 17));
        // Zone 5 was current before the choice and must still hold the parked position; the drop
        // changes the chosen zone alone.
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), At(kParked));
    }

    // ---- Dragging --------------------------------------------------------------------

    // Where the feedback goes and what it shows is DrawDragFeedback's table
    // (PitchPainterTest) and FeedbackTextCorner's (PitchGeometryTest); the
    // rows here carry the window's part: the mode, the smooth option, the
    // cell stored and the redraw after the drop.
    void dragShowsFeedbackAndStoresTheCell_data() {
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("centre");
        // The expected corners are the disc's centre plus 11 each way, held to at most 180 and
        // 360. For the snapped row (188 + 11, 204 + 11) = (199, 215) gives (180, 215); for centre
        // (317, 385) it is (328, 396), which gives (180, 360). Centre (3, 2) gives (14, 13)
        // unchanged.
        QTest::addColumn<QPoint>("textCorner");
        QTest::addColumn<QPoint>("cell");
        // When snapped, the feedback disc uses the pointer-side centre, one pixel above the one
        // the full redraw uses: (188, 204) while dragging and (188, 205) after the drop for the
        // same cell. That is why the two columns differ.
        QTest::addColumn<QPoint>("dropCentre");  // where the marker is drawn after the drop
        QTest::newRow("snapped to (15, 17)") << true << false << QPoint(200, 200) << QPoint(188, 204)
                                             << QPoint(180, 215) << QPoint(15, 17) << QPoint(188, 205);
        QTest::newRow("following the pointer") << true << true << QPoint(200, 200) << QPoint(200, 200)
                                               << QPoint(180, 211) << QPoint(15, 17) << QPoint(188, 205);
        QTest::newRow("without ball") << false << false << QPoint(200, 200) << QPoint(188, 204)
                                      << QPoint(180, 215) << QPoint(15, 17) << QPoint(188, 205);
        QTest::newRow("text corner clamped, snapped") << true << false << QPoint(320, 380) << QPoint(317, 385)
                                                      << QPoint(180, 360) << QPoint(26, 0) << QPoint(317, 386);
        QTest::newRow("top-left, no lower bound") << true << true << QPoint(3, 2) << QPoint(3, 2)
                                                  << QPoint(14, 13) << QPoint(0, 35) << QPoint(13, 13);
    }
    void dragShowsFeedbackAndStoresTheCell() {
        QFETCH(bool, withBall);
        QFETCH(bool, smooth);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, centre);
        QFETCH(QPoint, textCorner);
        QFETCH(QPoint, cell);
        QFETCH(QPoint, dropCentre);
        LoadBothParked(form_->TabGeneral);
        // Both modes start on the same cell, so after the drop the mode that was not shown can be
        // checked to hold (5, 5) still.
        form_->MainTactic().Players[6].PosWithBall[5] = {5, 5};
        form_->MainTactic().Players[6].PosWithoutBall[5] = {5, 5};
        if (!withBall) QTest::mouseClick(form_->WithoutBall, Qt::LeftButton);
        form_->SmoothMove->setChecked(smooth);  // read on every move; no handler of its own
        Show(form_->TabGeneral);
        const Positions secondBefore = AllPositions(form_->SecondTactic());

        // Slot 7 at (5, 5): hit square centred on (72, 332).
        Press(Qt::LeftButton, QPoint(72 + 10, 332 - 10));
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->View().DragSlot(), 6);
        QVERIFY2(PointerHidden(), "the pointer disappears during a drag");
        // A separate copy of the picture before the move. It is both the value the snapshot must
        // keep and the base on which the expected feedback is drawn.
        const QImage beforeMove = Surface();

        Move(pointer);
        QCOMPARE(form_->PitchSnapshot(), beforeMove);  // redrawn with the player where it was
        const QImage expected = WithFeedback(beforeMove, ImageCanvas(), centre, textCorner,
                                             QStringLiteral("New position: X=%1 Y=%2").arg(cell.x()).arg(cell.y()),
                                             6, kWhite, kBlue);
        QVERIFY2(Surface() == expected, qPrintable(DescribeDifference(Surface(), expected)));

        Release(Qt::LeftButton, pointer);
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        const TCmPlayer& player = form_->MainTactic().Players[6];
        QCOMPARE(At(withBall ? player.PosWithBall[5] : player.PosWithoutBall[5]), cell);
        QCOMPARE(At(withBall ? player.PosWithoutBall[5] : player.PosWithBall[5]), QPoint(5, 5));
        QVERIFY(AllPositions(form_->SecondTactic()) == secondBefore);
        // Redrawn: the marker at its new cell, no feedback.
        QCOMPARE(BoundsOfColor(Surface(), kBlue), MarkerBox(dropCentre.x(), dropCentre.y()));
        QCOMPARE(form_->PitchSnapshot(), Surface());
    }

    void dragWithClearBackLeavesTheTextWithoutFill() {
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->ClearBack->setChecked(true);
        Press(Qt::LeftButton, QPoint(13, 385));
        Move(QPoint(200, 200));
        // The area takes in the disc around the drop cell and the text beside it. With the option
        // on neither is filled, so no white may appear, while the next check makes sure the text
        // itself was drawn.
        QCOMPARE(CountOfColor(Surface(), kWhite, QRect(150, 150, 181, 100)), 0);
        QVERIFY(CountOfColor(Surface(), kBlue, QRect(180, 215, 151, 15)) > 20);  // the text's ink
        Release(Qt::LeftButton, QPoint(200, 200));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(15, 17));
    }

    void pressOutsideTheHitSquareIsIgnored_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("hits");
        // Slot 1 at (0, 0): hit square X 3..23, Y 375..395 around (13, 385).
        QTest::newRow("(13, 395) hits") << QPoint(13, 395) << true;
        QTest::newRow("(13, 396) misses") << QPoint(13, 396) << false;
        // The top left corner of the square is about 14 pixels from the centre, outside the drawn
        // disc of radius 11, and still counts: the hit area is a square reaching 10 pixels each
        // way.
        QTest::newRow("(3, 375) hits") << QPoint(3, 375) << true;
        QTest::newRow("(2, 385) misses") << QPoint(2, 385) << false;
        QTest::newRow("(24, 385) misses") << QPoint(24, 385) << false;
        QTest::newRow("(13, 374) misses") << QPoint(13, 374) << false;
    }
    void pressOutsideTheHitSquareIsIgnored() {
        QFETCH(QPoint, press);
        QFETCH(bool, hits);
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        Show(form_->TabGeneral);
        Surface().fill(kUntouched);
        Press(Qt::LeftButton, press);
        QCOMPARE(form_->View().DragActive(), hits);
        QCOMPARE(PointerHidden(), hits);
        QVERIFY2(Surface().pixelColor(100, 100) == kUntouched, "a press never redraws");
        Move(QPoint(200, 200));
        Release(Qt::LeftButton, QPoint(200, 200));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), hits ? QPoint(15, 17) : QPoint(0, 0));
        // After a hit, the move and the release redraw and the marking colour is gone. After a
        // miss there is no drag, so neither of them draws and the colour survives.
        QCOMPARE(Surface().pixelColor(100, 100) == kUntouched, !hits);
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void releaseOutsideTheGridLeavesThePosition_data() {
        QTest::addColumn<QPoint>("release");
        // These rows lie just outside the grid on the near sides: the drag test above drops at (3,
        // 2) and still gets cell (0, 35), while X 2 or Y 1 gives no cell.
        QTest::newRow("X 2") << QPoint(2, 200);
        QTest::newRow("X 329") << QPoint(329, 200);
        QTest::newRow("Y 1") << QPoint(200, 1);
        QTest::newRow("Y 397") << QPoint(200, 397);
        QTest::newRow("beyond the picture") << QPoint(500, 600);
        QTest::newRow("before the picture") << QPoint(-20, -30);
    }
    void releaseOutsideTheGridLeavesThePosition() {
        QFETCH(QPoint, release);
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        Show(form_->TabGeneral);
        const QImage before = Surface();
        const Positions positions = AllPositions(form_->MainTactic());
        Press(Qt::LeftButton, QPoint(13, 385));
        // The move over a valid cell comes first so that feedback is on the surface; the second
        // move then has something to remove.
        Move(QPoint(200, 200));
        Move(release);  // no cell here: the picture without feedback
        QCOMPARE(Surface(), before);
        // The surface already equals the old picture after the last move, so without this fill the
        // comparison after the release would pass even if the release drew nothing.
        Surface().fill(kUntouched);
        Release(Qt::LeftButton, release);
        QVERIFY(AllPositions(form_->MainTactic()) == positions);
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(Surface(), before);  // redrawn all the same
        QCOMPARE(form_->PitchSnapshot(), before);
    }

    void anyButtonReleaseEndsALeftDrag_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void anyButtonReleaseEndsALeftDrag() {
        QFETCH(Qt::MouseButton, button);
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        Press(Qt::LeftButton, QPoint(13, 385));
        Move(QPoint(200, 200));
        // Another button comes up while the left one is still held. The drag ends and the cell is
        // stored just as with a left release.
        Release(button, QPoint(200, 200));
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(15, 17));
        // Releasing the right button does not choose a zone; the press does that.
        QCOMPARE(form_->CurrentZone(), 5);
        // The left release that follows finds no drag.
        Release(Qt::LeftButton, QPoint(60, 60));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(15, 17));
    }

    void overlappingMarkersPickTheHigherSlot_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("slot");
        // Slot 3 at (10, 10) and slot 8 at (11, 10): centres (130, 279) and (142, 279).
        QTest::newRow("in both squares") << QPoint(136, 279) << 7;
        // The point is 3 pixels from slot 3's centre in X and 9 from slot 8's, yet slot 8 is
        // expected: the higher number wins, not the shorter distance.
        QTest::newRow("in both, nearer slot 3") << QPoint(133, 285) << 7;
        QTest::newRow("slot 3 alone") << QPoint(125, 279) << 2;
        QTest::newRow("slot 8 alone") << QPoint(147, 279) << 7;
    }
    void overlappingMarkersPickTheHigherSlot() {
        QFETCH(QPoint, press);
        QFETCH(int, slot);
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[2].PosWithBall[5] = {10, 10};
        form_->MainTactic().Players[7].PosWithBall[5] = {11, 10};
        Press(Qt::LeftButton, press);
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->View().DragSlot(), slot);
        Release(Qt::LeftButton, QPoint(200, 200));
        const int other = slot == 7 ? 2 : 7;
        QCOMPARE(At(form_->MainTactic().Players[slot].PosWithBall[5]), QPoint(15, 17));
        QCOMPARE(At(form_->MainTactic().Players[other].PosWithBall[5]), other == 2 ? QPoint(10, 10) : QPoint(11, 10));
    }

    void theBarsFollowADrop() {
        LoadBothParked(form_->TabCompare);
        // Slots 2..11 stand at y = 19 with the ball in every zone: 110 x 19 = 2090.
        for (int i = 0; i < 11; ++i) {
            // The X values run 1, 3, 5 and so on, which keeps neighbours about 23 pixels apart,
            // more than the 21 pixels of a hit square. A press on one centre can therefore pick
            // just one slot.
            form_->MainTactic().Players[i].PosWithBall.fill({2 * i + 1, 19});
            // Defence counts the distance from the far end, 35 - 13 = 22 for each of the 110
            // positions, whereas attack counts y itself.
            form_->MainTactic().Players[i].PosWithoutBall.fill({2 * i + 1, 13});  // 110 x 22 = 2420
        }
        Show(form_->TabGeneral);
        QCOMPARE(form_->AttackMain->value(), 2090);
        QCOMPARE(form_->DefenceMain->value(), 2420);
        // The second tactic's bars are remembered here because a drop must leave them alone.
        const int secondAttack = form_->AttackSecond->value();
        const int secondDefence = form_->DefenceSecond->value();
        // Slot 4 at (7, 19) dropped on cell (13, 30): 2090 - 19 + 30.
        Press(Qt::LeftButton, QPoint(95, 182));
        QCOMPARE(form_->View().DragSlot(), 3);
        Move(QPoint(166, 65));
        QCOMPARE(form_->AttackMain->value(), 2090);  // nothing stored while moving
        Release(Qt::LeftButton, QPoint(166, 65));
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(13, 30));
        // One position in one zone went from y = 19 to y = 30, so the sum grows by 11. The defence
        // bar stays, since positions without the ball were not touched.
        QCOMPARE(form_->AttackMain->value(), 2101);
        QCOMPARE(form_->DefenceMain->value(), 2420);
        QCOMPARE(form_->AttackSecond->value(), secondAttack);
        QCOMPARE(form_->DefenceSecond->value(), secondDefence);
        // Far forward: the bar is full, not out of its range.
        for (TCmPlayer& player : form_->MainTactic().Players) player.PosWithBall.fill({0, 35});
        // This button is already checked, so the refresh has to come from the click itself and not
        // from a change of state. The raw sum would be 110 x 35 = 3850, which is beyond the bar's
        // maximum of 2250.
        QTest::mouseClick(form_->WithBall, Qt::LeftButton);
        QCOMPARE(form_->AttackMain->value(), 2250);
    }

    // The Options tab shows the picture as a preview: zone choice, dragging and redraws by mouse
    // are all off there.
    void nothingHappensOnTheOptionsTab() {
        LoadBothParked(form_->TabOptions);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        Show(form_->TabOptions);
        const Positions positions = AllPositions(form_->MainTactic());
        Surface().fill(kUntouched);
        Press(Qt::RightButton, QPoint(5, 350));
        Release(Qt::RightButton, QPoint(5, 350));
        QCOMPARE(form_->CurrentZone(), 5);
        Press(Qt::LeftButton, QPoint(13, 385));
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        form_->View().StartDrag(0);  // even a drag begun elsewhere is not handled here
        Move(QPoint(200, 200));
        Release(Qt::LeftButton, QPoint(200, 200));
        // Still active after a move and a release, which shows that the window's handlers leave a
        // drag alone on this tab. The test started it directly in the view, so it also has to end
        // it there.
        QVERIFY(form_->View().DragActive());
        form_->View().EndDrag();
        QVERIFY(AllPositions(form_->MainTactic()) == positions);
        QCOMPARE(Surface().pixelColor(100, 100), kUntouched);
    }

    void draggingOnEveryPitchTabEditsTheMainTacticOnly_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QPoint>("secondMarker");  // where the second tactic's slot 5 is drawn
        // Second slot 5 at (20, 20) in zone 5 with the ball and zone 6 without.
        QTest::newRow("General") << "TabGeneral" << QPoint(249, 175);
        QTest::newRow("Compare") << "TabCompare" << QPoint(249, 175);
        // The half turn again: (249, 175) becomes (335 - 249, 403 - 175) = (86, 228).
        QTest::newRow("Anti") << "TabAnti" << QPoint(86, 228);
    }
    void draggingOnEveryPitchTabEditsTheMainTacticOnly() {
        QFETCH(QString, tab);
        QFETCH(QPoint, secondMarker);
        LoadBothParked(form_->TabGeneral);
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->SecondTactic().Players[4].PosWithBall[5] = {20, 20};
        form_->SecondTactic().Players[4].PosWithoutBall[6] = {20, 20};
        Show(form_->findChild<QWidget*>(tab));
        // On General the second tactic is not drawn, so there is no red to find. On the other tabs
        // this confirms that the point about to be pressed really is a marker.
        if (tab != "TabGeneral") QCOMPARE(Surface().pixelColor(secondMarker.x() - 11, secondMarker.y()), kRed);
        const Positions second = AllPositions(form_->SecondTactic());
        // All main markers except slot 1 are parked, so a drag starting here could only have come
        // from the second tactic.
        Press(Qt::LeftButton, secondMarker);  // the second tactic's markers are never picked
        QVERIFY(!form_->View().DragActive());
        Press(Qt::LeftButton, QPoint(13, 385));
        QVERIFY(form_->View().DragActive());
        Move(QPoint(200, 200));
        Release(Qt::LeftButton, QPoint(200, 200));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(15, 17));
        QVERIFY(AllPositions(form_->SecondTactic()) == second);
        QCOMPARE(form_->PageControl->currentWidget(), form_->findChild<QWidget*>(tab));
    }

    // What the window shows during and after a drag, on the surface, in the
    // snapshot and in the window's own backing store after its (partial)
    // repaints, is what the full redraw and the feedback draw afresh.
    void dragPicturesAreThoseOfTheFullRedraw_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<bool>("clear");
        // When set, logo frames run before the drag and leave the canvas font bold, so markers and
        // feedback have to be compared with bold digits.
        QTest::addColumn<bool>("boldAfterLogo");
        QTest::newRow("General") << "TabGeneral" << false << false << false;
        QTest::newRow("Compare, smooth") << "TabCompare" << true << false << false;
        QTest::newRow("Anti, clear, bold numbers") << "TabAnti" << false << true << true;
        QTest::newRow("Anti, smooth and clear") << "TabAnti" << true << true << false;
    }
    // Keeps an independent rendering beside the window: after each mouse move the expected picture
    // is drawn from nothing and compared with the surface, the snapshot and the screen. Repainting
    // too small an area would leave old pixels behind and fail one of the three.
    void dragPicturesAreThoseOfTheFullRedraw() {
        QFETCH(QString, tab);
        QFETCH(bool, smooth);
        QFETCH(bool, clear);
        QFETCH(bool, boldAfterLogo);
        Load(form_->Browse1, "Main.tct");
        Load(form_->Browse2, "Second.tct");
        for (int i = 0; i < 11; ++i)
            for (int z = 0; z < 12; ++z) {
                // The remainders keep each position inside the grid, 0..26 by 0..35, and different
                // factors keep the four sets apart. In zone 5 slot 1 gets (5, 10) and slot 10 gets
                // ((45 + 5) % 27, (27 + 10) % 36) = (23, 1). Both stand clear of the other main
                // markers, so the presses below pick the intended slot.
                form_->MainTactic().Players[i].PosWithBall[z] = {(i * 5 + z) % 27, (i * 3 + z * 2) % 36};
                form_->MainTactic().Players[i].PosWithoutBall[z] = {(i * 7 + z) % 27, (i * 2 + z) % 36};
                form_->SecondTactic().Players[i].PosWithBall[z] = {(i * 4 + z) % 27, (i * 5 + z) % 36};
                form_->SecondTactic().Players[i].PosWithoutBall[z] = {(i * 3 + z) % 27, (i * 7 + z) % 36};
            }
        if (boldAfterLogo) {
            form_->PageControl->setCurrentWidget(form_->TabOptions);
            form_->TimerTimer();
            form_->TimerTimer();
        }
        if (smooth) ClickOnBox(form_->SmoothMove);
        if (clear) ClickOnBox(form_->ClearBack);
        Show(form_->findChild<QWidget*>(tab));
        QCOMPARE(ImageCanvas().FontBold(), boldAfterLogo);

        // Draws the scene afresh with the painter functions and hands back two pictures: the copy
        // in snapshot is taken before the feedback, the returned one includes it. Without a
        // pointer both are the same.
        const auto expected = [&](std::optional<QPoint> pointer, QImage* snapshot) {
            // A new QImage starts with undefined pixels, so the comparison also requires the full
            // redraw to cover the whole picture.
            QImage picture(Surface().size(), Surface().format());
            Canvas canvas(&picture);
            // Only face and boldness carry over from the window's canvas, because they are state
            // that earlier actions may have changed; the scene supplies the rest.
            canvas.SetFontName(ImageCanvas().FontName());
            canvas.SetFontBold(ImageCanvas().FontBold());
            pitch::PitchScene scene;
            scene.mainTactic = &form_->MainTactic();
            scene.secondTactic = &form_->SecondTactic();
            scene.currentZone = form_->CurrentZone();
            scene.withBall = form_->WithBall->isChecked();
            scene.tab = tab == "TabGeneral" ? pitch::PitchTab::General
                        : tab == "TabCompare" ? pitch::PitchTab::Compare
                                              : pitch::PitchTab::Anti;
            scene.mainBrushColor = form_->View().MainBrushColor();
            scene.mainPenColor = form_->View().MainPenColor();
            scene.secondBrushColor = form_->View().SecondBrushColor();
            scene.secondPenColor = form_->View().SecondPenColor();
            pitch::DrawPitch(canvas, form_->PitchBackground(), scene);
            *snapshot = picture.copy();
            if (pointer)
                pitch::DrawDragFeedback(canvas, form_->MainTactic(), form_->View().DragSlot(), pointer->x(), pointer->y(),
                                        smooth, clear, form_->View().MainBrushColor(), form_->View().MainPenColor());
            return picture;
        };
        const auto shown = [&] {
            // Repaints are queued, so the event loop has to run before the window's contents can
            // be looked at; otherwise the grab would show the previous step.
            QCoreApplication::processEvents();
            // The offscreen platform grabs a window from its backing store:
            // what the repaints have put there, not a fresh rendering.
            const QPoint at = form_->Image->mapTo(form_.get(), QPoint(0, 0));
            return form_->screen()
                ->grabWindow(form_->winId(), at.x(), at.y(), Surface().width(), Surface().height())
                .toImage()
                .convertToFormat(Surface().format());
        };

        for (int slot : {0, 9}) {
            // The cell is read from the tactic just before the press, as the positions are the
            // window's live data and the previous pass has already moved a marker.
            const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[form_->CurrentZone()];
            const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
            Press(Qt::LeftButton, QPoint(hit.x, hit.y));
            QVERIFY(form_->View().DragActive());
            QCOMPARE(form_->View().DragSlot(), slot);
            for (int step = 0; step < 40; ++step) {
                // Scatters the pointer over and slightly beyond the picture, X from -5 and Y from
                // -3, with long jumps: step 0 is (-5, -3), step 1 is (32, 50), step 10 is (20,
                // 117). X is never 0 within the 40 steps, so no point is the null one that QTest
                // would turn into the middle of the widget.
                const QPoint pointer(-5 + (step * 37) % 345, -3 + (step * 53) % 410);
                Move(pointer);
                QImage snapshot;
                // Has to be drawn while the drag is active, because the feedback takes its slot
                // number from the view.
                const QImage picture = expected(pointer, &snapshot);
                const QString at = QStringLiteral("move %1 to (%2, %3): ").arg(step).arg(pointer.x()).arg(pointer.y());
                QVERIFY2(Surface() == picture, qPrintable(at + DescribeDifference(Surface(), picture)));
                QVERIFY2(form_->PitchSnapshot() == snapshot, qPrintable(at + DescribeDifference(form_->PitchSnapshot(), snapshot)));
                const QImage screen = shown();
                QVERIFY2(screen == picture, qPrintable(at + "on screen " + DescribeDifference(screen, picture)));
            }
            Release(Qt::LeftButton, QPoint(120, 150 + slot));
            QImage snapshot;
            const QImage picture = expected(std::nullopt, &snapshot);
            QVERIFY2(Surface() == picture, qPrintable("after the release " + DescribeDifference(Surface(), picture)));
            QVERIFY2(form_->PitchSnapshot() == picture, "the snapshot after the release");
            const QImage screen = shown();
            QVERIFY2(screen == picture, qPrintable("on screen after the release " + DescribeDifference(screen, picture)));
        }
    }

    // ---- Colour schemes ----------------------------------------------------------------

    void presetsRecolourAtOnce_data() {
        QTest::addColumn<int>("group");  // tag: 1 main, 2 second
        QTest::addColumn<int>("before");  // item chosen first, -1 none
        // The item to be tested. In the two rows that return to item 0 another item is clicked
        // first, so that choosing 0 is a real change back to the start colours.
        QTest::addColumn<int>("item");
        QTest::addColumn<QColor>("brush");
        QTest::addColumn<QColor>("pen");
        QTest::newRow("CSKA") << 1 << -1 << 1 << kRed << kBlue;
        QTest::newRow("AC Milan") << 1 << -1 << 2 << kBlack << kRed;
        QTest::newRow("Zenit again") << 1 << 2 << 0 << kWhite << kBlue;
        QTest::newRow("Alania") << 2 << -1 << 1 << kYellow << kRed;
        QTest::newRow("Internazionale") << 2 << -1 << 2 << kBlack << kBlue;
        QTest::newRow("Spartak M again") << 2 << 1 << 0 << kWhite << kRed;
    }
    void presetsRecolourAtOnce() {
        QFETCH(int, group);
        QFETCH(int, before);
        QFETCH(int, item);
        QFETCH(QColor, brush);
        QFETCH(QColor, pen);
        LoadBothParked(form_->TabOptions);
        form_->MainTactic().Players[0].PosWithBall[5] = {13, 17};       // centre (165, 205)
        form_->SecondTactic().Players[0].PosWithoutBall[6] = {3, 30};  // turned: centre (285, 335)
        RadioGroup* chooser = group == 1 ? form_->CheckMainColor : form_->CheckSecondColor;
        if (before >= 0) ClickItem(chooser, before);
        // Filled after the optional first click, so that a redraw seen below belongs to the item
        // under test.
        Surface().fill(kUntouched);
        ClickItem(chooser, item);
        QCOMPARE(chooser->ItemIndex(), item);
        // No dialog may open for a preset; the empty list proves it.
        QVERIFY(colorRequests_.empty());
        QCOMPARE(group == 1 ? form_->View().MainBrushColor() : form_->View().SecondBrushColor(), brush);
        QCOMPARE(group == 1 ? form_->View().MainPenColor() : form_->View().SecondPenColor(), pen);
        // The other group keeps its start colours.
        QCOMPARE(group == 1 ? form_->View().SecondBrushColor() : form_->View().MainBrushColor(), kWhite);
        QCOMPARE(group == 1 ? form_->View().SecondPenColor() : form_->View().MainPenColor(), group == 1 ? kRed : kBlue);
        // Redrawn: fill inside the disc, outline on its left edge.
        const QPoint centre = group == 1 ? QPoint(165, 205) : QPoint(285, 335);
        // Six pixels left of the centre lies inside the disc but clear of the digit, which starts
        // 3 pixels left of it. Closer in, the number's ink could be read instead of the fill.
        QCOMPARE(Surface().pixelColor(centre.x() - 6, centre.y()), brush);
        QCOMPARE(Surface().pixelColor(centre.x() - 11, centre.y()), pen);
        QCOMPARE(form_->PitchSnapshot(), Surface());
    }

    void customColoursComeFromTwoDialogs_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("answers");  // how many dialogs are answered before a cancel (2: none cancelled)
        QTest::newRow("main, both chosen") << 1 << 2;
        QTest::newRow("main, fill cancelled") << 1 << 0;
        QTest::newRow("main, outline cancelled") << 1 << 1;
        QTest::newRow("second, both chosen") << 2 << 2;
        QTest::newRow("second, outline cancelled") << 2 << 1;
    }
    void customColoursComeFromTwoDialogs() {
        QFETCH(int, group);
        QFETCH(int, answers);
        LoadBothParked(form_->TabOptions);
        RadioGroup* chooser = group == 1 ? form_->CheckMainColor : form_->CheckSecondColor;
        // Bound as references on purpose: they read the view's present colours after the dialogs
        // have run. The copies two lines below keep the old values for comparison.
        const QColor& brush = group == 1 ? form_->View().MainBrushColor() : form_->View().SecondBrushColor();
        const QColor& pen = group == 1 ? form_->View().MainPenColor() : form_->View().SecondPenColor();
        ClickItem(chooser, 1);  // a preset first, so the dialogs start from its colours
        const QColor brushBefore = brush, penBefore = pen;
        const std::vector<std::optional<QColor>> all = {kGreen, kMagenta};
        // Queues one entry per possible dialog, a colour for the first ones and a cancel for the
        // rest. With answers = 1 the fill is chosen and the outline cancelled; with 0 the second
        // entry is never taken.
        for (int i = 0; i < 2; ++i) colorAnswers_.push_back(i < answers ? all[i] : std::nullopt);
        const QImage snapshotBefore = form_->PitchSnapshot();
        Surface().fill(kUntouched);
        ClickItem(chooser, 3);
        QCOMPARE(chooser->ItemIndex(), 3);  // Custom stays selected either way
        // Cancelling the fill ends the matter: the outline dialog is not shown, so there is one
        // request instead of two.
        QCOMPARE(colorRequests_.size(), size_t(answers == 0 ? 1 : 2));
        QCOMPARE(colorRequests_[0], brushBefore);
        if (answers > 0) QCOMPARE(colorRequests_[1], penBefore);
        if (answers == 2) {
            QCOMPARE(brush, kGreen);
            QCOMPARE(pen, kMagenta);
            QCOMPARE(form_->PitchSnapshot(), Surface());
            QVERIFY(Surface().pixelColor(100, 100) != kUntouched);
        } else {
            // The two colours are taken together or not at all. With answers = 1 green was already
            // chosen as the fill, and still the old fill has to remain.
            QCOMPARE(brush, brushBefore);
            QCOMPARE(pen, penBefore);
            QCOMPARE(Surface().pixelColor(100, 100), kUntouched);  // nothing redrawn
            QCOMPARE(form_->PitchSnapshot(), snapshotBefore);
        }
    }

    // ---- The logo ----------------------------------------------------------------------

    void firstTicksRunBelowThePicture() {
        Load(form_->Browse1, "Main.tct");
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabOptions);
        QVERIFY(form_->Timer->isActive());
        // Loading redraws on the Options tab and so starts the timer again, although the fixture
        // had stopped it. Left running, a real tick could shift the logo between two checks.
        form_->Timer->stop();
        QVERIFY(!ImageCanvas().FontBold());
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 409);
        QCOMPARE(Surface(), form_->PitchSnapshot());  // every line is below the 399 rows
        QVERIFY2(ImageCanvas().FontBold(), "the next title is bold");
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 408);
        QCOMPARE(Surface(), form_->PitchSnapshot());
    }

    void logoFramesFirstRegularThenBold() {
        Load(form_->Browse1, "Main.tct");
        form_->Timer->stop();
        // A tick moves the title up by one pixel before it draws, so 201 here means a frame with
        // the title at 200.
        form_->Logo().LogoTop = 201;
        Surface().fill(kUntouched);  // the previous frame, to be covered by the snapshot
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 200);
        const QString face = ImageCanvas().FontName();
        const QImage regular = WithLogo(form_->Logo(), form_->PitchSnapshot(), face, 200, false);
        QVERIFY2(Surface() == regular, qPrintable(DescribeDifference(Surface(), regular)));
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 199);
        const QImage bold = WithLogo(form_->Logo(), form_->PitchSnapshot(), face, 199, true);
        QVERIFY2(Surface() == bold, qPrintable(DescribeDifference(Surface(), bold)));
        // Guards the check above: if bold and regular looked the same in this font, the comparison
        // could not tell which one had been drawn.
        QVERIFY(bold != WithLogo(form_->Logo(), form_->PitchSnapshot(), face, 199, false));
        // The numbers of the next redraw are bold too.
        form_->UpdateFields();
        QVERIFY(ImageCanvas().FontBold());
    }

    void logoWrapsAfterMinus350() {
        form_->Timer->stop();
        form_->Logo().LogoTop = -349;
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, -350);
        // The frame at -350 is still shown, and the next one starts over at 409, the same position
        // as the first frame after start-up. One round is 409 + 350 + 1 = 760 frames, or 38
        // seconds at 50 ms each.
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 409);
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 408);
    }

    void russianLogoLinesHaveTheirGlyphs() {
        Load(form_->Browse1, "Main.tct");
        QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        form_->Timer->stop();
        // The tick brings the title to 100, and the next two lines stand 50 and 100 pixels below
        // it.
        form_->Logo().LogoTop = 101;
        form_->TimerTimer();
        // Lines 2 and 3 (height 22) at y 150 and 200 show yellow ink.
        QVERIFY(CountOfColor(Surface(), kYellow, QRect(10, 150, 320, 20)) > 50);
        QVERIFY(CountOfColor(Surface(), kYellow, QRect(10, 200, 100, 20)) > 50);
        // The canvas face draws Cyrillic from real glyphs: two different
        // letters differ, and neither is the box of a character no face has.
        QFont font = ImageCanvas().CurrentFont();
        QVERIFY(QFontMetrics(font).inFont(QChar(0x0416)));
        // Draws one character on a small black image in the window's face and at the height of the
        // logo lines. The clear brush leaves out the text background, so the yellow pixels are ink
        // alone.
        const auto ink = [&](const QString& text) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(kBlack);
            Canvas c(&image);
            c.SetFontName(ImageCanvas().FontName());
            c.SetFontHeight(22);
            c.SetBrushStyle(BrushStyle::Clear);
            c.SetFontColor(kYellow);
            c.TextOut(5, 5, text);
            return image;
        };
        const QImage zhe = ink(QStringLiteral("\u0416"));
        const QImage shcha = ink(QStringLiteral("\u0429"));
        // U+0378 is not assigned to any character, so its image is what the font system shows when
        // a glyph is missing. A letter that looked the same would not have a real glyph.
        const QImage missing = ink(QStringLiteral("\u0378"));
        QVERIFY(CountOfColor(zhe, kYellow, zhe.rect()) > 10);
        QVERIFY(zhe != shcha);
        QVERIFY(zhe != missing && shcha != missing);
    }

    void hideLogoErasesAndStops() {
        Load(form_->Browse1, "Main.tct");
        QVERIFY(form_->Timer->isActive());
        form_->Logo().LogoTop = 31;
        form_->TimerTimer();
        // The band of rows 30 to 63 where the title stands at position 30. The yellow rectangle of
        // zone 5 begins at y = 203, so yellow in here is logo ink.
        const QRect title(60, 30, 271, 34);
        QVERIFY(CountOfColor(Surface(), kYellow, title) > 50);
        ClickOnBox(form_->HideLogo);
        QVERIFY(form_->HideLogo->isChecked());
        QVERIFY(!form_->Timer->isActive());
        QCOMPARE(Surface(), form_->PitchSnapshot());
        QCOMPARE(CountOfColor(Surface(), kYellow, title), 0);
        // Hiding takes the logo off the surface without moving it, so the position stays where the
        // last frame left it.
        QCOMPARE(form_->Logo().LogoTop, 30);
        // A redraw on Options leaves it stopped while hidden.
        QTest::mouseClick(form_->WithBall, Qt::LeftButton);
        QVERIFY(!form_->Timer->isActive());
        ClickOnBox(form_->HideLogo);
        QVERIFY(form_->Timer->isActive());
        QCOMPARE(form_->Logo().LogoTop, 30);  // it goes on from where it stopped
        form_->TimerTimer();
        QCOMPARE(form_->Logo().LogoTop, 29);
    }

    void leavingOptionsStopsTheLogo_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("General") << "TabGeneral";
        QTest::newRow("Compare") << "TabCompare";
        QTest::newRow("Anti") << "TabAnti";
    }
    void leavingOptionsStopsTheLogo() {
        QFETCH(QString, tab);
        Load(form_->Browse1, "Main.tct");
        Load(form_->Browse2, "Second.tct");
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabOptions);
        QVERIFY(form_->Timer->isActive());
        QCOMPARE(form_->Image->cursor().shape(), Qt::BlankCursor);
        // Loading has put both tactics' players on the pitch; parking them leaves the background,
        // the zone rectangle and the logo.
        Park(form_->MainTactic());
        Park(form_->SecondTactic());
        form_->Logo().LogoTop = 31;
        form_->TimerTimer();
        const QRect title(60, 30, 271, 34);
        QVERIFY(CountOfColor(Surface(), kYellow, title) > 50);
        form_->PageControl->setCurrentWidget(form_->findChild<QWidget*>(tab));
        // Leaving the tab has to do three things at once: stop the timer, replace the logo frame
        // with a full redraw and give back the hand cursor. Without the redraw the last frame
        // would stay on the pitch.
        QVERIFY(!form_->Timer->isActive());
        QCOMPARE(CountOfColor(Surface(), kYellow, title), 0);
        QCOMPARE(Surface(), form_->PitchSnapshot());
        QCOMPARE(form_->Image->cursor().shape(), Qt::PointingHandCursor);
        form_->PageControl->setCurrentWidget(form_->TabOptions);
        QVERIFY(form_->Timer->isActive());
        QCOMPARE(form_->Image->cursor().shape(), Qt::BlankCursor);
        // No tick has run since the tab was left, so coming back continues at 30 instead of
        // starting a new round.
        QCOMPARE(form_->Logo().LogoTop, 30);
    }
};

// Supplies main() with a QApplication. The test class is declared in a .cpp file, so the moc
// output has to be included after it; without that its meta-object would be missing at link time.
QTEST_MAIN(PitchWindowTest)
#include "PitchWindowTest.moc"
