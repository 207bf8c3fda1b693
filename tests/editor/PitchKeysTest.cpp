// The keyboard on the pitch and the drag's new manners, through the real
// editor window offscreen with real key and mouse events: selecting players
// (Tab, Shift+Tab, digits), moving them with the arrows (one undo step per
// run), the zone and mode keys, Escape during a drag, the mode panel's zone
// name and its off-grid text in both languages, presses on overlapping
// markers, keys pressed during a drag, and Fill Between Zones.
//
// Pictures are compared with the drawing functions' own output: the picture
// of a redraw, the selection ring over it and the drag's feedback.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/CopyZoneDialog.h"
#include "editor/FillBetweenDialog.h"
#include "editor/Mainunit.h"
#include "editor/PitchController.h"
#include "editor/PitchImage.h"
#include "editor/pitch/MarkerStack.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/pitch/Canvas.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/GameInstall.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;
using testing_support::DescribeDifference;
using testing_support::TacticBytes;
namespace fs = std::filesystem;

namespace {

// Outside the grid as well, whose last column is 26 and last row 35 in the tests below. Several
// tests also use it as a mark: a position that still equals kParked was not written by the tool
// under test.
constexpr TPitchPos kParked{200, 200};  // far off the picture
// Pictures are compared pixel for pixel, so this has to equal the colour the editor gives its
// selection rings and its selection rectangle.
const QColor kRingColor(255, 140, 0);

// Fills both ball modes in all zones, so a test only has to place the players it needs and no
// other marker gets under its clicks.
void Park(TCmTactic& tactic) {
    for (TCmPlayer& player : tactic.Players) {
        player.PosWithBall.fill(kParked);
        player.PosWithoutBall.fill(kParked);
    }
}

// QCOMPARE can compare two QPoints and print both when they differ, so grid cells are turned into
// points before a check.
QPoint At(const TPitchPos& p) { return QPoint(p.x, p.y); }

// overrideCursor() is null while no override is set, which counts as a visible pointer here.
bool PointerHidden() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

// One key press of a data row. A row holds a vector of these, typed in order.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
};

}  // namespace

// Lets a vector of keys be a column of test data: addColumn and QFETCH need the type known to Qt's
// meta-type system. The macro belongs at global scope, hence its place after the namespace.
Q_DECLARE_METATYPE(std::vector<Key>)

class PitchKeysTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    // The file behind the main tactic, kept so that a test can read its bytes before and after the
    // keys.
    fs::path mainPath_;
    // The dialog function that was in place before a test put in its own answer. Empty means
    // nothing was replaced; cleanup() puts the function back.
    std::optional<FillBetweenFunction> previousFill_;
    std::optional<CopyZoneFunction> previousApply_;

    // The live picture by reference. A test that needs an earlier picture keeps its own QImage,
    // which stays unchanged when the surface is painted again.
    QImage& Surface() { return form_->Image->surface(); }
    PitchImage* Image() { return form_->Image; }
    // Sends the press alone and leaves the button down. A drag is therefore Press, then Move as
    // often as needed, then Release.
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(Image(), Qt::LeftButton, m, p); }
    void Move(QPoint p) { QTest::mouseMove(Image(), p); }
    void Release(QPoint p) { QTest::mouseRelease(Image(), Qt::LeftButton, {}, p); }
    // Sends the press and release of the key straight to the pitch, whichever widget holds the
    // focus. Where the focus itself matters, the tests check it separately.
    void Type(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Image(), static_cast<Qt::Key>(key), modifiers); }

    // Both tactics loaded, every marker parked off the picture, on the General tab.
    void LoadParked() {
        const fs::path folder = testing_support::TacticsFolder(dir_->path() / "prefix");
        mainPath_ = folder / "Main.tct";
        TacticBytes::WellFormed().WriteTo(mainPath_);
        TacticBytes::WellFormed().WriteTo(folder / "Second.tct");
        testing_support::ClickAnsweringOpen(openAnswers_, form_->Browse1, mainPath_.string());
        testing_support::ClickAnsweringOpen(openAnswers_, form_->Browse2, (folder / "Second.tct").string());
        // Parking comes after loading, since the files bring positions of their own. Writing to
        // the tactic directly goes round the undo history, so the count is still 0 when a test
        // begins to act.
        Park(form_->MainTactic());
        Park(form_->SecondTactic());
        // Expected() draws its scene for the General tab, so the window has to show that tab for
        // the pictures to agree.
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        // Direct writes to the tactic do not repaint anything; this call brings the picture up to
        // date. Tests that place players call it again, unless the keyboard focus or a key redraws
        // the pitch for them.
        form_->UpdateFields();
    }

    // The pitch takes the keyboard as Tab gives it.
    void FocusPitchByTab() {
        // The window has to be active before the pitch can really hold the focus. The reason
        // matters too: coming by Tab selects the first player and shows his ring, while tests that
        // want an empty selection pass Qt::MouseFocusReason.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Image()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(Image()->hasFocus());
    }

    // The picture the drawing functions make: the redraw, then, if asked, the
    // ring around `ringSlot` and the drag feedback for `feedbackSlot`'s cell.
    QImage Expected(std::optional<int> ringSlot, std::optional<int> feedbackSlot, QImage* snapshot = nullptr) {
        // Takes the surface's own size and format, because QImage's comparison treats pictures of
        // different size or format as different.
        QImage picture(Surface().size(), Surface().format());
        pitch::Canvas canvas(&picture);
        // Text is part of the compared pixels, so the fresh canvas takes over the font settings of
        // the pitch's canvas before anything is drawn.
        canvas.SetFontName(form_->Image->canvas().FontName());
        canvas.SetFontBold(form_->Image->canvas().FontBold());
        pitch::PitchScene scene;
        // The scene points at the live tactics and reads zone and mode from the window. Expected()
        // thus describes the moment of the call: call it after the change to be checked.
        scene.mainTactic = &form_->MainTactic();
        scene.secondTactic = &form_->SecondTactic();
        scene.currentZone = form_->CurrentZone();
        scene.withBall = form_->WithBall->isChecked();
        scene.tab = pitch::PitchTab::General;
        pitch::DrawPitch(canvas, form_->PitchBackground(), scene);
        // Taken between the redraw and the ring. The editor's PitchSnapshot() is expected to hold
        // just this: markers, but neither ring nor feedback.
        if (snapshot) *snapshot = picture.copy();
        // Looks up the position in the mode and zone shown now, the same pair the scene was drawn
        // with.
        const auto position = [&](int slot) {
            const TCmPlayer& player = form_->MainTactic().Players[slot];
            return scene.withBall ? player.PosWithBall[form_->CurrentZone()] : player.PosWithoutBall[form_->CurrentZone()];
        };
        // The ring goes down before the feedback. The two overlap around one player, so the other
        // order would give different pixels.
        if (ringSlot) {
            const TPitchPos p = position(*ringSlot);
            pitch::DrawSelectionRing(canvas, pitch::GridToPixel(p.x, p.y, false), kRingColor);
        }
        if (feedbackSlot) {
            // Stands in for a pointer held on the player's present cell. That is also the picture
            // expected after an arrow key, where no real pointer is involved.
            const TPitchPos p = position(*feedbackSlot);
            const pitch::PixelPoint pointer = pitch::PixelInCell(p.x, p.y);
            pitch::DrawDragFeedback(canvas, form_->MainTactic(), *feedbackSlot, pointer.x, pointer.y, false, false,
                                    form_->View().MainBrushColor(), form_->View().MainPenColor());
        }
        return picture;
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the positions, selection or history of another.
    void init() {
        StartEditorWindow();
        LoadParked();
    }

    void cleanup() {
        // Ends a drag that a failed test left open. The point lies off the grid, where a release
        // leaves the player in place, so nothing is stored on the way out.
        if (form_) QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(-50, -50));
        if (previousFill_) ReplaceFillBetweenDialog(std::move(*previousFill_));
        // Moving the function out does not empty the optional. Without the reset the next
        // cleanup() would put a moved-from function in place of the real dialog.
        previousFill_.reset();
        if (previousApply_) ReplaceApplyZonesDialog(std::move(*previousApply_));
        previousApply_.reset();
        StopEditorWindow();
        // Checked after the window is gone: a blank pointer left over from a drag would stay for
        // the whole application and spoil the next tests.
        QVERIFY2(!QGuiApplication::overrideCursor(), "the pointer must be given back");
    }

    // ---- Selecting ----------------------------------------------------------------------

    void keysSelectAPlayer_data() {
        // Qt Test pairs this function with the test of the same name without "_data". Names and
        // types of the columns have to match the QFETCH lines there.
        QTest::addColumn<std::vector<Key>>("keys");
        QTest::addColumn<int>("slot");
        // No keys at all: the focus given by FocusPitchByTab() already selects slot 0.
        QTest::newRow("Tab brings the first") << std::vector<Key>{} << 0;
        // Counted from the slot the focus brought: 0, then 1, then 2. Slots count from 0, so this
        // is player 3.
        QTest::newRow("Tab, Tab") << std::vector<Key>{{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}} << 2;
        // Qt reports Shift+Tab as Key_Backtab, with Shift still among the modifiers. The slot goes
        // 0, 1 and back to 0.
        QTest::newRow("Tab, Shift+Tab")
            << std::vector<Key>{{Qt::Key_Tab, {}}, {Qt::Key_Backtab, Qt::ShiftModifier}} << 0;
        // Which key names which slot is platform::ReadPitchKey's table
        // (tests/platform/PitchKeysTest.cpp); here a row per kind of key.
        QTest::newRow("3") << std::vector<Key>{{Qt::Key_3, {}}} << 2;
        QTest::newRow("minus is slot 11") << std::vector<Key>{{Qt::Key_Minus, {}}} << 10;
        // The 5 selects slot 4, and Q has to leave that selection alone rather than clear it.
        QTest::newRow("letters select nothing") << std::vector<Key>{{Qt::Key_5, {}}, {Qt::Key_Q, {}}} << 4;
    }
    // Checks the picture in two stages: first without a selection, which shows that Expected() and
    // the window agree at all, then with the ring that the keys bring.
    void keysSelectAPlayer() {
        QFETCH(std::vector<Key>, keys);
        QFETCH(int, slot);
        // Index 5 is the zone shown at the start, "Zone 6". The players run from (2, 3) for slot 0
        // to (22, 33) for slot 10, all on the grid and each on a cell of his own.
        for (int i = 0; i < 11; ++i) form_->MainTactic().Players[i].PosWithBall[5] = {2 + 2 * i, 3 + 3 * i};
        // Made before UpdateFields() on purpose: it depends on the tactic alone, and the window
        // has to reach the same picture by its own redraw.
        const QImage described = Expected(std::nullopt, std::nullopt);
        form_->UpdateFields();
        QCOMPARE(Surface(), described);
        FocusPitchByTab();
        for (const Key& key : keys) Type(key.key, key.modifiers);
        QCOMPARE(form_->View().KeySlot(), slot);
        QVERIFY(form_->Pitch().SelectionShown());
        QImage snapshot;
        const QImage ringed = Expected(slot, std::nullopt, &snapshot);
        QVERIFY2(Surface() == ringed, qPrintable(DescribeDifference(Surface(), ringed)));
        QVERIFY2(form_->PitchSnapshot() == snapshot, "the ring is not part of the snapshot");
        // Selecting is not an edit, so it leaves no undo step.
        QCOMPARE(form_->Document().History().count(), 0);
    }

    // Tab walks through the players inside the pitch and leaves it only from the last one;
    // Shift+Tab from the next control enters at that end again.
    void tabLeavesAfterTheLastPlayerAndShiftTabComesBackToIt() {
        FocusPitchByTab();
        // Ten presses take the selection from slot 0, given by the focus, to slot 10.
        for (int i = 0; i < 10; ++i) Type(Qt::Key_Tab);
        QCOMPARE(form_->View().KeySlot(), 10);
        QVERIFY(Image()->hasFocus());
        Type(Qt::Key_Tab);  // past slot 11: on to the next control
        QVERIFY(!Image()->hasFocus());
        QVERIFY(!form_->Pitch().SelectionShown());
        QCOMPARE(Surface(), Expected(std::nullopt, std::nullopt));  // the ring went with the keyboard
        // Whichever control follows in the tab order will do. The test only needs the widget that
        // now has the focus, so that Shift+Tab can be sent from there.
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next);
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(Image()->hasFocus());
        QCOMPARE(form_->View().KeySlot(), 10);
        QVERIFY(form_->Pitch().SelectionShown());
    }

    // A click selects the player for the keyboard but shows no ring; the first key that acts on
    // him brings the ring, and Escape hides it without a drag going on.
    void aClickGivesTheKeyboardWithoutARingUntilAKey() {
        form_->MainTactic().Players[3].PosWithBall[5] = {10, 10};
        form_->UpdateFields();
        // The focus is not set by hand here, since the press itself has to bring it. That needs an
        // active window.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        const pitch::PixelPoint hit = pitch::PixelInCell(10, 10);  // released on his own cell
        Press(QPoint(hit.x, hit.y));
        Release(QPoint(hit.x, hit.y));
        // The press picks the player up and the release puts him down on the same cell, so nothing
        // moves.
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(10, 10));
        QVERIFY(Image()->hasFocus());
        QCOMPARE(Surface(), Expected(std::nullopt, std::nullopt));  // the picture as described
        // Rows count upwards on the picture, so Up adds one to y: (10, 10) becomes (10, 11).
        Type(Qt::Key_Up);  // the player clicked moves
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(10, 11));
        QVERIFY(form_->Pitch().SelectionShown());
        Type(Qt::Key_Escape);  // the ring goes
        QVERIFY(!form_->Pitch().SelectionShown());
        QCOMPARE(Surface(), Expected(std::nullopt, std::nullopt));
    }

    // ---- Moving -------------------------------------------------------------------------

    void arrowsMoveTheSelectedPlayerBySteppedCells_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // Wiring only: the keys reach key_moves::Stepped, whose table of steps,
        // edges and places off the grid is in KeyMovesTest.
        QTest::newRow("Up: towards the top of the picture") << int(Qt::Key_Up) << false << QPoint(10, 10) << QPoint(10, 11);
        // With Shift a step is three cells, as (10, 10) to row 13 shows in the undo test below.
        // From column 1 that would end at -2, so the player stops at column 0.
        QTest::newRow("Shift+Left at the edge") << int(Qt::Key_Left) << true << QPoint(1, 10) << QPoint(0, 10);
    }
    void arrowsMoveTheSelectedPlayerBySteppedCells() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        form_->MainTactic().Players[4].PosWithBall[5] = {from.x(), from.y()};
        // A place of its own for the other ball mode. It has to be unchanged afterwards, as the
        // arrows move a player only in the mode shown.
        form_->MainTactic().Players[4].PosWithoutBall[5] = {7, 7};
        FocusPitchByTab();
        Type(Qt::Key_5);
        Type(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[5]), to);
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithoutBall[5]), QPoint(7, 7));
        // The picture: the player on his new cell, ringed, with the drag's feedback text.
        QImage snapshot;
        // Slot 4 is given twice: once for his ring and once for the feedback that a step shows as
        // a drag would.
        const QImage expected = Expected(4, 4, &snapshot);
        QVERIFY2(Surface() == expected, qPrintable(DescribeDifference(Surface(), expected)));
        QVERIFY(form_->PitchSnapshot() == snapshot);
        QVERIFY(form_->isWindowModified());
    }

    // With a view over the markers on, every step of the history redraws the
    // pitch at once; the step's feedback still shows over the last redraw.
    void aStepShowsItsFeedbackWithTheViewsOverTheMarkersOn() {
        form_->ActionShowChanges->setChecked(true);
        form_->MainTactic().Players[4].PosWithBall[5] = {10, 10};
        FocusPitchByTab();
        Type(Qt::Key_5);
        Type(Qt::Key_Right);
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[5]), QPoint(11, 10));
        // A deep copy, because the next call paints over the same surface.
        const QImage stepped = Surface().copy();
        form_->UpdateFields();  // the same picture without the step's feedback
        const QImage plain = Surface().copy();
        // Switched off before the check, since a failing QVERIFY2 leaves the function at once.
        form_->ActionShowChanges->setChecked(false);
        QVERIFY2(stepped != plain, "the feedback of the step shows");
    }

    void stepsOfOnePlayerAreOneUndoStepAndNoKeyWritesTheFile() {
        // Read before the first key. The same bytes are expected at the end, after many edits and
        // undos.
        const std::vector<uint8_t> bytes = TacticBytes::ReadFile(mainPath_);
        form_->MainTactic().Players[0].PosWithBall[5] = {10, 10};
        form_->MainTactic().Players[1].PosWithBall[5] = {20, 20};
        FocusPitchByTab();
        Type(Qt::Key_1);
        // Four steps right and one Shift+Up: x goes 10 to 14 and y goes 10 to 13. All five belong
        // to one run of one player and so to a single undo step.
        for (int i = 0; i < 4; ++i) Type(Qt::Key_Right);
        Type(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(14, 13));
        QCOMPARE(form_->Document().History().count(), 1);
        // Selecting another player ends the run, so his first step starts a new entry in the
        // history.
        Type(Qt::Key_2);
        Type(Qt::Key_Left);
        QCOMPARE(form_->Document().History().count(), 2);
        Type(Qt::Key_1);
        Type(Qt::Key_Left);
        QCOMPARE(form_->Document().History().count(), 3);  // back to player 1: a new step
        // The first undo takes back player 1's last step left, the second player 2's step. Player
        // 1 is then still at (14, 13), where his first run ended.
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(20, 20));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(14, 13));
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(10, 10));
        // The third undo brings the history back to its start, and with it the window counts as
        // unmodified.
        QVERIFY(!form_->isWindowModified());
        // Every key of the pitch, many times: the file stays as it was.
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_B, Qt::Key_Minus, Qt::Key_Escape,
                        Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_0})
            for (int i = 0; i < 5; ++i) Type(key, i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        // Keys change the loaded tactic only. Any difference here would mean that a key had saved
        // it.
        QVERIFY(TacticBytes::ReadFile(mainPath_) == bytes);
    }

    // A run of steps among players standing close together (markers over
    // and under the one moved, his ring across theirs): after every step the
    // surface, the snapshot and what the window's repaint put on screen are
    // those the drawing functions make afresh; the Undo and Redo items and
    // the history's text follow.
    void aRunOfStepsShowsWhatAFullRedrawDraws() {
        // Entry i goes to slot i + 1. The cells touch each other, so a step that repainted too
        // small an area would leave traces of a neighbour or of a ring.
        const std::vector<TPitchPos> close = {{12, 14}, {13, 14}, {12, 15}, {14, 15}, {13, 16}, {11, 13}};
        for (size_t i = 0; i < close.size(); ++i) form_->MainTactic().Players[i + 1].PosWithBall[5] = close[i];
        form_->MainTactic().Players[9].PosWithBall[5] = {26, 35};  // at the corner: steps clamped
        form_->UpdateFields();
        FocusPitchByTab();
        // Gives the part of the window that the pitch covers, as it is on screen. Pending paint
        // events run first; otherwise the grab would still hold the picture from before the key.
        // The format is converted because the comparison depends on it.
        const auto shown = [&] {
            QCoreApplication::processEvents();
            // The offscreen platform grabs a window from its backing store:
            // what the repaints have put there, not a fresh rendering.
            const QPoint at = Image()->mapTo(form_.get(), QPoint(0, 0));
            return form_->screen()
                ->grabWindow(form_->winId(), at.x(), at.y(), Surface().width(), Surface().height())
                .toImage()
                .convertToFormat(Surface().format());
        };
        // The players were placed directly in the tactic, so there is nothing to undo yet.
        QVERIFY(!form_->ActionUndo->isEnabled());
        struct Step {
            int key;
            Qt::KeyboardModifiers modifiers;
        };
        // Four runs, each opened by a digit. Player 3 goes (13, 14), (14, 14), (14, 15), (13, 15),
        // (12, 15), (12, 12), (13, 12); at (12, 15) he stands on the very cell of slot 3. Player
        // 10's Right and Up change nothing at the corner (26, 35), and only Left moves him.
        const std::vector<Step> steps = {
            {Qt::Key_3, {}},        {Qt::Key_Right, {}},    {Qt::Key_Up, {}},     {Qt::Key_Left, {}},
            {Qt::Key_Left, {}},     {Qt::Key_Down, Qt::ShiftModifier},            {Qt::Key_Right, {}},
            {Qt::Key_5, {}},        {Qt::Key_Left, {}},     {Qt::Key_Down, {}},   {Qt::Key_Up, Qt::ShiftModifier},
            {Qt::Key_0, {}},        {Qt::Key_Right, {}},    {Qt::Key_Up, {}},     {Qt::Key_Left, {}},
            {Qt::Key_2, {}},        {Qt::Key_Right, Qt::ShiftModifier},           {Qt::Key_Down, {}},
        };
        int slot = 0;
        for (size_t n = 0; n < steps.size(); ++n) {
            const Step& step = steps[n];
            Type(step.key, step.modifiers);
            // Arrows move, digits select. The two kinds leave different pictures, which is why
            // they are told apart here.
            const bool moved = step.key == Qt::Key_Left || step.key == Qt::Key_Right || step.key == Qt::Key_Up ||
                               step.key == Qt::Key_Down;
            // Digits count from 1 and slots from 0, so Key_3 gives slot 2. Key_0 stands for the
            // tenth player, slot 9.
            if (!moved) slot = step.key == Qt::Key_0 ? 9 : step.key - Qt::Key_1;
            QImage snapshot;
            // After a digit only the ring is expected, after an arrow the ring and the feedback.
            // An arrow that cannot move the player, such as Right in the last column, is expected
            // to show the feedback as well.
            const QImage expected = Expected(slot, moved ? std::optional<int>(slot) : std::nullopt, &snapshot);
            const QString at = QStringLiteral("key %1: ").arg(n);
            QVERIFY2(Surface() == expected, qPrintable(at + DescribeDifference(Surface(), expected)));
            QVERIFY2(form_->PitchSnapshot() == snapshot, qPrintable(at + "snapshot " + DescribeDifference(form_->PitchSnapshot(), snapshot)));
            // Compared after the surface: the surface may be right while the repaint covered too
            // little of the widget, and only the grab shows that.
            const QImage screen = shown();
            QVERIFY2(screen == expected, qPrintable(at + "on screen " + DescribeDifference(screen, expected)));
        }
        // The end cells follow from the table. Player 5, for instance, goes from (14, 15) to (13,
        // 15), down to (13, 14), and with Shift three rows up to (13, 17).
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(13, 12));
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[5]), QPoint(13, 17));
        QCOMPARE(At(form_->MainTactic().Players[9].PosWithBall[5]), QPoint(25, 35));
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(15, 13));
        // One step per run of one player; the last one's text names him.
        QCOMPARE(form_->Document().History().count(), 4);
        QCOMPARE(form_->Document().History().undoText(), QStringLiteral("Move player 2"));
        QVERIFY(form_->ActionUndo->isEnabled());
        QVERIFY(!form_->ActionRedo->isEnabled());
        form_->ActionUndo->trigger();
        // One undo takes back the whole run, both the three cells right and the one down: (15, 13)
        // returns to (12, 14).
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(12, 14));
        QVERIFY(form_->ActionRedo->isEnabled());
        QCOMPARE(form_->Document().History().undoText(), QStringLiteral("Move player 10"));
        // Three more undos take back the runs of players 10, 5 and 3, which leaves the history at
        // its start with everything to redo.
        form_->ActionUndo->trigger();
        form_->ActionUndo->trigger();
        form_->ActionUndo->trigger();
        QVERIFY(!form_->ActionUndo->isEnabled());
        QVERIFY(form_->ActionRedo->isEnabled());
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(13, 14));
        // A new step drops what could be redone.
        Image()->setFocus(Qt::TabFocusReason);
        Type(Qt::Key_Left);
        QVERIFY(form_->ActionUndo->isEnabled());
        QVERIFY(!form_->ActionRedo->isEnabled());
    }

    // A step of a selection of several is named by their number.
    void aStepOfSeveralIsNamedByTheirNumber() {
        form_->MainTactic().Players[1].PosWithBall[5] = {4, 8};
        form_->MainTactic().Players[2].PosWithBall[5] = {10, 7};
        form_->MainTactic().Players[3].PosWithBall[5] = {16, 7};
        form_->UpdateFields();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // The mouse reason gives the keyboard without selecting the first player. Coming by Tab
        // would put him in the selection, and the step would then move four.
        Image()->setFocus(Qt::MouseFocusReason);
        for (int slot : {1, 2, 3}) {
            const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[5];
            const pitch::PixelPoint hit = pitch::PixelInCell(p.x, p.y);
            // PixelInCell gives a point on the player's marker inside his own cell; with Ctrl the
            // click adds him to the selection.
            QTest::mouseClick(Image(), Qt::LeftButton, Qt::ControlModifier, QPoint(hit.x, hit.y));
        }
        // One key moves the whole selection, and the history holds it as one entry.
        Type(Qt::Key_Up);
        QCOMPARE(form_->Document().History().undoText(), QStringLiteral("Move 3 players"));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(10, 8));
    }

    void zoneAndModeKeysByZoneStep_data() {
        QTest::addColumn<std::vector<Key>>("keys");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("withBall");
        // Wiring: a row per key kind; where the zone keys stop is ZoneStep's
        // table in KeyMovesTest.
        QTest::newRow("Page Up: the zone in front") << std::vector<Key>{{Qt::Key_PageUp, {}}} << 6 << true;
        // Sideways a zone lies four numbers away: 5 becomes 1.
        QTest::newRow("Ctrl+Left") << std::vector<Key>{{Qt::Key_Left, Qt::ControlModifier}} << 1 << true;
        QTest::newRow("B") << std::vector<Key>{{Qt::Key_B, {}}} << 5 << false;
        QTest::newRow("B twice") << std::vector<Key>{{Qt::Key_B, {}}, {Qt::Key_B, {}}} << 5 << true;
    }
    // The selected player is kept through a change of zone or mode, and neither change is an edit.
    void zoneAndModeKeysByZoneStep() {
        QFETCH(std::vector<Key>, keys);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        // A different place in each zone, such as (6, 12) in zone 6 and (1, 2) in zone 1, so the
        // picture shows which zone was really drawn.
        for (int z = 0; z < 12; ++z) form_->MainTactic().Players[6].PosWithBall[z] = {z, 2 * z};
        FocusPitchByTab();
        Type(Qt::Key_7);
        for (const Key& key : keys) Type(key.key, key.modifiers);
        QCOMPARE(form_->CurrentZone(), zone);
        QCOMPARE(form_->WithBall->isChecked(), withBall);
        QCOMPARE(form_->WithoutBall->isChecked(), !withBall);
        // Zone names count from 1, the index from 0.
        QCOMPARE(form_->ZoneName->text(), QStringLiteral("Zone %1 · %2").arg(zone + 1).arg(withBall ? "With ball" : "Without ball"));
        // The ring follows player 7 to his place in the new zone. Without the ball he is parked,
        // so marker and ring then both fall outside the picture.
        QCOMPARE(Surface(), Expected(6, std::nullopt));
        QCOMPARE(form_->Document().History().count(), 0);
    }

    // ---- The drag ---------------------------------------------------------------------------

    void escapeCancelsADrag() {
        // The press at (13, 385) below lands on the marker of cell (0, 0).
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->UpdateFields();
        const QImage before = Surface();
        Press(QPoint(13, 385));
        QVERIFY(form_->View().DragActive());
        Move(QPoint(200, 200));
        QVERIFY(Surface() != before);  // the feedback shows
        // Escape wherever the keyboard is.
        QTest::keyClick(form_->PlayersGrid, Qt::Key_Escape);
        QVERIFY(!form_->View().DragActive());
        // The drag hides the pointer, so cancelling has to bring it back as well as the picture.
        QVERIFY(!PointerHidden());
        QCOMPARE(Surface(), before);
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(0, 0));
        QCOMPARE(form_->Document().History().count(), 0);
        // The release that follows finds no drag.
        Move(QPoint(150, 150));
        // The button is still down after Escape. Its release must not store a move to the cell
        // under the pointer.
        Release(QPoint(150, 150));
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(0, 0));
        QCOMPARE(Surface(), before);
        QCOMPARE(form_->Document().History().count(), 0);
    }

    // While a drag is on, keys that would move, select, change zone or mode, leave the pitch or
    // undo are all ignored, and the drag goes on to its normal end.
    void keysDuringADragDoNothing() {
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->MainTactic().Players[3].PosWithBall[5] = {5, 5};
        FocusPitchByTab();
        // Selects a player other than the dragged one, so that an arrow getting through would show
        // as a change of cell (5, 5).
        Type(Qt::Key_4);
        Press(QPoint(13, 385));
        Move(QPoint(200, 200));
        for (int key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_2, Qt::Key_PageUp, Qt::Key_B, Qt::Key_Tab, Qt::Key_Minus})
            Type(key, Qt::ShiftModifier);
        // Sent to the window, since undo is a command of the window and not a key of the pitch.
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->CurrentZone(), 5);
        QVERIFY(form_->WithBall->isChecked());
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(5, 5));
        QCOMPARE(form_->Document().History().count(), 0);
        Release(QPoint(200, 200));
        // The release still works after all those keys: the point (200, 200) lies in cell (15,
        // 17), and the drag is the only entry in the history.
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(15, 17));
        QCOMPARE(form_->Document().History().count(), 1);
    }

    void theModePanelNamesTheZone_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QPoint>("rightClick");
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<QString>("name");
        // A negative point means no right click, so this row checks the zone and mode shown at the
        // start.
        QTest::newRow("start") << false << QPoint(-1, -1) << true << QStringLiteral("Zone 6 · With ball");
        // A right press picks the zone under the pointer: (5, 350) is at the bottom left, zone 1,
        // and (300, 20) at the top right, zone 12.
        QTest::newRow("zone 1 without ball") << false << QPoint(5, 350) << false << QStringLiteral("Zone 1 · Without ball");
        QTest::newRow("zone 12") << false << QPoint(300, 20) << true << QStringLiteral("Zone 12 · With ball");
        QTest::newRow("Russian") << true << QPoint(120, 250) << true << QStringLiteral("Зона 6 · С мячом");
        QTest::newRow("Russian without ball") << true << QPoint(300, 20) << false << QStringLiteral("Зона 12 · Без мяча");
    }
    void theModePanelNamesTheZone() {
        QFETCH(bool, russian);
        QFETCH(QPoint, rightClick);
        QFETCH(bool, withBall);
        QFETCH(QString, name);
        // Noted before the language and the mode change, so that the later comparison shows
        // neither change moves the buttons.
        const QRect withBallPlace = form_->WithBall->geometry();
        const QRect withoutBallPlace = form_->WithoutBall->geometry();
        if (russian) QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        if (rightClick.x() >= 0) QTest::mousePress(Image(), Qt::RightButton, {}, rightClick);
        if (!withBall) testing_support::ClickOnBox(form_->WithoutBall);
        QCOMPARE(form_->ZoneName->text(), name);
        QVERIFY(form_->ZoneName->isVisible());
        // The described radio buttons stay where they are.
        QCOMPARE(withBallPlace, QRect(24, 14, 130, 20));
        QCOMPARE(form_->WithBall->geometry(), withBallPlace);
        QCOMPARE(form_->WithoutBall->geometry(), withoutBallPlace);
        QVERIFY(!form_->ZoneName->geometry().intersects(withBallPlace));
        QVERIFY(!form_->ZoneName->geometry().intersects(withoutBallPlace));
        // Switching the language names it again.
        QTest::mouseClick(russian ? form_->BtnEnglish : form_->BtnRussian, Qt::LeftButton);
        // The words change with the language, but the zone number in them has to stay, as the next
        // line checks.
        QVERIFY(form_->ZoneName->text() != name);
        QVERIFY(form_->ZoneName->text().contains(QString::number(form_->CurrentZone() + 1)));
    }

    void offTheGridTheModePanelSaysThePlayerStays_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << false << QStringLiteral("Release here: the player stays where he was");
        QTest::newRow("Russian") << true << QStringLiteral("Отпустите здесь — игрок останется на месте");
    }
    void offTheGridTheModePanelSaysThePlayerStays() {
        QFETCH(bool, russian);
        QFETCH(QString, text);
        if (russian) QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        // Read after the language is set, because the panel has to return to exactly this text.
        const QString zoneName = form_->ZoneName->text();
        form_->MainTactic().Players[0].PosWithBall[5] = {0, 0};
        form_->UpdateFields();
        const QImage before = Surface();
        Press(QPoint(13, 385));
        Move(QPoint(200, 200));
        QCOMPARE(form_->ZoneName->text(), zoneName);
        // A point beyond the grid while the button is still down. The panel text changes and the
        // marker feedback goes.
        Move(QPoint(500, 600));
        QCOMPARE(form_->ZoneName->text(), text);
        QCOMPARE(Surface(), before);  // the pitch as before, without feedback
        // Back over the pitch the zone name returns, so the text follows the pointer and does not
        // stay once shown.
        Move(QPoint(200, 200));
        QCOMPARE(form_->ZoneName->text(), zoneName);
        // Left of the widget. With the button held the pitch goes on getting moves from outside
        // its own area, which is why a negative x is tried too.
        Move(QPoint(-20, 10));
        QCOMPARE(form_->ZoneName->text(), text);
        // A release off the grid cancels the drag: the player keeps cell (0, 0) and the panel
        // names the zone again.
        Release(QPoint(-20, 10));
        QCOMPARE(form_->ZoneName->text(), zoneName);
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), QPoint(0, 0));
    }

    // Each new press on the same spot takes the next marker down and, after the lowest, starts
    // again at the top.
    void repeatedPressesReachTheMarkerBelow() {
        // Slots 3, 8 and 10 on one cell; slot 11 beside them, out of reach of the spot.
        form_->MainTactic().Players[2].PosWithBall[5] = {10, 10};
        form_->MainTactic().Players[7].PosWithBall[5] = {10, 10};
        form_->MainTactic().Players[9].PosWithBall[5] = {10, 10};
        form_->MainTactic().Players[10].PosWithBall[5] = {11, 10};
        form_->UpdateFields();
        const pitch::PixelPoint inCell = pitch::PixelInCell(10, 10);
        const QPoint spot(inCell.x, inCell.y);  // a click there leaves the player on his cell
        // Higher slots lie on top: 9, then 7, then 2, and the fourth press is back at 9. Slot 10
        // is missing because its marker does not reach the spot.
        const std::vector<int> picks{9, 7, 2, 9};
        for (int pick : picks) {
            Press(spot);
            QVERIFY(form_->View().DragActive());
            QCOMPARE(form_->View().DragSlot(), pick);
            Release(spot);
        }
        // A press somewhere else, then back: the top one again.
        Press(spot + QPoint(0, -1));
        // One pixel away counts as another spot and starts from the top.
        QCOMPARE(form_->View().DragSlot(), 9);
        Release(spot + QPoint(0, -1));
        Press(spot);
        // Coming back also starts from the top; the place in the stack is not remembered across a
        // press elsewhere.
        QCOMPARE(form_->View().DragSlot(), 9);
        // The one below, dragged away: it moves, the others stay.
        Release(spot);
        Press(spot);
        // The second press in a row on the spot, so it takes the marker below the top, slot 7.
        // That one is then dragged away.
        QCOMPARE(form_->View().DragSlot(), 7);
        Move(QPoint(200, 200));
        Release(QPoint(200, 200));
        QCOMPARE(At(form_->MainTactic().Players[7].PosWithBall[5]), QPoint(15, 17));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(10, 10));
        QCOMPARE(At(form_->MainTactic().Players[9].PosWithBall[5]), QPoint(10, 10));
        QCOMPARE(At(form_->MainTactic().Players[10].PosWithBall[5]), QPoint(11, 10));
        QCOMPARE(form_->Document().History().count(), 1);  // the clicks stored nothing
    }

    // ---- Several players ----------------------------------------------------------------------

    void ctrlClickSelectsSeveralAndTheArrowsMoveThemAll() {
        form_->MainTactic().Players[1].PosWithBall[5] = {4, 8};
        form_->MainTactic().Players[2].PosWithBall[5] = {10, 7};
        form_->MainTactic().Players[3].PosWithBall[5] = {16, 7};
        // In the last column already, to see what a step right does to a selection with one player
        // at the edge.
        form_->MainTactic().Players[4].PosWithBall[5] = {26, 8};
        form_->UpdateFields();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Image()->setFocus(Qt::MouseFocusReason);
        // Clicked out of slot order on purpose: the selection keeps the order of the clicks, and
        // the comparison below would fail if it were sorted.
        for (int slot : {1, 4, 2, 3}) {
            const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[5];
            const pitch::PixelPoint hit = pitch::PixelInCell(p.x, p.y);
            QTest::mouseClick(Image(), Qt::LeftButton, Qt::ControlModifier, QPoint(hit.x, hit.y));
        }
        QVERIFY(!form_->View().DragActive());  // Ctrl+click picks nothing up
        QCOMPARE(form_->Pitch().SelectedSlots(), (std::vector<int>{1, 4, 2, 3}));
        // Ctrl+click on a selected player takes him out again.
        const pitch::PixelPoint third = pitch::PixelInCell(10, 7);
        QTest::mouseClick(Image(), Qt::LeftButton, Qt::ControlModifier, QPoint(third.x, third.y));
        QCOMPARE(form_->Pitch().SelectedSlots(), (std::vector<int>{1, 4, 3}));
        // Each selected player ringed; the snapshot without rings.
        QImage picture(Surface().size(), Surface().format());
        {
            QImage snapshot;
            picture = Expected(std::nullopt, std::nullopt, &snapshot);
            pitch::Canvas canvas(&picture);
            // Rings are drawn in the order of the selection, as neighbouring rings could share
            // pixels.
            for (int slot : {1, 4, 3}) {
                const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[5];
                pitch::DrawSelectionRing(canvas, pitch::GridToPixel(p.x, p.y, false), kRingColor);
            }
            QVERIFY2(Surface() == picture, qPrintable(DescribeDifference(Surface(), picture)));
            QVERIFY(form_->PitchSnapshot() == snapshot);
        }
        // Right twice: all three move, slot 5 stays at the edge; one undo step.
        Type(Qt::Key_Right);
        Type(Qt::Key_Right);
        // Two steps each: 4 becomes 6 and 16 becomes 18, while 26 stays. A player held at the edge
        // does not stop the others, and slot 2, taken out before, does not move.
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(6, 8));
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(18, 7));
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[5]), QPoint(26, 8));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(10, 7));
        QCOMPARE(form_->Document().History().count(), 1);
        // A single undo returns the whole selection to the cells it had before the first of the
        // two steps.
        form_->ActionUndo->trigger();
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(4, 8));
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(16, 7));
        // A click on no player clears the selection.
        Image()->setFocus(Qt::MouseFocusReason);
        // No marker stands at this point, so the click hits nobody and empties the selection.
        QTest::mouseClick(Image(), Qt::LeftButton, {}, QPoint(300, 380));
        QVERIFY(form_->Pitch().SelectedSlots().empty());
        QCOMPARE(Surface(), Expected(std::nullopt, std::nullopt));
    }

    void shiftDragSelectsThePlayersInARectangle_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<std::vector<int>>("selected");
        // Players 2..5 at (4, 8), (10, 8), (16, 8), (22, 20); the others parked.
        const pitch::PixelPoint a = pitch::GridToPixel(4, 8, false), b = pitch::GridToPixel(16, 8, false);
        // The corners lie 15 pixels outside the centres of players 2 and 4, so the three on row 8
        // are inside and the one at (22, 20) is not.
        QTest::newRow("the back three") << QPoint(a.x - 15, a.y - 15) << QPoint(b.x + 15, b.y + 15)
                                        << std::vector<int>{1, 2, 3};
        QTest::newRow("drawn the other way") << QPoint(b.x + 15, b.y + 15) << QPoint(a.x - 15, a.y - 15)
                                             << std::vector<int>{1, 2, 3};
        // The rectangle's lower left corner is exactly the centre of player 2. A centre on the
        // edge counts as inside.
        QTest::newRow("edges hold the centre") << QPoint(a.x, a.y - 12) << QPoint(a.x + 40, a.y)
                                               << std::vector<int>{1};
        QTest::newRow("empty: nothing selected") << QPoint(300, 5) << QPoint(320, 30) << std::vector<int>{};
    }
    // Shift makes the press start a rectangle instead of picking a player up; the players are
    // selected at the release.
    void shiftDragSelectsThePlayersInARectangle() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(std::vector<int>, selected);
        const TPitchPos places[] = {{4, 8}, {10, 8}, {16, 8}, {22, 20}};
        for (int i = 0; i < 4; ++i) form_->MainTactic().Players[1 + i].PosWithBall[5] = places[i];
        form_->UpdateFields();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::mousePress(Image(), Qt::LeftButton, Qt::ShiftModifier, from);
        QVERIFY(!form_->View().DragActive());
        Move(to);
        // The rectangle over the picture while it is drawn.
        QImage withBox = Expected(std::nullopt, std::nullopt);
        {
            pitch::Canvas canvas(&withBox);
            // Drawn over a picture without rings, since nothing is selected before the release.
            pitch::DrawSelectionBox(canvas, from.x(), from.y(), to.x(), to.y(), kRingColor);
        }
        QVERIFY2(Surface() == withBox, qPrintable(DescribeDifference(Surface(), withBox)));
        QTest::mouseRelease(Image(), Qt::LeftButton, Qt::ShiftModifier, to);
        // The list comes in slot order whichever way the rectangle was drawn: both of the first
        // two rows expect 1, 2, 3.
        QCOMPARE(form_->Pitch().SelectedSlots(), selected);
        QCOMPARE(form_->Document().History().count(), 0);
    }

    void escapeDropsTheRectangleAndADragMovesTheWholeSelection() {
        // Player 4 stands one column from the edge, so a move of two columns has to be cut short
        // for him.
        const TPitchPos places[] = {{4, 8}, {10, 8}, {25, 9}};
        for (int i = 0; i < 3; ++i) form_->MainTactic().Players[1 + i].PosWithBall[5] = places[i];
        form_->UpdateFields();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Escape while the rectangle is drawn: nothing selected, the picture as before.
        QTest::mousePress(Image(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 395));
        Move(QPoint(320, 200));
        Type(Qt::Key_Escape);
        // The release after Escape finds no rectangle and must not select anybody.
        QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(320, 200));
        QVERIFY(form_->Pitch().SelectedSlots().empty());
        QCOMPARE(Surface(), Expected(std::nullopt, std::nullopt));
        // The three selected, then player 2 dragged two cells right and one up.
        QTest::mousePress(Image(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 395));
        Move(QPoint(325, 200));
        QTest::mouseRelease(Image(), Qt::LeftButton, Qt::ShiftModifier, QPoint(325, 200));
        QCOMPARE(form_->Pitch().SelectedSlots(), (std::vector<int>{1, 2, 3}));
        // The drag is two columns right and one row up, and that difference is applied to each
        // selected player.
        const pitch::PixelPoint from = pitch::PixelInCell(4, 8), to = pitch::PixelInCell(6, 9);
        Press(QPoint(from.x, from.y));
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->View().DragSlot(), 1);
        Move(QPoint(to.x, to.y));
        Release(QPoint(to.x, to.y));
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(6, 9));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(12, 9));
        // 25 + 2 would be 27, so he stops in column 26; his row still goes from 9 to 10.
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(26, 10));  // kept on the grid
        // Player 1 is not selected and stays where he is.
        QCOMPARE(At(form_->MainTactic().Players[0].PosWithBall[5]), At(kParked));
        QCOMPARE(form_->Document().History().count(), 1);
        form_->ActionUndo->trigger();
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(4, 8));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(10, 8));
        // Undo restores the stored cell. Taking two columns off 26 would give 24, not the 25 he
        // came from.
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(25, 9));
    }

    // While a selected player is dragged, every selected player shows his
    // feedback marker on the cell he would land on (the same cells moved,
    // each kept on the pitch); Escape takes them all back.
    void aDragOfTheSelectionShowsWhereEverySelectedPlayerLands() {
        const TPitchPos places[] = {{4, 8}, {10, 8}, {25, 9}};
        for (int i = 0; i < 3; ++i) form_->MainTactic().Players[1 + i].PosWithBall[5] = places[i];
        form_->UpdateFields();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::mousePress(Image(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 395));
        Move(QPoint(325, 200));
        QTest::mouseRelease(Image(), Qt::LeftButton, Qt::ShiftModifier, QPoint(325, 200));
        QCOMPARE(form_->Pitch().SelectedSlots(), (std::vector<int>{1, 2, 3}));
        // The picture with the rings, and over it the feedback of a drag of
        // player 2 to the pointer with the others on the cells given.
        const auto withRings = [&] {
            // Built from the tactic's own cells. The rings stay on the starting cells throughout
            // the drag, as the tactic is not changed before the release.
            QImage picture = Expected(std::nullopt, std::nullopt);
            pitch::Canvas canvas(&picture);
            for (int slot : {1, 2, 3}) {
                const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[5];
                pitch::DrawSelectionRing(canvas, pitch::GridToPixel(p.x, p.y, false), kRingColor);
            }
            return picture;
        };
        const QImage still = withRings();
        QVERIFY2(Surface() == still, qPrintable(DescribeDifference(Surface(), still)));
        // Builds the expected picture of one moment of the drag: rings first, then the feedback of
        // slot 1 with the given cells of his followers. The fonts are set again because this is a
        // new canvas.
        const auto dragged = [&](QPoint pointer, std::vector<pitch::FollowerCell> followers) {
            QImage picture = withRings();
            pitch::Canvas canvas(&picture);
            canvas.SetFontName(form_->Image->canvas().FontName());
            canvas.SetFontBold(form_->Image->canvas().FontBold());
            pitch::DrawDragFeedback(canvas, form_->MainTactic(), 1, pointer.x(), pointer.y(), false, false, form_->View().MainBrushColor(),
                                    form_->View().MainPenColor(), followers);
            return picture;
        };
        struct Step {
            pitch::GridCell pointer;
            pitch::GridCell second, third;  // where players 3 and 4 would land
        };
        // Each row is measured from the starting cells, not from the row before. In the third the
        // pointer is 2 left and 5 down of (4, 8), so player 4 lands on (23, 4), counted from (25,
        // 9) although he was last held at column 26. In the fourth, 27 rows up would put him on
        // row 36, so he is kept on 35.
        const Step steps[] = {{{5, 8}, {11, 8}, {26, 9}},   // one right: player 4 stays at the edge
                              {{6, 9}, {12, 9}, {26, 10}},  // one more right and one up
                              {{2, 3}, {8, 3}, {23, 4}},    // left and down
                              {{4, 35}, {10, 35}, {25, 35}}};  // up to the last row: player 4 kept on it
        const pitch::PixelPoint grip = pitch::PixelInCell(4, 8);
        Press(QPoint(grip.x, grip.y));
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->View().DragSlot(), 1);
        for (const Step& step : steps) {
            const pitch::PixelPoint p = pitch::PixelInCell(step.pointer.x, step.pointer.y);
            Move(QPoint(p.x, p.y));
            // Followers are given by slot, so 2 and 3 are players 3 and 4. The dragged player
            // himself follows the pointer and is not in the list.
            const QImage expected = dragged(QPoint(p.x, p.y), {{2, step.second}, {3, step.third}});
            QVERIFY2(Surface() == expected, qPrintable(QStringLiteral("pointer on (%1, %2): ")
                                                           .arg(step.pointer.x)
                                                           .arg(step.pointer.y) +
                                                       DescribeDifference(Surface(), expected)));
            // Player 3's feedback marker is filled on his landing cell.
            const pitch::PixelPoint landing = pitch::PointerSideCentre(step.second.x, step.second.y);
            // Compared through rgb(), which leaves the alpha value out.
            QCOMPARE(Surface().pixelColor(landing.x - 8, landing.y).rgb(), form_->View().MainBrushColor().rgb());
        }
        // Escape: all back where they were, nothing stored.
        Type(Qt::Key_Escape);
        QVERIFY(!form_->View().DragActive());
        QVERIFY2(Surface() == still, qPrintable(DescribeDifference(Surface(), still)));
        // Showing the followers must not have written anything: all three positions are still
        // those set at the start.
        for (int i = 0; i < 3; ++i) QCOMPARE(At(form_->MainTactic().Players[1 + i].PosWithBall[5]), At(places[i]));
        QCOMPARE(form_->Document().History().count(), 0);
        // Dragged again and released: they land where their markers showed, one undo step.
        Press(QPoint(grip.x, grip.y));
        const pitch::PixelPoint p = pitch::PixelInCell(5, 8);
        Move(QPoint(p.x, p.y));
        Release(QPoint(p.x, p.y));
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(5, 8));
        QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(11, 8));
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(26, 9));
        // Three players moved by one drag make one entry, and the drag cancelled before it left
        // none.
        QCOMPARE(form_->Document().History().count(), 1);
    }

    void lineToolsOnTheShownZone_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("selected");  // players 2, 3 and 4 selected, or nothing
        QTest::addColumn<QPoint>("player2");
        QTest::addColumn<QPoint>("player5");
        // Players 2..5 stand at x 4, 10, 16, 22 on row 8; the others parked.
        QTest::newRow("push up, selection") << "ActionPushUp" << true << QPoint(4, 9) << QPoint(22, 8);
        // With nothing selected the tool works on all players, so player 5 drops back too, from
        // row 8 to row 7.
        QTest::newRow("drop back, all") << "ActionDropBack" << false << QPoint(4, 7) << QPoint(22, 7);
        // The middle of columns 4, 10 and 16 is 10, and player 2 moves one column towards it.
        // Player 5 is not selected and keeps column 22.
        QTest::newRow("narrow, selection: middle 10") << "ActionNarrow" << true << QPoint(5, 8) << QPoint(22, 8);
        QTest::newRow("widen, selection") << "ActionWiden" << true << QPoint(3, 8) << QPoint(22, 8);
        // The players line up on row 8, so player 2 does not move. What the tool does shows on
        // player 4, who starts on row 11; the test checks him separately.
        QTest::newRow("align across on player 2") << "ActionAlignAcross" << true << QPoint(4, 8) << QPoint(22, 8);
    }
    void lineToolsOnTheShownZone() {
        QFETCH(QString, action);
        QFETCH(bool, selected);
        QFETCH(QPoint, player2);
        QFETCH(QPoint, player5);
        for (int slot = 0; slot < 11; ++slot) form_->MainTactic().Players[slot].PosWithBall[5] = {13, 30};
        // Players 2 to 5 stand in columns 4, 10, 16 and 22. The third of them, slot 3, is put
        // three rows ahead on row 11, which gives the align tool something to do. The other seven
        // share cell (13, 30).
        for (int i = 0; i < 4; ++i) form_->MainTactic().Players[1 + i].PosWithBall[5] = {4 + 6 * i, 8 + (i == 2 ? 3 : 0)};
        form_->UpdateFields();
        if (selected) {
            FocusPitchByTab();
            // The digit selects slot 1, and the Ctrl+clicks add slots 2 and 3 to him.
            Type(Qt::Key_2);
            for (int slot : {2, 3}) {
                const TPitchPos p = form_->MainTactic().Players[slot].PosWithBall[5];
                const pitch::PixelPoint hit = pitch::PixelInCell(p.x, p.y);
                QTest::mouseClick(Image(), Qt::LeftButton, Qt::ControlModifier, QPoint(hit.x, hit.y));
            }
            QCOMPARE(form_->Pitch().SelectedSlots(), (std::vector<int>{1, 2, 3}));
        }
        // Found by object name, so the strings in the data rows have to equal the names of the
        // actions. The next line stops the test if one does not.
        QAction* tool = form_->findChild<QAction*>(action);
        QVERIFY(tool);
        QVERIFY(tool->isEnabled());
        tool->trigger();
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), player2);
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[5]), player5);
        if (action == "ActionAlignAcross") {
            QCOMPARE(At(form_->MainTactic().Players[2].PosWithBall[5]), QPoint(10, 8));
            QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(16, 8));
        }
        // The tools work on the shown mode only; the position without the ball is still the parked
        // one.
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithoutBall[5]), At(kParked));
        QCOMPARE(form_->Document().History().count(), 1);
        form_->ActionUndo->trigger();
        QCOMPARE(At(form_->MainTactic().Players[1].PosWithBall[5]), QPoint(4, 8));
        QCOMPARE(At(form_->MainTactic().Players[3].PosWithBall[5]), QPoint(16, 11));
    }

    void lineToolsThroughApplyToZones() {
        for (int zone = 0; zone < 12; ++zone)
            for (int slot = 0; slot < 11; ++slot) {
                // Rows differ by zone and by mode: 0 to 11 with the ball, 20 to 31 without. A push
                // of one row stays on the grid everywhere, and a move in the wrong zone would be
                // seen.
                form_->MainTactic().Players[slot].PosWithBall[zone] = {slot * 2, zone};
                form_->MainTactic().Players[slot].PosWithoutBall[zone] = {slot * 2, 20 + zone};
            }
        std::vector<std::tuple<int, bool>> asked;
        // Answers in place of the dialog and notes what it was asked. The function refers to this
        // test's local list, so cleanup() has to take it out again before another test can open
        // the chooser.
        previousApply_ = ReplaceApplyZonesDialog([&](QWidget*, int zone, bool withBall, Language) {
            asked.emplace_back(zone, withBall);
            CopyZoneChoice choice;
            // The shown zone 5 is left out, which proves that the tool follows the answer and not
            // the zone on screen.
            choice.targets[0] = choice.targets[1] = choice.targets[11] = true;
            choice.modes = zone_tools::ModeChoice::Both;
            return std::optional<CopyZoneChoice>(choice);
        });
        form_->ActionPushUpZones->trigger();
        QCOMPARE(asked.size(), size_t(1));
        // The chooser is told the shown zone, so that it can offer it as the first choice.
        QCOMPARE(std::get<0>(asked[0]), 5);
        for (int slot = 0; slot < 11; ++slot)
            for (int zone = 0; zone < 12; ++zone) {
                const bool chosen = zone == 0 || zone == 1 || zone == 11;
                // Only the chosen zones go one row up: zone 11 ends on row 12 while zone 2 stays
                // on row 2.
                QCOMPARE(form_->MainTactic().Players[slot].PosWithBall[zone].y, zone + (chosen ? 1 : 0));
                QCOMPARE(form_->MainTactic().Players[slot].PosWithoutBall[zone].y, 20 + zone + (chosen ? 1 : 0));
            }
        // All players, in three zones and both modes, are changed by one command and so by one
        // undo step.
        QCOMPARE(form_->Document().History().count(), 1);
        form_->ActionUndo->trigger();
        QCOMPARE(form_->MainTactic().Players[6].PosWithBall[11].y, 11);
        QCOMPARE(form_->MainTactic().Players[6].PosWithoutBall[0].y, 20);
    }

    void theApplyChooserOffersEveryZoneWithTheShownOneChosen() {
        CopyZoneDialog dialog(5, false, Language::English, nullptr, ZoneChooserUse::ApplyTool);
        for (int zone = 0; zone < 12; ++zone) QVERIFY(dialog.ZoneBox(zone)->isEnabled());
        QVERIFY(dialog.ZoneBox(5)->isChecked());
        // A zone is checked from the start, so the choice can be applied at once.
        QVERIFY(dialog.CopyButton()->isEnabled());
        QCOMPARE(dialog.CopyButton()->text(), QStringLiteral("Apply"));
        dialog.ZoneBox(7)->setChecked(true);
        const CopyZoneChoice choice = dialog.Choice();
        for (int zone = 0; zone < 12; ++zone) QCOMPARE(choice.targets[zone], zone == 5 || zone == 7);
        // The dialog was opened with "with ball" false, and the mode it offers follows from that.
        QVERIFY(choice.modes == zone_tools::ModeChoice::WithoutBall);
    }

    // ---- Fill Between Zones ------------------------------------------------------------------

    void fillBetweenZonesIsOneUndoStep() {
        for (int slot = 0; slot < 11; ++slot) {
            // Columns are the same at both ends and rows go from 0 to 33, so thirds come out
            // whole: zone 1 gets row 11 and zone 2 gets row 22.
            form_->MainTactic().Players[slot].PosWithBall[0] = {slot, 0};
            form_->MainTactic().Players[slot].PosWithBall[3] = {slot, 33};
            // The other mode gets end points too. If it were filled by mistake, the parked cells
            // between them would change and the check below would see it.
            form_->MainTactic().Players[slot].PosWithoutBall[0] = {0, 0};
            form_->MainTactic().Players[slot].PosWithoutBall[3] = {1, 1};
        }
        std::vector<std::tuple<int, bool, Language>> asked;
        previousFill_ = ReplaceFillBetweenDialog([&](QWidget*, int zone, bool withBall, Language language) {
            asked.emplace_back(zone, withBall, language);
            // The ends are given the wrong way round, from 3 to 0. The zones between are the same,
            // and the rows still run from zone 0 to zone 3.
            return std::optional<FillBetweenChoice>(FillBetweenChoice{3, 0, zone_tools::ModeChoice::WithBall});
        });
        QVERIFY(form_->ActionFillBetween->isEnabled());
        form_->ActionFillBetween->trigger();
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(std::get<0>(asked[0]), 5);
        for (int slot = 0; slot < 11; ++slot) {
            QCOMPARE(At(form_->MainTactic().Players[slot].PosWithBall[1]), QPoint(slot, 11));
            QCOMPARE(At(form_->MainTactic().Players[slot].PosWithBall[2]), QPoint(slot, 22));
            QCOMPARE(At(form_->MainTactic().Players[slot].PosWithoutBall[1]), At(kParked));
        }
        QCOMPARE(form_->Document().History().count(), 1);
        form_->ActionUndo->trigger();
        // Undo brings back what stood there before, which here is the parked place, and redo fills
        // the zones again.
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[1]), At(kParked));
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[2]), At(kParked));
        form_->ActionRedo->trigger();
        QCOMPARE(At(form_->MainTactic().Players[4].PosWithBall[2]), QPoint(4, 22));
    }

    void theFillDialogOffersOnlyZonesWithZonesBetween_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("between");
        // The numbers in the texts count from 1, the indexes from 0. Zones 1 to 4 form one row of
        // four, so 2 and 3 lie between its ends.
        QTest::newRow("1 and 4") << 0 << 3 << true << QStringLiteral("Zones filled: 2, 3");
        // Across the rows the step is four, so between 1 and 9 lies just 5.
        QTest::newRow("1 and 9") << 0 << 8 << true << QStringLiteral("Zones filled: 5");
        // One step forward and one sideways at once: no zone lies on the line between them.
        QTest::newRow("1 and 6") << 0 << 5 << false << QStringLiteral("No zone lies between these two.");
        QTest::newRow("2 and 3") << 1 << 2 << false << QStringLiteral("No zone lies between these two.");
        // The same zone twice has nothing between, so the button stays off.
        QTest::newRow("the same") << 4 << 4 << false << QStringLiteral("No zone lies between these two.");
    }
    void theFillDialogOffersOnlyZonesWithZonesBetween() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, enabled);
        QFETCH(QString, between);
        FillBetweenDialog dialog(5, false, Language::English);
        // Follows the mode passed to the dialog, where false means without the ball.
        QVERIFY(dialog.ModeButton(zone_tools::ModeChoice::WithoutBall)->isChecked());
        dialog.FromBox()->setCurrentIndex(from);
        dialog.ToBox()->setCurrentIndex(to);
        QCOMPARE(dialog.FillButton()->isEnabled(), enabled);
        QCOMPARE(dialog.Between()->text(), between);
        dialog.ModeButton(zone_tools::ModeChoice::Both)->setChecked(true);
        // The choice reads the boxes as they stand, also in the rows where the Fill button is
        // disabled.
        const FillBetweenChoice choice = dialog.Choice();
        QCOMPARE(choice.from, from);
        QCOMPARE(choice.to, to);
        QVERIFY(choice.modes == zone_tools::ModeChoice::Both);
    }
};

// Makes the application object and runs the private slots as tests. The .moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PitchKeysTest)
#include "PitchKeysTest.moc"
