// The viewer's window driven through its real widgets: start state and
// layout, Load / Load 2nd / Save with their failures, thumbnails and the
// large view, dragging, and the player summary. Dialogs are answered and
// message boxes recorded through the platform seams.
#include <QAbstractButton>
#include <QDropEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/DialogQueues.h"
#include "tests/viewer/ViewerFixtures.h"
#include "viewer/Main.h"
#include "viewer/SetName.h"

using pitchboard::TMainForm;

namespace {

namespace fs = std::filesystem;
using testing_support::TacticBytes;

// Answers the open dialogs from a queue (an empty entry cancels) and records
// every dialog and message box shown.
class Seams {
public:
    Seams() {
        previousDialog_ = platform::ReplaceOpenFileDialog(testing_support::QueuedOpenDialog(answers, &dialogs));
        previousBox_ = platform::ReplaceMessageBox(testing_support::QueuedMessageBox(messages, boxAnswers));
    }
    // Puts back the functions the constructor replaced, so the platform's hooks do not point at
    // this object's queues once it is gone. The form has to be destroyed before this runs, because
    // it may still ask for a dialog.
    ~Seams() {
        platform::ReplaceOpenFileDialog(std::move(previousDialog_));
        platform::ReplaceMessageBox(std::move(previousBox_));
    }

    // One entry is used up by each open dialog, oldest first. An entry pushed for a dialog that
    // never opens stays queued and would answer the next one.
    std::deque<std::optional<QString>> answers;
    // The requests in the order the dialogs were asked for, cancelled ones included. Its size
    // therefore also shows whether an action opened a dialog at all.
    std::vector<platform::OpenFileRequest> dialogs;
    std::vector<platform::MessageBoxRequest> messages;
    // Answers for message boxes in the order they appear. A test that expects a question followed
    // by an error report needs to queue just the answer to the question.
    std::deque<platform::MessageAnswer> boxAnswers;  // then Ok

private:
    // What was installed before this object. Moved back in the destructor, so the two are not
    // usable after that.
    platform::OpenFileFunction previousDialog_;
    platform::MessageBoxFunction previousBox_;
};

QString Path(const std::string& path) { return QString::fromStdString(path); }

// Copies the buffer into a vector, so that QCOMPARE can set it against file contents and a test
// can keep a snapshot while the live buffer changes.
std::vector<uint8_t> Bytes(const viewer::TacticBuffer& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// The part of a file that ends up in a buffer: its first 1461 bytes. The file must hold at least
// that many, since the end iterator is computed without a check; a longer file, such as the
// 2000-byte one in the drag test, is simply cut.
std::vector<uint8_t> FirstBytes(const TacticBytes& file) {
    return std::vector<uint8_t>(file.bytes().begin(), file.bytes().begin() + 1461);
}

// The centre pixel of cell (x, y) in the large view.
QPoint CellCentre(int x, int y) { return QPoint(8 * x + 4, 287 - 8 * y - 4); }

// Splits on the line feed and keeps empty parts, so the size of the result is the number of lines
// in the memo: 6 in the start state and 11 after a load, one per slot.
QStringList MemoLines(const TMainForm& form) {
    return form.PlayersMemo->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

// Each test slot runs between init() and cleanup() on a window of its own, and a slot with a
// partner named "_data" runs once per row of that partner. The tests act through mouse events on
// the real widgets and then check four things against each other: the buffers, the pixels drawn,
// the title and the files on disk. Cells count from the bottom left, x from 0 to 26 and y from 0
// to 35, while the labels show both one higher.
class ViewerWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order they are built. Members are destroyed in reverse, so the form would go
    // before the folder and the seams it uses even without cleanup().
    std::unique_ptr<Seams> seams;
    std::unique_ptr<testing_support::TempDir> folder;
    std::unique_ptr<TMainForm> form;

    // The tactics and their files, from their owners.
    const viewer::TacticBuffer& MainBuffer() const { return form->Document().MainBuffer(); }
    const viewer::TacticBuffer& SecondBuffer() const { return form->Second().SecondBuffer(); }
    const QString& MainPath() const { return form->Document().MainPath(); }
    const QString& SecondPath() const { return form->Second().SecondPath(); }

    // The title as the window shows it, with Qt's modified mark applied.
    QString ShownTitle() const { return form->windowHandle()->title(); }

    // Finds the thumbnail by object name, tag 1 to 24, on whichever tab it sits. The result is
    // null for any other tag, and most callers use it unchecked.
    PictureBox* Thumbnail(int tag) const {
        return form->findChild<PictureBox*>(QStringLiteral("Image%1").arg(tag));
    }
    // The three items are looked up inside the group box by object name: 0 is "No", 1 is "Versus"
    // and 2 is "Modification".
    QAbstractButton* RadioItem(int index) const {
        return form->teRadio->findChild<QAbstractButton*>(QStringLiteral("teRadioItem%1").arg(index));
    }
    // A click on an item's round indicator, where a user aims.
    void ClickRadioItem(int index) {
        // Six pixels from the left edge and half way down is where the indicator is drawn, so the
        // click does not depend on how wide the item is or on where its text ends.
        QAbstractButton* item = RadioItem(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
    // Writes the bytes under the given name in the test's own folder and returns the full path,
    // which the tests then compare with titles and reports. Writing the same name again within one
    // test replaces what the path refers to.
    std::string Write(const char* name, const TacticBytes& bytes) const {
        const std::string path = folder->File(name);
        bytes.WriteTo(path);
        return path;
    }
    // Queues the answer first, because the click opens the dialog and comes back only after the
    // load has finished or been refused. With unsaved changes the question follows the dialog, so
    // its answer has to be in boxAnswers before this call.
    void Load(const std::string& path) {
        seams->answers.push_back(Path(path));
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
    }
    // Works only once a main file is loaded. Until then the button is disabled, the click does
    // nothing, and the queued path would be left to answer the next dialog.
    void Load2(const std::string& path) {
        seams->answers.push_back(Path(path));
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
    }
    void Save() { QTest::mouseClick(form->btSave, Qt::LeftButton); }
    // Brings the sheet that holds the tag to the front before clicking, as a user would have to.
    // Tests that check whether a click changes the tab click the thumbnail directly instead.
    void ChooseThumbnail(int tag) {
        form->tePageControl->setCurrentWidget(viewer::TagIsWithBall(tag) ? form->teWithBall
                                                                          : form->teWithoutBall);
        QTest::mouseClick(Thumbnail(tag), Qt::LeftButton);
    }
    // Presses, moves once and releases on the large view, in its own pixel coordinates. The target
    // may lie outside the view. Checks of the state in the middle of a drag need the three steps
    // written out, as several tests do.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->BigImage, button, {}, from);
        QTest::mouseMove(form->BigImage, to);
        QTest::mouseRelease(form->BigImage, button, {}, to);
    }
    // Takes deep copies of all 24 pictures, tag 1 at index 0, so that a later redraw cannot alter
    // a stored set. Two such sets compare equal only if every pixel of every thumbnail is the
    // same.
    std::vector<QImage> ThumbnailPictures() const {
        std::vector<QImage> pictures;
        for (int tag = 1; tag <= 24; ++tag) pictures.push_back(Thumbnail(tag)->Picture().copy());
        return pictures;
    }
    // The colour of pixel (u, v) of cell (x, y) in a thumbnail or the large view.
    static QRgb CellPixel(const QImage& picture, int x, int y, int u, int v) {
        // A thumbnail is 108 pixels wide for 27 cells, so a cell is 4 pixels; the large view has
        // 216 and 8. u counts from the left of the cell and v from its bottom. Cell (26, 35) with
        // u = v = 0 is pixel (104, 3) in a thumbnail and (208, 7) in the large view.
        const int size = picture.width() == 108 ? 4 : 8;
        return picture.pixel(size * x + u, picture.height() - 1 - size * y - v);
    }
    // Counts exact matches, alpha included, so the colour should come from qRgb, which is opaque.
    // Shapes drawn on the same cell are counted once, which is why the expected totals hold only
    // when the players stand on different cells.
    static int CountColour(const QImage& picture, QRgb colour) {
        int count = 0;
        for (int row = 0; row < picture.height(); ++row)
            for (int column = 0; column < picture.width(); ++column)
                count += picture.pixel(column, row) == colour;
        return count;
    }
    // Drags `urls` onto the window at `at` (window coordinates) through the
    // window's own drag handling, drops them, and lets a load that follows
    // run. True when the drop was taken.
    bool DropOnWindow(const QList<QUrl>& urls, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        // Lives on the stack, and the three events below only point to it, so it has to stay in
        // scope until the last one has been handled.
        QMimeData data;
        data.setUrls(urls);
        // Offers all three actions, as a file manager may, so that the window itself has to choose
        // copying.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QWindow* window = form->windowHandle();
        // Enter and move have to come before the drop: from them the window works out which child
        // widget lies under the point, and that widget receives the drop. The modifiers go with
        // each event because Shift takes part in the decision.
        QDragEnterEvent enter(at, actions, &data, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(at), actions, &data, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(window, &drop);
        // The load does not have to happen inside the drop handler. Running the event loop here
        // lets a load that was put off finish before the caller looks at buffers and messages.
        QCoreApplication::processEvents();
        // By the usual drag convention a source that is told "move" removes its original, which
        // here would be the user's tactic file. A drop taken with any action but copying therefore
        // counts as not taken.
        if (drop.isAccepted() && drop.dropAction() != Qt::CopyAction) return false;  // never a move
        return drop.isAccepted();
    }
    static QList<QUrl> FileUrl(const std::string& path) {
        return {QUrl::fromLocalFile(QString::fromStdString(path))};
    }
    // Drags slot `slot` of `tag` to (x, y); returns where it stood.
    viewer::BufferPosition DragPlayer(int tag, int slot, int x, int y) {
        // The thumbnail has to be chosen first, because a press acts on the tag shown in the large
        // view. The position is read from the buffer, so the press finds the slot as long as no
        // lower slot stands on the same cell; otherwise that lower one would be dragged.
        ChooseThumbnail(tag);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), slot, tag);
        Drag(CellCentre(from.x, from.y), CellCentre(x, y));
        return from;
    }
    // The label's text may hold no-break spaces to control where it wraps. They are turned into
    // plain spaces in a copy, so the tests can compare words without fixing the line breaks.
    static QString LabelWords(const QLabel* label) {
        return label->text().replace(QChar(0x00A0), QLatin1Char(' '));
    }
    // A question of the Save / Discard / Cancel kind about the main file.
    void ExpectQuestion(const platform::MessageBoxRequest& box, const QString& path,
                        const QString& lastLine) {
        // A failing QCOMPARE returns from this helper only, and the calling test runs on. A caller
        // must therefore make sure itself that there is a message before it passes front().
        QCOMPARE(box.caption, QStringLiteral("pitchboard"));
        QVERIFY(box.buttons == platform::MessageButtons::SaveDiscardCancel);
        QVERIFY(box.icon == platform::MessageIcon::Warning);
        QCOMPARE(box.text, QStringLiteral("The positions in ") + path +
                               QStringLiteral(" have been changed.\n\r") + lastLine);
    }

    // Checks that exactly one box was shown during the whole test so far, and that it is a plain
    // error with an Ok button. A test that expects an earlier box as well cannot use this.
    void ExpectOneStopReport(const QString& text) {
        // Comes before front() on purpose: on a wrong count the macro returns, so an empty list is
        // not read.
        QCOMPARE(seams->messages.size(), size_t{1});
        const platform::MessageBoxRequest& box = seams->messages.front();
        QCOMPARE(box.text, text);
        QCOMPARE(box.caption, QStringLiteral("pitchboard"));
        QVERIFY(box.icon == platform::MessageIcon::Stop);
        QVERIFY(box.buttons == platform::MessageButtons::Ok);
    }

private slots:
    // Builds everything anew for each test and each data row. The seams go in before the form
    // exists, so no real dialog can open and block the run.
    void init() {
        seams = std::make_unique<Seams>();
        folder = std::make_unique<testing_support::TempDir>();
        form = std::make_unique<TMainForm>();
        form->show();
        // The window has to be on screen before a test starts: visibility checks, grabs and the
        // native window behind ShownTitle() and DropOnWindow() depend on it. If this fails, Qt
        // skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // The form goes first, while its files and the replaced dialogs are still there; the seams go
    // last and put the former functions back.
    void cleanup() {
        form.reset();
        folder.reset();
        seams.reset();
    }

    // ---- Start state and layout ------------------------------------------------

    void startState() {
        QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("MainForm"));
        QVERIFY(form->teLoad->isEnabled());
        QVERIFY(form->btSave->isEnabled());
        QVERIFY(!form->teLoad2->isEnabled());
        QVERIFY(!form->teRadio->isEnabled());
        // Item 0, "No", is chosen although the group is disabled, so the first redraw after a load
        // has no overlay to draw.
        QCOMPARE(form->teRadioItemIndex(), 0);
        QVERIFY(form->Label1->isHidden());
        QVERIFY(form->Label2->isHidden());
        QVERIFY(form->Label3->isHidden());
        QCOMPARE(form->Label2->text(), QStringLiteral("Position"));
        // The memo starts with a text of six numbered lines. The command-line test relies on this
        // count to tell that a failed load did not touch the summary.
        QCOMPARE(form->PlayersMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6"));
        QVERIFY(form->PlayersMemo->isReadOnly());
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithBall);
        // Tag 0 means that no position set has been chosen. Loads, overlay changes and presses on
        // the large view all have to respect it.
        QCOMPARE(form->BigImage->Tag(), 0);
        QVERIFY(form->BigImage->IsBlank());
        for (int tag = 1; tag <= 24; ++tag) QVERIFY2(Thumbnail(tag)->IsBlank(), "nothing drawn");
        // Both buffers start as 1461 zero bytes, so they can be drawn before any file is loaded:
        // every player then stands on cell (0, 0).
        QCOMPARE(Bytes(MainBuffer()), std::vector<uint8_t>(1461, 0));
        QCOMPARE(Bytes(SecondBuffer()), std::vector<uint8_t>(1461, 0));
        QCOMPARE(form->size(), QSize(765, 518));
    }

    // Places are relative to each control's parent. The drop tests use fixed window points that
    // rely on this table: (509, 20) is the middle of "Load 2nd", from 472 + 37 and 8 + 12, and
    // (572, 200) the middle of the large view. Moving a control here means moving those points
    // too.
    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("ButtonPanel") << "ButtonPanel" << QRect(0, 0, 765, 55) << "";
        QTest::newRow("teLoad") << "teLoad" << QRect(8, 8, 75, 17) << "Load";
        QTest::newRow("btSave") << "btSave" << QRect(8, 32, 75, 17) << "Save";
        QTest::newRow("teLoad2") << "teLoad2" << QRect(472, 8, 75, 25) << "Load 2nd";
        QTest::newRow("teRadio") << "teRadio" << QRect(568, 2, 185, 49) << "Draw 2nd";
        QTest::newRow("tePageControl") << "tePageControl" << QRect(0, 55, 449, 463) << "";
        QTest::newRow("BigImage") << "BigImage" << QRect(464, 56, 216, 288) << "";
        QTest::newRow("PlayersMemo") << "PlayersMemo" << QRect(464, 347, 217, 166) << "";
    }
    // The text is checked only for push buttons and group boxes. For the panel, the tabs, the view
    // and the memo neither cast succeeds, so their empty text column is not compared with
    // anything.
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
        if (auto* box = qobject_cast<QGroupBox*>(control)) QCOMPARE(box->title(), text);
    }

    // The three labels share one left edge, 688, to the right of the large view, which ends at 464
    // + 216 = 680. The chosen-set label is later checked against the same edge.
    void labelPlaces() {
        QCOMPARE(form->Label1->pos(), QPoint(688, 72));
        QCOMPARE(form->Label2->pos(), QPoint(688, 88));
        QCOMPARE(form->Label3->pos(), QPoint(688, 104));
    }

    // The order of the tabs is fixed here: the sheet with tags 13 to 24 comes first and the one
    // with tags 1 to 12 second.
    void tabsAndRadioItems() {
        QCOMPARE(form->tePageControl->count(), 2);
        QCOMPARE(form->tePageControl->tabText(0), QStringLiteral("With Ball"));
        QCOMPARE(form->tePageControl->tabText(1), QStringLiteral("Without Ball"));
        QCOMPARE(form->tePageControl->widget(0), form->teWithBall);
        QCOMPARE(form->tePageControl->widget(1), form->teWithoutBall);
        QCOMPARE(RadioItem(0)->text(), QStringLiteral("No"));
        QCOMPARE(RadioItem(1)->text(), QStringLiteral("Versus"));
        QCOMPARE(RadioItem(2)->text(), QStringLiteral("Modification"));
    }

    // Compares the resolved fonts through QFontInfo as well as the requested family, because a
    // request can be equal while another font is drawn. The style sheets must stay empty, so that
    // nothing else sets fonts or places.
    void radioItemsUseTheWindowsFontAndFitTheBox() {
        const QFontInfo windowFont(form->font());
        QCOMPARE(windowFont.pixelSize(), 11);
        // Starts as a null rectangle, which intersects nothing, so the first item passes the
        // overlap check without a special case.
        QRect previous;
        for (int index = 0; index < 3; ++index) {
            QAbstractButton* item = RadioItem(index);
            const QFontInfo itemFont(item->font());
            QCOMPARE(item->font().family(), form->font().family());
            QCOMPARE(itemFont.family(), windowFont.family());
            QCOMPARE(itemFont.pixelSize(), windowFont.pixelSize());
            QCOMPARE(item->styleSheet(), QString());
            // Below the caption line, inside the box, clear of the item before.
            QVERIFY2(form->teRadio->contentsRect().contains(item->geometry()),
                     qPrintable(QStringLiteral("item %1 at %2,%3 %4x%5").arg(index)
                                    .arg(item->x()).arg(item->y()).arg(item->width()).arg(item->height())));
            QVERIFY(!item->geometry().intersects(previous));
            // The width the item asks for has to fit in the width it was given, or its caption
            // would be cut off.
            QVERIFY(item->sizeHint().width() <= item->width());
            previous = item->geometry();
        }
        QCOMPARE(form->teRadio->styleSheet(), QString());
        QCOMPARE(form->styleSheet(), QString());
    }

    // Each sheet has four columns and three rows, one pixel apart: steps of 109 across and 145
    // down, starting at 1. Tag 18 is the sixth on its sheet, index 5, so column 1 and row 1, at (1
    // + 109, 1 + 145) = (110, 146). The spare pixel around each picture is where the frame of the
    // chosen thumbnail is drawn.
    void thumbnailPlaces_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1") << 1 << false << QPoint(1, 1);
        QTest::newRow("4") << 4 << false << QPoint(328, 1);
        QTest::newRow("5") << 5 << false << QPoint(1, 146);
        QTest::newRow("10") << 10 << false << QPoint(110, 291);
        QTest::newRow("12") << 12 << false << QPoint(328, 291);
        QTest::newRow("13") << 13 << true << QPoint(1, 1);
        QTest::newRow("18") << 18 << true << QPoint(110, 146);
        QTest::newRow("23") << 23 << true << QPoint(219, 291);
        QTest::newRow("24") << 24 << true << QPoint(328, 291);
    }
    // Finds each thumbnail and checks its tag, its sheet and its geometry. The sheet is then
    // brought to the front before its size is used, because a stacked page gets its final size
    // only when it is the current one.
    void thumbnailPlaces() {
        QFETCH(int, tag);
        QFETCH(bool, withBall);
        QFETCH(QPoint, place);
        PictureBox* image = Thumbnail(tag);
        QVERIFY(image);
        QCOMPARE(image->Tag(), tag);
        QCOMPARE(image->parentWidget(), withBall ? form->teWithBall : form->teWithoutBall);
        QCOMPARE(image->geometry(), QRect(place, QSize(108, 144)));
        // Shown whole: the tab sheet is large enough for three rows.
        form->tePageControl->setCurrentWidget(image->parentWidget());
        QVERIFY2(image->parentWidget()->rect().contains(image->geometry()),
                 qPrintable(QStringLiteral("sheet %1x%2")
                                .arg(image->parentWidget()->width())
                                .arg(image->parentWidget()->height())));
    }

    // The summary is laid out in columns by padding with spaces, which lines up only in a
    // fixed-pitch font and without wrapping.
    void summaryFontIsFixedPitch() {
        QVERIFY(QFontInfo(form->PlayersMemo->font()).fixedPitch());
        QCOMPARE(form->PlayersMemo->font().pixelSize(), 11);
        QCOMPARE(form->PlayersMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // ---- Dialogs -------------------------------------------------------------------

    void openDialogsShareTheFilterAndOfferTheirLastFile() {
        // Two different names and both extensions, so that a mix-up between the last main file and
        // the last second file would show.
        const std::string a = Write("a.tct", viewer_testing::FormationTactic());
        const std::string b = Write("b.pct", viewer_testing::FormationTactic(1));
        Load(a);
        Load2(b);
        Load(a);
        seams->answers.push_back(std::nullopt);
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
        // The cancelled dialog counts too: it was still asked for, with the second file's path as
        // its suggestion.
        QCOMPARE(seams->dialogs.size(), size_t{4});
        for (const platform::OpenFileRequest& request : seams->dialogs) {
            QCOMPARE(request.filter, QStringLiteral("00/01 tactics. It means .tct, .pct :) (*.tct *.pct)"));
            QCOMPARE(request.folder, QStringLiteral("."));
        }
        // Neither first dialog offers a name. Entry 1 is the first "Load 2nd", and it stays empty
        // although a main file had been loaded, so each button remembers its own file.
        QCOMPARE(seams->dialogs[0].fileName, QString());
        QCOMPARE(seams->dialogs[1].fileName, QString());
        QCOMPARE(seams->dialogs[2].fileName, Path(a));
        QCOMPARE(seams->dialogs[3].fileName, Path(b));
    }

    // Turns a "name|patterns" filter into Qt's form: the patterns go in brackets after the name,
    // and the semicolons between them become spaces.
    void filterConversion() {
        QCOMPARE(OpenDialogFilter(QStringLiteral("Tactics|*.tct")), QStringLiteral("Tactics (*.tct)"));
        QCOMPARE(OpenDialogFilter(QStringLiteral("A|*.a;*.b;*.c")), QStringLiteral("A (*.a *.b *.c)"));
    }

    // ---- Load, Load 2nd, Save --------------------------------------------------------

    void loadFillsBufferCaptionPicturesAndSummary() {
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string path = Write("main.tct", file);
        Load(path);
        QVERIFY(seams->messages.empty());
        QCOMPARE(Bytes(MainBuffer()), FirstBytes(file));
        QCOMPARE(ShownTitle(), Path(path) + QStringLiteral(" -=- "));
        QVERIFY(form->teLoad2->isEnabled());
        // The overlay choice stays disabled until a second file is loaded, as there is nothing to
        // compare with yet.
        QVERIFY(!form->teRadio->isEnabled());
        // Every thumbnail shows its own position set: slot 7's square for tag t.
        for (int tag = 1; tag <= 24; ++tag) {
            const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer(), 7, tag);
            QCOMPARE(CellPixel(Thumbnail(tag)->Picture(), at.x, at.y, 0, 0), qRgb(255, 0, 0));
            // A thumbnail player is a filled square of 4 x 4 = 16 pixels. The total of 11 * 16 =
            // 176 holds only if no two squares of the set overlap.
            QCOMPARE(CountColour(Thumbnail(tag)->Picture(), qRgb(255, 0, 0)), 11 * 16);
        }
        QVERIFY2(form->BigImage->IsBlank(), "a load does not draw the large view");
        QCOMPARE(MemoLines(*form).size(), 11);
        // After the slot number come columns of 7, 7, 4 and 6 characters. Slot 1 has "TTB " and
        // then six blanks for the last column; slot 2 has neither of the last two, hence 4 + 6 =
        // 10 blanks.
        QCOMPARE(MemoLines(*form).at(0), QStringLiteral(" 1 Mixed  Left   TTB       "));
        QCOMPARE(MemoLines(*form).at(1), QStringLiteral(" 2 Mixed  Left   ") + QString(10, QLatin1Char(' ')));
    }

    void theCaptionShowsPathsExactly() {
#ifdef Q_OS_WIN
        QSKIP("'*' cannot stand in a Windows file name");
#endif
        // Qt takes "[*]" in a window title as the place for its modified mark. A path that holds
        // it must be escaped by doubling, or those three characters would vanish from the title
        // shown.
        const std::string main = Write("a[*]b.tct", viewer_testing::FormationTactic());
        const std::string second = Write("c.tct", viewer_testing::FormationTactic());
        Load(main);
        Load2(second);
        QCOMPARE(form->windowHandle()->title(), Path(main) + QStringLiteral(" -=- ") + Path(second));
    }

    // After a load with a set already chosen, the large view has to show that same set from the
    // new file at once, with no further click.
    void anotherLoadRedrawsTheChosenSetOfTheNewFile() {
        const std::string a = Write("a.tct", viewer_testing::FormationTactic(0));
        const std::string b = Write("b.tct", viewer_testing::FormationTactic(3));
        Load(a);
        ChooseThumbnail(13);
        // A copy is needed, since the picture belongs to the widget and is drawn again by the load
        // that follows.
        const QImage before = form->BigImage->Picture().copy();
        const std::vector<QImage> thumbnailsBefore = ThumbnailPictures();
        Load(b);
        QVERIFY(ThumbnailPictures() != thumbnailsBefore);
        QVERIFY2(form->BigImage->Picture() != before, "the old file's picture is gone");
        QCOMPARE(form->BigImage->Tag(), 13);
        // Exactly what a click on the thumbnail draws for the new file.
        const QImage afterLoad = form->BigImage->Picture().copy();
        QTest::mouseClick(Thumbnail(13), Qt::LeftButton);
        QCOMPARE(form->BigImage->Picture(), afterLoad);
        for (int slot = 1; slot <= 11; ++slot) {
            const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer(), slot, 13);
            QCOMPARE(CellPixel(afterLoad, at.x, at.y, 2, 0), qRgb(255, 0, 0));
        }
    }

    void aPressAfterAReloadActsOnThePlayerDrawn() {
        // Slot 4 of tag 6 stands on (3, 3) in a and on (20, 30) in b; slot 8 on (20, 30) in a.
        TacticBytes first = viewer_testing::FormationTactic(0);
        // The two slots change places between the files. After the reload a press on (20, 30) must
        // find slot 4; finding slot 8 would mean that the search still used the old positions.
        first.SetPosition(4, 6, false, 3, 3);
        first.SetPosition(8, 6, false, 20, 30);
        TacticBytes second = viewer_testing::FormationTactic(0);
        second.SetPosition(4, 6, false, 20, 30);
        second.SetPosition(8, 6, false, 3, 3);
        const std::string a = Write("a.tct", first);
        const std::string b = Write("b.tct", second);
        Load(a);
        ChooseThumbnail(6);
        Load(b);
        QCOMPARE(CellPixel(form->BigImage->Picture(), 20, 30, 2, 0), qRgb(255, 0, 0));
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(20, 30));
        QCOMPARE(form->Label1->text(), QStringLiteral("Player # 4"));
        QTest::mouseMove(form->BigImage, CellCentre(10, 10));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(10, 10));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 4, 6), (viewer::BufferPosition{10, 10}));
        // Slot 8 stands on (3, 3) in the second file, so this shows that the drag moved slot 4
        // alone and started from the new data.
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 8, 6), (viewer::BufferPosition{3, 3}));
        QCOMPARE(CellPixel(form->BigImage->Picture(), 10, 10, 2, 0), qRgb(255, 0, 0));
    }

    void cancelledDialogsChangeNothing() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        const QString caption = form->windowTitle();
        const std::vector<uint8_t> buffer = Bytes(MainBuffer());
        // Two empty answers, one for each button. Cancelling has to leave the title, both buffers
        // and the overlay choice as they were, and must not show a report.
        seams->answers = {std::nullopt, std::nullopt};
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
        QCOMPARE(seams->dialogs.size(), size_t{3});
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(Bytes(MainBuffer()), buffer);
        QCOMPARE(Bytes(SecondBuffer()), std::vector<uint8_t>(1461, 0));
        QVERIFY(!form->teRadio->isEnabled());
        QVERIFY(seams->messages.empty());
    }

    // The report is put together as the text before the path, the path and the text after it. A
    // missing file gives "Cannot open file", then the path and a full stop; a short one gives
    // "Cannot load file" with both sizes. Every case runs for the main and for the second file.
    void refusedLoad_data() {
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("size");  // -1: no file at all
        QTest::addColumn<QString>("textAfterPath");
        QTest::addColumn<QString>("textBeforePath");
        for (bool second : {false, true}) {
            const char* which = second ? "second" : "main";
            QTest::addRow("%s missing", which) << second << -1 << "." << "Cannot open file ";
            QTest::addRow("%s empty", which)
                << second << 0 << ": it holds 0 bytes, and a tactic file has 1461."
                << "Cannot load file ";
            QTest::addRow("%s 1000 bytes", which)
                << second << 1000 << ": it holds 1000 bytes, and a tactic file has 1461."
                << "Cannot load file ";
        }
    }
    // Loads two good files and chooses a set first, so that everything a refused load could
    // disturb holds real content, and then compares all of it with snapshots taken just before.
    void refusedLoad() {
        QFETCH(bool, second);
        QFETCH(int, size);
        QFETCH(QString, textAfterPath);
        QFETCH(QString, textBeforePath);
        const std::string main = Write("main.tct", viewer_testing::FormationTactic(0));
        const std::string other = Write("other.tct", viewer_testing::FormationTactic(2));
        Load(main);
        Load2(other);
        ChooseThumbnail(3);
        const std::string bad = folder->File("bad.tct");
        // With size -1 nothing is written, so the path names a file that does not exist. Size 0
        // does create a file, but an empty one.
        if (size >= 0) TacticBytes::Random(3, static_cast<size_t>(size)).WriteTo(bad);

        const QString caption = form->windowTitle();
        const std::vector<uint8_t> mainBytes = Bytes(MainBuffer()), secondBytes = Bytes(SecondBuffer());
        const QString memo = form->PlayersMemo->toPlainText();
        const std::vector<QImage> thumbnails = ThumbnailPictures();
        const QImage large = form->BigImage->Picture().copy();

        second ? Load2(bad) : Load(bad);

        ExpectOneStopReport(textBeforePath + Path(bad) + textAfterPath);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(Bytes(MainBuffer()), mainBytes);
        QCOMPARE(Bytes(SecondBuffer()), secondBytes);
        QCOMPARE(form->PlayersMemo->toPlainText(), memo);
        QVERIFY(ThumbnailPictures() == thumbnails);
        QCOMPARE(form->BigImage->Picture(), large);
        QCOMPARE(MainPath(), Path(main));
        QCOMPARE(SecondPath(), Path(other));
        // A refused load must not create the file either: a missing one is still missing
        // afterwards.
        QCOMPARE(fs::exists(bad), size >= 0);
    }

    // A load that fails must not replace the remembered path. The save that follows would
    // otherwise go to the missing file, or fail, and the edit would not reach main.tct.
    void aFailedLoadKeepsTheMainPathForSave() {
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string main = Write("main.tct", file);
        Load(main);
        Load(folder->File("missing.tct"));
        ChooseThumbnail(2);
        const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer(), 6, 2);
        Drag(CellCentre(at.x, at.y), CellCentre(20, 30));
        Save();
        QCOMPARE(seams->messages.size(), size_t{1});  // the failed load only
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 6, 2), (viewer::BufferPosition{20, 30}));
        // Compares the whole file with the buffer, which works because the tactic written here is
        // exactly 1461 bytes long.
        QCOMPARE(TacticBytes::ReadFile(main), Bytes(MainBuffer()));
    }

    void loadSecondSetsCaptionAndRadioButLeavesSummaryAndLargeView() {
        const std::string main = Write("main.tct", viewer_testing::FormationTactic());
        TacticBytes secondFile = viewer_testing::FormationTactic(2);
        // Gives the second file instruction words of its own, so that a summary wrongly taken from
        // it would differ from the main one. For slot 11 the offset is 1365 + 88 = 1453, and the
        // eight bytes from there end at 1461, the end of the tactic.
        for (int slot = 1; slot <= 11; ++slot) secondFile.SetWord(1365 + 8 * slot, 0x10 | 0x100);
        const std::string second = Write("second.pct", secondFile);
        Load(main);
        ChooseThumbnail(7);
        const QString memo = form->PlayersMemo->toPlainText();
        const QImage large = form->BigImage->Picture().copy();
        Load2(second);
        QVERIFY(seams->messages.empty());
        QCOMPARE(ShownTitle(), Path(main) + QStringLiteral(" -=- ") + Path(second));
        QVERIFY(form->teRadio->isEnabled());
        QCOMPARE(form->PlayersMemo->toPlainText(), memo);
        QCOMPARE(form->BigImage->Picture(), large);
        QCOMPARE(Bytes(SecondBuffer()), FirstBytes(secondFile));
    }

    // With nothing loaded the path is empty, and the report ends right after "file " instead of
    // with the full stop that follows a named path.
    void saveBeforeAnyLoadIsReportedWithoutFullStop() {
        Save();
        ExpectOneStopReport(QStringLiteral("Cannot open file "));
    }

    // Random content has to survive a load and a save unchanged, so values the viewer cannot
    // interpret must be neither corrected nor normalised.
    void loadThenSaveLeavesTheFileByteIdentical() {
        const TacticBytes file = TacticBytes::Random(21);
        const std::string path = Write("random.tct", file);
        Load(path);
        Save();
        QVERIFY(seams->messages.empty());
        QCOMPARE(TacticBytes::ReadFile(path), file.bytes());
    }

    // Covers the first and the last position, a tag on each side of the step from 12 to 13, and a
    // file longer than a tactic. The 2000-byte case shows that the bytes after 1461 are kept on
    // saving.
    void aDragChangesExactlyItsTwoWords_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("fileSize");
        QTest::newRow("tag 1 slot 1") << 1 << 1 << 1461;
        QTest::newRow("tag 12 slot 6") << 12 << 6 << 1461;
        QTest::newRow("tag 13 slot 11") << 13 << 11 << 2000;
        QTest::newRow("tag 24 slot 11") << 24 << 11 << 1461;  // the last position word
    }
    // Compares the whole saved file with the original after patching four bytes in memory, so a
    // write to any wrong place shows up.
    void aDragChangesExactlyItsTwoWords() {
        QFETCH(int, tag);
        QFETCH(int, slot);
        QFETCH(int, fileSize);
        // Random bytes everywhere but the positions of the dragged tag.
        TacticBytes file = TacticBytes::Random(22, static_cast<size_t>(fileSize));
        const TacticBytes formation = viewer_testing::FormationTactic();
        for (int k = 1; k <= 11; ++k)
            file.SetWord(viewer::PositionOffset(k, tag), formation.Word(viewer::PositionOffset(k, tag)));
        const std::string path = Write("drag.tct", file);
        Load(path);
        ChooseThumbnail(tag);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), slot, tag);
        Drag(CellCentre(from.x, from.y), CellCentre(21, 33));
        Save();
        QVERIFY(seams->messages.empty());

        std::vector<uint8_t> expected = file.bytes();
        const size_t at = viewer::PositionOffset(slot, tag);
        // A position is two 16-bit numbers, x and then y, low byte first. Cell (21, 33) is
        // therefore stored as the bytes 21, 0, 33, 0.
        expected[at] = 21;
        expected[at + 1] = 0;
        expected[at + 2] = 33;
        expected[at + 3] = 0;
        QCOMPARE(TacticBytes::ReadFile(path), expected);
    }

    // Loading takes away the write protection, not saving: the permissions are checked before
    // anything is edited.
    void aReadOnlyFileIsLoadedMadeWritableAndSaved() {
        const std::string path = Write("ro.tct", viewer_testing::FormationTactic());
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        Load(path);
        QVERIFY(seams->messages.empty());
#ifdef Q_OS_WIN  // a read-only attribute only: writable shows as rw for everyone
        QVERIFY((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
#else
        // Only the owner's write permission is added. The group's read permission stays and nobody
        // else gains one.
        QCOMPARE(fs::status(path).permissions(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
        ChooseThumbnail(9);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 3, 9);
        Drag(CellCentre(from.x, from.y), CellCentre(0, 0));
        Save();
        QVERIFY(seams->messages.empty());
        QCOMPARE(TacticBytes::ReadFile(path), Bytes(MainBuffer()));
        QVERIFY((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
    }

    // The rows differ in how long the fault lasts. One that happens once spoils the first write
    // but lets the old content be put back; a lasting one spoils the restoring write as well.
    void aFailedOrShortWriteOnSaveIsReported_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("short") << static_cast<int>(viewer_testing::WriteFault::Short);
        QTest::newRow("fails") << static_cast<int>(viewer_testing::WriteFault::Fails);
        QTest::newRow("flush fails") << static_cast<int>(viewer_testing::WriteFault::FlushFails);
        QTest::newRow("short once") << static_cast<int>(viewer_testing::WriteFault::ShortOnce);
        QTest::newRow("fails once") << static_cast<int>(viewer_testing::WriteFault::FailsOnce);
    }
    void aFailedOrShortWriteOnSaveIsReported() {
        QFETCH(int, fault);
        const auto writeFault = static_cast<viewer_testing::WriteFault>(fault);
        const TacticBytes original = viewer_testing::FormationTactic();
        const std::string path = Write("main.tct", original);
        Load(path);
        // Edits the document directly, without the mouse, so the buffer differs from the file and
        // there is something a spoiled save could leave behind.
        form->Document().DragMove(1, 1, {26, 0});  // a change the failed save must not leave
        {
            // The fault lasts only for this block, so the file is read back below without it.
            viewer_testing::ScopedWriteFault faulty(writeFault);
            Save();
        }
        QString lastLine;
        switch (writeFault) {
        // A failed flush adds no sentence about the file's state. The report is then just the path
        // and a full stop, and the file's content is not checked in this case.
        case viewer_testing::WriteFault::FlushFails: break;
        case viewer_testing::WriteFault::ShortOnce:
        case viewer_testing::WriteFault::FailsOnce:
            lastLine = QStringLiteral("\n\rThe file was kept as it was");
            QVERIFY(TacticBytes::ReadFile(path) == original.bytes());
            break;
        case viewer_testing::WriteFault::Short:
        case viewer_testing::WriteFault::Fails:
            lastLine = QStringLiteral("\n\rThe file could not be put back as it was and may hold part of the changes");
            break;
        }
        ExpectOneStopReport(QStringLiteral("Cannot write file ") + Path(path) + lastLine + QStringLiteral("."));
        QVERIFY(form->Document().HasUnsavedChanges());  // the change is still unsaved
    }

    // ---- Thumbnails and the large view ---------------------------------------------------

    void aThumbnailClickDrawsTheLargeViewAndKeepsTheTab() {
        // Clicks the thumbnail directly, without ChooseThumbnail(), because the current tab is one
        // of the things under test: the click must not switch it.
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        const std::vector<QImage> thumbnails = ThumbnailPictures();
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithBall);
        QTest::mouseClick(Thumbnail(15), Qt::LeftButton);
        QCOMPARE(form->BigImage->Tag(), 15);
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithBall);
        QVERIFY(ThumbnailPictures() == thumbnails);
        const QImage& large = form->BigImage->Picture();
        QCOMPARE(large.size(), QSize(216, 288));
        for (int slot = 1; slot <= 11; ++slot) {
            const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer(), slot, 15);
            // In the large view a player is a ring in an 8 x 8 cell. Pixel (2, 0) lies on its
            // lower edge and (3, 3) in its middle, which has to show the pitch.
            QCOMPARE(CellPixel(large, at.x, at.y, 2, 0), qRgb(255, 0, 0));  // ring
            QVERIFY(CellPixel(large, at.x, at.y, 3, 3) != qRgb(255, 0, 0));  // hollow
        }
        // One ring is 20 pixels, so eleven on different cells make 220.
        QCOMPARE(CountColour(large, qRgb(255, 0, 0)), 11 * 20);
        // Zone 3 (tag 15): left column, third row from the bottom.
        QCOMPARE(large.pixel(36, 72 + 36), qRgb(240, 240, 240));
        // What the view paints is its picture, unchanged.
        QCOMPARE(form->BigImage->grab().toImage().convertToFormat(QImage::Format_RGB32), large);

        form->tePageControl->setCurrentWidget(form->teWithoutBall);
        QTest::mouseClick(Thumbnail(3), Qt::LeftButton);
        QCOMPARE(form->BigImage->Tag(), 3);
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithoutBall);
    }

    // In a zero buffer all eleven players stand on (0, 0), so their rings cover each other and 20
    // red pixels remain instead of 220. The zone of the chosen tag is shaded all the same.
    void aThumbnailClickBeforeAnyLoadDrawsTheZeroBuffer() {
        ChooseThumbnail(1);
        const QImage& large = form->BigImage->Picture();
        QCOMPARE(CountColour(large, qRgb(255, 0, 0)), 20);  // eleven rings on one cell
        QCOMPARE(CellPixel(large, 0, 0, 2, 0), qRgb(255, 0, 0));
        QVERIFY(CountColour(large, qRgb(240, 240, 240)) > 0);
    }

    void overlayModesRedrawTheThumbnailsOnly() {
        const std::string main = Write("main.tct", viewer_testing::FormationTactic(0));
        TacticBytes secondFile = viewer_testing::FormationTactic(2);
        // Placed on a corner so that the turned position is easy to predict: in "Versus" a cell
        // (x, y) appears at (26 - x, 35 - y), which takes (0, 0) to (26, 35).
        secondFile.SetPosition(5, 12, true, 0, 0);  // slot 5, tag 24
        const std::string second = Write("second.tct", secondFile);
        Load(main);
        Load2(second);
        // Kept as an int and cast back to QRgb where pixels are compared, since QCOMPARE wants the
        // same type on both sides.
        const int green = qRgb(0, 128, 0);
        for (int tag = 1; tag <= 24; ++tag) QCOMPARE(CountColour(Thumbnail(tag)->Picture(), green), 0);

        ClickRadioItem(1);  // Versus
        QCOMPARE(form->teRadioItemIndex(), 1);
        // "Versus" sets the second tactic's other phase against the main one: tag 1, without ball
        // in zone 1, shows the second file's tag 24, with ball in zone 12.
        for (int tag = 1; tag <= 24; ++tag) QVERIFY(CountColour(Thumbnail(tag)->Picture(), green) > 0);
        // Tag 1 shows slot 5's with-ball position in zone 12, turned about.
        QCOMPARE(CellPixel(Thumbnail(1)->Picture(), 26, 35, 0, 0), static_cast<QRgb>(green));
        QCOMPARE(CellPixel(Thumbnail(1)->Picture(), 26, 35, 3, 0), static_cast<QRgb>(green));

        ChooseThumbnail(1);
        QVERIFY(CountColour(form->BigImage->Picture(), green) > 0);

        ClickRadioItem(0);  // No
        for (int tag = 1; tag <= 24; ++tag) QCOMPARE(CountColour(Thumbnail(tag)->Picture(), green), 0);
        QCOMPARE(CountColour(form->BigImage->Picture(), green), 0);  // redrawn at once
        // Kept to show that the redraw caused by the radio item gives the same picture as a fresh
        // click on the thumbnail.
        const QImage withoutOverlay = form->BigImage->Picture().copy();
        QTest::mouseClick(Thumbnail(1), Qt::LeftButton);
        QCOMPARE(form->BigImage->Picture(), withoutOverlay);

        ClickRadioItem(2);  // Modification
        // "Modification" compares like with like: the second file's player is drawn at his own
        // cell for the same tag, without being turned about.
        const viewer::BufferPosition at = viewer::ReadPosition(SecondBuffer(), 4, 6);
        QCOMPARE(CellPixel(Thumbnail(6)->Picture(), at.x, at.y, 1, 1), static_cast<QRgb>(green));
    }

    // ---- Dragging ------------------------------------------------------------------------

    void aDragShowsTheLabelsAndMovesTheRing() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(20);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 7, 20);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QVERIFY(form->Label1->isVisible());
        QVERIFY(form->Label2->isVisible());
        QVERIFY(form->Label3->isVisible());
        QCOMPARE(form->Label1->text(), QStringLiteral("Player # 7"));
        // The label counts cells from 1 while the buffer counts from 0, so cell (2, 3) is shown as
        // "X: 3, Y: 4".
        QCOMPARE(form->Label3->text(), QStringLiteral("X: %1, Y: %2").arg(from.x + 1).arg(from.y + 1));

        QTest::mouseMove(form->BigImage, CellCentre(2, 3));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 7, 20), (viewer::BufferPosition{2, 3}));
        QCOMPARE(form->Label3->text(), QStringLiteral("X: 3, Y: 4"));
        QCOMPARE(CellPixel(form->BigImage->Picture(), 2, 3, 0, 2), qRgb(255, 0, 0));
        // The ring has to be gone from the old cell as well. The picture is drawn afresh on a
        // move, not painted over.
        QVERIFY(CellPixel(form->BigImage->Picture(), from.x, from.y, 0, 2) != qRgb(255, 0, 0));

        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(2, 3));
        QVERIFY(form->Label1->isHidden());
        QVERIFY(form->Label2->isHidden());
        QVERIFY(form->Label3->isHidden());
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 7, 20), (viewer::BufferPosition{2, 3}));
    }

    // During the drag only the large view follows the mouse. Two moves are made, so a thumbnail
    // redraw on either of them would be caught before the release brings the thumbnails up to
    // date.
    void thumbnailsShowTheNewPositionOnlyAfterTheRelease() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(10);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 2, 10);
        const std::vector<QImage> before = ThumbnailPictures();
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(25, 2));
        QTest::mouseMove(form->BigImage, CellCentre(26, 1));
        QVERIFY(ThumbnailPictures() == before);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(26, 1));
        QCOMPARE(CellPixel(Thumbnail(10)->Picture(), 26, 1, 0, 0), qRgb(255, 0, 0));
        QVERIFY(CellPixel(Thumbnail(10)->Picture(), from.x, from.y, 0, 0) != qRgb(255, 0, 0));
    }

    // Slots 4 and 9 share a cell. A press picks the lower number, and the other player must stay
    // where he is.
    void theLowestSlotOnACellIsDragged() {
        TacticBytes file = viewer_testing::FormationTactic();
        file.SetPosition(4, 5, false, 12, 12);  // tag 5
        file.SetPosition(9, 5, false, 12, 12);
        const std::string path = Write("shared.tct", file);
        Load(path);
        ChooseThumbnail(5);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(12, 12));
        QCOMPARE(form->Label1->text(), QStringLiteral("Player # 4"));
        QTest::mouseMove(form->BigImage, CellCentre(1, 1));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(1, 1));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 4, 5), (viewer::BufferPosition{1, 1}));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 9, 5), (viewer::BufferPosition{12, 12}));
    }

    // Within the view a pixel maps to a cell by dividing by 8, with rows counted from the bottom:
    // (215, 150) gives 215 / 8 = 26 and (287 - 150) / 8 = 17. Points outside are held at the
    // nearest edge, so (-40, 700) becomes cell (0, 0).
    void movesBeyondTheViewAreClamped_data() {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("label");
        QTest::newRow("right edge") << QPoint(215, 150) << 26 << 17 << "X: 27, Y: 18";
        QTest::newRow("beyond the right") << QPoint(900, 150) << 26 << 17 << "X: 27, Y: 18";
        QTest::newRow("top edge") << QPoint(100, 0) << 12 << 35 << "X: 13, Y: 36";
        QTest::newRow("beyond the top") << QPoint(100, -300) << 12 << 35 << "X: 13, Y: 36";
        QTest::newRow("beyond bottom left") << QPoint(-40, 700) << 0 << 0 << "X: 1, Y: 1";
    }
    void movesBeyondTheViewAreClamped() {
        QFETCH(QPoint, to);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, label);
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(22);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 8, 22);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        // The label is checked before the release, so the clamping has to happen on the move
        // itself and not only when the drag ends.
        QTest::mouseMove(form->BigImage, to);
        QCOMPARE(form->Label3->text(), label);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, to);
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 8, 22),
                 (viewer::BufferPosition{static_cast<uint16_t>(x), static_cast<uint16_t>(y)}));
    }

    // The grid row is (287 - pixel row) / 8. Rows 287 and 280 give 0, row 279 gives 1, and rows 7
    // and 0 both give 35. A slot of 0 stands for a press that finds nobody.
    void pressRowsMapToGridRows_data() {
        QTest::addColumn<int>("pixelRow");
        QTest::addColumn<int>("slot");
        QTest::newRow("bottom row 287") << 287 << 3;
        QTest::newRow("row 280") << 280 << 3;
        QTest::newRow("row 279") << 279 << 0;
        QTest::newRow("top row 0") << 0 << 5;
        QTest::newRow("row 7") << 7 << 5;
    }
    void pressRowsMapToGridRows() {
        QFETCH(int, pixelRow);
        QFETCH(int, slot);
        TacticBytes file = viewer_testing::FormationTactic();
        // Puts one player in the lowest and one in the highest cell of the left column. Cell (0,
        // 1) must stay empty in this tag, or the press on row 279 would find someone.
        file.SetPosition(3, 4, false, 0, 0);   // tag 4
        file.SetPosition(5, 4, false, 0, 35);
        const std::string path = Write("rows.tct", file);
        Load(path);
        ChooseThumbnail(4);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, QPoint(3, pixelRow));
        QCOMPARE(form->Label1->isVisible(), slot != 0);
        if (slot != 0) QCOMPARE(form->Label1->text(), QStringLiteral("Player # %1").arg(slot));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, QPoint(3, pixelRow));
    }

    // The button is passed as an int so that the data table does not need the Qt enum as a column
    // type.
    void anyButtonStartsADrag_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << static_cast<int>(Qt::LeftButton);
        QTest::newRow("right") << static_cast<int>(Qt::RightButton);
        QTest::newRow("middle") << static_cast<int>(Qt::MiddleButton);
    }
    void anyButtonStartsADrag() {
        QFETCH(int, button);
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(16);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 10, 16);
        Drag(CellCentre(from.x, from.y), CellCentre(5, 5), static_cast<Qt::MouseButton>(button));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 10, 16), (viewer::BufferPosition{5, 5}));
    }

    void aPressOnAnEmptyCellStartsNothingButItsReleaseRedraws() {
        const std::string main = Write("main.tct", viewer_testing::FormationTactic(0));
        const std::string second = Write("second.tct", viewer_testing::FormationTactic(2));
        Load(main);
        Load2(second);
        ChooseThumbnail(8);
        const std::vector<uint8_t> bytes = Bytes(MainBuffer());
        // Makes sure that the cell used below really is empty for this tag, so that a change in
        // the fixture is noticed here and not as a puzzling failure later.
        QCOMPARE(viewer::FindPlayerAt(MainBuffer(), 8, 26, 0), 0);
        // The overlay is chosen without a click, so nothing redraws yet.
        form->SetTeRadioItemIndex(1);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(26, 0));
        QVERIFY(form->Label1->isHidden());
        QTest::mouseMove(form->BigImage, CellCentre(10, 10));
        QCOMPARE(Bytes(MainBuffer()), bytes);
        // The thumbnails still show no overlay after the press and the move, which leaves the
        // release as the step that redraws them.
        QCOMPARE(CountColour(Thumbnail(8)->Picture(), qRgb(0, 128, 0)), 0);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(10, 10));
        QVERIFY(form->Label1->isHidden() && form->Label2->isHidden() && form->Label3->isHidden());
        QVERIFY2(CountColour(Thumbnail(8)->Picture(), qRgb(0, 128, 0)) > 0, "redrawn at the release");
    }

    void movesWithoutADragAreIgnored() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(3);
        const std::vector<uint8_t> bytes = Bytes(MainBuffer());
        const QImage large = form->BigImage->Picture().copy();
        // Calls the handler itself, without a press before it, so the test covers the case where a
        // move arrives while no drag is running.
        form->BigImageMouseMove(form->BigImage, {}, 100, 100);
        QCOMPARE(Bytes(MainBuffer()), bytes);
        QCOMPARE(form->BigImage->Picture(), large);
    }

    void pressesBeforeAThumbnailIsChosenAreIgnored() {
        // Were tag 0 taken as a position set, slot 2 would read slot 1's tag-24
        // word and slot 1 the bytes before its record; both say (3, 3) here.
        TacticBytes file = viewer_testing::FormationTactic();
        file.SetPosition(1, 12, true, 3, 3);
        // Packs one position into a word, x in the low half and y in the high half, both 3. Offset
        // 213 + 96 = 309 lies just before slot 1's record, where a tag of 0 would make the program
        // look.
        file.SetWord(213 + 96, 3 + 65536 * 3);
        const std::string path = Write("tag0.tct", file);
        Load(path);
        QCOMPARE(form->BigImage->Tag(), 0);
        Drag(CellCentre(3, 3), CellCentre(20, 20));
        QVERIFY(form->Label1->isHidden());
        // Neither the buffer nor, after the save below, the file may differ from what was written,
        // although the drag started on a cell where both planted words point.
        QCOMPARE(Bytes(MainBuffer()), FirstBytes(file));
        Save();
        QCOMPARE(TacticBytes::ReadFile(path), file.bytes());
    }

    // Passes through a far cell first, so the buffer really changes and has to come back to the
    // same bytes.
    void aDragEndingWhereItBeganLeavesTheBytes() {
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string path = Write("main.tct", file);
        Load(path);
        ChooseThumbnail(17);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 9, 17);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(0, 35));
        // Two pixels right and three up from the centre is still inside the 8-pixel cell: 4 + 2 =
        // 6 across and 4 + 3 = 7 from the bottom.
        QTest::mouseMove(form->BigImage, CellCentre(from.x, from.y) + QPoint(2, -3));  // same cell
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QCOMPARE(Bytes(MainBuffer()), FirstBytes(file));
    }

    void aDragLeavesTheSummaryAlone() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        const QString memo = form->PlayersMemo->toPlainText();
        ChooseThumbnail(1);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 2, 1);
        Drag(CellCentre(from.x, from.y), CellCentre(9, 9));
        QCOMPARE(form->PlayersMemo->toPlainText(), memo);
    }

    // ---- Player summary ------------------------------------------------------------------

    void summaryOfBuiltFiles_data() {
        QTest::addColumn<quint32>("wordA");
        QTest::addColumn<quint32>("wordB");
        QTest::addColumn<QString>("slot3Line");
        QTest::newRow("all zero") << 0u << 0u << " 3 ";
        QTest::newRow("one bit per group") << (0x8u | 0x100u) << (0x2u | 0x4u)
                                           << " 3 Direct Right      Cross ";
        QTest::newRow("team and no") << (0x1u | 0x20u) << (0x2u | 0x8u)
                                     << QStringLiteral(" 3 ") + QString(24, QLatin1Char(' '));
        QTest::newRow("two bits in one group") << (0x2u | 0x10u | 0x40u) << 0x1u
                                               << " 3 Mixed  Long   Left   TTB ";
        QTest::newRow("high bits of word B not shown") << 0u << 0xFFFFFFF0u << " 3 ";
    }
    // Sets the two instruction words of slot 3 alone, the second four bytes after the first. The
    // other ten lines must then be just their number, padded to two places, and a space.
    void summaryOfBuiltFiles() {
        QFETCH(quint32, wordA);
        QFETCH(quint32, wordB);
        QFETCH(QString, slot3Line);
        TacticBytes file;  // all zero
        file.SetWord(viewer::InstructionWordOffset(3), wordA);
        file.SetWord(viewer::InstructionWordOffset(3) + 4, wordB);
        const std::string path = Write("summary.tct", file);
        Load(path);
        const QStringList lines = MemoLines(*form);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.at(2), slot3Line);
        for (int slot = 1; slot <= 11; ++slot)
            if (slot != 3) QCOMPARE(lines.at(slot - 1), QStringLiteral("%1 ").arg(slot, 2));
    }

    // ---- The chosen set: frame and label -----------------------------------------------

    void beforeAnyChoiceTheLabelAsksForAThumbnail() {
        QCOMPARE(LabelWords(form->ChosenSetLabel), QStringLiteral("Click a thumbnail to enlarge it."));
        QVERIFY(form->ChosenSetLabel->isVisible());
        QVERIFY(form->ChosenFrame->isHidden());
        Load(Write("main.tct", viewer_testing::FormationTactic()));
        QCOMPARE(LabelWords(form->ChosenSetLabel), QStringLiteral("Click a thumbnail to enlarge it."));
        QVERIFY(form->ChosenFrame->isHidden());
        QVERIFY2(form->BigImage->IsBlank(), "no set chosen: the large view stays blank");
    }

    // Tags 1 to 12 are the zones without ball and 13 to 24 the same zones with ball, so tag 19 is
    // named zone 19 - 12 = 7.
    void theChosenThumbnailIsFramedAndNamed_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << QStringLiteral("Without ball \u2014 zone 1");
        QTest::newRow("7") << 7 << QStringLiteral("Without ball \u2014 zone 7");
        QTest::newRow("12") << 12 << QStringLiteral("Without ball \u2014 zone 12");
        QTest::newRow("13") << 13 << QStringLiteral("With ball \u2014 zone 1");
        QTest::newRow("19") << 19 << QStringLiteral("With ball \u2014 zone 7");
        QTest::newRow("24") << 24 << QStringLiteral("With ball \u2014 zone 12");
    }
    // Checks the frame twice: by its geometry and parent, and by the pixels of the grabbed sheet,
    // because a frame in the right place could still be hidden or drawn over the picture.
    void theChosenThumbnailIsFramedAndNamed() {
        QFETCH(int, tag);
        QFETCH(QString, name);
        Load(Write("main.tct", viewer_testing::FormationTactic()));
        ChooseThumbnail(tag == 24 ? 1 : 24);  // a choice on the other tab first
        const std::vector<QImage> thumbnails = ThumbnailPictures();
        ChooseThumbnail(tag);
        QCOMPARE(LabelWords(form->ChosenSetLabel), name);
        PictureBox* chosen = Thumbnail(tag);
        QWidget* sheet = chosen->parentWidget();
        // The frame has to be a child of the sheet that holds the chosen thumbnail. On the other
        // sheet it would be invisible, or would surround the wrong tag.
        QCOMPARE(form->ChosenFrame->parentWidget(), sheet);
        QVERIFY(form->ChosenFrame->isVisible());
        QCOMPARE(form->ChosenFrame->geometry(), chosen->geometry().adjusted(-1, -1, 1, 1));
        QVERIFY2(ThumbnailPictures() == thumbnails, "the thumbnails' own pixels stay as drawn");

        // On screen: the frame's colour all round in the pixel outside the
        // picture, the picture itself unchanged inside it.
        const QImage shown = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb frame = form->palette().color(QPalette::Highlight).rgb();
        // Reaches one pixel out at the top and left only. Its bottom right corner is still the
        // picture's last pixel, so the loop below adds 1 both ways to step outside there. For a
        // picture at (1, 1) this tests (0, 0) and (109, 145).
        const QRect around = chosen->geometry().adjusted(-1, -1, 0, 0);
        for (const QPoint& at : {around.topLeft(), around.bottomRight(), QPoint(around.left(), around.center().y()),
                                 QPoint(around.center().x(), around.top())}) {
            const QPoint edge = at + QPoint(at == around.bottomRight() ? 1 : 0, at == around.bottomRight() ? 1 : 0);
            QCOMPARE(shown.pixel(edge), frame);
        }
        QCOMPARE(shown.copy(chosen->geometry()), chosen->Picture());
        // Only one thumbnail is framed: its neighbour on the sheet is not.
        const int other = (tag - 1) % 12 == 0 ? tag + 1 : tag - 1;
        const QRect otherAround = Thumbnail(other)->geometry().adjusted(-1, -1, 1, 1);
        // Looks at the neighbour's side away from the chosen one. Thumbnails stand one pixel
        // apart, so the column between the two belongs to the chosen frame and would have its
        // colour.
        const QPoint far = (other > tag) ? QPoint(otherAround.right(), otherAround.center().y())
                                         : QPoint(otherAround.left(), otherAround.center().y());
        QVERIFY(shown.pixel(far) != frame);
        // The frame lets clicks through to the thumbnail beneath its edge.
        QTest::mouseClick(Thumbnail(other), Qt::LeftButton, {}, QPoint(0, 0));
        // The click on the neighbour's corner has to reach the thumbnail and choose it, even this
        // close to the frame.
        QCOMPARE(form->BigImage->Tag(), other);
    }

    void theLabelFitsBesideTheLargeView() {
        // Taken once before any choice and used throughout. The label keeps its place, and each
        // text has to fit into it.
        const QRect label = form->ChosenSetLabel->geometry();
        QVERIFY(form->rect().contains(label));
        QCOMPARE(label.left(), form->Label1->x());  // lined up with the drag labels
        for (QWidget* control : {static_cast<QWidget*>(form->BigImage),
                                 static_cast<QWidget*>(form->PlayersMemo),
                                 static_cast<QWidget*>(form->tePageControl),
                                 static_cast<QWidget*>(form->ButtonPanel)})
            QVERIFY2(!label.intersects(control->geometry()), qPrintable(control->objectName()));
        // Clear of the drag labels with their longest texts.
        Load(Write("main.tct", viewer_testing::FormationTactic()));
        ChooseThumbnail(24);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 11, 24);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        // The far corner gives the longest coordinates, both with two digits, and slot 11 gives
        // the longest player number. The labels are thus at their widest when they are compared.
        QTest::mouseMove(form->BigImage, CellCentre(26, 35));
        QVERIFY(form->Label3->isVisible());
        QCOMPARE(form->Label3->text(), QStringLiteral("X: 27, Y: 36"));
        for (QLabel* drag : {form->Label1, form->Label2, form->Label3})
            QVERIFY2(!label.intersects(drag->geometry()), qPrintable(drag->objectName()));
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(26, 35));
        // Every name is shown whole in the label's place.
        for (int tag : {0, 12, 24}) {
            ChooseThumbnail(tag == 0 ? 1 : tag);
            // After a choice the prompt does not come back by itself, so its text is set by hand
            // to measure it in the same place.
            if (tag == 0) form->ChosenSetLabel->setText(QString::fromStdString(viewer::kChooseSetText));
            // Two checks, as the label wraps: the wrapped text must not be taller than the label,
            // and its widest piece that cannot be broken must not be wider.
            QVERIFY2(form->ChosenSetLabel->heightForWidth(label.width()) <= label.height(),
                     qPrintable(form->ChosenSetLabel->text()));
            QVERIFY(form->ChosenSetLabel->minimumSizeHint().width() <= label.width());
        }
        // None of the texts may have made the window grow beyond its fixed design size.
        QCOMPARE(form->size(), QSize(765, 518));
    }

    // ---- The large view follows "Draw 2nd" ----------------------------------------------

    void changingDrawSecondRedrawsTheLargeView_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("Versus") << 1;
        QTest::newRow("Modification") << 2;
    }
    // Chooses the set while the overlay is still off, so the second player's colour can only come
    // from the redraw that the radio item starts.
    void changingDrawSecondRedrawsTheLargeView() {
        QFETCH(int, item);
        Load(Write("main.tct", viewer_testing::FormationTactic(0)));
        Load2(Write("second.tct", viewer_testing::FormationTactic(2)));
        ChooseThumbnail(18);
        QCOMPARE(CountColour(form->BigImage->Picture(), qRgb(0, 128, 0)), 0);
        ClickRadioItem(item);
        const QImage redrawn = form->BigImage->Picture().copy();
        QVERIFY(CountColour(redrawn, qRgb(0, 128, 0)) > 0);
        QTest::mouseClick(Thumbnail(18), Qt::LeftButton);
        QCOMPARE(form->BigImage->Picture(), redrawn);  // as a click would draw it
    }

    // The overlay change redraws the thumbnails, but with tag 0 there is no set for the large
    // view, so it has to stay blank and not be drawn as some tag.
    void changingDrawSecondBeforeAnyChoiceLeavesTheViewBlank() {
        Load(Write("main.tct", viewer_testing::FormationTactic(0)));
        Load2(Write("second.tct", viewer_testing::FormationTactic(2)));
        ClickRadioItem(1);
        QVERIFY(form->BigImage->IsBlank());
        QCOMPARE(form->BigImage->Tag(), 0);
    }

    // ---- Unsaved changes ---------------------------------------------------------------

    void theMarkFollowsAMainPathThatHoldsTheMarker() {
#ifdef Q_OS_WIN
        QSKIP("'*' cannot stand in a Windows file name");
#endif
        // The main name ends in the marker, so the escaped pair and the real marker form a run of
        // three. Qt shows the pair as a literal "[*]" and uses the last one for the mark:
        // "ends[*]" when clean and "ends[*]*" when changed. The second name holds two markers in a
        // row and has to come out whole as well.
        const std::string main = Write("ends[*]", viewer_testing::FormationTactic());
        const std::string second = Write("x[*][*]y.tct", viewer_testing::FormationTactic(1));
        Load(main);
        Load2(second);
        QCOMPARE(ShownTitle(), Path(main) + QStringLiteral(" -=- ") + Path(second));
        DragPlayer(20, 6, 13, 13);
        QCOMPARE(ShownTitle(), Path(main) + QStringLiteral("* -=- ") + Path(second));
    }

    void theTitleMarksUnsavedDrags() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        QVERIFY(!form->isWindowModified());
        QCOMPARE(ShownTitle(), Path(path) + QStringLiteral(" -=- "));
        // windowTitle() returns the raw text with its placeholder, whereas ShownTitle() gives what
        // the user sees, where the placeholder is either gone or a star.
        QCOMPARE(form->windowTitle(), Path(path) + QStringLiteral("[*] -=- "));

        const viewer::BufferPosition from = DragPlayer(5, 3, 20, 20);
        QVERIFY(form->isWindowModified());
        QVERIFY(form->Document().HasUnsavedChanges());
        QCOMPARE(ShownTitle(), Path(path) + QStringLiteral("* -=- "));

        // The save moves the point of comparison: from here on "changed" means different from the
        // bytes just written, not from those first loaded.
        Save();
        QVERIFY(!form->isWindowModified());
        QCOMPARE(ShownTitle(), Path(path) + QStringLiteral(" -=- "));

        // Back where it was in the file: changed again against the saved bytes.
        Drag(CellCentre(20, 20), CellCentre(from.x, from.y));
        QVERIFY(form->isWindowModified());
        Drag(CellCentre(from.x, from.y), CellCentre(20, 20));
        // The mark depends on comparing contents and not on whether a drag took place, so dragging
        // the player back clears it without a save.
        QVERIFY2(!form->isWindowModified(), "the buffer equals the file again");
    }

    // Neither a drag within one cell nor one that starts on an empty cell changes a byte, so the
    // window has to close without a question.
    void aDragThatChangesNothingLeavesTheTitleClean() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(9);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer(), 6, 9);
        Drag(CellCentre(from.x, from.y), CellCentre(from.x, from.y));  // same cell
        Drag(CellCentre(26, 0), CellCentre(0, 35));                     // no player there
        QVERIFY(!form->isWindowModified());
        form->close();
        QVERIFY(seams->messages.empty());
        QVERIFY(!form->isVisible());
    }

    // Only the main tactic can be edited and saved. Loading a second one or drawing it must not
    // make the main file count as changed.
    void aSecondLoadOrItsOverlayIsNoChange() {
        Load(Write("main.tct", viewer_testing::FormationTactic()));
        Load2(Write("second.tct", viewer_testing::FormationTactic(1)));
        ClickRadioItem(2);
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->Document().HasUnsavedChanges());
    }

    // In "Save fails" the file is removed, so the save cannot open it. The window then stays open
    // with the changes kept, as it does after Cancel.
    void closingWithUnsavedChangesAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("Save") << int(platform::MessageAnswer::Save) << true << true << true;
        QTest::newRow("Save fails") << int(platform::MessageAnswer::Save) << false << false << false;
        QTest::newRow("Discard") << int(platform::MessageAnswer::Discard) << true << true << false;
        QTest::newRow("Cancel") << int(platform::MessageAnswer::Cancel) << true << false << false;
    }
    void closingWithUnsavedChangesAsks() {
        QFETCH(int, answer);
        QFETCH(bool, writable);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string path = Write("main.tct", file);
        Load(path);
        DragPlayer(14, 2, 0, 30);
        // Taken after the drag. Whatever the answer, the buffer has to equal it afterwards:
        // closing decides about the file and the window, not about the edits in memory.
        const std::vector<uint8_t> edited = Bytes(MainBuffer());
        if (!writable) fs::remove(path);
        seams->boxAnswers = {static_cast<platform::MessageAnswer>(answer)};

        form->close();

        // Checked here because the helper below is given front(), which must not be called on an
        // empty list.
        QVERIFY(!seams->messages.empty());
        ExpectQuestion(seams->messages.front(), Path(path),
                       QStringLiteral("Save the changes before closing?"));
        QCOMPARE(form->isVisible(), !closes);
        QCOMPARE(Bytes(MainBuffer()), edited);
        if (!writable) {
            // The question comes first and the report of the failed save second. The report needs
            // no queued answer, as an empty queue answers Ok.
            QCOMPARE(seams->messages.size(), size_t{2});
            QCOMPARE(seams->messages.back().text, QStringLiteral("Cannot open file ") + Path(path) + ".");
            QVERIFY(form->isWindowModified());
            // The remaining checks read the file, which no longer exists in this case.
            return;
        }
        QCOMPARE(seams->messages.size(), size_t{1});
        QCOMPARE(TacticBytes::ReadFile(path), written ? edited : file.bytes());
        // Discard leaves the mark as it was: it closes the window without treating the edits as
        // saved.
        QCOMPARE(form->isWindowModified(), !written);
    }

    void anUnchangedFileClosesWithoutAQuestion() {
        Load(Write("main.tct", viewer_testing::FormationTactic()));
        Load2(Write("second.tct", viewer_testing::FormationTactic(1)));
        form->close();
        QVERIFY(seams->messages.empty());
        QVERIFY(!form->isVisible());
    }

    void dragsBeforeAnyFileAreNothingToLose() {
        // Before a main file there is nowhere to save to: no mark, no question.
        ChooseThumbnail(1);
        // All players of the zero buffer stand on (0, 0), so the press picks the lowest slot, and
        // slot 1 is the one that moves to (5, 5).
        Drag(CellCentre(0, 0), CellCentre(5, 5));
        QCOMPARE(viewer::ReadPosition(MainBuffer(), 1, 1), (viewer::BufferPosition{5, 5}));
        QVERIFY(!form->isWindowModified());
        form->close();
        QVERIFY(seams->messages.empty());
        QVERIFY(!form->isVisible());
    }

    // Save writes the old file and then loads the new one, Discard loads without writing, and
    // Cancel keeps the old file and its edits.
    void loadingAnotherMainFileOverChangesAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("written");
        QTest::newRow("Save") << int(platform::MessageAnswer::Save) << true << true;
        QTest::newRow("Discard") << int(platform::MessageAnswer::Discard) << true << false;
        QTest::newRow("Cancel") << int(platform::MessageAnswer::Cancel) << false << false;
    }
    void loadingAnotherMainFileOverChangesAsks() {
        QFETCH(int, answer);
        QFETCH(bool, loads);
        QFETCH(bool, written);
        const TacticBytes first = viewer_testing::FormationTactic(0);
        const TacticBytes second = viewer_testing::FormationTactic(3);
        const std::string a = Write("a.tct", first);
        const std::string b = Write("b.tct", second);
        Load(a);
        DragPlayer(22, 9, 1, 1);
        const std::vector<uint8_t> edited = Bytes(MainBuffer());
        // The answer has to be queued before Load(), because the question appears while that call
        // is still running.
        seams->boxAnswers = {static_cast<platform::MessageAnswer>(answer)};

        Load(b);

        QCOMPARE(seams->messages.size(), size_t{1});
        ExpectQuestion(seams->messages.front(), Path(a),
                       QStringLiteral("Save the changes before loading another tactic?"));
        // The old file is checked in all three cases, so an answer that loads the new tactic
        // cannot silently write or lose the former one.
        QCOMPARE(TacticBytes::ReadFile(a), written ? edited : first.bytes());
        QCOMPARE(MainPath(), Path(loads ? b : a));
        QCOMPARE(Bytes(MainBuffer()), loads ? FirstBytes(second) : edited);
        QCOMPARE(form->isWindowModified(), !loads);
        // After a load there is no mark, because the new buffer equals its file; after Cancel the
        // star still stands behind the old path.
        QCOMPARE(ShownTitle(), Path(loads ? b : a) + (loads ? "" : "*") + QStringLiteral(" -=- "));
    }

    void loadingOverAnUnchangedFileAsksNothing() {
        const std::string a = Write("a.tct", viewer_testing::FormationTactic(0));
        Load(a);
        DragPlayer(3, 4, 2, 2);
        // With the drag saved, the buffer equals the file and the next load has nothing to ask
        // about.
        Save();
        Load(Write("b.tct", viewer_testing::FormationTactic(1)));
        QVERIFY(seams->messages.empty());
        // A cancelled dialog asks nothing either, whatever is unsaved.
        DragPlayer(3, 4, 7, 7);
        // The dialog comes before the question, so cancelling it ends the action before anything
        // could be lost and no box is shown.
        seams->answers.push_back(std::nullopt);
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
        QVERIFY(seams->messages.empty());
        QVERIFY(form->isWindowModified());
    }

    // ---- Files named on the command line -----------------------------------------------

    void filesFromTheCommandLine_data() {
        QTest::addColumn<QString>("mainKind");    // good, missing, short
        QTest::addColumn<QString>("secondKind");  // none, good, missing, short
        QTest::addColumn<QString>("report");      // "" or the start of the one report
        QTest::newRow("good") << "good" << "none" << "";
        QTest::newRow("good and good") << "good" << "good" << "";
        QTest::newRow("missing") << "missing" << "none" << "Cannot open file ";
        QTest::newRow("short") << "short" << "none" << "Cannot load file ";
        QTest::newRow("missing, then good") << "missing" << "good" << "Cannot open file ";
        QTest::newRow("good, then missing") << "good" << "missing" << "Cannot open file ";
        QTest::newRow("good, then short") << "good" << "short" << "Cannot load file ";
    }
    void filesFromTheCommandLine() {
        QFETCH(QString, mainKind);
        QFETCH(QString, secondKind);
        QFETCH(QString, report);
        // Returns the path in every case but writes a file only for "good" and "short". For
        // "missing" the path names nothing, and for "none" it is not passed on at all. The 800
        // random bytes are too few for a tactic.
        const auto make = [this](const QString& kind, const char* name, int shift) {
            const std::string path = folder->File(name);
            if (kind == QLatin1String("good")) viewer_testing::FormationTactic(shift).WriteTo(path);
            if (kind == QLatin1String("short")) TacticBytes::Random(4, 800).WriteTo(path);
            return path;
        };
        const std::string main = make(mainKind, "main.tct", 0);
        const std::string second = make(secondKind, "second.pct", 2);
        QStringList files{Path(main)};
        if (secondKind != QLatin1String("none")) files << Path(second);

        form->OpenFiles(files);

        QVERIFY(seams->dialogs.empty());
        const bool mainLoaded = mainKind == QLatin1String("good");
        // A second tactic counts only on top of a main one, just as the "Load 2nd" button is
        // disabled until a main file is there.
        const bool secondLoaded = mainLoaded && secondKind == QLatin1String("good");
        if (report.isEmpty()) {
            QVERIFY(seams->messages.empty());
        } else {
            QCOMPARE(seams->messages.size(), size_t{1});
            // The report names the file that failed: the main one if it did not load, otherwise
            // the second.
            const QString bad = Path(mainLoaded ? second : main);
            QVERIFY2(seams->messages.front().text.startsWith(report + bad),
                     qPrintable(seams->messages.front().text));
            QVERIFY(seams->messages.front().icon == platform::MessageIcon::Stop);
        }
        QCOMPARE(MainPath(), mainLoaded ? Path(main) : QString());
        QCOMPARE(SecondPath(), secondLoaded ? Path(second) : QString());
        QCOMPARE(form->teLoad2->isEnabled(), mainLoaded);
        QCOMPARE(form->teRadio->isEnabled(), secondLoaded);
        QCOMPARE(ShownTitle(), mainLoaded ? Path(main) + QStringLiteral(" -=- ") +
                                                (secondLoaded ? Path(second) : QString())
                                          : QStringLiteral("MainForm"));
        if (mainLoaded) QCOMPARE(Bytes(MainBuffer()), FirstBytes(viewer_testing::FormationTactic(0)));
        if (secondLoaded) QCOMPARE(Bytes(SecondBuffer()), FirstBytes(viewer_testing::FormationTactic(2)));
        QCOMPARE(MemoLines(*form).size(), mainLoaded ? 11 : 6);
        // A thumbnail that is still blank shows that a refused main file caused no drawing either.
        QCOMPARE(Thumbnail(1)->IsBlank(), !mainLoaded);
    }

    // ---- Drops ----------------------------------------------------------------------------

    void dropsChooseTheTacticByPlaceAndShift_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("second");
        // Window coordinates, each inside the control it is named after. (720, 300) is the free
        // area right of the large view, which ends at x = 680.
        const QPoint thumbnails(100, 200), memo(520, 420), largeView(572, 200), load2(509, 20),
            panel(300, 30), besideView(720, 300);
        QTest::newRow("thumbnails") << thumbnails << false << false;
        QTest::newRow("thumbnails, Shift") << thumbnails << true << false;
        QTest::newRow("summary") << memo << false << false;
        QTest::newRow("top panel") << panel << false << false;
        QTest::newRow("beside the large view, Shift") << besideView << true << false;
        QTest::newRow("large view") << largeView << false << false;
        QTest::newRow("large view, Shift") << largeView << true << true;
        QTest::newRow("Load 2nd") << load2 << false << true;
        QTest::newRow("Load 2nd, Shift") << load2 << true << true;
    }
    // A main file is loaded and a set chosen beforehand, so "Load 2nd" is enabled and a main drop
    // has a large view to redraw.
    void dropsChooseTheTacticByPlaceAndShift() {
        QFETCH(QPoint, at);
        QFETCH(bool, shift);
        QFETCH(bool, second);
        const TacticBytes first = viewer_testing::FormationTactic(0);
        const TacticBytes dropped = viewer_testing::FormationTactic(4);
        const std::string main = Write("main.tct", first);
        const std::string file = Write("dropped.tct", dropped);
        Load(main);
        ChooseThumbnail(2);

        QVERIFY(DropOnWindow(FileUrl(file), at, shift ? Qt::ShiftModifier : Qt::NoModifier));

        QVERIFY(seams->messages.empty());
        QVERIFY(seams->dialogs.size() == 1);  // the first Load's only
        QCOMPARE(MainPath(), Path(second ? main : file));
        QCOMPARE(SecondPath(), second ? Path(file) : QString());
        QCOMPARE(Bytes(MainBuffer()), FirstBytes(second ? first : dropped));
        QCOMPARE(Bytes(SecondBuffer()), second ? FirstBytes(dropped) : std::vector<uint8_t>(1461, 0));
        QCOMPARE(form->teRadio->isEnabled(), second);
        if (!second) {  // the large view shows the dropped file's chosen set
            const viewer::BufferPosition at2 = viewer::ReadPosition(MainBuffer(), 5, 2);
            QCOMPARE(CellPixel(form->BigImage->Picture(), at2.x, at2.y, 2, 0), qRgb(255, 0, 0));
        }
    }

    // These drops are refused while the file is still being dragged in, without a message:
    // anything that is not one local file, and a second tactic while there is no main one.
    void refusedDrops_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shift");
        QTest::newRow("a folder") << "folder" << QPoint(100, 200) << false;
        QTest::newRow("two files") << "two" << QPoint(100, 200) << false;
        QTest::newRow("a web address") << "web" << QPoint(100, 200) << false;
        QTest::newRow("onto a disabled Load 2nd") << "file" << QPoint(509, 20) << false;
        QTest::newRow("Shift onto the large view before a main file") << "file" << QPoint(572, 200) << true;
    }
    // No main file is loaded here, which is what disables "Load 2nd" and rules out the Shift drop.
    // The row kind "file" keeps the single good file, so only the place and Shift can be the
    // reason for the refusal.
    void refusedDrops() {
        QFETCH(QString, what);
        QFETCH(QPoint, at);
        QFETCH(bool, shift);
        const std::string file = Write("dropped.tct", viewer_testing::FormationTactic());
        QList<QUrl> urls = FileUrl(file);
        if (what == QLatin1String("folder")) urls = {QUrl::fromLocalFile(QString::fromStdString(folder->File("")))};
        if (what == QLatin1String("two")) urls << FileUrl(Write("other.tct", viewer_testing::FormationTactic(1)));
        if (what == QLatin1String("web")) urls = {QUrl(QStringLiteral("https://example.org/a.tct"))};
        QVERIFY(!DropOnWindow(urls, at, shift ? Qt::ShiftModifier : Qt::NoModifier));
        QVERIFY(seams->messages.empty());
        QCOMPARE(MainPath(), QString());
        QCOMPARE(SecondPath(), QString());
        QCOMPARE(Bytes(MainBuffer()), std::vector<uint8_t>(1461, 0));
        QCOMPARE(ShownTitle(), QStringLiteral("MainForm"));
    }

    // The drop itself is taken, because it is a single local file; its name plays no part. The
    // size is checked by the load that follows, with the same report as the button gives.
    void aDroppedFileThatIsNoTacticIsReportedAsLoadReportsIt() {
        const std::string path = folder->File("notes.txt");
        TacticBytes::Random(5, 100).WriteTo(path);
        QVERIFY(DropOnWindow(FileUrl(path), QPoint(100, 200)));
        ExpectOneStopReport(QStringLiteral("Cannot load file ") + Path(path) +
                            QStringLiteral(": it holds 100 bytes, and a tactic file has 1461."));
        QCOMPARE(MainPath(), QString());
    }

    void aMainDropOverUnsavedChangesAsks() {
        const std::string a = Write("a.tct", viewer_testing::FormationTactic(0));
        const std::string b = Write("b.tct", viewer_testing::FormationTactic(1));
        Load(a);
        DragPlayer(11, 7, 4, 4);
        seams->boxAnswers = {platform::MessageAnswer::Cancel};
        // The drop counts as taken even though the question that follows is cancelled. Accepting
        // the file and loading it are separate steps.
        QVERIFY(DropOnWindow(FileUrl(b), QPoint(100, 200)));
        QCOMPARE(seams->messages.size(), size_t{1});
        ExpectQuestion(seams->messages.front(), Path(a),
                       QStringLiteral("Save the changes before loading another tactic?"));
        QCOMPARE(MainPath(), Path(a));
        QVERIFY(form->isWindowModified());
        // A second file dropped over the same changes loses nothing: no question.
        QVERIFY(DropOnWindow(FileUrl(b), QPoint(509, 20)));
        // Still one message in all: the second file goes into its own buffer and leaves the edits
        // in the main one alone.
        QCOMPARE(seams->messages.size(), size_t{1});
        QCOMPARE(SecondPath(), Path(b));
    }
};

// Supplies main() with a QApplication and runs the test slots. Since the class with Q_OBJECT is
// defined in this source file, its generated moc code has to be included after it.
QTEST_MAIN(ViewerWindowTest)
#include "ViewerWindowTest.moc"
