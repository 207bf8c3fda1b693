// The editor window driven through its real widgets, offscreen: start-up,
// loading and saving with the reserve copy, the instruction panels, the hint
// switch and the language switch. Dialogs are answered through their seams.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/tactic/Captions.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/ValueList.h"
#include "editor/pitch/PitchPicture.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/Utf8Path.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageBoxRequest;
using testing_support::ClickCell;
using testing_support::ClickOnBox;
using testing_support::PickFromList;
using testing_support::ShowGeneralTab;
using testing_support::TacticBytes;

namespace {

// Every write bit off (on Windows: the read-only attribute).
void MakeReadOnly(const std::string& path) {
    // fs::permissions replaces the whole mode by default, so each bit not listed here is cleared.
    // Reading stays possible, which the tests need in order to compare the file's bytes after a
    // refused write.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

using Words = std::vector<std::string>;

// Whether an editor window is still alive after the test's one was freed.
bool EditorWindowLeft() {
    // topLevelWidgets() lists hidden windows too, so a window that was closed but not freed is
    // still found here.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TMainForm*>(window)) return true;
    return false;
}

// Every instruction word of a tactic, slot by slot.
Words AllInstructions(const TCmTactic& tactic) {
    // The words lie flat, slot after slot and with index 0 of every slot included, so a word's
    // place is (slot - 1) * 15 + column. Tests that patch one expected word depend on this layout.
    Words words;
    for (const TCmPlayer& player : tactic.Players)
        for (const std::string& word : player.Instructions) words.push_back(word);
    return words;
}

QStringList ComboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Pages stay in the tab widget when they are not offered; only their tabs are hidden. That is why
// visibility is asked of the tab and not of the page widget, which is also invisible whenever
// another page is current.
bool TabShown(const TMainForm& form, QWidget* page) {
    return form.PageControl->isTabVisible(form.PageControl->indexOf(page));
}

// What the window shows in one of its three states.
struct StateView {
    // ViewOf and the expected values fill these nine flags by position. A flag added or moved here
    // must be moved in each of those lists too, because swapped bools still compile.
    bool general, compare, anti, options, imagePanel, modePanel, browse1, browse2, save;
    QString name1, name2;
    bool operator==(const StateView&) const = default;
};

// isHidden() tells whether a panel itself was hidden, whatever its parents do. isVisible() would
// also turn false when the window around the panel is not shown.
StateView ViewOf(const TMainForm& f) {
    return {TabShown(f, f.TabGeneral),  TabShown(f, f.TabCompare), TabShown(f, f.TabAnti),
            TabShown(f, f.TabOptions),  !f.ImagePanel->isHidden(), !f.ModePanel->isHidden(),
            f.Browse1->isEnabled(),     f.Browse2->isEnabled(),    f.BtnSave->isEnabled(),
            f.LabelTN1->text(),         f.LabelTN2->text()};
}

// QCOMPARE finds this overload through the argument's type and prints its text when two states
// differ, then frees the returned buffer. Both names go into one arg() call, so a percent sign in
// the first is not taken for a place marker.
char* toString(const StateView& v) {
    return QTest::toString(QStringLiteral("tabs G%1 C%2 A%3 O%4 image %5 mode %6 browse %7/%8 save %9 names '%10'/'%11'")
                               .arg(v.general).arg(v.compare).arg(v.anti).arg(v.options)
                               .arg(v.imagePanel).arg(v.modePanel).arg(v.browse1).arg(v.browse2)
                               .arg(v.save).arg(v.name1, v.name2));
}

// The state before a main tactic is loaded: only the Options tab and the first Browse button are
// available. The second Browse button and Save need a main tactic first. Failed and cancelled
// first loads are compared with this same value.
const StateView kEmpty{false, false, false, true, false, false, true, false, false,
                       QStringLiteral("Not load"), QStringLiteral("Not load")};

std::vector<uint8_t> Bytes(const std::string& path) { return TacticBytes::ReadFile(path); }

// The names of the files in a folder, sorted.
QStringList NamesIn(const fs::path& folder) {
    // The order of a directory walk is not specified, so the names are sorted before two listings
    // are compared.
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names << QString::fromStdString(testing_support::Utf8Text(entry.path().filename()));
    names.sort();
    return names;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its partner. The window, the queued dialog answers and the recorded dialog requests are
// shared through the fixture, so a test queues an answer first, then clicks, then looks at what
// was recorded.
class MainFormTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    // The logo runs in these tests: its first frames are checked.
    void StartForm() { ShowEditorWindow(LogoTimer::Running); }

    void Browse(QPushButton* button, const std::optional<std::string>& path) {
        testing_support::ClickAnsweringOpen(openAnswers_, button, path);
    }

    // A main tactic loaded from a well-formed file, on the General tab.
    std::string LoadMainFile(const std::string& name = "Attack442.tct") {
        const std::string path = WriteTactic(name, TacticBytes::WellFormed());
        Browse(form_->Browse1, path);
        return path;
    }

private slots:
    // Runs before every test and again before every data row, so each row gets a fresh window and
    // no row can rely on what an earlier one loaded.
    void init() {
        StartEditorWindow(LogoTimer::Running);
    }

    void cleanup() { StopEditorWindow(); }

    // ---- Start-up ----------------------------------------------------------------

    void startsEmptyWithOnlyTheOptionsTab() {
        TMainForm& f = *form_;
        QCOMPARE(ViewOf(f), kEmpty);
        QCOMPARE(f.PageControl->currentWidget(), f.TabOptions);
        // "[*]" is Qt's place for the unsaved-changes mark. windowTitle() returns it as it was
        // set, while the native window's title has it resolved, which here means removed.
        QCOMPARE(f.windowTitle(), QStringLiteral("Pitchwright v1.1[*]"));
        QCOMPARE(f.windowHandle()->title(), QStringLiteral("Pitchwright v1.1"));  // as shown
        QVERIFY(!f.isWindowModified());
        // The client area keeps its size under the menu bar, which adds its height.
        QCOMPARE(f.centralWidget()->geometry(), QRect(0, f.menuBar()->height(), 790, 482));
        QVERIFY(f.menuBar()->height() > 0);
        QCOMPARE(f.size(), QSize(790, 482 + f.menuBar()->height()));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());  // not resizable
        QCOMPARE(f.PageControl->geometry().size(), QSize(790, 449));  // whole width without the pitch
        // The load panel sits right below the pages: 449 + 33 = 482, the full height of the client
        // area.
        QCOMPARE(f.LoadPanel->geometry(), QRect(0, 449, 790, 33));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(f.font().pixelSize(), 12);
        QVERIFY(boxes_.empty());
        QCOMPARE(form_->GameInfo().Location, testing_support::GameLocation(Prefix()));
        // English captions, first colour presets, both general options checked.
        QCOMPARE(f.PageControl->tabText(f.PageControl->indexOf(f.TabOptions)), QStringLiteral("Options"));
        QCOMPARE(f.CheckMainColor->ItemText(0), QStringLiteral("Zenit"));
        QCOMPARE(f.CheckSecondColor->ItemText(0), QStringLiteral("Spartak M"));
        QCOMPARE(f.CheckMainColor->ItemIndex(), 0);
        QCOMPARE(f.CheckSecondColor->ItemIndex(), 0);
        QVERIFY(f.CheckHints->isChecked());
        QVERIFY(f.ReserveCopy->isChecked());
        QVERIFY(!f.SmoothMove->isChecked() && !f.ClearBack->isChecked() && !f.HideLogo->isChecked());
        QVERIFY(f.WithBall->isChecked() && !f.WithoutBall->isChecked());
        QVERIFY(!f.BtnOffSide->isEnabled() && !f.BtnMarking->isEnabled());
        QCOMPARE(f.Warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.LabelDone->text(), QString());
        QVERIFY(f.ComboValue->isHidden());
        QCOMPARE(f.ComboValue->count(), 0);
        // The start-up redraw runs on the Options tab, where the logo scrolls.
        QVERIFY(timerActiveAtStart_);
        QCOMPARE(f.Timer->interval(), 50);
        // The pictures exist; drawing state at its start values.
        QVERIFY(!form_->PitchBackground().isNull() && !form_->PitchSnapshot().isNull());
        QCOMPARE(form_->CurrentZone(), 5);
        QCOMPARE(logoTopAtStart_, 410);
        QCOMPARE(form_->Logo().LogoLeft, 10);
        QCOMPARE(form_->Logo().LogoLines[1], QStringLiteral("Pitchwright\u2122"));
        QCOMPARE(form_->Logo().LogoLines[2], QString::fromStdString(LogoCreditsFor(Language::English).line2));
    }

    void startBuildsTheGridHeadersAndBarRanges() {
        TMainForm& f = *form_;
        const QStringList headers = {"Passing", "PassTo",   "Tackling", "Pressing", "SetPAtt",
                                     "SetPDef", "FreeRole", "FrwRun",   "RunWBall", "HoldBall",
                                     "LongShot", "ThrBall", "Crossing", "Marking"};
        // CellText takes the column first and counts the headers: row 0 holds the column headers
        // and column 0 the player numbers. The header list starts at 0, hence col - 1.
        for (int col = 1; col <= 14; ++col) QCOMPARE(f.CellText(col, 0), headers[col - 1]);
        QCOMPARE(f.CellText(0, 0), QString());
        QCOMPARE(f.CellText(0, 1), QString());  // numbers come with the first load
        QCOMPARE(f.PlayersGrid->size(), QSize(445, 225));
        QCOMPARE(f.PlayersGrid->columnWidth(0), 50);
        QCOMPARE(f.PlayersGrid->verticalHeader()->width(), 23);
        QCOMPARE(f.PlayersGrid->rowHeight(0), 16);
        QCOMPARE(f.ComboValue->width(), 145);
        // Attack and defence bars have different ranges, but the main and second bar of each kind
        // must share one, or their lengths could not be compared by eye.
        const std::pair<QProgressBar*, std::pair<int, int>> bars[] = {
            {f.AttackMain, {1900, 2250}}, {f.AttackSecond, {1900, 2250}},
            {f.DefenceMain, {2200, 2500}}, {f.DefenceSecond, {2200, 2500}}};
        for (const auto& [bar, range] : bars) {
            QCOMPARE(bar->minimum(), range.first);
            QCOMPARE(bar->maximum(), range.second);
            QCOMPARE(bar->width(), 337);
        }
    }

    void startKeepsThePitchPictureAsBackground() {
        QCOMPARE(form_->PitchBackground().size(), QSize(331, 401));
        // One palette index per pixel, row after row, so pixel (x, y) is at y * 331 + x. For
        // example, (20, 100) is at 100 * 331 + 20 = 33120.
        const std::vector<uint8_t> indexes = pitch_picture::PixelIndexes();
        // The picture's colours by palette index, as the stored picture names them.
        const QRgb colours[] = {0, 0xFF004000u, 0xFF013901u, 0xFF3C9E3Cu, 0xFFFFFFFFu, 0xFF808080u};
        for (int y = 0; y < 401; ++y)
            for (int x = 0; x < 331; ++x)
                if (indexes[y * 331 + x] < 1 || indexes[y * 331 + x] > 5 ||
                    form_->PitchBackground().pixel(x, y) != colours[indexes[y * 331 + x]])
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        // The control drew it once at start on a surface of its own size.
        QImage& surface = form_->Image->surface();
        // The surface is two rows shorter than the stored picture, 399 against 401, so the two
        // images cannot be compared as a whole. Two sample pixels stand for the drawing.
        QCOMPARE(surface.size(), QSize(331, 399));
        QCOMPARE(surface.format(), QImage::Format_RGB32);
        // These are two of the palette's colours in decimal: (60, 158, 60) is 3C9E3C and (0, 64,
        // 0) is 004000.
        QCOMPARE(QColor(surface.pixel(8, 100)), QColor(60, 158, 60));
        QCOMPARE(QColor(surface.pixel(20, 100)), QColor(0, 64, 0));
        QCOMPARE(form_->PitchSnapshot(), surface);
        QCOMPARE(form_->Image->canvas().FontName(), QStringLiteral("Comic Sans MS"));
    }

    // The first column is the object name by which the control is looked up, so renaming a control
    // in the form breaks its row here.
    void hintsAreSet_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("CheckHints") << "CheckHints" << "It's checked if you see this ;)";
        QTest::newRow("ReserveCopy") << "ReserveCopy" << "Save pevious tactic in *.old";
        QTest::newRow("SmoothMove") << "SmoothMove" << "Drag players and see difference...";
        QTest::newRow("ClearBack") << "ClearBack" << "Drag players and see difference...";
        QTest::newRow("HideLogo") << "HideLogo" << "Hide logo :(";
        QTest::newRow("ModePanel") << "ModePanel" << "Switch between modes";
        QTest::newRow("Image") << "Image" << "Drag & drop...";
        QTest::newRow("Browse1") << "Browse1" << "This is load button";
        QTest::newRow("Browse2") << "Browse2" << "This is load button";
        QTest::newRow("BtnSave") << "BtnSave" << "This is save button!";
        QTest::newRow("ComboValue") << "ComboValue" << "Select new value for selected item";
    }
    void hintsAreSet() {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QWidget* widget = form_->findChild<QWidget*>(control);
        // Stops with a failure when no control has that name; the next line would otherwise use a
        // null pointer.
        QVERIFY(widget);
        QCOMPARE(widget->toolTip(), hint);
    }

    // A tag is unique only within its pair: Browse1, BtnRussian and CheckMainColor all carry 1.
    // Code that reads a tag therefore has to know which pair the control belongs to.
    void tagsTellTheControlsApart() {
        QCOMPARE(ControlTag(form_->Browse1), 1);
        QCOMPARE(ControlTag(form_->Browse2), 2);
        QCOMPARE(ControlTag(form_->BtnRussian), 1);
        QCOMPARE(ControlTag(form_->BtnEnglish), 2);
        QCOMPARE(ControlTag(form_->CheckMainColor), 1);
        QCOMPARE(ControlTag(form_->CheckSecondColor), 2);
    }

    void openDialogStartsInTheGamesTacticsFolder() {
        // No path is queued, so the dialog counts as cancelled. The request is recorded all the
        // same, and it is the request that this test examines.
        QTest::mouseClick(form_->Browse1, Qt::LeftButton);  // cancelled
        QCOMPARE(openRequests_.size(), size_t(1));
        const platform::OpenFileRequest& request = openRequests_[0];
        QCOMPARE(request.folder, QString::fromStdString(testing_support::ExpectedTacticsFolder(Prefix())));
        QCOMPARE(request.filter, QStringLiteral("CM 00/01 tactics files (*.tct)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("tct"));
    }

    void missingGameWarnsAndYesGoesOn() {
        // The window made by init() has to go first, because the game is looked for while a window
        // starts. The answer is queued before StartForm() for the same reason: the warning comes
        // up during start-up, not after it.
        form_.reset();
        testing_support::UninstallGame(dir_->path() / "empty-prefix");
        boxAnswers_ = {MessageAnswer::Yes};
        StartForm();
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Warning!"));
        QCOMPARE(boxes_[0].text, QStringLiteral("CM 00-01 not found in registry!\n\rIgnore this message & continue?"));
        QVERIFY(boxes_[0].buttons == platform::MessageButtons::YesNo);
        QVERIFY(boxes_[0].icon == platform::MessageIcon::Warning);
        QCOMPARE(ViewOf(*form_), kEmpty);
        // The message text is itself stored as the location. Code that builds paths from it gets
        // that text as a folder name, as the dialog's folder below shows.
        QCOMPARE(form_->GameInfo().Location, std::string("CM 00-01 not found"));
        QCOMPARE(form_->GameInfo().Version, std::string("CM 00-01 not found"));
        QTest::mouseClick(form_->Browse1, Qt::LeftButton);
        // The Location text joined with "tactics" by the host's separator.
#ifdef _WIN32
        QCOMPARE(openRequests_.back().folder, QStringLiteral("CM 00-01 not found\\tactics"));
#else
        QCOMPARE(openRequests_.back().folder, QStringLiteral("CM 00-01 not found/tactics"));
#endif
    }

    void warningAnswers() {
        // Answers are used up in order: No makes the first call return false, Yes makes the second
        // return true. Each call shows its own box.
        boxAnswers_ = {MessageAnswer::No, MessageAnswer::Yes};
        QVERIFY(!ConfirmStartWithoutGame(nullptr));
        QVERIFY(ConfirmStartWithoutGame(nullptr));
        QCOMPARE(boxes_.size(), size_t(2));
    }

    // ---- Loading ---------------------------------------------------------------------

    void loadingTheMainTacticOpensTheWindow() {
        const std::string path = LoadMainFile("Attack442.tct");
        TMainForm& f = *form_;
        // Positional values in the order of StateView. Loading a main tactic opens the General
        // tab, both panels, the second Browse button and Save, but the comparison and Anti tabs
        // wait for a second tactic.
        StateView mainLoaded{true, false, false, true, true, true, true, true, true,
                             QStringLiteral("ATTACK442"), QStringLiteral("Not load")};
        QCOMPARE(ViewOf(f), mainLoaded);
        QCOMPARE(f.PageControl->currentWidget(), f.TabOptions);  // a load selects no page
        QCOMPARE(form_->Document().FileName(), QString::fromStdString(path));
        // The pages give up width to the pitch panel once it is shown: 457 + 333 = 790, so the two
        // fill the window side by side.
        QCOMPARE(f.PageControl->geometry().size(), QSize(457, 449));
        QCOMPARE(f.ImagePanel->geometry(), QRect(457, 0, 333, 449));
        QCOMPARE(f.Image->geometry(), QRect(1, 49, 331, 399));
        QVERIFY(boxes_.empty());
        // The players grid lies along the bottom of the General panel, under the list.
        ShowGeneralTab(*form_);
        QCOMPARE(f.PlayersGrid->geometry(),
                 QRect(4, f.GeneralPanel->height() - 225, 445, 225));
        QVERIFY(f.PlayersGrid->y() > f.ComboValue->geometry().bottom());

        // The same file is loaded a second time, without the window, to get the expected words.
        // The grid is thus checked against the file and not against the window's own copy.
        TCmTactic expected;
        QVERIFY(expected.Load(path));
        QCOMPARE(AllInstructions(form_->MainTactic()), AllInstructions(expected));
        // Grid row 1 shows Players[0], but column 1 shows Instructions[1]: rows are shifted by one
        // and columns are not, since index 0 of the instructions has no column.
        for (int row = 1; row <= 11; ++row) {
            QCOMPARE(f.CellText(0, row), QString::number(row));
            for (int col = 1; col <= 14; ++col)
                QCOMPARE(f.CellText(col, row),
                         QString::fromStdString(expected.Players[row - 1].Instructions[col]));
        }
        // The empty first entry lets team[i] line up with Ti[i], which is used from 1 to 7.
        const std::string team[8] = {"", expected.Mentality, expected.Passing, expected.Tackling,
                                     expected.Pressing, expected.OffsideTrap, expected.CounterAttack,
                                     expected.MenBehindBall};
        for (int i = 1; i <= 7; ++i) QCOMPARE(f.Ti[i]->text(), QString::fromStdString(team[i]));
        // A fixed word, so the test still fails if the loader gave the same wrong word to both
        // sides of the loop above.
        QCOMPARE(f.Ti[1]->text(), QStringLiteral("Normal"));
        QVERIFY(!f.ComboValue->isHidden());
        QCOMPARE(f.ComboValue->count(), 0);  // the list stays empty until a cell is selected
    }

    void loadingTheSecondTacticAddsTheComparisonTabs() {
        LoadMainFile("Main.tct");
        TMainForm& f = *form_;
        // A snapshot of the whole grid, since the second tactic must not write into the cells that
        // show the main one.
        const QStringList gridBefore = [&] {
            QStringList cells;
            for (int row = 1; row <= 11; ++row)
                for (int col = 1; col <= 14; ++col) cells << f.CellText(col, row);
            return cells;
        }();
        const QString mentality = f.Ti[1]->text();
        TacticBytes second = TacticBytes::WellFormed();
        // Gives the rival a mentality of its own. If the second load were to fill the team labels,
        // Ti[1] would change and the check below would notice.
        second.SetWord(cm::kTeamWordOffset, 0x00025524);  // another mentality
        // Slot and position are counted from 1 here and from 0 in the loaded tactic: slot 4,
        // position 2 with the ball is read back as Players[3].PosWithBall[1].
        second.SetPosition(4, 2, true, 13, 30);
        Browse(f.Browse2, WriteTactic("Rival.tct", second));
        StateView bothLoaded{true, true, true, true, true, true, true, true, true,
                             QStringLiteral("MAIN"), QStringLiteral("RIVAL")};
        QCOMPARE(ViewOf(f), bothLoaded);
        QCOMPARE(form_->SecondTactic().Players[3].PosWithBall[1].x, 13);
        QCOMPARE(form_->SecondTactic().Players[3].PosWithBall[1].y, 30);
        QCOMPARE(f.Ti[1]->text(), mentality);
        QStringList gridAfter;
        for (int row = 1; row <= 11; ++row)
            for (int col = 1; col <= 14; ++col) gridAfter << f.CellText(col, row);
        QCOMPARE(gridAfter, gridBefore);
        // The document stays bound to the main file. Were it to follow the second load, Save would
        // write the main tactic over the rival's file.
        QVERIFY(form_->Document().FileName().endsWith("Main.tct"));
    }

    void cancellingTheDialogChangesNothing() {
        QTest::mouseClick(form_->Browse1, Qt::LeftButton);
        QCOMPARE(ViewOf(*form_), kEmpty);
        QVERIFY(form_->Document().FileName().isEmpty());
        LoadMainFile();
        const StateView mainLoaded = ViewOf(*form_);
        QTest::mouseClick(form_->Browse2, Qt::LeftButton);
        QCOMPARE(ViewOf(*form_), mainLoaded);
        QVERIFY(!TabShown(*form_, form_->TabCompare) && !TabShown(*form_, form_->TabAnti));
        // Three requests: the cancelled first one, the load in between and the cancelled second
        // one. Cancelling still opens the dialog.
        QCOMPARE(openRequests_.size(), size_t(3));
    }

    void aFailedLoadChangesNothing_data() {
        QTest::addColumn<bool>("main");
        QTest::addColumn<int>("kind");  // 0 short, 1 missing, 2 folder, 3 locked by another program
        QTest::addColumn<QString>("reason");
        QTest::newRow("main, short") << true << 0 << "shorter than a tactic file";
        QTest::newRow("main, missing") << true << 1 << "does not exist";
        // The reason is left empty because every text contains an empty one. For a folder only the
        // caption and the path in the message are checked.
        QTest::newRow("main, folder") << true << 2 << "";
        QTest::newRow("main, locked") << true << 3 << "another program";
        QTest::newRow("second, short") << false << 0 << "shorter than a tactic file";
        QTest::newRow("second, missing") << false << 1 << "does not exist";
    }
    void aFailedLoadChangesNothing() {
        QFETCH(bool, main);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        // A good main tactic comes first, so there is something for the failed load to damage:
        // words, file name, tabs and labels are all compared with this state.
        const std::string good = LoadMainFile("Good.tct");
        const StateView before = ViewOf(*form_);
        const Words mainWords = AllInstructions(form_->MainTactic());
        const Words secondWords = AllInstructions(form_->SecondTactic());
        const std::string bad = (TacticsFolder() / "Bad.tct").string();
        // Declared outside the branch below so that the exclusive hold lasts until the test ends.
        // Released any earlier, the file would be free when the window tries to load it.
        std::unique_ptr<platform::BinaryFile> holder;
        // One byte short of the 1461 bytes a saved tactic has, the closest case that must still be
        // refused. Kind 1 writes nothing, so its file is missing.
        if (kind == 0) TacticBytes::Random(3, 1460).WriteTo(bad);
        if (kind == 2) fs::create_directories(bad);
        if (kind == 3) {
            TacticBytes::Random(4).WriteTo(bad);
            platform::FileError error;
            holder = platform::OpenBinaryFile(bad, platform::FileAccess::ReadWrite,
                                              platform::FileShare::Exclusive, error);
            QVERIFY(holder);
        }
        Browse(main ? form_->Browse1 : form_->Browse2, bad);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Load failed"));
        // The message has to name the file that failed, not the good one that is still loaded.
        QVERIFY2(boxes_[0].text.contains(QString::fromStdString(bad)), qPrintable(boxes_[0].text));
        QVERIFY2(boxes_[0].text.contains(reason), qPrintable(boxes_[0].text));
        QCOMPARE(ViewOf(*form_), before);
        QCOMPARE(form_->Document().FileName(), QString::fromStdString(good));
        QVERIFY(AllInstructions(form_->MainTactic()) == mainWords);
        QVERIFY(AllInstructions(form_->SecondTactic()) == secondWords);
    }

    void aFailedFirstLoadLeavesTheWindowEmpty() {
        // With nothing loaded before, a half-finished load would show up as opened tabs, a visible
        // value list or player numbers in the grid.
        const std::string bad = (TacticsFolder() / "Short.tct").string();
        TacticBytes::Random(5, 100).WriteTo(bad);
        Browse(form_->Browse1, bad);
        QCOMPARE(ViewOf(*form_), kEmpty);
        QVERIFY(form_->Document().FileName().isEmpty());
        QVERIFY(form_->ComboValue->isHidden());
        QCOMPARE(form_->CellText(0, 1), QString());
    }

    void displayNamesOfCyrillicAndShortNames() {
        // Upper-casing has to work on Cyrillic letters, not just on ASCII.
        LoadMainFile("моя тактика.tct");
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("МОЯ ТАКТИКА"));
        // "x.tc" has four characters, so its display name is empty. The window must not take an
        // empty label for "nothing loaded"; that state has the text "Not load".
        Browse(form_->Browse2, WriteTactic("x.tc", TacticBytes::WellFormed()));
        QCOMPARE(form_->LabelTN2->text(), QString());
        QVERIFY2(TabShown(*form_, form_->TabCompare), "an empty name is still a loaded tactic");
    }

    // ---- The players grid and its value list ----------------------------------------

    void selectingACellOffersItsColumnsWords_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("Passing") << 1 << QStringList{"Team", "Mixed", "Short", "Direct", "Long"};
        QTest::newRow("PassTo") << 2 << QStringList{"Team", "Left", "Center", "Right"};
        QTest::newRow("Tackling") << 3 << QStringList{"Team", "Normal", "Easy", "Hard"};
        QTest::newRow("Pressing") << 4 << QStringList{"Team", "No", "Yes"};
        QTest::newRow("SetPDef") << 6 << QStringList{"Normal", "Forward", "Back"};
        QTest::newRow("RunWBall") << 9 << QStringList{"Yes", "No"};
        QTest::newRow("Crossing") << 13 << QStringList{"Yes", "No"};
        // Column 14 offers no words. Its cell text still has to appear in the list's field, with
        // the index at -1.
        QTest::newRow("Marking") << 14 << QStringList{};
    }
    void selectingACellOffersItsColumnsWords() {
        QFETCH(int, col);
        QFETCH(QStringList, words);
        const std::string path = LoadMainFile();
        ShowGeneralTab(*form_);
        // Taken before the click, because filling the list makes the combo box select items by
        // itself, and such a selection must not count as the user's pick.
        const Words before = AllInstructions(form_->MainTactic());
        ClickCell(*form_, col, 5);
        // GridCol and GridRow count the headers like CellText does, so the first player's first
        // instruction is column 1, row 1.
        QCOMPARE(form_->GridCol(), col);
        QCOMPARE(form_->GridRow(), 5);
        QCOMPARE(ComboItems(form_->ComboValue), words);
        QCOMPARE(form_->ComboValue->currentText(), form_->CellText(col, 5));
        QCOMPARE(form_->ComboValue->currentIndex(),
                 words.indexOf(form_->CellText(col, 5)));  // -1 for a word outside the list
        // Filling the list selected items from code: none of that is stored.
        QVERIFY(AllInstructions(form_->MainTactic()) == before);
        QCOMPARE(form_->ComboValue->pos(), QPoint(300, 134));  // the list does not move
    }

    // The list's typed field comes with the list's first filling or showing,
    // whichever is first; either way the list behaves as one with its field,
    // also for a word outside the list.
    void theListHasItsFieldWhenFilledBeforeShown_data() {
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<bool>("unknownWord");  // Passing of slot 1 reads "????"
        QTest::newRow("cell selected on a hidden tab") << true << false;
        QTest::newRow("tab shown first") << false << false;
        QTest::newRow("unknown word, cell selected on a hidden tab") << true << true;
        QTest::newRow("unknown word, tab shown first") << false << true;
    }
    void theListHasItsFieldWhenFilledBeforeShown() {
        QFETCH(bool, selectFirst);
        QFETCH(bool, unknownWord);
        TacticBytes bytes = TacticBytes::WellFormed();
        if (unknownWord) bytes.SetWord(cm::PlayerWordAOffset(1), 0);  // no code of any table
        Browse(form_->Browse1, WriteTactic("Odd.tct", bytes));
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabOptions);
        // The widget counts cells from 0 without headers, so (0, 0) is the cell that CellText
        // calls (1, 1). It is selected from code because the grid on a hidden tab cannot be
        // clicked.
        if (selectFirst) form_->PlayersGrid->setCurrentCell(0, 0);
        ShowGeneralTab(*form_);
        if (!selectFirst) form_->PlayersGrid->setCurrentCell(0, 0);
        const QString word = form_->CellText(1, 1);
        QCOMPARE(word == QLatin1String("????"), unknownWord);
        ValueList* list = form_->ComboValue;
        QVERIFY(list->isEditable());
        QVERIFY(list->lineEdit() && list->lineEdit()->isVisible());
        QVERIFY2(!list->lineEdit()->acceptDrops(), "a drop on the field is the window's");
        const QStringList words = {"Team", "Mixed", "Short", "Direct", "Long"};
        QCOMPARE(ComboItems(list), words);
        QCOMPARE(list->currentText(), word);
        QCOMPARE(list->lineEdit()->text(), word);
        QCOMPARE(list->currentIndex(), words.indexOf(word));
        QCOMPARE(list->geometry(), QRect(300, 134, 145, 24));
    }

    void selectingCellsByKeyboardNeverChangesTheTactic() {
        LoadMainFile();
        ShowGeneralTab(*form_);
        const Words before = AllInstructions(form_->MainTactic());
        // Starting in column 1 and row 1, 13 steps right and 10 down reach the last cell. One
        // extra press each way shows that the selection stops at the edge and does not wrap. It
        // passes through cells of every column on the way to 14.
        ClickCell(*form_, 1, 1);
        for (int step = 0; step < 14; ++step) QTest::keyClick(form_->PlayersGrid, Qt::Key_Right);
        for (int step = 0; step < 11; ++step) QTest::keyClick(form_->PlayersGrid, Qt::Key_Down);
        QCOMPARE(form_->GridCol(), 14);
        QCOMPARE(form_->GridRow(), 11);
        QCOMPARE(form_->ComboValue->count(), 0);
        QVERIFY(AllInstructions(form_->MainTactic()) == before);
    }

    void pickingAWordStoresItInMemoryOnly() {
        const std::string path = LoadMainFile();
        const std::vector<uint8_t> fileBefore = Bytes(path);
        ShowGeneralTab(*form_);
        ClickCell(*form_, 3, 3);
        // The pick has to be a real change; if the cell already read "Hard", the checks below
        // would pass without anything being stored.
        QVERIFY(form_->MainTactic().Players[2].Instructions[3] != "Hard");
        Words expected = AllInstructions(form_->MainTactic());
        // Slot 3, column 3 in the flat list: 2 * 15 + 3 = 33. Comparing the full list afterwards
        // shows that this word changed and no other did.
        expected[2 * 15 + 3] = "Hard";
        PickFromList(*form_, "Hard");
        QCOMPARE(form_->MainTactic().Players[2].Instructions[3], std::string("Hard"));
        QVERIFY(AllInstructions(form_->MainTactic()) == expected);
        QCOMPARE(form_->CellText(3, 3), QStringLiteral("Hard"));
        // A pick goes into memory and the grid. The file changes only through Save.
        QVERIFY(Bytes(path) == fileBefore);
    }

    void pickingWithTheMouseAndTheArrowKeys() {
        LoadMainFile();
        ShowGeneralTab(*form_);
        // Row 7 of the grid is Players[6], and column 2 offers Team, Left, Center and Right.
        ClickCell(*form_, 2, 7);
        QComboBox* combo = form_->ComboValue;
        // Down from the cell's own word picks the next word of the list.
        const int start = combo->currentIndex();
        // The arrow test needs an entry after the current one. With no selection or with the last
        // entry selected, Down could not pick a next word.
        QVERIFY(start >= 0 && start + 1 < combo->count());
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form_->MainTactic().Players[6].Instructions[2], combo->itemText(start + 1).toStdString());
        // A click into the open list.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QRect right = view->visualRect(view->model()->index(3, 0));  // Right
        QTest::mouseMove(view->viewport(), right.center());
        // The list ignores a release for a double-click interval after it
        // opens: click until one is taken, and the list closes.
        QTRY_VERIFY([&] {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, right.center());
            return !view->isVisible();
        }());
        QCOMPARE(form_->MainTactic().Players[6].Instructions[2], std::string("Right"));
        QCOMPARE(form_->CellText(2, 7), QStringLiteral("Right"));
    }

    void typedTextIsNeverStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a word of the list") << "Hard";
        QTest::newRow("the list's word in other case") << "hard";
        QTest::newRow("no word at all") << "Whatever";
    }
    void typedTextIsNeverStored() {
        QFETCH(QString, typed);
        LoadMainFile();
        ShowGeneralTab(*form_);
        ClickCell(*form_, 3, 2);
        const Words before = AllInstructions(form_->MainTactic());
        QLineEdit* edit = form_->ComboValue->lineEdit();
        // With the old word selected, the first key replaces it; otherwise the typed text would be
        // added to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Return, Enter and the loss of focus are three ways in which an editable combo box can
        // end its editing. None of them may store the text.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(form_->ComboValue, Qt::Key_Enter);
        form_->PlayersGrid->setFocus();
        QCOMPARE(form_->ComboValue->currentText(), typed);
        QVERIFY(AllInstructions(form_->MainTactic()) == before);
        // By default an editable combo box adds typed text to its items on Return. The list must
        // keep just the four words of its column.
        QCOMPARE(ComboItems(form_->ComboValue), (QStringList{"Team", "Normal", "Easy", "Hard"}));
    }

    // Typed text in the list's field, then the user leaves the field: the
    // combo box would take a typed list word as chosen when its edit ends.
    void leavingTypedTextStoresNothing_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("unknownWord");  // the cell reads "????", no list entry selected
        QTest::addColumn<QString>("typed");     // empty: the cell's own word
        QTest::addColumn<QString>("leave");     // "tab", "click" (row 5) or "return"
        QTest::newRow("another word, Tab") << 3 << 3 << false << "Easy" << "tab";
        QTest::newRow("the cell's own word, click") << 3 << 3 << false << "" << "click";
        QTest::newRow("another word, click") << 3 << 3 << false << "Easy" << "click";
        QTest::newRow("a word over ????, Tab") << 1 << 11 << true << "Long" << "tab";
        QTest::newRow("a word over ????, click") << 1 << 11 << true << "Long" << "click";
        QTest::newRow("another word, Return") << 3 << 3 << false << "Easy" << "return";
    }
    void leavingTypedTextStoresNothing() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, unknownWord);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        TacticBytes bytes = TacticBytes::WellFormed();
        if (unknownWord) bytes.SetWord(cm::PlayerWordAOffset(row), 0);  // no code of any table
        Browse(form_->Browse1, WriteTactic("Typed.tct", bytes));
        ShowGeneralTab(*form_);
        // Focus changes reach the widgets only in an active window. Without the wait, the
        // hasFocus() checks further down could fail for reasons that have nothing to do with the
        // list.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        ClickCell(*form_, col, row);
        if (unknownWord) QCOMPARE(form_->ComboValue->currentIndex(), -1);
        // An empty entry in the row stands for the word already in the cell. It is filled in only
        // now because it is known only after loading.
        if (typed.isEmpty()) typed = form_->CellText(col, row);
        // Memory and grid are both recorded. A wrongly stored word could land in the cell that was
        // left or in the one just clicked, so the comparison covers all cells.
        const Words before = AllInstructions(form_->MainTactic());
        QStringList gridBefore;
        for (int r = 1; r <= 11; ++r)
            for (int c = 1; c <= 14; ++c) gridBefore << form_->CellText(c, r);

        QComboBox* combo = form_->ComboValue;
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, typed);
        QCOMPARE(combo->currentText(), typed);
        if (leave == QLatin1String("tab")) {
            QTest::keyClick(combo, Qt::Key_Tab);
            QTRY_VERIFY(!combo->hasFocus());
        } else if (leave == QLatin1String("click")) {
            // The click lands in the same column but row 5, so the list is about to serve another
            // cell at the moment its typed text is dropped.
            ClickCell(*form_, col, 5);
            QTRY_VERIFY(!combo->hasFocus());
            QCOMPARE(form_->GridRow(), 5);
        } else {
            QTest::keyClick(combo, Qt::Key_Return);
            QTest::keyClick(combo, Qt::Key_Tab);
        }
        QVERIFY2(AllInstructions(form_->MainTactic()) == before,
                 qPrintable(QString::fromStdString(form_->MainTactic().Players[row - 1].Instructions[col])));
        QStringList gridAfter;
        for (int r = 1; r <= 11; ++r)
            for (int c = 1; c <= 14; ++c) gridAfter << form_->CellText(c, r);
        QCOMPARE(gridAfter, gridBefore);
        // A pick from the list still stores.
        ClickCell(*form_, col, row);
        // The word to pick must differ from the typed one, so that a stored word can only come
        // from the pick. After "Long" it is "Team"; in column 3, where the typed word is "Easy" or
        // the cell's own, it is "Hard".
        const QString other = typed == QLatin1String("Team") ? "Long" : "Team";
        PickFromList(*form_, col == 3 ? QStringLiteral("Hard") : other);
        QCOMPARE(form_->CellText(col, row), col == 3 ? QStringLiteral("Hard") : other);
        QCOMPARE(QString::fromStdString(form_->MainTactic().Players[row - 1].Instructions[col]),
                 form_->CellText(col, row));
    }

    void hideOptionsBlankWordsOnly_data() {
        QTest::addColumn<bool>("hideNo");
        QTest::addColumn<bool>("hideTeam");
        QTest::newRow("No") << true << false;
        QTest::newRow("Team") << false << true;
        QTest::newRow("both") << true << true;
    }
    void hideOptionsBlankWordsOnly() {
        QFETCH(bool, hideNo);
        QFETCH(bool, hideTeam);
        TacticBytes bytes = TacticBytes::WellFormed();
        // Slot 2: "Team" in the first four columns; "No" in its Yes/No columns.
        bytes.SetWord(cm::PlayerWordAOffset(2), 0x1 | 0x20 | 0x200 | 0x2000 | 0x10000 | 0x40000 | 0x100000);
        const std::string path = WriteTactic("Hide.tct", bytes);
        Browse(form_->Browse1, path);
        ShowGeneralTab(*form_);
        // Hiding is a matter of display, so these words must be the same at the end as they are
        // now.
        const Words words = AllInstructions(form_->MainTactic());
        int noCells = 0, teamCells = 0;
        // Each comparison adds 0 or 1. Index 0 of every slot is counted too, although the grid has
        // no column for it.
        for (const std::string& w : words) noCells += w == "No", teamCells += w == "Team";
        QVERIFY2(noCells > 0 && teamCells > 0, "the fixture needs both words");
        // A click toggles the box, so the same click further down switches hiding off again.
        if (hideNo) ClickOnBox(form_->HideNo);
        if (hideTeam) ClickOnBox(form_->HideTeam);
        for (int row = 1; row <= 11; ++row) {
            QCOMPARE(form_->CellText(0, row), QString::number(row));
            for (int col = 1; col <= 14; ++col) {
                const std::string& word = form_->MainTactic().Players[row - 1].Instructions[col];
                // The expected cell is worked out from the word in memory: "No" with only hideTeam
                // set stays visible, while the same word with hideNo set shows as an empty cell.
                // Player numbers are left out of the rule.
                const bool blank = (hideNo && word == "No") || (hideTeam && word == "Team");
                QCOMPARE(form_->CellText(col, row), blank ? QString() : QString::fromStdString(word));
            }
        }
        QVERIFY(AllInstructions(form_->MainTactic()) == words);
        // The value list is hidden as soon as either box is checked, as the two single rows show.
        // It returns once both are off again.
        QVERIFY(form_->ComboValue->isHidden());
        QCOMPARE(form_->CellText(1, 0), QStringLiteral("Passing"));
        if (hideNo) ClickOnBox(form_->HideNo);
        if (hideTeam) ClickOnBox(form_->HideTeam);
        QVERIFY(!form_->ComboValue->isHidden());
        for (int row = 1; row <= 11; ++row)
            for (int col = 1; col <= 14; ++col)
                QCOMPARE(form_->CellText(col, row),
                         QString::fromStdString(form_->MainTactic().Players[row - 1].Instructions[col]));
    }

    void unknownWordsShowAndAreNeverBlanked() {
        TacticBytes bytes = TacticBytes::WellFormed();
        bytes.SetWord(cm::PlayerWordAOffset(1), 0);  // no code of any table
        Browse(form_->Browse1, WriteTactic("Odd.tct", bytes));
        ShowGeneralTab(*form_);
        QCOMPARE(form_->CellText(1, 1), QStringLiteral("????"));
        ClickOnBox(form_->HideNo);
        ClickOnBox(form_->HideTeam);
        QCOMPARE(form_->CellText(1, 1), QStringLiteral("????"));
        ClickOnBox(form_->HideNo);
        ClickOnBox(form_->HideTeam);
        ClickCell(*form_, 1, 1);
        QCOMPARE(form_->ComboValue->currentText(), QStringLiteral("????"));
        QCOMPARE(form_->ComboValue->currentIndex(), -1);
        QCOMPARE(form_->MainTactic().Players[0].Instructions[1], std::string("????"));
        // An unknown word is no dead end: a pick from the list replaces it like any other word.
        PickFromList(*form_, "Long");
        QCOMPARE(form_->MainTactic().Players[0].Instructions[1], std::string("Long"));
    }

    void reloadingTheMainTacticKeepsTheListAndCell() {
        LoadMainFile("First.tct");
        ShowGeneralTab(*form_);
        // Selects a cell before the second load, so that the test can tell a kept selection from
        // one set back to the first cell.
        ClickCell(*form_, 4, 6);
        TacticBytes other = TacticBytes::WellFormed();
        other.SetWord(cm::PlayerWordAOffset(6), 0x1 | 0x10 | 0x100 | 0x8000);
        Browse(form_->Browse1, WriteTactic("Second.tct", other));
        QCOMPARE(form_->GridCol(), 4);
        QCOMPARE(form_->GridRow(), 6);
        // The list still has the words of column 4, while the cell shows the word from the newly
        // loaded file.
        QCOMPARE(ComboItems(form_->ComboValue), (QStringList{"Team", "No", "Yes"}));
        QCOMPARE(form_->CellText(4, 6), QString::fromStdString(form_->MainTactic().Players[5].Instructions[4]));
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("SECOND"));
    }

    // ---- Saving ----------------------------------------------------------------------

    void savingAsksThenKeepsAReserveCopyAndWrites() {
        const std::string path = LoadMainFile("Attack442.tct");
        const std::string reserve = (TacticsFolder() / "ATTACK442.old").string();
        ShowGeneralTab(*form_);
        ClickCell(*form_, 3, 3);
        PickFromList(*form_, "Hard");
        // Read after the pick but before any save, so these are the bytes that the reserve copy
        // must hold later.
        const std::vector<uint8_t> original = Bytes(path);

        // Cancel comes first: neither the tactic nor a reserve copy may be written before the user
        // has agreed.
        boxAnswers_ = {MessageAnswer::Cancel};
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Overwrite tactic?"));
        QCOMPARE(boxes_[0].text, QStringLiteral("Overwrite tactic ATTACK442?\n\r\n\rPrevious tactic will save in file ATTACK442.old"));
        QVERIFY(boxes_[0].buttons == platform::MessageButtons::OkCancel);
        QVERIFY(boxes_[0].icon == platform::MessageIcon::Question);
        QVERIFY(Bytes(path) == original);
        QVERIFY(!fs::exists(reserve));

        boxAnswers_ = {MessageAnswer::Ok};
        const StateView before = ViewOf(*form_);
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t(2));  // no message after a save that worked
        // The copy holds the content from before the save, without the "Hard" that was just
        // picked.
        QVERIFY(Bytes(reserve) == original);
        // Loading the file afresh shows that the change reached the disk and that every other word
        // survived the round trip.
        TCmTactic saved;
        QVERIFY(saved.Load(path));
        QCOMPARE(saved.Players[2].Instructions[3], std::string("Hard"));
        QVERIFY(AllInstructions(saved) == AllInstructions(form_->MainTactic()));
        QCOMPARE(Bytes(path).size(), size_t(1461));
        QCOMPARE(ViewOf(*form_), before);

        // The second save keeps the file as the first save wrote it.
        const std::vector<uint8_t> firstSave = Bytes(path);
        // The reserve copy is one generation deep: this save replaces the copy of the original
        // with the file that contains "Hard".
        PickFromList(*form_, "Easy");
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QVERIFY(Bytes(reserve) == firstSave);
    }

    // The box shows its text as it is: a name that looks like markup is not
    // rendered as markup, and the line breaks stay.
    void theConfirmationShowsANameThatLooksLikeMarkupAsItIs() {
#ifdef Q_OS_WIN
        QSKIP("'<' and '>' cannot stand in a Windows file name");
#endif
        LoadMainFile("<b>x.tct");
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("<B>X"));
        platform::ReplaceMessageBox(realMessageBox_);
        QString shown;
        // Queued before the click, since the click blocks inside the box's own event loop. The
        // timer fires in that loop, when the box is already the active modal widget.
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // This is the object name Qt itself gives to the text label of a QMessageBox.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                // What the user can select and copy is what the box shows.
                label->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
                QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
                // A label reports its line breaks as paragraph separators; they are turned into
                // ordinary ones for the comparison.
                shown = label->selectedText().replace(QChar::ParagraphSeparator, u'\n');
            }
            box->reject();  // Cancel: nothing is written
        });
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("Overwrite tactic <B>X?\n\nPrevious tactic will save in file <B>X.old"));
    }

    void savingWritesOnlyTheLastMainFile() {
        const std::string a = LoadMainFile("A.tct");
        const std::string b = WriteTactic("B.tct", TacticBytes::Random(8));
        // The second tactic's file is in the window as well, but Save must leave it alone. After
        // the next load C is the main file, and A must not be written either.
        Browse(form_->Browse2, b);
        const std::string c = WriteTactic("C.tct", TacticBytes::WellFormed());
        Browse(form_->Browse1, c);
        const std::vector<uint8_t> aBytes = Bytes(a), bBytes = Bytes(b), cBytes = Bytes(c);
        ShowGeneralTab(*form_);
        ClickCell(*form_, 10, 1);
        // Takes whichever of the two words the cell does not have, so the save is certain to
        // change C's bytes.
        PickFromList(*form_, form_->MainTactic().Players[0].Instructions[10] == "Yes" ? "No" : "Yes");
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        // "Overwrite tactic C?" has 19 characters and the two line breaks add four, which makes
        // 23.
        QCOMPARE(boxes_.back().text.left(23), QStringLiteral("Overwrite tactic C?\n\r\n\r"));
        QVERIFY(Bytes(a) == aBytes);
        QVERIFY(Bytes(b) == bBytes);
        QVERIFY(Bytes(c) != cBytes);
        QVERIFY(Bytes((TacticsFolder() / "C.old").string()) == cBytes);
        // A was the main file for a while but was never saved, so it has no reserve copy.
        QVERIFY(!fs::exists(TacticsFolder() / "A.old"));
    }

    void aFailedSaveIsReportedAndWritesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        // The file is opened for writing before its reserve copy is made, so
        // no failure leaves a reserve copy made by this save behind.
        QTest::newRow("file vanished") << 0 << "does not exist";
        QTest::newRow("file became read-only") << 1 << "read-only";
        QTest::newRow("reserve copy read-only") << 2 << "read-only";
        QTest::newRow("file named like its reserve copy") << 3 << "would be the tactic file itself";
    }
    void aFailedSaveIsReportedAndWritesNothing() {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        // For kind 3 the loaded file is "ABC.old". Its display name is "ABC", so the reserve copy
        // would have the very same path.
        const std::string path = LoadMainFile(kind == 3 ? "ABC.old" : "Keep.tct");
        const std::string reserve = (TacticsFolder() / (kind == 3 ? "ABC.old" : "KEEP.old")).string();
        ShowGeneralTab(*form_);
        ClickCell(*form_, 3, 4);
        PickFromList(*form_, "Hard");
        // Read while the file is still there, because kind 0 removes it two lines further on. The
        // obstacles are set up after the load so that it is the save that meets them.
        const std::vector<uint8_t> original = Bytes(path);
        std::vector<uint8_t> oldReserve;
        if (kind == 0) fs::remove(path);
        if (kind == 1) MakeReadOnly(path);
        if (kind == 2) {
            TacticBytes::Random(9).WriteTo(reserve);
            oldReserve = Bytes(reserve);
            MakeReadOnly(reserve);
        }
        // Listed after the obstacle is in place, so any difference at the end comes from the save
        // alone.
        const QStringList namesBefore = NamesIn(TacticsFolder());
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        // Two boxes: the question whether to overwrite and then the failure. The question is asked
        // before the save runs into the obstacle.
        QCOMPARE(boxes_.size(), size_t(2));
        QCOMPARE(boxes_[1].caption, QStringLiteral("Save failed"));
        QVERIFY2(boxes_[1].text.contains(reason), qPrintable(boxes_[1].text));
        QVERIFY2(boxes_[1].text.contains(QStringLiteral("not saved")), qPrintable(boxes_[1].text));
        if (kind == 0) {
            QVERIFY(!fs::exists(path));
        } else {
            QVERIFY(Bytes(path) == original);
        }
        // The reserve copy: none where there was none, the old one untouched
        // where there was one (for kind 3 it is the tactic file, checked above).
        if (kind == 0 || kind == 1) QVERIFY(!fs::exists(reserve));
        if (kind == 2) QVERIFY(Bytes(reserve) == oldReserve);
        // Nothing is left behind in the folder: no temporary file, no copy.
        QCOMPARE(NamesIn(TacticsFolder()), namesBefore);
    }

    // Closing after an edit asks first (the menu tests try every answer);
    // Discard closes and leaves the file as it was.
    void closingAfterEditingAsksAndDiscardWritesNothing() {
        const std::string path = LoadMainFile();
        ShowGeneralTab(*form_);
        ClickCell(*form_, 3, 3);
        PickFromList(*form_, "Hard");
        const std::vector<uint8_t> before = Bytes(path);
        // Counted here so that the check covers only the box that closing brings up.
        const size_t boxesBefore = boxes_.size();
        boxAnswers_ = {MessageAnswer::Discard};
        form_->close();
        QCOMPARE(boxes_.size(), boxesBefore + 1);
        QVERIFY(boxes_.back().buttons == platform::MessageButtons::SaveDiscardCancel);
        // Discard lets the window close, which hides it; it is freed only by the reset below. The
        // search for leftover windows has to come after that reset, because it finds hidden ones
        // too.
        QVERIFY(!form_->isVisible());
        form_.reset();
        QVERIFY(Bytes(path) == before);
        QVERIFY(!EditorWindowLeft());
    }

    void closingRightAfterStartFreesEverything() {
        // The window goes away without ever having loaded a tactic. cleanup() still runs
        // afterwards and then finds form_ already empty.
        form_->close();
        form_.reset();
        QVERIFY(!EditorWindowLeft());
    }

    // ---- Hints and languages ---------------------------------------------------------

    void theHintSwitchStopsEveryHint() {
        // Sends the tooltip event straight to the widget instead of waiting for the pointer to
        // rest there. An earlier hint has to be gone first, because Qt hides it with a delay and
        // it could be taken for the new one. sendEvent returns after the event was handled, so the
        // result can be read at once.
        const auto hintShownFor = [](QWidget* widget) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return false;
            const QPoint centre = widget->rect().center();
            QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
            QApplication::sendEvent(widget, &event);
            return QToolTip::isVisible() && QToolTip::text() == widget->toolTip();
        };
        QVERIFY(hintShownFor(form_->Browse1));
        ClickOnBox(form_->CheckHints);
        QVERIFY(!form_->CheckHints->isChecked());
        QVERIFY(!hintShownFor(form_->Browse1));
        // The switch works for the whole window, including the box that turns it off.
        QVERIFY(!hintShownFor(form_->CheckHints));
        QVERIFY(!hintShownFor(form_->HideLogo));
        // Switching off suppresses the display but keeps the texts, which is why switching on
        // again needs no second set-up.
        QCOMPARE(form_->Browse1->toolTip(), QStringLiteral("This is load button"));  // hints stay set
        ClickOnBox(form_->CheckHints);
        QVERIFY(hintShownFor(form_->Browse1));
        QVERIFY(hintShownFor(form_->HideLogo));
        // Leaves no tooltip open for the next test.
        QToolTip::hideText();
    }

    void russianReplacesEveryCaptionAndEnglishRestoresThem() {
        LoadMainFile("Main.tct");
        // Both tactics are loaded because the Anti tab, which is selected two lines below, is
        // hidden until then.
        Browse(form_->Browse2, WriteTactic("Second.tct", TacticBytes::WellFormed()));
        // Choosing something other than the default makes it visible if replacing the item texts
        // were to reset the selection to 0.
        form_->CheckMainColor->SetItemIndex(3);
        form_->PageControl->setCurrentWidget(form_->TabAnti);
        // Reads a caption from wherever its kind of control keeps it. Tab pages are asked first,
        // as their caption belongs to the tab widget. A radio group with an item number gives that
        // item's text; with a negative number it falls through to the group title. A control that
        // is not found yields a marker text, so the comparison fails and names it.
        const auto captionOf = [this](const Caption& c) -> QString {
            QWidget* w = form_->findChild<QWidget*>(QString::fromLatin1(c.control));
            if (!w) return QStringLiteral("<no control %1>").arg(c.control);
            if (const int page = form_->PageControl->indexOf(w); page >= 0)
                return form_->PageControl->tabText(page);
            if (auto* group = qobject_cast<RadioGroup*>(w); group && c.item >= 0)
                return group->ItemText(c.item);
            if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
            if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
            return QStringLiteral("<unknown kind>");
        };
        const auto check = [&](Language language) {
            for (const Caption& c : CaptionTable())
                QCOMPARE(captionOf(c), QString::fromUtf8(c.Text(language)));
            const LogoCredits credits = LogoCreditsFor(language);
            QCOMPARE(form_->Logo().LogoLines[2], QString::fromStdString(credits.line2));
            QCOMPARE(form_->Logo().LogoLines[3], QString::fromStdString(credits.line3));
            QCOMPARE(form_->Logo().LogoLines[6], QString::fromStdString(credits.line6));
        };
        check(Language::English);
        // Texts that do not follow the language: words from the tactic, file names, the language
        // buttons and the fixed logo lines. The second list must keep the same order, since the
        // two are compared entry by entry.
        const QStringList untouched = {form_->windowTitle(),        form_->LabelTi[7]->text(),
                                       form_->CellText(2, 0),       form_->CellText(1, 1),
                                       form_->Ti[1]->text(),        form_->LabelTN1->text(),
                                       form_->Browse1->text(),      form_->BtnRussian->text(),
                                       form_->BtnEnglish->text(),   form_->Logo().LogoLines[1],
                                       form_->Logo().LogoLines[4],                form_->Logo().LogoLines[5]};
        QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        check(Language::Russian);
        QCOMPARE(form_->PageControl->tabText(form_->PageControl->indexOf(form_->TabOptions)),
                 QStringLiteral("Настройки"));
        QCOMPARE(form_->HideNo->text(), QStringLiteral("Спрятать \"No\""));
        const QStringList afterSwitch = {form_->windowTitle(),      form_->LabelTi[7]->text(),
                                         form_->CellText(2, 0),     form_->CellText(1, 1),
                                         form_->Ti[1]->text(),      form_->LabelTN1->text(),
                                         form_->Browse1->text(),    form_->BtnRussian->text(),
                                         form_->BtnEnglish->text(), form_->Logo().LogoLines[1],
                                         form_->Logo().LogoLines[4],              form_->Logo().LogoLines[5]};
        QCOMPARE(afterSwitch, untouched);
        QCOMPARE(form_->CheckMainColor->ItemIndex(), 3);
        // The items are renamed in place; adding the Russian ones to the English ones would raise
        // the count above 4.
        QCOMPARE(form_->CheckMainColor->ItemCount(), 4);
        QCOMPARE(form_->Warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabAnti);
        // Choosing the current language again must change nothing, so the switch may be run any
        // number of times.
        QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);  // the same language again
        check(Language::Russian);
        QTest::mouseClick(form_->BtnEnglish, Qt::LeftButton);
        check(Language::English);
        QCOMPARE(form_->CheckMainColor->ItemIndex(), 3);
    }

    // ---- The pitch control and its redraw bindings -----------------------------------

    void pitchMouseEventsAreReported() {
        // The pitch panel is hidden until a main tactic is loaded, so the mouse events need this
        // first.
        LoadMainFile();
        // Arguments: (button,) modifiers, x, y.
        QSignalSpy down(form_->Image, &platform::PictureControl::MouseDown);
        QSignalSpy move(form_->Image, &platform::PictureControl::MouseMove);
        QSignalSpy up(form_->Image, &platform::PictureControl::MouseUp);
        QTest::mousePress(form_->Image, Qt::RightButton, {}, QPoint(40, 50));
        QTest::mouseMove(form_->Image, QPoint(60, 70));
        QTest::mouseRelease(form_->Image, Qt::RightButton, {}, QPoint(61, 71));
        QCOMPARE(down.size(), 1);
        QCOMPARE(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        // Press and release carry button, modifiers, x and y, so x is argument 2. A move has no
        // button, which puts its x at argument 1.
        QCOMPARE(down[0][2].toInt(), 40);
        QCOMPARE(down[0][3].toInt(), 50);
        // The number of move events is not fixed, so at least one is asked for and the last must
        // have the final position.
        QVERIFY(move.size() >= 1);
        QCOMPARE(move.last()[1].toInt(), 60);
        QCOMPARE(up.size(), 1);
        QCOMPARE(up[0][2].toInt(), 61);
        QCOMPARE(up[0][3].toInt(), 71);
    }

    void redrawBindingsRestoreThePicture_data() {
        QTest::addColumn<int>("trigger");  // 0 page change, 1 WithoutBall, 2 WithBall
        QTest::newRow("page change") << 0;
        QTest::newRow("without ball") << 1;
        QTest::newRow("with ball") << 2;
    }
    void redrawBindingsRestoreThePicture() {
        QFETCH(int, trigger);
        LoadMainFile();
        ShowGeneralTab(*form_);  // off the Options tab, where a redraw starts the logo again
        // Starts from the Options page, so that the switch to General below is a real page change.
        if (trigger == 0) form_->PageControl->setCurrentWidget(form_->TabOptions);
        QImage& surface = form_->Image->surface();
        // Magenta is not among the pitch colours, so whatever the redraw leaves out stays visible.
        // The timer is started by hand for the same reason: if it is stopped afterwards, the
        // redraw did it.
        surface.fill(Qt::magenta);
        form_->Timer->start();
        if (trigger == 0) form_->PageControl->setCurrentWidget(form_->TabGeneral);
        if (trigger == 1) QTest::mouseClick(form_->WithoutBall, Qt::LeftButton);
        // WithBall is checked from start-up, so this click changes no choice, and the picture must
        // be redrawn even so. A binding that reacted only to a changed state would fail this row.
        if (trigger == 2) QTest::mouseClick(form_->WithBall, Qt::LeftButton);
        QCOMPARE(QColor(surface.pixel(20, 100)), QColor(0, 64, 0));
        // The snapshot is renewed with each redraw, so it must match the surface and not keep an
        // older picture.
        QCOMPARE(form_->PitchSnapshot(), surface);
        QVERIFY2(!form_->Timer->isActive(), "every redraw stops the timer first");
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header; without it the
// slots would not be known to Qt.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
