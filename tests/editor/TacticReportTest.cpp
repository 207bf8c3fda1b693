// The tactic report through the real window, offscreen: the check list of
// both tactics and its refresh after every change, going to a line's zone
// and mode with its players ringed, the problem badges, the list of changes
// since the last load or save after each kind of edit, undo and a save, the
// differences from the second tactic, the ghost markers of Show Changes, and
// the views' settings. Tactic files are built by code; the settings live in a
// scratch folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

#include "editor/CopyZoneDialog.h"
#include "editor/Mainunit.h"
#include "editor/ViewSettings.h"
#include "editor/ReportViews.h"
#include "editor/PitchImage.h"
#include "editor/TacticReport.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ZoneTools.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/Utf8Path.h"

using pitchwright::TMainForm;
using testing_support::ClickAnsweringOpen;
using testing_support::TacticBytes;
using testing_support::TakeAnswer;

namespace fs = std::filesystem;

namespace {

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// True when a pixel within `reach` of (x, y) has exactly this colour.
bool ColourNear(const QImage& image, int x, int y, QRgb colour, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) return true;
        }
    return false;
}

// Where TacticBytes::WellFormed puts slot `slot` (1..11) in zone `zone` (1..12).
QPoint WellFormedCell(int slot, int zone, bool withBall) {
    return withBall ? QPoint((slot + zone) % 27, (slot * 3 + zone) % 36)
                    : QPoint((slot * 2 + zone) % 27, (slot + zone * 3) % 36);
}

QString CellText(QPoint cell) { return QStringLiteral("(%1, %2)").arg(cell.x()).arg(cell.y()); }

// The line of one zone and mode: each moved slot "n (before) → (after)", "; " between.
QString ZoneLine(int zone, bool withBall, const std::vector<std::tuple<int, QPoint, QPoint>>& moves) {
    QStringList parts;
    for (const auto& [slot, before, after] : moves)
        parts << QStringLiteral("%1 %2 → %3").arg(slot).arg(CellText(before), CellText(after));
    return QStringLiteral("Zone %1, %2: ").arg(zone).arg(withBall ? "with ball" : "without ball") +
           parts.join(QStringLiteral("; "));
}

int CountDifferent(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

}  // namespace

class TacticReportTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    QTemporaryDir settingsDir_;
    std::deque<std::optional<CopyZoneChoice>> copyAnswers_;

    // The file's path as UTF-8 text, the form the window keeps paths in (a
    // narrow path would be the ANSI code page's on Windows).
    std::string Write(const std::string& name, const TacticBytes& bytes) {
        const fs::path path = testing_support::TacticsFolder(dir_->path() / "prefix") / testing_support::Utf8Path(name);
        bytes.WriteTo(path);
        return testing_support::Utf8Text(path);
    }

    void LoadMain(const TacticBytes& bytes = TacticBytes::WellFormed()) {
        ClickAnsweringOpen(openAnswers_, form_->Browse1, Write("Main.tct", bytes));
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        QVERIFY(form_->BtnSave->isEnabled());
    }

    void LoadSecond(const TacticBytes& bytes) {
        ClickAnsweringOpen(openAnswers_, form_->Browse2, Write("Second.tct", bytes));
    }

    TacticReport& Report() { return *form_->Reports().Report(); }

    const QImage& Picture() { return form_->Image->canvas().Surface(); }

    pitch::PixelPoint CentreOf(int slot) {
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), slot, form_->CurrentZone(), form_->WithBall->isChecked());
        return pitch::GridToPixel(p.x, p.y, false, Picture().width(), Picture().height());
    }

    // Drags slot index `slot` of the shown zone and mode onto grid cell (gx, gy).
    void Drag(int slot, int gx, int gy) {
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), slot, form_->CurrentZone(), form_->WithBall->isChecked());
        const pitch::PixelPoint from = pitch::PointerSideCentre(p.x, p.y);
        QCOMPARE(pitch::FindMarkerAt(from.x, from.y, form_->MainTactic(), form_->CurrentZone(), form_->WithBall->isChecked()),
                 std::optional<int>(slot));
        // A pixel of the target cell near its pointer-side centre.
        pitch::PixelPoint to = pitch::PointerSideCentre(gx, gy);
        for (int d = 0; d < 9 && pitch::PixelToGrid(to.x, to.y) != std::optional<pitch::GridCell>({gx, gy}); ++d)
            to = {pitch::PointerSideCentre(gx, gy).x + d % 3 - 1, pitch::PointerSideCentre(gx, gy).y + d / 3 - 1};
        QCOMPARE(pitch::PixelToGrid(to.x, to.y), std::optional<pitch::GridCell>({gx, gy}));
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(from.x, from.y));
        QTest::mouseMove(form_->Image, QPoint(to.x, to.y));
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(to.x, to.y));
    }

    void DoubleClick(QListWidget* list, int row) {
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        list->scrollToItem(item);
        // A double click as a pointer makes it: a click, then the second press.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        // The views' settings of these tests never reach the user's.
        QVERIFY(settingsDir_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }

    void init() {
        StoreViewSettings(ViewSettings{});
        copyAnswers_.clear();
        ReplaceCopyZoneDialog(
            [this](QWidget*, int, bool, Language) { return TakeAnswer(copyAnswers_); });
        StartEditorWindow();
    }

    void cleanup() { StopEditorWindow(); }

    // ---- Check --------------------------------------------------------------------

    void checkListsTheFindingsOfBothTacticsInTheLanguage() {
        TacticBytes main = TacticBytes::WellFormed();
        main.SetPosition(2, 3, true, 13, 20);  // players 2 and 5 share a cell in zone 3
        main.SetPosition(5, 3, true, 13, 20);
        main.SetPosition(4, 7, false, 40, 12);  // off the grid
        main.SetWord(1365 + 8 * 6, main.Word(1365 + 8 * 6) & ~0xFu);  // slot 6's Passing has no word
        TacticBytes second = TacticBytes::WellFormed();
        for (int zone = 1; zone <= 12; ++zone)
            for (const bool withBall : {true, false}) second.SetPosition(1, zone, withBall, 13, 0);
        LoadMain(main);
        QCOMPARE(form_->MainTactic().Players[5].Instructions[1], std::string("????"));
        LoadSecond(second);
        form_->ActionCheckTactic->trigger();
        QVERIFY(Report().isVisible());
        QVERIFY(!Report().isModal());
        QCOMPARE(Report().Pages->currentIndex(), 0);
        const QStringList english = {
            "Main tactic — players on one spot: Zone 3, with ball: players 2, 5 at (13, 20)",
            QString::fromUtf8("Main tactic — off the pitch: Zone 7, without ball: player 4 at (40, 12), "
                              "outside x 0–26, y 0–35; drawn centred at pixel (%1, %2), outside the picture (not seen)")
                .arg(pitch::GridToPixel(40, 12, false).x)
                .arg(pitch::GridToPixel(40, 12, false).y),
            "Main tactic — unknown instruction: player 6, Passing: ???? (a code without a word)",
            "Second tactic — player who never moves: player 1 stands at (13, 0) in all 24 positions"};
        QCOMPARE(Lines(Report().CheckList), english);
        QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        QCOMPARE(Report().CheckList->item(0)->text(),
                 QString::fromUtf8("Основная тактика — игроки в одной точке: Зона 3, с мячом: игроки 2, 5 в (13, 20)"));
        QCOMPARE(Report().Pages->tabText(0), QString::fromUtf8("Проверка"));
    }

    void checkListFollowsEveryChangeWhileOpen() {
        LoadMain();
        form_->ActionCheckTactic->trigger();
        QCOMPARE(Lines(Report().CheckList), QStringList{"No problems found"});
        // Slot index 3 dropped onto slot index 8's cell.
        const TPitchPos target = zone_tools::PositionOf(form_->MainTactic(), 8, 5, true);
        Drag(3, target.x, target.y);
        QCOMPARE(Lines(Report().CheckList),
                 QStringList{QStringLiteral("Main tactic — players on one spot: Zone 6, with ball: players 4, 9 at (%1, %2)")
                                 .arg(target.x)
                                 .arg(target.y)});
        form_->ActionUndo->trigger();
        QCOMPARE(Lines(Report().CheckList), QStringList{"No problems found"});
    }

    void doubleClickGoesToTheZoneAndRingsThePlayersUntilTheNextChange() {
        TacticBytes main = TacticBytes::WellFormed();
        main.SetPosition(2, 3, false, 13, 20);
        main.SetPosition(5, 3, false, 13, 20);
        LoadMain(main);
        form_->PageControl->setCurrentWidget(form_->TabOptions);
        form_->ActionCheckTactic->trigger();
        DoubleClick(Report().CheckList, 0);
        QCOMPARE(form_->CurrentZone(), 2);
        QVERIFY(form_->WithoutBall->isChecked());
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabGeneral);
        const pitch::PixelPoint c = CentreOf(1);
        const QRgb ring = qRgb(255, 140, 0);
        QVERIFY(ColourNear(Picture(), c.x - 15, c.y, ring));
        QVERIFY(ColourNear(Picture(), c.x + 15, c.y, ring));
        QVERIFY(!ColourNear(Picture(), CentreOf(0).x - 15, CentreOf(0).y, ring));  // not concerned
        // The next change takes the rings away: the picture is the plain one.
        Drag(8, 20, 30);
        QVERIFY(!ColourNear(Picture(), c.x - 15, c.y, ring));
        QVERIFY(!ColourNear(Picture(), c.x + 15, c.y, ring));
    }

    void badgesMarkTheProblemsOfTheShownZoneOnlyWhileSwitchedOn() {
        TacticBytes main = TacticBytes::WellFormed();
        main.SetPosition(2, 6, true, 13, 20);
        main.SetPosition(5, 6, true, 13, 20);
        LoadMain(main);
        const QImage plain = Picture().copy();
        const QRgb red = qRgb(220, 0, 0);
        form_->ActionMarkProblems->trigger();
        QVERIFY(form_->ActionMarkProblems->isChecked());
        const pitch::PixelPoint c = CentreOf(1);  // players index 1 and 4 share (13, 20)
        QVERIFY(ColourNear(Picture(), c.x + 10, c.y - 13, red));
        QVERIFY(!ColourNear(Picture(), CentreOf(0).x + 10, CentreOf(0).y - 13, red));
        QVERIFY(CountDifferent(plain, Picture()) > 0);
        // Another zone has no finding: not a pixel changes there.
        form_->ActionMarkProblems->trigger();
        form_->View().SetCurrentZone(0);
        form_->UpdateFields();
        const QImage zone1 = Picture().copy();
        form_->ActionMarkProblems->trigger();
        QCOMPARE(CountDifferent(zone1, Picture()), 0);
        // Off again: every pixel as without the view; the choice is remembered.
        QCOMPARE(LoadViewSettings().markProblems, true);
        form_->ActionMarkProblems->trigger();
        form_->View().SetCurrentZone(5);
        form_->UpdateFields();
        QCOMPARE(CountDifferent(plain, Picture()), 0);
        QCOMPARE(LoadViewSettings().markProblems, false);
    }

    void viewsStartAsLastLeft() {
        StoreViewSettings(ViewSettings{true, true});
        QVERIFY(!form_->ActionMarkProblems->isChecked());  // made before the settings changed
        // The next start; the program has one window at a time (its tactics
        // and pictures are program-wide).
        form_.reset();
        form_ = std::make_unique<TMainForm>();
        QVERIFY(form_->ActionMarkProblems->isChecked());
        QVERIFY(form_->ActionShowChanges->isChecked());
    }

    void badInputIsCheckedAndDrawnWithoutWritingTheFile() {
        // Twelve identical zones, a player far off the grid, a word without a
        // code, under a Cyrillic name; every view on.
        TacticBytes bytes = TacticBytes::WellFormed();
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone)
                for (const bool withBall : {true, false}) bytes.SetPosition(slot, zone, withBall, 2 * slot, slot + 3);
        bytes.SetPosition(4, 6, true, 255, 255);
        bytes.SetWord(1365 + 8 * 2, 0);
        const std::string path = Write("Сломанная.tct", bytes);
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path);
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        form_->ActionMarkProblems->trigger();
        form_->ActionShowChanges->trigger();
        form_->ActionCheckTactic->trigger();
        const QStringList lines = Lines(Report().CheckList);
        int offPitch = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains("off the pitch: Zone 6, with ball: player 4 at (255, 255)")) offPitch = i;
        QVERIFY2(offPitch >= 0, qPrintable(lines.join('\n')));
        QVERIFY(lines.filter("player who never moves").size() == 10);  // all but the one sent away
        QVERIFY(!lines.filter("unknown instruction: player 2").isEmpty());
        DoubleClick(Report().CheckList, offPitch);
        QCOMPARE(form_->CurrentZone(), 5);
        QVERIFY(form_->WithBall->isChecked());
        // The badges and ring beside the marker off the picture are clipped: a
        // badge of another player shows, the picture keeps its size.
        QCOMPARE(Picture().size(), QSize(pitch::kSurfaceWidth, pitch::kSurfaceHeight));
        QVERIFY(ColourNear(Picture(), CentreOf(0).x + 10, CentreOf(0).y - 13, qRgb(220, 0, 0)));
        QCOMPARE(TacticBytes::ReadFile(testing_support::Utf8Path(path)), bytes.bytes());
    }

    // ---- Changes since saved --------------------------------------------------------

    void changesSinceSaved_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");  // "?" stands for the cell's word before the pick
        // The main tactic is TacticBytes::WellFormed: slot 7 in zone 6 with the ball at (13, 27).
        QTest::newRow("drop") << "drop" << QStringList{"Zone 6, with ball: 7 (13, 27) → (15, 17)"};
        QTest::newRow("pick") << "pick" << QStringList{"Player 3, Tackling: ? → Hard"};
        // Zone 6's places copied into zones 1 and 12, both modes: every slot moves.
        QStringList copied;
        for (const int zone : {1, 12})
            for (const bool withBall : {true, false}) {
                std::vector<std::tuple<int, QPoint, QPoint>> moves;
                for (int slot = 1; slot <= 11; ++slot)
                    moves.emplace_back(slot, WellFormedCell(slot, zone, withBall), WellFormedCell(slot, 6, withBall));
                copied << ZoneLine(zone, withBall, moves);
            }
        QTest::newRow("copy") << "copy" << copied;
        // Zone 6 with the ball turned left to right: x = slot + 6 becomes
        // 20 - slot; slot 7 stands on the middle column (13) and stays.
        std::vector<std::tuple<int, QPoint, QPoint>> mirrored;
        for (int slot = 1; slot <= 11; ++slot) {
            if (slot == 7) continue;
            const QPoint before = WellFormedCell(slot, 6, true);
            mirrored.emplace_back(slot, before, QPoint(20 - slot, before.y()));
        }
        QTest::newRow("mirror") << "mirror" << QStringList{ZoneLine(6, true, mirrored)};
    }

    void changesSinceSaved() {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        LoadMain();
        form_->ActionChangesSinceSaved->trigger();
        QCOMPARE(Report().Pages->currentIndex(), 1);
        QCOMPARE(Lines(Report().ChangesList), QStringList{"No changes since the last load or save"});
        if (kind == "drop") {
            Drag(6, 15, 17);
        } else if (kind == "pick") {
            testing_support::ShowGeneralTab(*form_);
            const QString word = form_->CellText(3, 3);
            QVERIFY(!word.isEmpty() && word != QStringLiteral("Hard"));
            expected[0].replace(QStringLiteral("?"), word);
            testing_support::ClickCell(*form_, 3, 3);
            testing_support::PickFromList(*form_, QStringLiteral("Hard"));
        } else if (kind == "copy") {
            CopyZoneChoice choice;
            choice.targets[0] = choice.targets[11] = true;
            choice.modes = zone_tools::ModeChoice::Both;
            copyAnswers_.push_back(choice);
            form_->ActionCopyZone->trigger();
        } else {
            form_->ActionMirrorZone->trigger();
        }
        const QStringList lines = Lines(Report().ChangesList);
        QCOMPARE(lines, expected);
        const QStringList prefixes = expected;  // the count, below
        // Copy gives the list as plain lines.
        QTest::mouseClick(Report().CopyChanges, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), lines.join('\n') + '\n');

        // Undo back to the loaded state empties it; redo and a save too.
        form_->ActionUndo->trigger();
        QCOMPARE(Lines(Report().ChangesList), QStringList{"No changes since the last load or save"});
        form_->ActionRedo->trigger();
        QCOMPARE(Lines(Report().ChangesList).size(), prefixes.size());
        boxAnswers_.push_back(platform::MessageAnswer::Ok);
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QVERIFY(!form_->isWindowModified());
        QCOMPARE(Lines(Report().ChangesList), QStringList{"No changes since the last load or save"});
        // Undo past the save is a change again, read against the saved tactic.
        form_->ActionUndo->trigger();
        QCOMPARE(Lines(Report().ChangesList).size(), prefixes.size());
    }

    void doubleClickOnAChangeGoesToItsZone() {
        LoadMain();
        form_->ActionChangesSinceSaved->trigger();
        Drag(6, 15, 17);
        form_->WithoutBall->click();
        form_->View().SetCurrentZone(0);
        form_->UpdateFields();
        DoubleClick(Report().ChangesList, 0);
        QCOMPARE(form_->CurrentZone(), 5);
        QVERIFY(form_->WithBall->isChecked());
    }

    // ---- Differences from the second tactic ----------------------------------------------

    void differencesFromTheSecondTactic() {
        LoadMain();
        form_->ActionDifferences->trigger();
        QCOMPARE(Report().Pages->currentIndex(), 2);
        QCOMPARE(Lines(Report().DifferencesList), QStringList{"No second tactic loaded"});
        TacticBytes variant = TacticBytes::WellFormed();
        variant.SetPosition(3, 9, false, 0, 35);
        LoadSecond(variant);
        const TPitchPos mine = zone_tools::PositionOf(form_->MainTactic(), 2, 8, false);
        QCOMPARE(Lines(Report().DifferencesList),
                 QStringList{QStringLiteral("Zone 9, without ball: 3 (0, 35) → (%1, %2)").arg(mine.x).arg(mine.y)});
        Drag(6, 15, 17);  // the main tactic differs in zone 6 too now
        QCOMPARE(Report().DifferencesList->count(), 2);
        QVERIFY(Report().DifferencesList->item(0)->text().startsWith("Zone 6, with ball: 7 "));
        QTest::mouseClick(Report().CopyDifferences, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), Lines(Report().DifferencesList).join('\n') + '\n');
    }

    // ---- Show Changes --------------------------------------------------------------------

    // Where the ghosts go, worked out by hand: slot 7 of zone 6 with the ball
    // stood at (13, 27), drawn at (165, 98) (a = trunc(13 x 11.6666 + 13.8333)
    // = 165, b = trunc(27 x 10.6666 + 13.3333) = 301, 399 - 301 = 98), and is
    // dropped on (15, 17), drawn at (188, 205). Show Changes draws a faint disc
    // of radius 11 at the old place and a line from its edge towards the marker
    // now: every pixel it changes lies on those, and both show.
    void ghostsShowTheCellsAsLastSaved() {
        LoadMain();
        const QImage plain = Picture().copy();
        form_->ActionShowChanges->trigger();
        QCOMPARE(CountDifferent(plain, Picture()), 0);  // nothing changed yet: nothing drawn
        const QPoint old(165, 98), now(188, 205);
        QCOMPARE(CentreOf(6), (pitch::PixelPoint{old.x(), old.y()}));
        Drag(6, 15, 17);
        QCOMPARE(CentreOf(6), (pitch::PixelPoint{now.x(), now.y()}));
        const QImage ghosts = Picture().copy();
        form_->ActionShowChanges->trigger();
        const QImage moved = Picture().copy();
        // At the old cell a faint marker over the picture without the view: a
        // blend of the pitch there and the pen's blue.
        const QRgb under = moved.pixel(old.x() + 4, old.y() + 4);
        const QRgb faint = ghosts.pixel(old.x() + 4, old.y() + 4);
        QVERIFY(under != faint);
        QVERIFY(qBlue(faint) > qBlue(under));
        // Halfway along the line from the old cell to the marker now.
        const QPoint middle = (old + now) / 2;
        QVERIFY(ghosts.pixel(middle) != moved.pixel(middle));
        // Nothing anywhere else: each changed pixel lies within the old disc
        // (radius 11, with a pixel of its dashed outline's smoothing) or
        // within two pixels of the line between the two centres.
        const QLineF line(old, now);
        int onDisc = 0, onLine = 0;
        for (int y = 0; y < ghosts.height(); ++y)
            for (int x = 0; x < ghosts.width(); ++x) {
                if (ghosts.pixel(x, y) == moved.pixel(x, y)) continue;
                const QPointF p(x, y);
                const bool disc = QLineF(old, p).length() <= 12.5;
                // Distance from the segment: the foot of the perpendicular, kept on it.
                const double t = std::clamp(QPointF::dotProduct(p - line.p1(), line.p2() - line.p1()) /
                                                (line.length() * line.length()), 0.0, 1.0);
                const bool along = QLineF(line.pointAt(t), p).length() <= 2.0;
                QVERIFY2(disc || along, qPrintable(QStringLiteral("a ghost pixel at (%1, %2)").arg(x).arg(y)));
                onDisc += disc;
                onLine += along && !disc;
            }
        QVERIFY2(onDisc > 300, qPrintable(QString::number(onDisc)));  // the disc: about 3.14 x 11 x 11 = 380
        QVERIFY2(onLine > 2 * (int(line.length()) - 2 * 11) / 2, qPrintable(QString::number(onLine)));
        // Undo back to the saved state: every ghost goes.
        form_->ActionShowChanges->trigger();
        form_->ActionUndo->trigger();
        QCOMPARE(CountDifferent(plain, Picture()), 0);
    }
};

QTEST_MAIN(TacticReportTest)
#include "TacticReportTest.moc"
