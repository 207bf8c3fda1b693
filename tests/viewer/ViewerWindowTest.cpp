// The viewer's window driven through its real widgets: start state and
// layout, Load / Load 2nd / Save with their failures, thumbnails and the
// large view, dragging, and the player summary. Dialogs are answered and
// message boxes recorded through the platform seams.
#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "tests/viewer/ViewerFixtures.h"
#include "viewer/Main.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TacticBytes;

// Answers the open dialogs from a queue (an empty entry cancels) and records
// every dialog and message box shown.
class Seams {
public:
    Seams() {
        previousDialog_ = platform::ReplaceOpenFileDialog(
            [this](QWidget*, const platform::OpenFileRequest& request) -> std::optional<QString> {
                dialogs.push_back(request);
                if (answers.empty()) return std::nullopt;
                std::optional<QString> answer = answers.front();
                answers.pop_front();
                return answer;
            });
        previousBox_ = platform::ReplaceMessageBox(
            [this](QWidget*, const platform::MessageBoxRequest& request) {
                messages.push_back(request);
                return platform::MessageAnswer::Ok;
            });
    }
    ~Seams() {
        platform::ReplaceOpenFileDialog(std::move(previousDialog_));
        platform::ReplaceMessageBox(std::move(previousBox_));
    }

    std::deque<std::optional<QString>> answers;
    std::vector<platform::OpenFileRequest> dialogs;
    std::vector<platform::MessageBoxRequest> messages;

private:
    platform::OpenFileFunction previousDialog_;
    platform::MessageBoxFunction previousBox_;
};

QString Path(const std::string& path) { return QString::fromStdString(path); }

std::vector<uint8_t> Bytes(const viewer::TacticBuffer& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

std::vector<uint8_t> FirstBytes(const TacticBytes& file) {
    return std::vector<uint8_t>(file.bytes().begin(), file.bytes().begin() + 1461);
}

// The centre pixel of cell (x, y) in the large view.
QPoint CellCentre(int x, int y) { return QPoint(8 * x + 4, 287 - 8 * y - 4); }

QStringList MemoLines(const TMainForm& form) {
    return form.PlayersMemo->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

class ViewerWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Seams> seams;
    std::unique_ptr<testing_support::TempDir> folder;
    std::unique_ptr<TMainForm> form;

    PictureBox* Thumbnail(int tag) const {
        return form->findChild<PictureBox*>(QStringLiteral("Image%1").arg(tag));
    }
    QAbstractButton* RadioItem(int index) const {
        return form->teRadio->findChild<QAbstractButton*>(QStringLiteral("teRadioItem%1").arg(index));
    }
    // A click on an item's round indicator, where a user aims.
    void ClickRadioItem(int index) {
        QAbstractButton* item = RadioItem(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
    std::string Write(const char* name, const TacticBytes& bytes) const {
        const std::string path = folder->File(name);
        bytes.WriteTo(path);
        return path;
    }
    void Load(const std::string& path) {
        seams->answers.push_back(Path(path));
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
    }
    void Load2(const std::string& path) {
        seams->answers.push_back(Path(path));
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
    }
    void Save() { QTest::mouseClick(form->btSave, Qt::LeftButton); }
    void ChooseThumbnail(int tag) {
        form->tePageControl->setCurrentWidget(viewer::TagIsWithBall(tag) ? form->teWithBall
                                                                          : form->teWithoutBall);
        QTest::mouseClick(Thumbnail(tag), Qt::LeftButton);
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->BigImage, button, {}, from);
        QTest::mouseMove(form->BigImage, to);
        QTest::mouseRelease(form->BigImage, button, {}, to);
    }
    std::vector<QImage> ThumbnailPictures() const {
        std::vector<QImage> pictures;
        for (int tag = 1; tag <= 24; ++tag) pictures.push_back(Thumbnail(tag)->Picture().copy());
        return pictures;
    }
    // The colour of pixel (u, v) of cell (x, y) in a thumbnail or the large view.
    static QRgb CellPixel(const QImage& picture, int x, int y, int u, int v) {
        const int size = picture.width() == 108 ? 4 : 8;
        return picture.pixel(size * x + u, picture.height() - 1 - size * y - v);
    }
    static int CountColour(const QImage& picture, QRgb colour) {
        int count = 0;
        for (int row = 0; row < picture.height(); ++row)
            for (int column = 0; column < picture.width(); ++column)
                count += picture.pixel(column, row) == colour;
        return count;
    }
    void ExpectOneStopReport(const QString& text) {
        QCOMPARE(seams->messages.size(), size_t{1});
        const platform::MessageBoxRequest& box = seams->messages.front();
        QCOMPARE(box.text, text);
        QCOMPARE(box.caption, QStringLiteral("pitchboard"));
        QVERIFY(box.icon == platform::MessageIcon::Stop);
        QVERIFY(box.buttons == platform::MessageButtons::Ok);
    }

private slots:
    void init() {
        seams = std::make_unique<Seams>();
        folder = std::make_unique<testing_support::TempDir>();
        form = std::make_unique<TMainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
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
        QCOMPARE(form->teRadioItemIndex(), 0);
        QVERIFY(form->Label1->isHidden());
        QVERIFY(form->Label2->isHidden());
        QVERIFY(form->Label3->isHidden());
        QCOMPARE(form->Label2->text(), QStringLiteral("Position"));
        QCOMPARE(form->PlayersMemo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6"));
        QVERIFY(form->PlayersMemo->isReadOnly());
        QCOMPARE(form->tePageControl->currentWidget(), form->teWithBall);
        QCOMPARE(form->BigImage->Tag(), 0);
        QVERIFY(form->BigImage->IsBlank());
        for (int tag = 1; tag <= 24; ++tag) QVERIFY2(Thumbnail(tag)->IsBlank(), "nothing drawn");
        QCOMPARE(Bytes(MainBuffer), std::vector<uint8_t>(1461, 0));
        QCOMPARE(Bytes(SecondBuffer), std::vector<uint8_t>(1461, 0));
        QCOMPARE(form->size(), QSize(765, 518));
    }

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

    void labelPlaces() {
        QCOMPARE(form->Label1->pos(), QPoint(688, 72));
        QCOMPARE(form->Label2->pos(), QPoint(688, 88));
        QCOMPARE(form->Label3->pos(), QPoint(688, 104));
    }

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

    void radioItemsUseTheWindowsFontAndFitTheBox() {
        const QFontInfo windowFont(form->font());
        QCOMPARE(windowFont.pixelSize(), 11);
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
            QVERIFY(item->sizeHint().width() <= item->width());
            previous = item->geometry();
        }
        QCOMPARE(form->teRadio->styleSheet(), QString());
        QCOMPARE(form->styleSheet(), QString());
    }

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

    void summaryFontIsFixedPitch() {
        QVERIFY(QFontInfo(form->PlayersMemo->font()).fixedPitch());
        QCOMPARE(form->PlayersMemo->font().pixelSize(), 11);
        QCOMPARE(form->PlayersMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // ---- Dialogs -------------------------------------------------------------------

    void openDialogsShareTheFilterAndOfferTheirLastFile() {
        const std::string a = Write("a.tct", viewer_testing::FormationTactic());
        const std::string b = Write("b.pct", viewer_testing::FormationTactic(1));
        Load(a);
        Load2(b);
        Load(a);
        seams->answers.push_back(std::nullopt);
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
        QCOMPARE(seams->dialogs.size(), size_t{4});
        for (const platform::OpenFileRequest& request : seams->dialogs) {
            QCOMPARE(request.filter, QStringLiteral("00/01 tactics. It means .tct, .pct :) (*.tct *.pct)"));
            QCOMPARE(request.folder, QStringLiteral("."));
        }
        QCOMPARE(seams->dialogs[0].fileName, QString());
        QCOMPARE(seams->dialogs[1].fileName, QString());
        QCOMPARE(seams->dialogs[2].fileName, Path(a));
        QCOMPARE(seams->dialogs[3].fileName, Path(b));
    }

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
        QCOMPARE(Bytes(MainBuffer), FirstBytes(file));
        QCOMPARE(form->windowTitle(), Path(path) + QStringLiteral(" -=- "));
        QVERIFY(form->teLoad2->isEnabled());
        QVERIFY(!form->teRadio->isEnabled());
        // Every thumbnail shows its own position set: slot 7's square for tag t.
        for (int tag = 1; tag <= 24; ++tag) {
            const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer, 7, tag);
            QCOMPARE(CellPixel(Thumbnail(tag)->Picture(), at.x, at.y, 0, 0), qRgb(255, 0, 0));
            QCOMPARE(CountColour(Thumbnail(tag)->Picture(), qRgb(255, 0, 0)), 11 * 16);
        }
        QVERIFY2(form->BigImage->IsBlank(), "a load does not draw the large view");
        QCOMPARE(MemoLines(*form).size(), 11);
        QCOMPARE(MemoLines(*form).at(0), QStringLiteral(" 1 Mixed  Left   TTB       "));
        QCOMPARE(MemoLines(*form).at(1), QStringLiteral(" 2 Mixed  Left   ") + QString(10, QLatin1Char(' ')));
    }

    void theCaptionShowsPathsExactly() {
        const std::string main = Write("a[*]b.tct", viewer_testing::FormationTactic());
        const std::string second = Write("c.tct", viewer_testing::FormationTactic());
        Load(main);
        Load2(second);
        QCOMPARE(form->windowHandle()->title(), Path(main) + QStringLiteral(" -=- ") + Path(second));
    }

    void anotherLoadKeepsTheLargeViewUntilAThumbnailClick() {
        const std::string a = Write("a.tct", viewer_testing::FormationTactic(0));
        const std::string b = Write("b.tct", viewer_testing::FormationTactic(3));
        Load(a);
        ChooseThumbnail(13);
        const QImage before = form->BigImage->Picture().copy();
        const std::vector<QImage> thumbnailsBefore = ThumbnailPictures();
        Load(b);
        QCOMPARE(form->BigImage->Picture(), before);
        QVERIFY(ThumbnailPictures() != thumbnailsBefore);
        QTest::mouseClick(Thumbnail(13), Qt::LeftButton);
        QVERIFY(form->BigImage->Picture() != before);
    }

    void cancelledDialogsChangeNothing() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        const QString caption = form->windowTitle();
        const std::vector<uint8_t> buffer = Bytes(MainBuffer);
        seams->answers = {std::nullopt, std::nullopt};
        QTest::mouseClick(form->teLoad, Qt::LeftButton);
        QTest::mouseClick(form->teLoad2, Qt::LeftButton);
        QCOMPARE(seams->dialogs.size(), size_t{3});
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(Bytes(MainBuffer), buffer);
        QCOMPARE(Bytes(SecondBuffer), std::vector<uint8_t>(1461, 0));
        QVERIFY(!form->teRadio->isEnabled());
        QVERIFY(seams->messages.empty());
    }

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
        if (size >= 0) TacticBytes::Random(3, static_cast<size_t>(size)).WriteTo(bad);

        const QString caption = form->windowTitle();
        const std::vector<uint8_t> mainBytes = Bytes(MainBuffer), secondBytes = Bytes(SecondBuffer);
        const QString memo = form->PlayersMemo->toPlainText();
        const std::vector<QImage> thumbnails = ThumbnailPictures();
        const QImage large = form->BigImage->Picture().copy();

        second ? Load2(bad) : Load(bad);

        ExpectOneStopReport(textBeforePath + Path(bad) + textAfterPath);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(Bytes(MainBuffer), mainBytes);
        QCOMPARE(Bytes(SecondBuffer), secondBytes);
        QCOMPARE(form->PlayersMemo->toPlainText(), memo);
        QVERIFY(ThumbnailPictures() == thumbnails);
        QCOMPARE(form->BigImage->Picture(), large);
        QCOMPARE(MainPath, Path(main));
        QCOMPARE(SecondPath, Path(other));
        QCOMPARE(fs::exists(bad), size >= 0);
    }

    void aFailedLoadKeepsTheMainPathForSave() {
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string main = Write("main.tct", file);
        Load(main);
        Load(folder->File("missing.tct"));
        ChooseThumbnail(2);
        const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer, 6, 2);
        Drag(CellCentre(at.x, at.y), CellCentre(20, 30));
        Save();
        QCOMPARE(seams->messages.size(), size_t{1});  // the failed load only
        QCOMPARE(viewer::ReadPosition(MainBuffer, 6, 2), (viewer::BufferPosition{20, 30}));
        QCOMPARE(TacticBytes::ReadFile(main), Bytes(MainBuffer));
    }

    void loadSecondSetsCaptionAndRadioButLeavesSummaryAndLargeView() {
        const std::string main = Write("main.tct", viewer_testing::FormationTactic());
        TacticBytes secondFile = viewer_testing::FormationTactic(2);
        for (int slot = 1; slot <= 11; ++slot) secondFile.SetWord(1365 + 8 * slot, 0x10 | 0x100);
        const std::string second = Write("second.pct", secondFile);
        Load(main);
        ChooseThumbnail(7);
        const QString memo = form->PlayersMemo->toPlainText();
        const QImage large = form->BigImage->Picture().copy();
        Load2(second);
        QVERIFY(seams->messages.empty());
        QCOMPARE(form->windowTitle(), Path(main) + QStringLiteral(" -=- ") + Path(second));
        QVERIFY(form->teRadio->isEnabled());
        QCOMPARE(form->PlayersMemo->toPlainText(), memo);
        QCOMPARE(form->BigImage->Picture(), large);
        QCOMPARE(Bytes(SecondBuffer), FirstBytes(secondFile));
    }

    void saveBeforeAnyLoadIsReportedWithoutFullStop() {
        Save();
        ExpectOneStopReport(QStringLiteral("Cannot open file "));
    }

    void loadThenSaveLeavesTheFileByteIdentical() {
        const TacticBytes file = TacticBytes::Random(21);
        const std::string path = Write("random.tct", file);
        Load(path);
        Save();
        QVERIFY(seams->messages.empty());
        QCOMPARE(TacticBytes::ReadFile(path), file.bytes());
    }

    void aDragChangesExactlyItsTwoWords_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("fileSize");
        QTest::newRow("tag 1 slot 1") << 1 << 1 << 1461;
        QTest::newRow("tag 12 slot 6") << 12 << 6 << 1461;
        QTest::newRow("tag 13 slot 11") << 13 << 11 << 2000;
        QTest::newRow("tag 24 slot 11") << 24 << 11 << 1461;  // the last position word
    }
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
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, slot, tag);
        Drag(CellCentre(from.x, from.y), CellCentre(21, 33));
        Save();
        QVERIFY(seams->messages.empty());

        std::vector<uint8_t> expected = file.bytes();
        const size_t at = viewer::PositionOffset(slot, tag);
        expected[at] = 21;
        expected[at + 1] = 0;
        expected[at + 2] = 33;
        expected[at + 3] = 0;
        QCOMPARE(TacticBytes::ReadFile(path), expected);
    }

    void aReadOnlyFileIsLoadedMadeWritableAndSaved() {
        const std::string path = Write("ro.tct", viewer_testing::FormationTactic());
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        Load(path);
        QVERIFY(seams->messages.empty());
        QCOMPARE(fs::status(path).permissions(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ChooseThumbnail(9);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 3, 9);
        Drag(CellCentre(from.x, from.y), CellCentre(0, 0));
        Save();
        QVERIFY(seams->messages.empty());
        QCOMPARE(TacticBytes::ReadFile(path), Bytes(MainBuffer));
        QVERIFY((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
    }

    void aFailedOrShortWriteOnSaveIsReported_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("short") << static_cast<int>(viewer_testing::WriteFault::Short);
        QTest::newRow("fails") << static_cast<int>(viewer_testing::WriteFault::Fails);
        QTest::newRow("flush fails") << static_cast<int>(viewer_testing::WriteFault::FlushFails);
    }
    void aFailedOrShortWriteOnSaveIsReported() {
        QFETCH(int, fault);
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        {
            viewer_testing::ScopedWriteFault faulty(static_cast<viewer_testing::WriteFault>(fault));
            Save();
        }
        ExpectOneStopReport(QStringLiteral("Cannot write file ") + Path(path) + QStringLiteral("."));
    }

    // ---- Thumbnails and the large view ---------------------------------------------------

    void aThumbnailClickDrawsTheLargeViewAndKeepsTheTab() {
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
            const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer, slot, 15);
            QCOMPARE(CellPixel(large, at.x, at.y, 2, 0), qRgb(255, 0, 0));  // ring
            QVERIFY(CellPixel(large, at.x, at.y, 3, 3) != qRgb(255, 0, 0));  // hollow
        }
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
        secondFile.SetPosition(5, 12, true, 0, 0);  // slot 5, tag 24
        const std::string second = Write("second.tct", secondFile);
        Load(main);
        Load2(second);
        const int green = qRgb(0, 128, 0);
        for (int tag = 1; tag <= 24; ++tag) QCOMPARE(CountColour(Thumbnail(tag)->Picture(), green), 0);

        ClickRadioItem(1);  // Versus
        QCOMPARE(form->teRadioItemIndex(), 1);
        for (int tag = 1; tag <= 24; ++tag) QVERIFY(CountColour(Thumbnail(tag)->Picture(), green) > 0);
        // Tag 1 shows slot 5's with-ball position in zone 12, turned about.
        QCOMPARE(CellPixel(Thumbnail(1)->Picture(), 26, 35, 0, 0), static_cast<QRgb>(green));
        QCOMPARE(CellPixel(Thumbnail(1)->Picture(), 26, 35, 3, 0), static_cast<QRgb>(green));

        ChooseThumbnail(1);
        QVERIFY(CountColour(form->BigImage->Picture(), green) > 0);

        ClickRadioItem(0);  // No
        for (int tag = 1; tag <= 24; ++tag) QCOMPARE(CountColour(Thumbnail(tag)->Picture(), green), 0);
        QVERIFY2(CountColour(form->BigImage->Picture(), green) > 0, "kept until the next redraw");
        QTest::mouseClick(Thumbnail(1), Qt::LeftButton);
        QCOMPARE(CountColour(form->BigImage->Picture(), green), 0);

        ClickRadioItem(2);  // Modification
        const viewer::BufferPosition at = viewer::ReadPosition(SecondBuffer, 4, 6);
        QCOMPARE(CellPixel(Thumbnail(6)->Picture(), at.x, at.y, 1, 1), static_cast<QRgb>(green));
    }

    // ---- Dragging ------------------------------------------------------------------------

    void aDragShowsTheLabelsAndMovesTheRing() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(20);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 7, 20);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QVERIFY(form->Label1->isVisible());
        QVERIFY(form->Label2->isVisible());
        QVERIFY(form->Label3->isVisible());
        QCOMPARE(form->Label1->text(), QStringLiteral("Player # 7"));
        QCOMPARE(form->Label3->text(), QStringLiteral("X: %1, Y: %2").arg(from.x + 1).arg(from.y + 1));

        QTest::mouseMove(form->BigImage, CellCentre(2, 3));
        QCOMPARE(viewer::ReadPosition(MainBuffer, 7, 20), (viewer::BufferPosition{2, 3}));
        QCOMPARE(form->Label3->text(), QStringLiteral("X: 3, Y: 4"));
        QCOMPARE(CellPixel(form->BigImage->Picture(), 2, 3, 0, 2), qRgb(255, 0, 0));
        QVERIFY(CellPixel(form->BigImage->Picture(), from.x, from.y, 0, 2) != qRgb(255, 0, 0));

        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(2, 3));
        QVERIFY(form->Label1->isHidden());
        QVERIFY(form->Label2->isHidden());
        QVERIFY(form->Label3->isHidden());
        QCOMPARE(viewer::ReadPosition(MainBuffer, 7, 20), (viewer::BufferPosition{2, 3}));
    }

    void thumbnailsShowTheNewPositionOnlyAfterTheRelease() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(10);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 2, 10);
        const std::vector<QImage> before = ThumbnailPictures();
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(25, 2));
        QTest::mouseMove(form->BigImage, CellCentre(26, 1));
        QVERIFY(ThumbnailPictures() == before);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(26, 1));
        QCOMPARE(CellPixel(Thumbnail(10)->Picture(), 26, 1, 0, 0), qRgb(255, 0, 0));
        QVERIFY(CellPixel(Thumbnail(10)->Picture(), from.x, from.y, 0, 0) != qRgb(255, 0, 0));
    }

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
        QCOMPARE(viewer::ReadPosition(MainBuffer, 4, 5), (viewer::BufferPosition{1, 1}));
        QCOMPARE(viewer::ReadPosition(MainBuffer, 9, 5), (viewer::BufferPosition{12, 12}));
    }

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
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 8, 22);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, to);
        QCOMPARE(form->Label3->text(), label);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, to);
        QCOMPARE(viewer::ReadPosition(MainBuffer, 8, 22),
                 (viewer::BufferPosition{static_cast<uint16_t>(x), static_cast<uint16_t>(y)}));
    }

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
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 10, 16);
        Drag(CellCentre(from.x, from.y), CellCentre(5, 5), static_cast<Qt::MouseButton>(button));
        QCOMPARE(viewer::ReadPosition(MainBuffer, 10, 16), (viewer::BufferPosition{5, 5}));
    }

    void aPressOnAnEmptyCellStartsNothingButItsReleaseRedraws() {
        const std::string main = Write("main.tct", viewer_testing::FormationTactic(0));
        const std::string second = Write("second.tct", viewer_testing::FormationTactic(2));
        Load(main);
        Load2(second);
        ChooseThumbnail(8);
        const std::vector<uint8_t> bytes = Bytes(MainBuffer);
        QCOMPARE(viewer::FindPlayerAt(MainBuffer, 8, 26, 0), 0);
        // The overlay is chosen without a click, so nothing redraws yet.
        form->SetTeRadioItemIndex(1);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(26, 0));
        QVERIFY(form->Label1->isHidden());
        QTest::mouseMove(form->BigImage, CellCentre(10, 10));
        QCOMPARE(Bytes(MainBuffer), bytes);
        QCOMPARE(CountColour(Thumbnail(8)->Picture(), qRgb(0, 128, 0)), 0);
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(10, 10));
        QVERIFY(form->Label1->isHidden() && form->Label2->isHidden() && form->Label3->isHidden());
        QVERIFY2(CountColour(Thumbnail(8)->Picture(), qRgb(0, 128, 0)) > 0, "redrawn at the release");
    }

    void movesWithoutADragAreIgnored() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        ChooseThumbnail(3);
        const std::vector<uint8_t> bytes = Bytes(MainBuffer);
        const QImage large = form->BigImage->Picture().copy();
        form->BigImageMouseMove(form->BigImage, {}, 100, 100);
        QCOMPARE(Bytes(MainBuffer), bytes);
        QCOMPARE(form->BigImage->Picture(), large);
    }

    void pressesBeforeAThumbnailIsChosenAreIgnored() {
        // Were tag 0 taken as a position set, slot 2 would read slot 1's tag-24
        // word and slot 1 the bytes before its record; both say (3, 3) here.
        TacticBytes file = viewer_testing::FormationTactic();
        file.SetPosition(1, 12, true, 3, 3);
        file.SetWord(213 + 96, 3 + 65536 * 3);
        const std::string path = Write("tag0.tct", file);
        Load(path);
        QCOMPARE(form->BigImage->Tag(), 0);
        Drag(CellCentre(3, 3), CellCentre(20, 20));
        QVERIFY(form->Label1->isHidden());
        QCOMPARE(Bytes(MainBuffer), FirstBytes(file));
        Save();
        QCOMPARE(TacticBytes::ReadFile(path), file.bytes());
    }

    void aDragEndingWhereItBeganLeavesTheBytes() {
        const TacticBytes file = viewer_testing::FormationTactic();
        const std::string path = Write("main.tct", file);
        Load(path);
        ChooseThumbnail(17);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 9, 17);
        QTest::mousePress(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QTest::mouseMove(form->BigImage, CellCentre(0, 35));
        QTest::mouseMove(form->BigImage, CellCentre(from.x, from.y) + QPoint(2, -3));  // same cell
        QTest::mouseRelease(form->BigImage, Qt::LeftButton, {}, CellCentre(from.x, from.y));
        QCOMPARE(Bytes(MainBuffer), FirstBytes(file));
    }

    void aDragLeavesTheSummaryAlone() {
        const std::string path = Write("main.tct", viewer_testing::FormationTactic());
        Load(path);
        const QString memo = form->PlayersMemo->toPlainText();
        ChooseThumbnail(1);
        const viewer::BufferPosition from = viewer::ReadPosition(MainBuffer, 2, 1);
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
};

QTEST_MAIN(ViewerWindowTest)
#include "ViewerWindowTest.moc"
