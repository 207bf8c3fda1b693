// The editor window's menu bar, undo and redo, the unsaved-changes question,
// opening tactics from the command line and by drops, the zone tools and the
// picture export, driven offscreen through the real widgets and menu items.
// Dialogs are answered through their seams.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/tactic/Cm_tactic.h"
#include "editor/CopyZoneDialog.h"
#include "editor/Mainunit.h"
#include "editor/ShareActions.h"
#include "editor/PitchController.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/PitchImage.h"
#include "editor/tactic/ZoneTools.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/TacticValues.h"

using pitchwright::TMainForm;

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageBoxRequest;
using testing_support::ClickAnsweringOpen;
using testing_support::ClickCell;
using testing_support::ClickOnBox;
using testing_support::PickFromList;
using testing_support::ShowGeneralTab;
using testing_support::TacticBytes;
using testing_support::TacticValues;
using testing_support::TakeAnswer;
using testing_support::ValuesOf;
using zone_tools::ModeChoice;

namespace {

// Tests keep these bytes from before a step and compare them later to see whether the file on disk
// was touched.
std::vector<uint8_t> Bytes(const std::string& path) { return TacticBytes::ReadFile(path); }

// An empty string means the pictures are equal, so callers compare the result with QString() and a
// failure prints the first pixel that differs, searched row by row from the top. Sizes are
// compared first because the loops read both images by the bounds of the first. The pixel values
// include alpha, which is why callers convert a file read from disk to RGB32 before comparing.
QString FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y);
    return QString();
}

// A drag-and-drop of files (or anything else) onto a window, as Qt delivers it.
enum class DropStep { Enter, Move, Drop };

// Sends the events a real drag would produce, in order, and returns whether the last one asked for
// was accepted. A refused enter does not stop the later events, so a window that must refuse a
// drop has to refuse at each step by itself. The point is in the coordinates of the window that
// receives the events, and the data stays with the caller, who may send it again.
bool SendDrop(QWidget* window, QMimeData* data, QPoint point, DropStep upTo) {
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (upTo == DropStep::Enter) return enter.isAccepted();
    QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    if (upTo == DropStep::Move) return move.isAccepted();
    QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

// The caller owns the returned object; the tests hold it in a unique_ptr. Paths become file URLs,
// the form in which a file manager hands them over.
QMimeData* FileData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

}  // namespace

// Each test works on a fresh window that init builds and cleanup takes down. The fixture's queues
// replace the dialogs: a test puts its answers into openAnswers_, saveAnswers_, boxAnswers_ or
// copyAnswers_ before the click that raises the dialog, since the answer is taken while that click
// is still being handled. Afterwards it reads what was asked from the matching request lists. The
// private helpers load a tactic and make edits, either through the window or by hand on a bare
// tactic, so that the two results can be compared.
class MenuUndoTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    // Answers for the replaced copy-zone dialog, used up in order. An entry of nullopt stands for
    // Cancel, and a test that triggers the copy with the queue empty counts on a cancel as well.
    std::deque<std::optional<CopyZoneChoice>> copyAnswers_;
    // The zone index, counted from 0, and the with-ball flag that the window passed each time it
    // asked which zones to copy to.
    std::vector<std::pair<int, bool>> copyRequests_;

    // The tests write their tactics here, and the export test expects the save dialog to start in
    // this same folder.
    fs::path Tactics() const { return testing_support::TacticsFolder(dir_->path() / "prefix"); }

    // The file name matters to the tests: the window's labels show it in capitals without the
    // extension, so Menu.tct appears as MENU. Without a second argument the content is the same
    // well-formed tactic each time, which lets a test make a second file equal to the first.
    std::string Write(const std::string& name, const TacticBytes& bytes = TacticBytes::WellFormed()) {
        const fs::path path = Tactics() / name;
        bytes.WriteTo(path);
        return path.string();
    }

    void Trigger(QAction* action) {
        // QAction::trigger does nothing on a disabled action, so without this check a test could
        // go on as if the command had run. A failed QVERIFY returns only from this helper: the
        // test is marked as failed, but its remaining steps still run.
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        action->trigger();
    }

    // A main tactic loaded through the button, then the General tab, where the
    // pitch takes presses (a load itself selects no page).
    std::string LoadMain(const std::string& name = "Attack442.tct") {
        const std::string path = Write(name);
        // The path is handed over together with the click, because the open dialog is answered
        // from openAnswers_ while the click is handled. This load also leaves one entry in
        // openRequests_, which later counts include.
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path);
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        return path;
    }

    // Slot index 6 of the current zone and mode dragged to pixel (200, 200),
    // grid cell (15, 17); returns the slot index the press picked up.
    int DragToCell15x17() {
        // The mode is read from the window, so the helper also works after a test has switched to
        // the positions without the ball.
        const bool withBall = form_->WithBall->isChecked();
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), withBall);
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        // Markers can lie over one another, so the marker search is asked which slot this pixel
        // picks. That slot may differ from 6, and a caller that repeats the edit by hand must use
        // the returned one.
        const std::optional<int> slot = pitch::FindMarkerAt(hit.x, hit.y, form_->MainTactic(), form_->CurrentZone(), withBall);
        // No marker under the pixel gives -1 and no mouse event is sent; callers check for a
        // result of 0 or more.
        if (!slot) return -1;
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
        // The move comes before the release, as in a real drag, and both use the same pixel so
        // that the drop lands in the cell the marker was last shown over.
        QTest::mouseMove(form_->Image, QPoint(200, 200));
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(200, 200));
        return *slot;
    }

    void RightClickZone(int zone) {
        // Zones are indexes from 0 to 11, while the dialogs and file names count from 1. The click
        // goes to the middle of the zone's box, well away from its borders, and the comparison
        // below stops a test from quietly working on in the wrong zone.
        const pitch::ZoneBox box = pitch::ZoneRect(zone);
        QTest::mouseClick(form_->Image, Qt::RightButton, {},
                          QPoint((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2));
        QCOMPARE(form_->CurrentZone(), zone);
    }

    // One change of each kind through the window: a drop, a pick, a copy, a mirror.
    void MakeEdit(const QString& kind) {
        if (kind == QLatin1String("drop")) {
            QVERIFY(DragToCell15x17() >= 0);
        } else if (kind == QLatin1String("pick")) {
            ShowGeneralTab(*form_);
            // Cell (3, 3) of the table is Players[2].Instructions[3] in the tactic: the first row
            // or column of the players' direction is a heading, so the player index is one lower.
            // MakeEditByHand relies on the same pairing.
            ClickCell(*form_, 3, 3);
            PickFromList(*form_, QStringLiteral("Hard"));
        } else if (kind == QLatin1String("copy")) {
            CopyZoneChoice choice;
            // The targets are the first and the last zone, and the source is whichever zone the
            // window shows. At the start view that is index 5, so the source is not among the
            // targets.
            choice.targets[0] = choice.targets[11] = true;
            choice.modes = ModeChoice::Both;
            copyAnswers_.push_back(choice);
            Trigger(form_->ActionCopyZone);
        } else {
            // A mirror is also what an unknown kind gives, so a misspelt name in a test would not
            // be noticed here.
            Trigger(form_->ActionMirrorZone);
        }
    }

    // The same change made on a tactic without a window.
    static void MakeEditByHand(TCmTactic& t, const QString& kind, int dropSlot) {
        if (kind == QLatin1String("drop")) {
            // Zone index 5 with the ball is written in as a constant, so this matches a window
            // edit only when that edit was made in the view a load leaves behind. The slot is the
            // one DragToCell15x17 returned; the other kinds do not read dropSlot, which is then
            // still -1.
            zone_tools::PositionOf(t, dropSlot, 5, true) = {15, 17};
        } else if (kind == QLatin1String("pick")) {
            t.Players[2].Instructions[3] = "Hard";
        } else if (kind == QLatin1String("copy")) {
            // Zone 6's positions, both modes, into zones 1 and 12.
            for (TCmPlayer& player : t.Players)
                for (const int target : {0, 11}) {
                    // The source, index 5, is not one of the targets, so it keeps its value
                    // throughout and the order of the two copies does not matter.
                    player.PosWithBall[target] = player.PosWithBall[5];
                    player.PosWithoutBall[target] = player.PosWithoutBall[5];
                }
        } else {
            // Zone 6 with the ball turned left to right: x becomes 26 - x
            // where x lies on the grid (0..26); y stays.
            for (TCmPlayer& player : t.Players) {
                TPitchPos& p = player.PosWithBall[5];
                // For example, x = 15 becomes 11 and x = 13, the middle column, stays where it is.
                // An x outside the grid is left alone, as turning it would only give another value
                // outside the grid.
                if (p.x >= 0 && p.x <= 26) p.x = 26 - p.x;
            }
        }
    }

    // The window's modified flag is what the tests take as the unsaved state; the same flag puts
    // the asterisk into the title.
    bool Modified() const { return form_->isWindowModified(); }

private slots:
    void init() {
        // Qt Test uses one object for all tests and calls init before each test and each data row,
        // so leftovers of the previous run must be cleared here.
        copyAnswers_.clear();
        copyRequests_.clear();
        // The real dialog is modal and would wait for a user, so this function takes its place: it
        // records what the window asked for and returns the next queued answer. It is installed
        // before the window is started.
        ReplaceCopyZoneDialog([this](QWidget*, int zone, bool withBall, Language) {
            copyRequests_.push_back({zone, withBall});
            return TakeAnswer(copyAnswers_);
        });
        StartEditorWindow();
    }

    // Qt Test calls this after each test and data row, also after a failed one, so a window does
    // not live on into the next run.
    void cleanup() { StopEditorWindow(); }

    // ---- The menu bar ------------------------------------------------------------

    void menusHoldTheirItemsWithStandardShortcuts() {
        TMainForm& f = *form_;
        const QList<QAction*> menus = f.menuBar()->actions();
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0]->menu(), f.MenuFile);
        QCOMPARE(menus[1]->menu(), f.MenuEdit);
        QCOMPARE(menus[2]->menu(), f.MenuView);
        QCOMPARE(menus[3]->menu(), f.MenuTactic);
        QCOMPARE(menus[4]->menu(), f.MenuHelp);
        // Separators are left out, so items may be regrouped without touching the lists below, but
        // their order and number may not change. A submenu counts as one item and appears through
        // its menuAction.
        const auto items = [](QMenu* menu) {
            QList<QAction*> list;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) list << a;
            return list;
        };
        QCOMPARE(items(f.MenuFile), (QList<QAction*>{f.ActionOpenMain, f.ActionOpenSecond, f.ActionImportShareCode,
                                                      f.ActionTacticLibrary, f.ActionSave,
                                                      f.ActionSaveAs, f.ActionExportPicture, f.ActionExportSheet,
                                                      f.ActionExportAnimation, f.ActionPrintPreview, f.ActionPrint,
                                                      f.ActionQuit}));
        QCOMPARE(items(f.MenuEdit),
                 (QList<QAction*>{f.ActionUndo, f.ActionRedo, f.ActionCopyZone, f.ActionMirrorZone,
                                  f.ActionFillBetween, f.MenuLineTools->menuAction(),
                                  f.ActionCopyText, f.ActionCopyForum, f.ActionCopyPicture, f.ActionCopyShareCode}));
        QCOMPARE(items(f.MenuView),
                 (QList<QAction*>{f.ActionShowBall, f.ActionPlay, f.ActionStopPlay, f.MenuPlayRoute->menuAction(),
                                  f.ActionMarkProblems, f.ActionShowChanges}));
        // Only the number of routes is fixed here; of the single route names, the one at index 1
        // is compared in the language lists further down.
        QCOMPARE(items(f.MenuPlayRoute).size(), 8);
        QCOMPARE(items(f.MenuTactic),
                 (QList<QAction*>{f.ActionCheckTactic, f.ActionChangesSinceSaved, f.ActionDifferences}));
        QCOMPARE(items(f.MenuHelp), (QList<QAction*>{f.ActionAbout}));

        // Redo is listed twice because it has to answer to two key combinations. The check asks
        // whether an action's shortcuts contain the key, so an action may have others besides.
        const std::pair<QAction*, QString> shortcuts[] = {
            {f.ActionOpenMain, "Ctrl+O"}, {f.ActionSave, "Ctrl+S"},   {f.ActionQuit, "Ctrl+Q"},
            {f.ActionUndo, "Ctrl+Z"},     {f.ActionRedo, "Ctrl+Shift+Z"}, {f.ActionRedo, "Ctrl+Y"},
            {f.ActionSaveAs, "Ctrl+Shift+S"}, {f.ActionPrint, "Ctrl+P"}, {f.ActionCopyPicture, "Ctrl+Shift+C"},
            {f.ActionCheckTactic, "Ctrl+K"}, {f.ActionPlay, "Space"}, {f.ActionStopPlay, "Esc"},
            {f.ActionTacticLibrary, "Ctrl+L"}};
        for (const auto& [action, key] : shortcuts)
            QVERIFY2(action->shortcuts().contains(QKeySequence(key)), qPrintable(action->objectName() + " " + key));

        // English at start, Russian after the button, English again after the other.
        const auto texts = [&f] {
            // The texts are read again on each call, which lets the same function serve before and
            // after a language switch. Its order must match the two lists below entry by entry, so
            // a new item has to be added in all three places.
            return QStringList{f.MenuFile->title(),        f.ActionOpenMain->text(), f.ActionOpenSecond->text(),
                               f.ActionTacticLibrary->text(),
                               f.ActionSave->text(),        f.ActionExportPicture->text(),
                               f.ActionQuit->text(),        f.MenuEdit->title(),      f.ActionUndo->text(),
                               f.ActionRedo->text(),        f.ActionCopyZone->text(), f.ActionMirrorZone->text(),
                               f.MenuView->title(),         f.ActionShowBall->text(), f.ActionPlay->text(),
                               f.MenuPlayRoute->title(),    f.ActionRoutes[1]->text(), f.ActionMarkProblems->text(),
                               f.ActionShowChanges->text(), f.MenuTactic->title(),
                               f.ActionCheckTactic->text(), f.ActionChangesSinceSaved->text(),
                               f.ActionDifferences->text(), f.MenuHelp->title(), f.ActionAbout->text()};
        };
        const QStringList english = {"&File", "Open Main Tactic…", "Open Second Tactic…", "Tactic Library…", "Save",
                                     "Export Picture…", "Quit", "&Edit", "Undo", "Redo",
                                     "Copy Zone To…", "Mirror Zone", "&View", "Show Ball", "Play / Pause", "Play Route", "Up the Middle",
                                     "Mark Problems on the Pitch",
                                     "Show Changes", "&Tactic", "Check…", "Changes Since Saved…",
                                     "Differences from Second Tactic…", "&Help", "About"};
        QCOMPARE(texts(), english);
        QTest::mouseClick(f.BtnRussian, Qt::LeftButton);
        const QStringList russian = {"&Файл", "Открыть основную тактику…", "Открыть доп. тактику…",
                                     "Библиотека тактик…",
                                     "Сохранить", "Сохранить картинку…", "Выход", "&Правка",
                                     "Отменить", "Повторить", "Копировать зону в…", "Отразить зону",
                                     "&Вид", "Показывать мяч", "Играть / Пауза", "Маршрут мяча", "По центру",
                                     "Отмечать проблемы на поле", "Показывать изменения",
                                     "&Тактика", "Проверить…", "Изменения с сохранения…",
                                     "Отличия от доп. тактики…", "&Справка", "О программе"};
        QCOMPARE(texts(), russian);
        // Going back to English shows that a switch sets the texts anew in both directions,
        // without a new window.
        QTest::mouseClick(f.BtnEnglish, Qt::LeftButton);
        QCOMPARE(texts(), english);
    }

    void itemsAreEnabledAsTheButtonsTheyMirror() {
        TMainForm& f = *form_;
        const auto check = [&f](const char* state) {
            // These comparisons return from the lambda alone when they fail, so the test continues
            // with its next stage.
            QCOMPARE(f.ActionOpenMain->isEnabled(), f.Browse1->isEnabled());
            QCOMPARE(f.ActionOpenSecond->isEnabled(), f.Browse2->isEnabled());
            QCOMPARE(f.ActionSave->isEnabled(), f.BtnSave->isEnabled());
            // These tools need just a main tactic, as Save does. ActionDifferences follows the
            // same rule, so it is expected to be enabled even while no second tactic is loaded.
            for (QAction* tool : {f.ActionExportPicture, f.ActionCopyZone, f.ActionMirrorZone,
                                  f.ActionCheckTactic, f.ActionChangesSinceSaved, f.ActionDifferences})
                QVERIFY2(tool->isEnabled() == f.BtnSave->isEnabled(), state);
            // Quit and About must work in each state, including the empty window.
            QVERIFY2(f.ActionQuit->isEnabled() && f.ActionAbout->isEnabled(), state);
        };
        check("empty");
        // With no main tactic a second one cannot be opened yet, neither through the button nor
        // through the menu.
        QVERIFY(!f.ActionOpenSecond->isEnabled() && !f.ActionSave->isEnabled());
        QVERIFY(!f.ActionUndo->isEnabled() && !f.ActionRedo->isEnabled());
        LoadMain();
        check("main loaded");
        QVERIFY(f.ActionOpenSecond->isEnabled() && f.ActionSave->isEnabled());
        // Loading is not a step that can be undone, so Undo stays off until the first edit.
        QVERIFY(!f.ActionUndo->isEnabled());
        Trigger(f.ActionMirrorZone);
        QVERIFY(f.ActionUndo->isEnabled() && !f.ActionRedo->isEnabled());
        Trigger(f.ActionUndo);
        // With a single step in the history, undoing it moves the step over: nothing is left to
        // undo, and Redo becomes available.
        QVERIFY(!f.ActionUndo->isEnabled() && f.ActionRedo->isEnabled());
        openAnswers_.push_back(QString::fromStdString(Write("Second.tct")));
        Trigger(f.ActionOpenSecond);
        check("both loaded");
        QCOMPARE(f.LabelTN2->text(), QStringLiteral("SECOND"));
    }

    // Open and Save through the menu run the buttons' work: the same dialog,
    // the same confirmation, the reserve copy.
    void openAndSaveItemsDoWhatTheButtonsDo() {
        const std::string path = Write("Menu.tct");
        openAnswers_.push_back(QString::fromStdString(path));
        Trigger(form_->ActionOpenMain);
        QCOMPARE(int(openRequests_.size()), 1);
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("MENU"));
        QCOMPARE(form_->Document().FileName(), QString::fromStdString(path));
        Trigger(form_->ActionMirrorZone);
        // The mirrored zone so far exists only in the window, so these are still the bytes from
        // before the edit. They serve twice: the cancelled save must leave them in the file, and
        // the confirmed one must move them into MENU.old.
        const std::vector<uint8_t> before = Bytes(path);

        boxAnswers_ = {MessageAnswer::Cancel};
        Trigger(form_->ActionSave);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Overwrite tactic?"));
        // The whole text is compared, including the unusual order of line feed before carriage
        // return, so any change of wording or line breaks shows up here.
        QCOMPARE(boxes_[0].text, QStringLiteral("Overwrite tactic MENU?\n\r\n\rPrevious tactic will save in file MENU.old"));
        QVERIFY(Bytes(path) == before);
        QVERIFY(Modified());

        boxAnswers_ = {MessageAnswer::Ok};
        Trigger(form_->ActionSave);
        QCOMPARE(boxes_.size(), size_t(2));
        QVERIFY(Bytes((Tactics() / "MENU.old").string()) == before);
        // The saved file is read back into a separate tactic, so the comparison covers what
        // reached the disk and not merely what the window holds.
        TCmTactic saved;
        QVERIFY(saved.Load(path));
        QVERIFY(ValuesOf(saved) == ValuesOf(form_->MainTactic()));
        QVERIFY(!Modified());
    }

    void shortcutsReachTheItems() {
        form_->activateWindow();
        // Shortcuts work only in an active window, and activation is asynchronous, so keys sent
        // earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        LoadMain();
        const TacticValues loaded = ValuesOf(form_->MainTactic());
        Trigger(form_->ActionMirrorZone);
        const TacticValues mirrored = ValuesOf(form_->MainTactic());
        // An input widget with the focus could claim Ctrl+Z for its own undo, so the focus is
        // moved to the pitch first.
        form_->Image->setFocus();
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(ValuesOf(form_->MainTactic()) == loaded);
        QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(ValuesOf(form_->MainTactic()) == mirrored);
        // This undo only prepares the next key: after it there is again a step for Ctrl+Shift+Z to
        // redo.
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ValuesOf(form_->MainTactic()) == mirrored);
        boxAnswers_ = {MessageAnswer::Discard};  // the question about the mirrored zone
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(boxes_.size(), size_t(1));
        // One request comes from LoadMain and one from the key. No path is queued for the second,
        // as the test only needs to see that the dialog was reached after Discard.
        QCOMPARE(int(openRequests_.size()), 2);
    }

    void aboutNamesVersionProjectAndLicence() {
        Trigger(form_->ActionAbout);
        QCOMPARE(boxes_.size(), size_t(1));
        // Only fragments are looked for, so the rest of the text can be reworded freely.
        QVERIFY2(boxes_[0].text.contains(QStringLiteral("Pitchwright 1.1")), qPrintable(boxes_[0].text));
        QVERIFY2(boxes_[0].text.contains(QStringLiteral("MIT")), qPrintable(boxes_[0].text));
    }

    // ---- Undo and redo ------------------------------------------------------------

    void undoAndRedoRestoreEachKindOfChange_data() {
        QTest::addColumn<QString>("kind");
        // The strings in the column are the names MakeEdit and MakeEditByHand branch on.
        QTest::newRow("a drop on the pitch") << "drop";
        QTest::newRow("a word picked") << "pick";
        QTest::newRow("a zone copied") << "copy";
        QTest::newRow("a zone mirrored") << "mirror";
    }
    // Runs one edit through load, edit, undo, redo, save and a further undo. At each stage it
    // compares the tactic's values and the modified flag, and around undo and redo also the
    // picture and the table cell, because the data could be restored while the view still shows
    // the old state.
    void undoAndRedoRestoreEachKindOfChange() {
        QFETCH(QString, kind);
        const std::string path = LoadMain();
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        const TacticValues loaded = ValuesOf(form_->MainTactic());
        // A deep copy, so later painting on the pitch cannot change the picture kept for
        // comparison.
        const QImage pictureLoaded = form_->Image->surface().copy();
        QVERIFY(!Modified());

        int dropSlot = -1;
        if (kind == QLatin1String("drop")) {
            // The drop is made directly and not through MakeEdit, which would throw away the slot
            // number that the edit by hand needs later.
            dropSlot = DragToCell15x17();
            QVERIFY(dropSlot >= 0);
        } else {
            MakeEdit(kind);
        }
        const TacticValues edited = ValuesOf(form_->MainTactic());
        QVERIFY(edited != loaded);
        QVERIFY(Modified());
        // The press, the move and the release of a drag, or the many positions changed by a copy,
        // must still add up to one undo step.
        QCOMPARE(form_->Document().History().count(), 1);  // one step
        const QImage pictureEdited = form_->Image->surface().copy();
        const QString cell = form_->CellText(3, 3);

        Trigger(form_->ActionUndo);
        QVERIFY(ValuesOf(form_->MainTactic()) == loaded);
        QVERIFY(!Modified());
        QCOMPARE(FirstDifference(form_->Image->surface(), pictureLoaded), QString());
        QCOMPARE(form_->CellText(3, 3), QString::fromStdString(form_->MainTactic().Players[2].Instructions[3]));
        // The selection box beside the table has to follow the undo as well; otherwise it would go
        // on offering the word that was just taken back.
        if (kind == QLatin1String("pick")) QCOMPARE(form_->ComboValue->currentText(), form_->CellText(3, 3));
        // The edit was made in the view the load left behind, so undoing it must neither change
        // zone or mode nor turn to another tab.
        QCOMPARE(form_->CurrentZone(), 5);
        QVERIFY(form_->WithBall->isChecked());
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabGeneral);

        Trigger(form_->ActionRedo);
        QVERIFY(ValuesOf(form_->MainTactic()) == edited);
        QVERIFY(Modified());
        QCOMPARE(FirstDifference(form_->Image->surface(), pictureEdited), QString());
        QCOMPARE(form_->CellText(3, 3), cell);

        // The file after a save holds what the same change makes without a window.
        boxAnswers_ = {MessageAnswer::Ok};
        // The click also raises the overwrite question, which the Ok queued above answers.
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        QVERIFY(!Modified());
        // The reference starts from the same well-formed bytes as the loaded file and gets the
        // edit by hand. Comparing whole files then also proves that the save left the bytes the
        // edit does not concern as they were.
        const std::string reference = Write("Reference.tct");
        TCmTactic byHand;
        QVERIFY(byHand.Load(reference));
        MakeEditByHand(byHand, kind, dropSlot);
        QVERIFY(byHand.Save(reference));
        QVERIFY(Bytes(path) == Bytes(reference));
        // Undo past the save is allowed and makes the tactic unsaved again.
        Trigger(form_->ActionUndo);
        // The history survives a save, and only the point counted as unchanged moves. After the
        // undo the window holds the loaded values while the file holds the edited ones, so the
        // tactic counts as modified.
        QVERIFY(ValuesOf(form_->MainTactic()) == loaded);
        QVERIFY(Modified());
    }

    // Undoing a drop made in another zone and mode shows that zone and mode;
    // the tab stays. A copy, seen in many zones, keeps the view.
    void undoShowsTheZoneAndModeOfADrop() {
        LoadMain();
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        // Zone index 2 without the ball differs from the start view in both respects, so a window
        // that merely fell back to its defaults could not pass.
        RightClickZone(2);
        ClickOnBox(form_->WithoutBall);
        QVERIFY(!form_->WithBall->isChecked());
        QVERIFY(DragToCell15x17() >= 0);
        const TacticValues dropped = ValuesOf(form_->MainTactic());
        const QImage pictureDropped = form_->Image->surface().copy();

        // The view is moved away first. Only then can the undo show that it brings back the zone
        // and mode of the drop.
        RightClickZone(9);
        ClickOnBox(form_->WithBall);
        Trigger(form_->ActionUndo);
        QCOMPARE(form_->CurrentZone(), 2);
        QVERIFY(form_->WithoutBall->isChecked());
        QCOMPARE(form_->PageControl->currentWidget(), form_->TabGeneral);

        RightClickZone(9);
        ClickOnBox(form_->WithBall);
        Trigger(form_->ActionRedo);
        QCOMPARE(form_->CurrentZone(), 2);
        QVERIFY(form_->WithoutBall->isChecked());
        QVERIFY(ValuesOf(form_->MainTactic()) == dropped);
        // The two pictures can match only because the redo has also restored the zone and mode in
        // which the first one was taken.
        QCOMPARE(FirstDifference(form_->Image->surface(), pictureDropped), QString());

        // A copy from zone 2 keeps the zone shown when it is undone.
        MakeEdit("copy");
        // The redo left zone index 2 without the ball on show, and that is what the copy has to
        // ask about. MakeEdit then writes zone indexes 0 and 11 in both modes.
        QCOMPARE(copyRequests_.back(), (std::pair<int, bool>{2, false}));
        RightClickZone(7);
        Trigger(form_->ActionUndo);
        // The undone copy changed two zones other than the one shown, and the view must stay on
        // index 7, where the test had moved it.
        QCOMPARE(form_->CurrentZone(), 7);
        QVERIFY(ValuesOf(form_->MainTactic()) == dropped);
    }

    void undoWaitsWhileAPlayerIsDragged() {
        LoadMain();
        Trigger(form_->ActionMirrorZone);
        const TacticValues mirrored = ValuesOf(form_->MainTactic());
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), true);
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        // The button stays down from here until the release below, so the undo in between arrives
        // in the middle of a drag.
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
        QVERIFY(form_->View().DragActive());
        // Triggered directly, because the Trigger helper would fail the test if the item is
        // disabled during a drag. Either way, whether the item is disabled or the request ignored,
        // the tactic must not change.
        form_->ActionUndo->trigger();
        QVERIFY(ValuesOf(form_->MainTactic()) == mirrored);
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(-5, -5));  // outside: no change
        // The one step is the mirror; the drag that ended outside the pitch has added none.
        QCOMPARE(form_->Document().History().count(), 1);
        // Once the drag is over, undo has to work again.
        Trigger(form_->ActionUndo);
        QVERIFY(ValuesOf(form_->MainTactic()) != mirrored);
    }

    void noStepWithoutAChange() {
        LoadMain();
        // A drop on the cell the player stands on, a pick of the word the cell holds.
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), true);
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        QPoint same(-1, -1);  // a pixel of the cell the player stands on
        // Searches the 13 by 13 pixels around the marker's centre for the first one that maps back
        // to the player's own cell, since the centre itself need not do so. Both loops stop at the
        // first hit because same.x() is then no longer negative. PixelToGrid gives no value for a
        // pixel outside the grid, and such pixels are skipped.
        for (int dy = -6; dy <= 6 && same.x() < 0; ++dy)
            for (int dx = -6; dx <= 6 && same.x() < 0; ++dx)
                if (const auto cell = pitch::PixelToGrid(hit.x + dx, hit.y + dy); cell && cell->x == p.x && cell->y == p.y)
                    same = QPoint(hit.x + dx, hit.y + dy);
        QVERIFY(same.x() >= 0);
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
        QVERIFY(form_->View().DragActive());
        // The marker really was picked up, as checked just before, so it is the unchanged target
        // cell and not a missed press that must keep the history empty.
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, same);
        ShowGeneralTab(*form_);
        ClickCell(*form_, 2, 4);
        // Picking the word already in the cell goes through the whole list selection but leaves
        // the value as it was.
        PickFromList(*form_, form_->CellText(2, 4));
        QCOMPARE(form_->Document().History().count(), 0);
        QVERIFY(!Modified());
        // A copy into zones that already stand so.
        CopyZoneChoice choice;
        choice.targets[form_->CurrentZone()] = true;
        copyAnswers_.push_back(choice);
        Trigger(form_->ActionCopyZone);
        copyAnswers_.push_back(std::nullopt);  // cancelled
        Trigger(form_->ActionCopyZone);
        QCOMPARE(form_->Document().History().count(), 0);
        QVERIFY(!Modified());
    }

    void titleShowsUnsavedChangesAndAFailedSaveKeepsThem() {
        const std::string path = LoadMain();
        // The title is read from the window handle, where the modified flag already appears as a
        // trailing asterisk, so this is the text the window system receives.
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Pitchwright v1.1"));
        MakeEdit("mirror");
        QVERIFY(Modified());
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Pitchwright v1.1*"));
        Trigger(form_->ActionUndo);
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Pitchwright v1.1"));
        // The edit is brought back because the failing save below needs unsaved changes that it
        // could wrongly mark as saved.
        Trigger(form_->ActionRedo);
        fs::remove(path);  // no file, no reserve copy: the save fails
        boxAnswers_ = {MessageAnswer::Ok};
        Trigger(form_->ActionSave);
        // The last box is the one to look at, since the overwrite question answered with Ok comes
        // before it.
        QCOMPARE(boxes_.back().caption, QStringLiteral("Save failed"));
        QVERIFY(Modified());
        // Loading the main tactic again starts a new history.
        boxAnswers_ = {MessageAnswer::Discard};
        LoadMain("Fresh.tct");
        QVERIFY(!Modified());
        QCOMPARE(form_->Document().History().count(), 0);
        QVERIFY(!form_->ActionUndo->isEnabled());
    }

    // ---- The unsaved-changes question ----------------------------------------------

    void closingAsksAboutUnsavedChanges_data() {
        QTest::addColumn<QString>("how");      // "window" (the close button) or "quit"
        // The answer travels as an int and is cast back in the test, as Qt Test columns need types
        // known to Qt's meta-type system.
        QTest::addColumn<int>("answer");       // Save, Discard, Cancel
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("close button, Save") << "window" << int(MessageAnswer::Save) << false << true << true;
        QTest::newRow("close button, Discard") << "window" << int(MessageAnswer::Discard) << false << true << false;
        QTest::newRow("close button, Cancel") << "window" << int(MessageAnswer::Cancel) << false << false << false;
        QTest::newRow("Quit, Save") << "quit" << int(MessageAnswer::Save) << false << true << true;
        QTest::newRow("Quit, Cancel") << "quit" << int(MessageAnswer::Cancel) << false << false << false;
        // A failed save must not close the window, or the changes would be lost even though the
        // user asked to keep them.
        QTest::newRow("Quit, Save that fails") << "quit" << int(MessageAnswer::Save) << true << false << false;
    }
    // Edits one word, closes the window in one of two ways and checks three things against the
    // row: whether the window is still there, whether the file has changed, and whether the
    // changes still count as unsaved.
    void closingAsksAboutUnsavedChanges() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        const std::string path = LoadMain();
        MakeEdit("pick");
        const TacticValues edited = ValuesOf(form_->MainTactic());
        const std::vector<uint8_t> before = Bytes(path);
        // The file is removed only after its bytes were read, and with it goes the source of the
        // reserve copy, which makes the save fail.
        if (saveFails) fs::remove(path);
        boxAnswers_ = {MessageAnswer(answer)};
        if (how == QLatin1String("quit")) {
            Trigger(form_->ActionQuit);
        } else {
            // QWidget::close sends the same close event as the button in the title bar.
            form_->close();
        }
        // Saving from this question goes straight ahead without the overwrite question that the
        // Save item asks. A good save therefore shows one box, and a failing one adds just the
        // error.
        QCOMPARE(boxes_.size(), size_t(saveFails ? 2 : 1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Unsaved changes"));
        QVERIFY(boxes_[0].buttons == platform::MessageButtons::SaveDiscardCancel);
        QVERIFY2(boxes_[0].text.contains(QStringLiteral("ATTACK442")), qPrintable(boxes_[0].text));
        if (saveFails) QCOMPARE(boxes_[1].caption, QStringLiteral("Save failed"));
        QCOMPARE(form_->isVisible(), !closed);
        // After a failing save there is no file left to read, so the bytes are compared only in
        // the other rows.
        if (!saveFails) {
            QCOMPARE(Bytes(path) != before, written);
            QCOMPARE(fs::exists(Tactics() / "ATTACK442.old"), written);  // the reserve copy first
        }
        if (written) {
            TCmTactic saved;
            QVERIFY(saved.Load(path));
            QVERIFY(ValuesOf(saved) == edited);
        }
        if (!closed) QVERIFY(Modified());
    }

    void closingWithoutChangesAsksNothing() {
        LoadMain();
        MakeEdit("mirror");
        // The undone step is still there to be redone, but the tactic equals the file again, and
        // that alone decides whether the question is asked.
        Trigger(form_->ActionUndo);  // back to the loaded tactic
        Trigger(form_->ActionQuit);
        QVERIFY(boxes_.empty());
        QVERIFY(!form_->isVisible());
    }

    void loadingAnotherMainTacticAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("written");
        QTest::newRow("Save") << int(MessageAnswer::Save) << true << true;
        QTest::newRow("Discard") << int(MessageAnswer::Discard) << true << false;
        QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false << false;
    }
    // Edits one tactic, opens another through the button and checks that the question comes before
    // the file dialog. Save and Discard both go on to the new tactic with an empty history; Cancel
    // leaves the edited one in place with its step.
    void loadingAnotherMainTacticAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, loaded);
        QFETCH(bool, written);
        const std::string first = LoadMain("First.tct");
        MakeEdit("drop");
        // Read before the question, so the later comparison tells whether answering it wrote to
        // the first file.
        const std::vector<uint8_t> before = Bytes(first);
        boxAnswers_ = {MessageAnswer(answer)};
        const std::string next = Write("Next.tct");
        ClickAnsweringOpen(openAnswers_, form_->Browse1, next);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Unsaved changes"));
        // One of the requests belongs to loading First.tct, so 2 means the dialog came up again
        // and 1 means it did not.
        QCOMPARE(int(openRequests_.size()), loaded ? 2 : 1);  // Cancel: no dialog at all
        QCOMPARE(form_->LabelTN1->text(), loaded ? QStringLiteral("NEXT") : QStringLiteral("FIRST"));
        QCOMPARE(Bytes(first) != before, written);
        QCOMPARE(Modified(), !loaded);
        QCOMPARE(form_->Document().History().count(), loaded ? 0 : 1);
        // The second tactic may come at any time without a question.
        if (!loaded) {
            openAnswers_.clear();  // the answer for the dialog that never came
            // The main tactic still has its unsaved edit, and loading into the other slot neither
            // asks about it nor clears it.
            ClickAnsweringOpen(openAnswers_, form_->Browse2, Write("Other.tct"));
            QCOMPARE(boxes_.size(), size_t(1));
            QCOMPARE(form_->LabelTN2->text(), QStringLiteral("OTHER"));
            QVERIFY(Modified());
        }
    }

    // ---- Command line and drops ---------------------------------------------------

    void commandLineFilesLoadAsIfChosen_data() {
        QTest::addColumn<QStringList>("files");   // names in the tactics folder; "short" and "missing" fail
        QTest::addColumn<QString>("mainName");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<int>("errors");
        QTest::newRow("one good file") << QStringList{"Good.tct"} << "GOOD" << "Not load" << 0;
        // The first name goes to the main slot and the next one to the second slot. "Not load" is
        // the label of a slot that is still empty.
        QTest::newRow("two files") << QStringList{"Good.tct", "Rival.tct"} << "GOOD" << "RIVAL" << 0;
        QTest::newRow("a missing file") << QStringList{"missing.tct"} << "Not load" << "Not load" << 1;
        QTest::newRow("a short file") << QStringList{"short.tct"} << "Not load" << "Not load" << 1;
        QTest::newRow("a missing second file") << QStringList{"Good.tct", "missing.tct"} << "GOOD" << "Not load" << 1;
        // When the main file fails, the next file is not tried: it does not move up to the main
        // slot, and there is one error rather than two.
        QTest::newRow("a missing main file before a good one")
            << QStringList{"missing.tct", "Rival.tct"} << "Not load" << "Not load" << 1;
    }
    // Passes the paths to OpenFiles, as a start with arguments would, and checks that the result
    // equals a choice made in the dialog, with an error box for a file that fails and no question
    // at all.
    void commandLineFilesLoadAsIfChosen() {
        QFETCH(QStringList, files);
        QFETCH(QString, mainName);
        QFETCH(QString, secondName);
        QFETCH(int, errors);
        Write("Good.tct");
        Write("Rival.tct");
        TacticBytes shortFile = TacticBytes::WellFormed();
        // Cutting off the end leaves the rest of the content well formed, so the length alone is
        // the reason for the failure.
        shortFile.bytes().resize(1460);  // one byte short of a tactic
        Write("short.tct", shortFile);
        QStringList paths;
        // A path is built for each name whether or not the file was written; missing.tct never is,
        // which makes it the missing file.
        for (const QString& name : files) paths << QString::fromStdString((Tactics() / name.toStdString()).string());
        form_->OpenFiles(paths);
        QCOMPARE(form_->LabelTN1->text(), mainName);
        QCOMPARE(form_->LabelTN2->text(), secondName);
        QCOMPARE(int(boxes_.size()), errors);
        for (const MessageBoxRequest& box : boxes_) QCOMPARE(box.caption, QStringLiteral("Load failed"));
        QCOMPARE(int(openRequests_.size()), 0);
        QCOMPARE(form_->BtnSave->isEnabled(), mainName != QLatin1String("Not load"));
        // The pitch and the Save button appear only with a main tactic, so a lone failure must
        // leave the window in its empty state.
        QCOMPARE(form_->ImagePanel->isVisible(), mainName != QLatin1String("Not load"));
        if (mainName != QLatin1String("Not load")) QCOMPARE(form_->Document().FileName(), paths[0]);
        QVERIFY(!Modified());
    }

    void dropsLoadWhereTheyLand_data() {
        QTest::addColumn<bool>("mainFirst");   // a main tactic loaded before the drop
        QTest::addColumn<QString>("where");    // "pitch", "second half", "first half"
        QTest::addColumn<QString>("what");     // "tactic", "two", "picture", "folder", "web"
        QTest::addColumn<QString>("loadsAs");  // "main", "second" or "" (refused)
        QTest::newRow("on an empty window") << false << "first half" << "tactic" << "main";
        QTest::newRow("on the pitch") << true << "pitch" << "tactic" << "main";
        QTest::newRow("on the second half") << true << "second half" << "tactic" << "second";
        QTest::newRow("on the first half") << true << "first half" << "tactic" << "main";
        // A second tactic needs a main one beside it, so this drop is refused and not turned into
        // a main tactic.
        QTest::newRow("second half, no main tactic yet") << false << "second half" << "tactic" << "";
        QTest::newRow("two files") << true << "pitch" << "two" << "";
        QTest::newRow("not a tactic") << true << "pitch" << "picture" << "";
        QTest::newRow("a folder") << true << "pitch" << "folder" << "";
        QTest::newRow("a web address") << true << "pitch" << "web" << "";
    }
    // Places the pointer over the chosen part of the window, sends the drag, and checks both the
    // answer to each event and the slot that received the file. A refused drop must change nothing
    // and show no message.
    void dropsLoadWhereTheyLand() {
        QFETCH(bool, mainFirst);
        QFETCH(QString, where);
        QFETCH(QString, what);
        QFETCH(QString, loadsAs);
        if (mainFirst) LoadMain("Before.tct");
        const QString dropped = QString::fromStdString(Write("Dropped.tct"));
        const QString picture = QString::fromStdString((Tactics() / "pitch.png").string());
        QImage(4, 4, QImage::Format_RGB32).save(picture);
        std::unique_ptr<QMimeData> data;
        if (what == QLatin1String("tactic")) data.reset(FileData({dropped}));
        // The same path twice is enough, because the number of files is what counts here.
        if (what == QLatin1String("two")) data.reset(FileData({dropped, dropped}));
        if (what == QLatin1String("picture")) data.reset(FileData({picture}));
        if (what == QLatin1String("folder")) data.reset(FileData({QString::fromStdString(Tactics().string())}));
        if (what == QLatin1String("web")) {
            data = std::make_unique<QMimeData>();
            // The address ends in .tct like a real tactic, so it has to be refused for not being a
            // local file.
            data->setUrls({QUrl(QStringLiteral("https://example.org/Dropped.tct"))});
        }
        // The panel's area is converted to window coordinates, since the events are sent to the
        // window and not to the panel.
        const QRect panel(form_->LoadPanel->mapTo(form_.get(), QPoint(0, 0)), form_->LoadPanel->size());
        // The default point lies in the right half of the panel, which belongs to the second
        // tactic. On a panel 400 pixels wide it is 100 to the right of the centre, and the point
        // for the first half is 100 to the left.
        QPoint point = panel.center() + QPoint(panel.width() / 4, 0);
        if (where == QLatin1String("first half")) point = panel.center() - QPoint(panel.width() / 4, 0);
        if (where == QLatin1String("pitch")) point = form_->Image->mapTo(form_.get(), QPoint(150, 150));

        const bool refused = loadsAs.isEmpty();
        // Each call starts again with an enter event and goes one step further than the one
        // before, so only the third really drops and the file is loaded at most once.
        QCOMPARE(SendDrop(form_.get(), data.get(), point, DropStep::Enter), !refused);
        QCOMPARE(SendDrop(form_.get(), data.get(), point, DropStep::Move), !refused);
        QCOMPARE(SendDrop(form_.get(), data.get(), point, DropStep::Drop), !refused);
        // Without running the event loop here, the labels below would still show the state before
        // the drop.
        QCoreApplication::processEvents();  // the load runs once the drop has ended
        QVERIFY(boxes_.empty());
        // The only open request possible here is that of LoadMain; a drop brings its own path and
        // needs no dialog.
        QCOMPARE(int(openRequests_.size()), mainFirst ? 1 : 0);
        const QString mainName = mainFirst ? QStringLiteral("BEFORE") : QStringLiteral("Not load");
        QCOMPARE(form_->LabelTN1->text(), loadsAs == QLatin1String("main") ? QStringLiteral("DROPPED") : mainName);
        QCOMPARE(form_->LabelTN2->text(),
                 loadsAs == QLatin1String("second") ? QStringLiteral("DROPPED") : QStringLiteral("Not load"));
        if (loadsAs == QLatin1String("main")) QCOMPARE(form_->Document().FileName(), dropped);
    }

    void aDropOverUnsavedChangesAsksFirst() {
        LoadMain("Before.tct");
        MakeEdit("mirror");
        std::unique_ptr<QMimeData> data(FileData({QString::fromStdString(Write("Dropped.tct"))}));
        const QPoint pitch = form_->Image->mapTo(form_.get(), QPoint(150, 150));
        boxAnswers_ = {MessageAnswer::Cancel};
        // The drop counts as accepted even though the user then cancels, because the question
        // comes up only later, when the event loop runs the load.
        QVERIFY(SendDrop(form_.get(), data.get(), pitch, DropStep::Drop));
        QCoreApplication::processEvents();
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Unsaved changes"));
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("BEFORE"));
        boxAnswers_ = {MessageAnswer::Discard};
        // The same data object is dropped again, which works because the test owns it and sending
        // the events does not use it up.
        QVERIFY(SendDrop(form_.get(), data.get(), pitch, DropStep::Drop));
        QCoreApplication::processEvents();
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("DROPPED"));
        QVERIFY(!Modified());
    }

    // ---- Zone tools -------------------------------------------------------------

    void copyZoneAsksForTheCurrentZoneAndMode() {
        LoadMain();
        RightClickZone(10);
        ClickOnBox(form_->WithoutBall);
        Trigger(form_->ActionCopyZone);  // cancelled
        QCOMPARE(copyRequests_.size(), size_t(1));
        QCOMPARE(copyRequests_[0], (std::pair<int, bool>{10, false}));
        QCOMPARE(form_->Document().History().count(), 0);

        // Taken although no second tactic has been loaded, to show that the copy leaves the other
        // slot's values alone.
        const TacticValues second = ValuesOf(form_->SecondTactic());
        CopyZoneChoice choice;
        // The source zone, index 10, is among the targets too, which does no harm because it only
        // receives its own positions.
        choice.targets = {true, true, true, true, true, true, true, true, true, true, true, true};
        choice.modes = ModeChoice::WithoutBall;
        copyAnswers_.push_back(choice);
        Trigger(form_->ActionCopyZone);
        // Goes through all 11 slots and 12 zones and compares each position without the ball with
        // that of the source zone.
        for (int slot = 0; slot < 11; ++slot)
            for (int zone = 0; zone < 12; ++zone)
                QVERIFY(zone_tools::SamePosition(zone_tools::PositionOf(form_->MainTactic(), slot, zone, false),
                                                 zone_tools::PositionOf(form_->MainTactic(), slot, 10, false)));
        QVERIFY(ValuesOf(form_->SecondTactic()) == second);
        // Changing this many zones still makes a single step, and the cancelled attempt before it
        // has made none.
        QCOMPARE(form_->Document().History().count(), 1);
    }

    void mirrorZoneTurnsTheShownZoneOnly() {
        LoadMain();
        ClickAnsweringOpen(openAnswers_, form_->Browse2, Write("Second.tct"));
        const TacticValues second = ValuesOf(form_->SecondTactic());
        // A copy of the whole tactic from before the edit. Only the mirrored positions are changed
        // in it below, so the final comparison also shows that the other zones and the positions
        // with the ball stayed the same.
        TCmTactic expected = form_->MainTactic();
        ClickOnBox(form_->WithoutBall);
        RightClickZone(8);
        Trigger(form_->ActionMirrorZone);
        for (int slot = 0; slot < 11; ++slot) {
            // A reference into the expected tactic, so the next statement writes straight into it.
            TPitchPos& p = zone_tools::PositionOf(expected, slot, 8, false);
            p.x = 26 - p.x;
        }
        QVERIFY(ValuesOf(form_->MainTactic()) == ValuesOf(expected));
        QVERIFY(ValuesOf(form_->SecondTactic()) == second);
    }

    // The real dialog: zones laid out as the pitch draws them, "all", the mode.
    void copyZoneDialogLaysOutTheZonesLikeThePitch() {
        CopyZoneDialog dialog(5, false, Language::English);
        dialog.show();
        // The layout gives the boxes their final places only when the dialog is shown, and the
        // positions compared below depend on that.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int zone = 0; zone < 12; ++zone) {
            const QPoint at = dialog.ZoneBox(zone)->mapTo(&dialog, QPoint(0, 0));
            QCOMPARE(dialog.ZoneBox(zone)->text(), QString::number(zone + 1));
            // Zones run upwards in columns of four, so indexes 3, 7 and 11 are at the top and have
            // no box above. Screen y grows downwards, so the lower zone has the larger y: index 4
            // must lie below index 5.
            if (zone % 4 != 3) QVERIFY2(at.y() > dialog.ZoneBox(zone + 1)->mapTo(&dialog, QPoint(0, 0)).y(),
                                        "rows count up from the own goal at the bottom");
            // The next column starts four indexes later, which makes index 1 the left neighbour of
            // 5, and 5 that of 9. The last four zones have no column to their right.
            if (zone < 8) QVERIFY2(at.x() < dialog.ZoneBox(zone + 4)->mapTo(&dialog, QPoint(0, 0)).x(),
                                   "columns from the left");
            // Copying a zone onto itself makes no sense, so the box of the source zone cannot be
            // ticked.
            QCOMPARE(dialog.ZoneBox(zone)->isEnabled(), zone != 5);
        }
        QVERIFY(dialog.ModeButton(ModeChoice::WithoutBall)->isChecked());
        // Without a target there is nothing to copy, so the button is off until a zone is ticked.
        QVERIFY(!dialog.CopyButton()->isEnabled());

        ClickOnBox(dialog.AllBox());
        CopyZoneChoice choice = dialog.Choice();
        // Ticking "all" leaves out the disabled source zone, so 11 of the 12 targets are set.
        for (int zone = 0; zone < 12; ++zone) QCOMPARE(choice.targets[zone], zone != 5);
        QVERIFY(dialog.CopyButton()->isEnabled());
        ClickOnBox(dialog.ZoneBox(0));
        // The box for all zones follows the single ones: it clears as soon as one is unticked and
        // comes back when the last missing one is ticked again.
        QVERIFY(!dialog.AllBox()->isChecked());
        QVERIFY(!dialog.Choice().targets[0]);
        ClickOnBox(dialog.ZoneBox(0));
        QVERIFY(dialog.AllBox()->isChecked());
        ClickOnBox(dialog.ModeButton(ModeChoice::Both));
        QVERIFY(dialog.Choice().modes == ModeChoice::Both);
        // The box is ticked at this point, so the click clears the targets and the copy button
        // goes off again.
        ClickOnBox(dialog.AllBox());
        QVERIFY(!dialog.CopyButton()->isEnabled());
        ClickOnBox(dialog.ZoneBox(11));
        QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        choice = dialog.Choice();
        // Exactly one target proves that the clearing before it left no other zone set.
        for (int zone = 0; zone < 12; ++zone) QCOMPARE(choice.targets[zone], zone == 11);

        // This dialog is only built and never shown, as its texts and its starting mode are set by
        // then.
        CopyZoneDialog russian(0, true, Language::Russian);
        QCOMPARE(russian.windowTitle(), QStringLiteral("Копировать зону"));
        QCOMPARE(russian.AllBox()->text(), QStringLiteral("Все зоны"));
        QCOMPARE(russian.CopyButton()->text(), QStringLiteral("Копировать"));
        QVERIFY(russian.ModeButton(ModeChoice::WithBall)->isChecked());
    }

    // ---- Picture export ---------------------------------------------------------

    void exportSavesWhatThePitchShows_data() {
        QTest::addColumn<QString>("scene");  // "general", "logo", "drag"
        QTest::newRow("General tab") << "general";
        QTest::newRow("Options tab with the logo") << "logo";
        QTest::newRow("a drag in progress") << "drag";
    }
    // Exports a picture while something temporary may be drawn on the pitch and checks that the
    // file holds the complete redraw without it. The picture kept before the logo or the drag
    // appears is the standard for the comparison.
    void exportSavesWhatThePitchShows() {
        QFETCH(QString, scene);
        LoadMain();
        ClickAnsweringOpen(openAnswers_, form_->Browse2, Write("Second.tct"));
        // Scenes other than the logo one are taken on the Compare tab, so the second tactic's
        // overlay is part of the expected picture.
        form_->PageControl->setCurrentWidget(scene == "logo" ? form_->TabOptions : form_->TabCompare);
        // The running timer could repaint the pitch between the two pictures; the logo scene calls
        // its handler once by hand instead.
        form_->Timer->stop();
        const QImage shown = form_->Image->surface().copy();  // the complete redraw
        if (scene == QLatin1String("logo")) {
            form_->Logo().LogoTop = 150;  // half-way up the picture
            form_->TimerTimer();
        }
        if (scene == QLatin1String("drag")) {
            const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), true);
            const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
            QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
            // The button is not released yet, so the moved marker is on show while the export
            // runs.
            QTest::mouseMove(form_->Image, QPoint(200, 200));
        }
        // Without a visible difference at this point, the comparison with the exported file would
        // prove nothing about leaving the logo or the drag out.
        if (scene != QLatin1String("general"))
            QVERIFY2(!FirstDifference(form_->Image->surface(), shown).isEmpty(), "the logo or drag is on show");

        const QString chosen = QString::fromStdString((Tactics() / "picture").string());  // no suffix
        saveAnswers_.push_back(chosen);
        form_->Share().ExportPictureClick();
        // Released outside the pitch, so the drag ends without changing the tactic.
        if (scene == QLatin1String("drag")) QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(saveRequests_.size(), size_t(1));
        QCOMPARE(saveRequests_[0].folder, QString::fromStdString(Tactics().string()));
        // The suggested name joins the tactic's file name, the zone counted from 1 and the mode,
        // so zone index 5 becomes zone6.
        QCOMPARE(saveRequests_[0].fileName, QStringLiteral("Attack442-zone6-with-ball.png"));
        QCOMPARE(saveRequests_[0].defaultSuffix, QStringLiteral("png"));
        QVERIFY(boxes_.empty());
        // The chosen name had no suffix, so the file is looked for with ".png" added, which the
        // export has to do itself.
        const QImage exported(chosen + ".png");
        QVERIFY(!exported.isNull());
        // The file is two rows taller than the drawing surface: rows 0 to 398 come from the
        // surface, and rows 399 and 400 are the bottom of the background picture. The two
        // comparisons below check these parts separately.
        QCOMPARE(exported.size(), QSize(331, 401));
        QCOMPARE(FirstDifference(exported.copy(0, 0, 331, 399).convertToFormat(QImage::Format_RGB32),
                                 shown.convertToFormat(QImage::Format_RGB32)),
                 QString());
        QCOMPARE(FirstDifference(exported.copy(0, 399, 331, 2).convertToFormat(QImage::Format_RGB32),
                                 form_->PitchBackground().copy(0, 399, 331, 2).convertToFormat(QImage::Format_RGB32)),
                 QString());
        // And not only what the window had: the full redraw of the Compare
        // view (zone 6 with the ball, the second tactic overlaid, the start
        // colours) over the pitch picture, drawn here apart from the window.
        if (scene == QLatin1String("general")) {
            QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
            pitch::Canvas canvas(&surface);
            // The font is taken from the window's canvas, because text drawn in another font would
            // differ in its pixels even if the rest were right.
            canvas.SetFontName(form_->Image->canvas().GetState().fontName);
            pitch::PitchScene view;
            view.mainTactic = &form_->MainTactic();
            view.secondTactic = &form_->SecondTactic();
            // Zone and mode are constants and not read from the window, so a window that started
            // in the wrong view would be noticed.
            view.currentZone = 5;
            view.withBall = true;
            view.tab = pitch::PitchTab::Compare;
            pitch::DrawPitch(canvas, form_->PitchBackground(), view);
            QCOMPARE(FirstDifference(exported.copy(0, 0, 331, 399).convertToFormat(QImage::Format_RGB32), surface),
                     QString());
        }
    }

    void exportAsksBeforeReplacingAndReportsWriteErrors() {
        LoadMain();
        // A name the dialog returned without ".png" over an existing "name.png".
        const QString existing = QString::fromStdString((Tactics() / "kept.png").string());
        QImage(2, 2, QImage::Format_RGB32).save(existing);
        const std::vector<uint8_t> keptBytes = Bytes(existing.toStdString());
        // The dialog returned "kept", so any question it may have asked concerned that name and
        // not the existing kept.png. The export therefore has to ask about the completed name
        // itself.
        saveAnswers_.push_back(QString::fromStdString((Tactics() / "kept").string()));
        boxAnswers_ = {MessageAnswer::No};
        Trigger(form_->ActionExportPicture);
        QCOMPARE(boxes_.size(), size_t(1));
        QVERIFY(boxes_[0].buttons == platform::MessageButtons::YesNo);
        QVERIFY(Bytes(existing.toStdString()) == keptBytes);
        saveAnswers_.push_back(QString::fromStdString((Tactics() / "kept").string()));
        boxAnswers_ = {MessageAnswer::Yes};
        Trigger(form_->ActionExportPicture);
        // The old file was 2 by 2 pixels, so the new size shows that it was replaced.
        QCOMPARE(QImage(existing).size(), QSize(331, 401));

        // A folder that does not exist: the error is shown, nothing is written.
        const QString nowhere = QString::fromStdString((Tactics() / "no such folder" / "x.png").string());
        saveAnswers_.push_back(nowhere);
        Trigger(form_->ActionExportPicture);
        QCOMPARE(boxes_.back().caption, QStringLiteral("Export failed"));
        QVERIFY2(boxes_.back().text.contains(QStringLiteral("x.png")), qPrintable(boxes_.back().text));
        QVERIFY(!fs::exists(nowhere.toStdString()));
        // Cancelled: nothing.
        const size_t boxesBefore = boxes_.size();
        // No save answer is queued, which stands for a cancelled dialog; an unchanged number of
        // boxes shows that neither a question nor an error followed.
        Trigger(form_->ActionExportPicture);
        QCOMPARE(boxes_.size(), boxesBefore);
    }
};

// Supplies the main function, which creates the QApplication the widgets need and runs the private
// slots as tests. The class is declared in a source file and not in a header, so its generated moc
// code has to be included after it.
QTEST_MAIN(MenuUndoTest)
#include "MenuUndoTest.moc"
