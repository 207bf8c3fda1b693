// The viewer's large view from the keyboard, through the real window with
// real key events: reaching it and selecting a player (Tab, digits, minus),
// his ring only while the view has the keyboard, arrow steps (Shift, the
// grid's edges, a position stored off the grid), the set keys, undo and redo
// of drags and key steps with runs of steps merged, and keys during a drag.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/DialogQueues.h"
#include "tests/viewer/ViewerFixtures.h"
#include "viewer/Main.h"

using pitchboard::TMainForm;
using testing_support::TacticBytes;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kOrange = qRgb(255, 140, 0);

// The centre pixel of cell (x, y) in the large view.
QPoint CellCentre(int x, int y) { return QPoint(8 * x + 4, 287 - 8 * y - 4); }

// Pixel (u, v) of cell (x, y) of the large view, v counted up from the cell's bottom.
QRgb CellPixel(const QImage& picture, int x, int y, int u, int v) {
    return picture.pixel(8 * x + u, picture.height() - 1 - 8 * y - v);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A formation in which slot `slot` of `tag` stands at (x, y).
TacticBytes WithPlayerAt(int slot, int tag, int x, int y) {
    TacticBytes file = viewer_testing::FormationTactic();
    file.SetPosition(slot, viewer::ZoneOfTag(tag), viewer::TagIsWithBall(tag), x, y);
    return file;
}

}  // namespace

class ViewerKeysTest : public QObject {
    Q_OBJECT

private:
    std::deque<std::optional<QString>> answers;
    std::vector<platform::MessageBoxRequest> messages;
    std::deque<platform::MessageAnswer> boxAnswers;
    platform::OpenFileFunction previousDialog;
    platform::MessageBoxFunction previousBox;
    std::unique_ptr<testing_support::TempDir> folder;
    std::unique_ptr<TMainForm> form;
    std::string mainPath;

    void Load(const TacticBytes& file, const char* name = "main.tct") {
        mainPath = folder->File(name);
        file.WriteTo(mainPath);
        answers.push_back(QString::fromStdString(mainPath));
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
    }
    PictureBox* Thumbnail(int tag) const {
        return form->findChild<PictureBox*>(QStringLiteral("Image%1").arg(tag));
    }
    void ChooseThumbnail(int tag) {
        form->tePageControl->setCurrentWidget(viewer::TagIsWithBall(tag) ? form->teWithBall
                                                                          : form->teWithoutBall);
        QTest::mouseClick(Thumbnail(tag), Qt::LeftButton);
    }
    // A key as the user types it: to whatever has the keyboard.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target != nullptr, "something has the keyboard");
        QTest::keyClick(target, key, modifiers);
    }
    // The large view given the keyboard by a click on a cell where nobody stands.
    void ClickEmptyCell() {
        QTest::mouseClick(form->BigImage, Qt::LeftButton, {}, CellCentre(0, 35));
        QVERIFY(form->BigImage->hasFocus());
    }
    // The large view as the screen shows it.
    QImage Shown() const {
        return form->BigImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The picture with the ring around cell (x, y) laid over it.
    QImage WithRing(int x, int y) const {
        QImage expected = form->BigImage->Picture().copy();
        for (const viewer::PixelPoint& pixel : viewer::SelectionRingPixels(x, y))
            expected.setPixel(pixel.column, pixel.row, kOrange);
        return expected;
    }
    viewer::BufferPosition At(int slot, int tag) const {
        return viewer::ReadPosition(form->Document().MainBuffer(), slot, tag);
    }
    std::vector<uint8_t> MainBytes() const {
        const viewer::TacticBuffer& buffer = form->Document().MainBuffer();
        return std::vector<uint8_t>(buffer.begin(), buffer.end());
    }
    bool MainBufferAsOnDisk() const {
        return form->Document().MainBuffer() == form->Document().MainBufferOnDisk();
    }

private slots:
    void init() {
        previousDialog = platform::ReplaceOpenFileDialog(testing_support::QueuedOpenDialog(answers));
        previousBox = platform::ReplaceMessageBox(testing_support::QueuedMessageBox(messages, boxAnswers));
        folder = std::make_unique<testing_support::TempDir>();
        form = std::make_unique<TMainForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() {
        form.reset();
        folder.reset();
        platform::ReplaceOpenFileDialog(std::move(previousDialog));
        platform::ReplaceMessageBox(std::move(previousBox));
        answers.clear();
        messages.clear();
    }

    // ---- Reaching the view and selecting -----------------------------------------------

    void tabReachesTheViewRingsSlotOneAndCyclesOnToTheNextControl() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(14);
        form->teLoad2->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_Tab);
        QVERIFY2(form->BigImage->hasFocus(), "Tab reaches the large view");
        QCOMPARE(form->ViewState().KeySlot(), 1);
        QVERIFY(form->LargeView().RingShown());
        QCOMPARE(Shown(), WithRing(At(1, 14).x, At(1, 14).y));
        for (int slot = 2; slot <= 11; ++slot) {
            Key(Qt::Key_Tab);
            QCOMPARE(form->ViewState().KeySlot(), slot);
            QCOMPARE(Shown(), WithRing(At(slot, 14).x, At(slot, 14).y));
        }
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->ViewState().KeySlot(), 10);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);  // past slot 11: on to the next control
        QVERIFY2(!form->BigImage->hasFocus(), "Tab past the last player leaves the view");
        QVERIFY(!form->LargeView().RingShown());
        QCOMPARE(Shown(), form->BigImage->Picture());
        // Back in with Shift+Tab: the last player, and before the first out again.
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(form->BigImage->hasFocus());
        QCOMPARE(form->ViewState().KeySlot(), 11);
        QVERIFY(form->LargeView().RingShown());
        for (int i = 0; i < 10; ++i) Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->ViewState().KeySlot(), 1);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!form->BigImage->hasFocus());
        QCOMPARE(Shown(), form->BigImage->Picture());
        QCOMPARE(form->Document().History().count(), 0);
    }

    void keysSelectSlots_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("slot");
        // Wiring, a row per kind of key: which key names which slot is
        // platform::ReadPitchKey's table (tests/platform/PitchKeysTest.cpp).
        QTest::newRow("1") << int(Qt::Key_1) << int(Qt::NoModifier) << 1;
        QTest::newRow("0 is slot 10") << int(Qt::Key_0) << int(Qt::NoModifier) << 10;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 11;
    }
    void keysSelectSlots() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, slot);
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(3);
        ClickEmptyCell();
        QVERIFY2(!form->LargeView().RingShown(), "a click alone leaves the picture as described");
        QCOMPARE(Shown(), form->BigImage->Picture());
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->ViewState().KeySlot(), slot);
        QCOMPARE(Shown(), WithRing(At(slot, 3).x, At(slot, 3).y));
        QCOMPARE(form->Document().History().count(), 0);
        QVERIFY(!form->isWindowModified());
    }

    void theRingIsOnScreenOnlyWhileTheViewHasTheKeyboard() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(20);
        const QImage described = form->BigImage->Picture().copy();
        ClickEmptyCell();
        Key(Qt::Key_4);
        const viewer::BufferPosition at = At(4, 20);
        const QImage ringed = Shown();
        QCOMPARE(ringed, WithRing(at.x, at.y));
        QVERIFY(ringed.pixel(8 * at.x + 4, 287 - 8 * at.y + 2) == kOrange);  // just below his marker
        QCOMPARE(CellPixel(ringed, at.x, at.y, 2, 0), kRed);                   // the marker itself stays
        QCOMPARE(form->BigImage->Picture(), described);  // the picture itself carries no ring

        // Another window borrows the keyboard: no ring meanwhile, and it comes back with it.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(Shown(), described);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(Shown(), WithRing(at.x, at.y));

        form->btSave->setFocus(Qt::TabFocusReason);
        QVERIFY(!form->LargeView().RingShown());
        QCOMPARE(Shown(), described);
        // A click gives the keyboard back without the ring; a key brings it.
        ClickEmptyCell();
        QCOMPARE(Shown(), described);
        Key(Qt::Key_Tab);
        QCOMPARE(form->ViewState().KeySlot(), 4);
        QCOMPARE(Shown(), WithRing(at.x, at.y));
        // Escape takes it away and leaves the keyboard where it is.
        Key(Qt::Key_Escape);
        QVERIFY(form->BigImage->hasFocus());
        QCOMPARE(Shown(), described);
        // So does a click where nobody stands.
        Key(Qt::Key_4);
        QVERIFY(form->LargeView().RingShown());
        ClickEmptyCell();
        QCOMPARE(Shown(), described);
    }

    void aPressOnAPlayerIsWhomTheKeysMove() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(8);
        const viewer::BufferPosition from = At(6, 8);
        QTest::mouseClick(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QCOMPARE(form->ViewState().KeySlot(), 6);
        Key(Qt::Key_Right);
        QCOMPARE(At(6, 8), (viewer::BufferPosition{uint16_t(from.x + 1), from.y}));
    }

    void withoutASetShownKeysPassTheKeyboardOn() {
        Load(viewer_testing::FormationTactic());
        const std::vector<uint8_t> before = MainBytes();
        form->BigImage->setFocus(Qt::OtherFocusReason);
        for (Qt::Key key : {Qt::Key_3, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_B}) Key(key);
        QCOMPARE(form->BigImage->Tag(), 0);
        QVERIFY(form->BigImage->IsBlank());
        QCOMPARE(MainBytes(), before);
        Key(Qt::Key_Tab);
        QVERIFY2(!form->BigImage->hasFocus(), "Tab goes on to the next control");
    }

    // ---- Moving ----------------------------------------------------------------------------

    void arrowsStepThePlayerBySteppedPosition_data() {
        QTest::addColumn<int>("fromX");
        QTest::addColumn<int>("fromY");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("toY");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        // Wiring only: the keys reach viewer::SteppedPosition, whose table of
        // steps, edges and places off the grid is in LargeViewKeysTest.
        QTest::newRow("up, towards the top") << 12 << 12 << int(Qt::Key_Up) << none << 12 << 13;
        QTest::newRow("shift: three left") << 12 << 12 << int(Qt::Key_Left) << shift << 9 << 12;
        QTest::newRow("off the grid: nearest cell, then the step")
            << 200 << 100 << int(Qt::Key_Left) << none << 25 << 35;
    }
    void arrowsStepThePlayerBySteppedPosition() {
        QFETCH(int, fromX);
        QFETCH(int, fromY);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, toX);
        QFETCH(int, toY);
        constexpr int kTag = 18;  // zone 6 with the ball
        constexpr int kSlot = 9;
        Load(WithPlayerAt(kSlot, kTag, fromX, fromY));
        const std::vector<uint8_t> onDisk = FileBytes(mainPath);
        // The thumbnail's wait runs on a clock this test advances.
        form->ViewState().SetThumbnailDelay(24 * 3600 * 1000);
        ChooseThumbnail(kTag);
        ClickEmptyCell();
        Key(Qt::Key_9);
        const QImage thumbnailBefore = Thumbnail(kTag)->Picture().copy();
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(At(kSlot, kTag), (viewer::BufferPosition{uint16_t(toX), uint16_t(toY)}));
        const bool moved = toX != fromX || toY != fromY;
        QCOMPARE(form->isWindowModified(), moved);
        QCOMPARE(form->Document().History().count(), moved ? 1 : 0);
        // The view, its thumbnail, the ring and the drag's labels at the new cell.
        QCOMPARE(CellPixel(form->BigImage->Picture(), toX, toY, 2, 0), kRed);
        QCOMPARE(Shown(), WithRing(toX, toY));
        // The thumbnail waits while the presses may go on, and shows the new
        // cell once they pause.
        QVERIFY(Thumbnail(kTag)->Picture() == thumbnailBefore);
        form->ViewState().EndThumbnailDelay();
        QCOMPARE(Thumbnail(kTag)->Picture().pixel(4 * toX + 1, 143 - 4 * toY - 1), kRed);
        if (moved && fromX <= 26 && fromY <= 35)
            QVERIFY(Thumbnail(kTag)->Picture().pixel(4 * fromX + 1, 143 - 4 * fromY - 1) != kRed);
        QVERIFY(form->Label1->isVisible());
        QVERIFY(form->Label3->isVisible());
        QCOMPARE(form->Label1->text(), QStringLiteral("Player # 9"));
        QCOMPARE(form->Label3->text(), QStringLiteral("X: %1, Y: %2").arg(toX + 1).arg(toY + 1));
        // Nothing else moved, and no key writes the file.
        for (int slot = 1; slot <= 11; ++slot)
            if (slot != kSlot)
                QCOMPARE(At(slot, kTag), viewer::ReadPosition(form->Document().MainBufferOnDisk(), slot, kTag));
        QCOMPARE(FileBytes(mainPath), onDisk);
    }

    // ---- History --------------------------------------------------------------------------

    void stepsOfOnePlayerInOneSetMergeIntoOneUndoStep() {
        Load(WithPlayerAt(5, 14, 10, 10));
        ChooseThumbnail(14);
        ClickEmptyCell();
        Key(Qt::Key_5);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Key(Qt::Key_Up, Qt::ShiftModifier);
        Key(Qt::Key_Left);
        QCOMPARE(At(5, 14), (viewer::BufferPosition{11, 13}));
        QCOMPARE(form->Document().History().count(), 1);
        QVERIFY(form->isWindowModified());

        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(At(5, 14), (viewer::BufferPosition{10, 10}));
        QVERIFY2(!form->isWindowModified(), "back to the file as loaded");
        QCOMPARE(CellPixel(form->BigImage->Picture(), 10, 10, 2, 0), kRed);
        QCOMPARE(Thumbnail(14)->Picture().pixel(4 * 10 + 1, 143 - 4 * 10 - 1), kRed);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(At(5, 14), (viewer::BufferPosition{11, 13}));
        QVERIFY(form->isWindowModified());
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(At(5, 14), (viewer::BufferPosition{11, 13}));

        // Another player, another set, or a drag between starts a new step.
        Key(Qt::Key_6);
        Key(Qt::Key_Down);
        QCOMPARE(form->Document().History().count(), 2);
        Key(Qt::Key_5);
        Key(Qt::Key_Down);
        QCOMPARE(form->Document().History().count(), 3);
        Key(Qt::Key_B);
        Key(Qt::Key_Down);
        QCOMPARE(form->Document().History().count(), 4);
        const viewer::BufferPosition dragged = At(5, 2);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(dragged.x, dragged.y));
        QTest::mouseMove(form->BigImage, CellCentre(20, 20));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(20, 20));
        QCOMPARE(form->Document().History().count(), 5);
        Key(Qt::Key_Down);
        QCOMPARE(form->Document().History().count(), 6);
        QCOMPARE(At(5, 2), (viewer::BufferPosition{20, 19}));

        // Undone to the start: every position as loaded.
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(MainBufferAsOnDisk());
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->UndoAction->isEnabled());
    }

    void aDragIsOneUndoStep() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(7);
        const viewer::BufferPosition from = At(3, 7);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(5, 30));
        QTest::mouseMove(form->BigImage, CellCentre(6, 31));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(6, 31));
        QCOMPARE(form->Document().History().count(), 1);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(At(3, 7), from);
        QVERIFY(!form->isWindowModified());
        QCOMPARE(CellPixel(form->BigImage->Picture(), from.x, from.y, 2, 0), kRed);
        QCOMPARE(Thumbnail(7)->Picture().pixel(4 * from.x + 1, 143 - 4 * from.y - 1), kRed);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(At(3, 7), (viewer::BufferPosition{6, 31}));
        // A drag that ends where it began is no step.
        QTest::mouseClick(form->BigImage, Qt::LeftButton, {}, CellCentre(6, 31));
        QCOMPARE(form->Document().History().count(), 1);
    }

    void undoShowsTheSetOfTheStep() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(15);
        ClickEmptyCell();
        Key(Qt::Key_2);
        Key(Qt::Key_Right);
        QVERIFY(form->Label3->isVisible());
        Key(Qt::Key_B);  // tag 3, on the other tab
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithoutBall);
        QVERIFY2(form->Label3->isHidden(), "the labels named a cell of the set before");
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->BigImage->Tag(), 15);
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithBall);
        QCOMPARE(form->ChosenFrame->geometry(), Thumbnail(15)->geometry().adjusted(-1, -1, 1, 1));
        QVERIFY(MainBufferAsOnDisk());
    }

    void loadingAnotherMainFileStartsANewHistory() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(1);
        ClickEmptyCell();
        Key(Qt::Key_3);
        Key(Qt::Key_Up);
        QTest::mouseClick(form->btSave, Qt::LeftButton);
        QVERIFY(!form->isWindowModified());
        QCOMPARE(form->Document().History().count(), 1);
        // A step after the save is a step of its own: undone, the file as saved.
        form->BigImage->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_Up);
        QCOMPARE(form->Document().History().count(), 2);
        QVERIFY(form->isWindowModified());
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(MainBufferAsOnDisk());
        QVERIFY(!form->isWindowModified());
        Load(viewer_testing::FormationTactic(2), "other.tct");
        QCOMPARE(form->Document().History().count(), 0);
        QVERIFY(!form->UndoAction->isEnabled());
        const std::vector<uint8_t> loaded = MainBytes();
        form->BigImage->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MainBytes(), loaded);
    }

    // ---- Sets ------------------------------------------------------------------------------

    void setKeysShowAnotherSet_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier, control = Qt::ControlModifier;
        // Zones 1..4 are the left third from the own goal, 5..8 the middle, 9..12 the right.
        QTest::newRow("page up: the zone in front") << 14 << int(Qt::Key_PageUp) << none << 15;
        QTest::newRow("page down: the zone behind") << 14 << int(Qt::Key_PageDown) << none << 13;
        QTest::newRow("page down at the own goal") << 5 << int(Qt::Key_PageDown) << none << 5;
        QTest::newRow("page up at the far end") << 20 << int(Qt::Key_PageUp) << none << 20;
        QTest::newRow("ctrl+right: the zone beside") << 14 << int(Qt::Key_Right) << control << 18;
        QTest::newRow("ctrl+left: the zone beside") << 7 << int(Qt::Key_Left) << control << 3;
        QTest::newRow("ctrl+left at the left") << 2 << int(Qt::Key_Left) << control << 2;
        QTest::newRow("ctrl+right at the right") << 23 << int(Qt::Key_Right) << control << 23;
        QTest::newRow("b: without the ball") << 14 << int(Qt::Key_B) << none << 2;
        QTest::newRow("b: with the ball") << 9 << int(Qt::Key_B) << none << 21;
    }
    void setKeysShowAnotherSet() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(from);
        ClickEmptyCell();
        Key(Qt::Key_7);
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->BigImage->Tag(), to);
        QCOMPARE(form->tePageControl->currentWidget(),
                 viewer::TagIsWithBall(to) ? form->teWithBall : form->teWithoutBall);
        QCOMPARE(form->ChosenFrame->parentWidget(), Thumbnail(to)->parentWidget());
        QCOMPARE(form->ChosenFrame->geometry(), Thumbnail(to)->geometry().adjusted(-1, -1, 1, 1));
        // What a click on its thumbnail draws, with player 7 ringed there.
        const QImage shown = form->BigImage->Picture().copy();
        QTest::mouseClick(Thumbnail(to), Qt::LeftButton);
        QCOMPARE(form->BigImage->Picture(), shown);
        QCOMPARE(Shown(), WithRing(At(7, to).x, At(7, to).y));
        QVERIFY(MainBufferAsOnDisk());
        QCOMPARE(form->Document().History().count(), 0);
    }

    // ---- Keys during a drag ------------------------------------------------------------

    void keysDuringADragDoNothing() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(16);
        ClickEmptyCell();
        Key(Qt::Key_8);
        Key(Qt::Key_Right);  // one step in the history before the drag
        const viewer::BufferPosition from = At(4, 16);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(20, 3));
        const std::vector<uint8_t> during = MainBytes();
        const QImage picture = form->BigImage->Picture().copy();
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_5, Qt::Key_Minus,
                            Qt::Key_B, Qt::Key_PageUp, Qt::Key_PageDown})
            Key(key);
        Key(Qt::Key_Left, Qt::ControlModifier);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(form->BigImage->hasFocus());
        QCOMPARE(form->BigImage->Tag(), 16);
        QCOMPARE(MainBytes(), during);
        QCOMPARE(form->BigImage->Picture(), picture);
        QCOMPARE(form->Document().History().count(), 1);
        QCOMPARE(form->Document().History().index(), 1);
        QCOMPARE(form->Label3->text(), QStringLiteral("X: 21, Y: 4"));
        // The drag goes on and ends as one step of its own.
        QTest::mouseMove(form->BigImage, CellCentre(21, 4));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(21, 4));
        QCOMPARE(At(4, 16), (viewer::BufferPosition{21, 4}));
        QCOMPARE(form->Document().History().count(), 2);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(At(4, 16), from);
    }

    void escapeDuringADragPutsThePlayerBack() {
        Load(viewer_testing::FormationTactic());
        ChooseThumbnail(11);
        const QImage before = form->BigImage->Picture().copy();
        const viewer::BufferPosition from = At(10, 11);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(1, 2));
        QVERIFY(form->isWindowModified());
        Key(Qt::Key_Escape);
        QCOMPARE(At(10, 11), from);
        QVERIFY(MainBufferAsOnDisk());
        QVERIFY(!form->isWindowModified());
        QVERIFY(form->Label3->isHidden());
        QCOMPARE(form->BigImage->Picture(), before);
        // The rest of the mouse's way and its release change nothing.
        QTest::mouseMove(form->BigImage, CellCentre(3, 3));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(3, 3));
        QCOMPARE(At(10, 11), from);
        QCOMPARE(form->Document().History().count(), 0);
    }
};

QTEST_MAIN(ViewerKeysTest)
#include "ViewerKeysTest.moc"
