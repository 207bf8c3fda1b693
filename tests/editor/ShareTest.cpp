// Sharing the main tactic from the editor window: Save As (the bytes of the
// new file, the original untouched, the reserve copy of a file replaced,
// failures), the tactic as text and the pitch's picture on the clipboard.
// Driven offscreen through the real menu items; dialogs answered through
// their seams.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QRadioButton>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/pitch/StoredPitchPicture.h"
#include "editor/Mainunit.h"
#include "editor/TacticSheet.h"
#include "editor/PictureExport.h"
#include "editor/SheetExportDialog.h"
#include "editor/AnimationExportDialog.h"
#include "editor/AnimationExportJob.h"
#include "editor/pitch/AnimationPlan.h"
#include "tests/support/GifFrames.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ShareCode.h"
#include "editor/tactic/TacticText.h"
#include "editor/tactic/ZoneTools.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;
using platform::MessageAnswer;
using platform::MessageBoxRequest;
using testing_support::ClickAnsweringOpen;
using testing_support::TacticBytes;
using testing_support::TakeAnswer;
namespace fs = std::filesystem;

namespace {

// Whole-file reads through one helper, so a comparison with == covers length as well as content: a
// byte lost or added at the end fails just like a changed one.
std::vector<uint8_t> Bytes(const fs::path& path) { return TacticBytes::ReadFile(path); }

// A tactic file whose every byte is its own: the words the editor models
// hold codes of the tables, and every byte it does not model (0-312, the
// kept bits, anything after 1461) is random.
TacticBytes Original(size_t size) {
    // The random bytes go in first and the modelled words are laid over them, so whatever is not
    // overwritten below stays random. The size must reach at least 1461, because the last word set
    // below starts at 1369 + 8 * 11 = 1457 and takes up bytes 1457 to 1460.
    TacticBytes t = TacticBytes::Random(21, size);
    const TacticBytes words = TacticBytes::WellFormed();
    for (int slot = 1; slot <= 11; ++slot) {
        for (int zone = 1; zone <= 12; ++zone)
            for (const bool withBall : {false, true}) {
                // Each slot takes 96 bytes: twelve 4-byte words without the ball, then twelve with
                // it. Slot 1, zone 1 gives 217 + 96 = 313 without the ball and 265 + 96 = 361 with
                // it; slot 11, zone 12 with the ball gives 265 + 1056 + 44 = 1365, the last
                // position word.
                const size_t offset = (withBall ? 265 : 217) + 96 * slot + 4 * (zone - 1);
                t.SetWord(offset, words.Word(offset));
            }
        // Two words per slot follow the positions, 8 bytes apart: slot 1 has 1373 and 1377, slot
        // 11 has 1453 and 1457. The first is taken whole from the well-formed tactic.
        t.SetWord(1365 + 8 * slot, words.Word(1365 + 8 * slot));
        // Here just the low 4 bits come from the well-formed tactic. The upper 28 stay random, so
        // a save that rebuilt this word from the modelled value alone would show up in a byte
        // comparison.
        t.SetWord(1369 + 8 * slot, (t.Word(1369 + 8 * slot) & 0xFFFFFFF0u) | (words.Word(1369 + 8 * slot) & 0xFu));
    }
    // The word at 1369 lies between the last position word (1365) and slot 1's first word (1373),
    // so the loop does not reach it. Its upper 14 bits stay random and its low 18 come from the
    // well-formed tactic.
    t.SetWord(1369, (t.Word(1369) & 0xFFFC0000u) | words.Word(1369));
    return t;
}

}  // namespace

// Each test follows one pattern: queue the answers the dialogs will give, trigger a menu item,
// then look at the files, the clipboard, the recorded requests and the window. Answers must be
// queued before the trigger, because the dialogs are answered while the menu item's handler runs.
// The fixture supplies the window, the temporary folder and the queues for open, save and message
// dialogs; the two export dialogs have their queues here. Qt Test runs all the slots on one
// object, so the members outlive a single test and init() has to reset them.
class ShareTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    // Answers for the sheet export dialog, taken by the replacement that init() installs. The
    // optional lets a test queue "no choice" as well as a choice.
    std::deque<std::optional<SheetExportChoice>> sheetAnswers_;
    std::vector<bool> sheetAsked_;  // whether a second tactic was offered
    std::deque<std::optional<AnimationExportChoice>> animationAnswers_;
    std::vector<bool> animationAsked_;  // whether a second tactic was offered

    // The folder the loaded tactics are written to. It lies below the temporary folder, so files a
    // test puts directly into dir_->path() do not appear in its listing.
    fs::path Tactics() const { return testing_support::TacticsFolder(dir_->path() / "prefix"); }

    // Writes the file and then loads it through the Browse1 button with the open dialog answered,
    // so the window reaches the state a user's click would give. The returned path lets a test
    // compare the file on disk with the bytes it began as. The mixed-case default name matters:
    // the window shows "ATTACK442", while the file keeps "Attack442.tct".
    fs::path LoadMain(const TacticBytes& bytes, const std::string& name = "Attack442.tct") {
        const fs::path path = Tactics() / name;
        bytes.WriteTo(path);
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path.string());
        return path;
    }

    void Trigger(QAction* action) {
        // A disabled action ignores trigger(), so without this check a test could go on as if the
        // command had run. QVERIFY2 returns from this helper and not from its caller: the failure
        // is recorded, but the calling test carries on with its next line.
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        action->trigger();
    }

private slots:
    // Runs before every test and every data row. The queues are emptied first, so an answer left
    // unused by one row cannot be taken by the next, and both export dialogs are replaced before
    // the window starts.
    void init() {
        sheetAnswers_.clear();
        sheetAsked_.clear();
        ReplaceSheetExportDialog([this](QWidget*, bool secondLoaded, Language) {
            // The replacement records whether a second tactic was offered before it answers, so
            // the vector's length also tells how often the dialog was opened.
            sheetAsked_.push_back(secondLoaded);
            return TakeAnswer(sheetAnswers_);
        });
        animationAnswers_.clear();
        animationAsked_.clear();
        ReplaceAnimationExportDialog([this](QWidget*, bool secondLoaded, ball_glide::PlayRoute, pitch::PitchTab, Language) {
            animationAsked_.push_back(secondLoaded);
            return TakeAnswer(animationAnswers_);
        });
        StartEditorWindow();
    }

    void cleanup() { StopEditorWindow(); }

    void itemsNeedTheMainTacticAndFollowTheLanguage() {
        TMainForm& f = *form_;
        const QList<QAction*> items{f.ActionSaveAs, f.ActionCopyText, f.ActionCopyForum, f.ActionCopyPicture};
        // Checked before anything is loaded; the same items are checked again after LoadMain, so
        // the load is what must enable them.
        for (QAction* item : items) QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
        LoadMain(TacticBytes::WellFormed());
        for (QAction* item : items) QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        QVERIFY(f.ActionSaveAs->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
        QVERIFY(f.ActionCopyPicture->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+C"))));
        const QList<QAction*> file = f.MenuFile->actions();
        // Save As must come directly after Save. If Save As were missing from the menu, indexOf
        // would give -1, which cannot equal the right side, as that is at least 0.
        QCOMPARE(file.indexOf(f.ActionSaveAs), file.indexOf(f.ActionSave) + 1);
        for (QAction* item : items) QVERIFY(f.MenuFile->actions().contains(item) || f.MenuEdit->actions().contains(item));
        // A lambda and not a stored list: the texts are read from the actions at each call, so the
        // second call sees what the language button changed.
        const auto texts = [&] {
            QStringList list;
            for (QAction* item : items) list << item->text();
            return list;
        };
        QCOMPARE(texts(), (QStringList{"Save As…", "Copy as Text", "Copy for Forum", "Copy Picture"}));
        QTest::mouseClick(f.BtnRussian, Qt::LeftButton);
        QCOMPARE(texts(), (QStringList{"Сохранить как…", "Копировать как текст", "Копировать для форума",
                                       "Копировать картинку"}));
    }

    // ---- Save As ---------------------------------------------------------------------

    void saveAsWritesTheFileAsReadWithTheEditedWords_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("answer");    // the name chosen in the dialog
        QTest::addColumn<QString>("written");   // the file written
        QTest::addColumn<bool>("targetExists");
        // 1461 bytes is the shortest file that holds all the modelled words.
        QTest::newRow("new file") << 1461 << "Shared.tct" << "Shared.tct" << false;
        // The 39 bytes after 1461 must be carried over to the new file, and ".tct" must be added
        // to the typed name. No file has the longer name here, so no question is expected.
        QTest::newRow("longer file, name without extension") << 1500 << "Shared" << "Shared.tct" << false;
        QTest::newRow("replaces another tactic") << 1461 << "Other.tct" << "Other.tct" << true;
        // The dialog asked about "Other" only: the longer name's file is
        // replaced after a Yes (the question is checked below).
        QTest::newRow("name without extension over another tactic") << 1461 << "Other" << "Other.tct" << true;
    }

    void saveAsWritesTheFileAsReadWithTheEditedWords() {
        QFETCH(int, size);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(bool, targetExists);
        const TacticBytes original = Original(size_t(size));
        const fs::path main = LoadMain(original);
        const fs::path target = Tactics() / written.toStdString();
        // Content unlike the loaded tactic's, so the reserve copy can be recognised as the
        // replaced file and not a copy of the original.
        const TacticBytes other = TacticBytes::Random(7);
        if (targetExists) other.WriteTo(target);
        // True when the program had to add ".tct". Together with an existing target this is the
        // one case where a message box is expected, since the dialog was asked about "Other" and
        // not about "Other.tct".
        const bool nameMadeLonger = answer != written;

        // An edit: zone 6 with the ball mirrored.
        Trigger(form_->ActionMirrorZone);
        QVERIFY(form_->isWindowModified());
        // The expected file is derived from the original bytes without the window's own edit, so
        // an error in the menu command cannot hide in both sides of the comparison.
        const fs::path oracle = MirroredZone6ByHand(original);

        saveAnswers_.push_back(QString::fromStdString((Tactics() / answer.toStdString()).string()));
        if (nameMadeLonger && targetExists) boxAnswers_.push_back(MessageAnswer::Yes);
        Trigger(form_->ActionSaveAs);
        if (nameMadeLonger && targetExists) {
            QCOMPARE(boxes_.size(), size_t(1));
            QVERIFY2(boxes_[0].text.contains(QStringLiteral("Other.tct")), qPrintable(boxes_[0].text));
            // Emptied after the expected question has been checked, so the test for no boxes
            // further down covers all four rows alike.
            boxes_.clear();
        }

        QCOMPARE(saveRequests_.size(), size_t(1));
        QCOMPARE(fs::path(saveRequests_[0].folder.toStdString()), Tactics());
        QCOMPARE(saveRequests_[0].defaultSuffix, QStringLiteral("tct"));
        // A full comparison: the edited words must be in place and every random byte the editor
        // does not model must have survived, including the 39 trailing ones in the 1500-byte row.
        QVERIFY2(Bytes(target) == Bytes(oracle), "the new file: the original's bytes with the edited words");
        QVERIFY2(Bytes(main) == original.bytes(), "the original is untouched");
        QVERIFY2(!fs::exists(Tactics() / "ATTACK442.old"), "no reserve copy of the original");
        // The reserve copy takes the upper-case base name with ".old": "Other.tct" gives
        // "OTHER.old". It must exist exactly when a file was replaced; a new file leaves none.
        const fs::path reserve = Tactics() / (QFileInfo(written).completeBaseName().toUpper() + ".old").toStdString();
        QCOMPARE(fs::exists(reserve), targetExists);
        if (targetExists) QVERIFY2(Bytes(reserve) == other.bytes(), "the replaced file's reserve copy");
        // The editor works on the new file now.
        QCOMPARE(form_->LabelTN1->text(), QFileInfo(written).completeBaseName().toUpper());
        // The document must point at the new file, or the Save below would write to the original.
        QCOMPARE(fs::path(form_->Document().FileName().toStdString()), target);
        QVERIFY(!form_->isWindowModified());
        QVERIFY2(boxes_.empty(), "the dialog asked about replacing; nothing more is asked");

        // A Save after it writes the new file and leaves the original alone.
        Trigger(form_->ActionMirrorZone);
        // Queued for a message the Save may put up. From here on the test does not count the
        // boxes.
        boxAnswers_.push_back(MessageAnswer::Ok);
        Trigger(form_->ActionSave);
        QVERIFY(!form_->isWindowModified());
        QVERIFY(Bytes(main) == original.bytes());
        TCmTactic reloaded;
        QVERIFY(reloaded.Load(target.string()));
        // Index 5 is zone 6, the zone mirrored. The second mirroring undoes the first, as 26 - (26
        // - x) = x, so the reloaded file must hold the window's present value and not the one from
        // the Save As.
        QCOMPARE(reloaded.Players[3].PosWithBall[5].x, form_->MainTactic().Players[3].PosWithBall[5].x);
    }

    // Save As onto the file loaded is the Save: the file patched in place
    // after its reserve copy, no second file.
    void saveAsOntoTheLoadedFileSavesIt() {
        // 1500 bytes, so that a save which rewrote just the modelled 1461 and dropped the rest
        // would be noticed.
        const TacticBytes original = Original(1500);
        const fs::path main = LoadMain(original);
        Trigger(form_->ActionMirrorZone);
        const fs::path oracle = MirroredZone6ByHand(original);
        saveAnswers_.push_back(QString::fromStdString(main.string()));
        Trigger(form_->ActionSaveAs);
        QVERIFY2(Bytes(main) == Bytes(oracle), "the loaded file: its bytes with the edited words");
        QVERIFY2(Bytes(Tactics() / "ATTACK442.old") == original.bytes(), "the reserve copy holds the file as it was");
        // The whole listing is compared, which rules out a stray temporary file as well as a
        // second tactic. The sort is case-sensitive, and "T" comes before "t", so the reserve copy
        // stands first.
        QCOMPARE(Names(Tactics()), (QStringList{"ATTACK442.old", "Attack442.tct"}));
        QCOMPARE(fs::path(form_->Document().FileName().toStdString()), main);
        QVERIFY(!form_->isWindowModified());
    }

    void saveAsThatFailsShowsWhyAndChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("folder that does not exist") << "missing/Shared.tct";
        QTest::newRow("a folder by that name") << "Folder.tct";
        // The file to replace is there, but its reserve copy cannot be made
        // (a folder stands at its name): the file is not replaced.
        QTest::newRow("reserve copy cannot be made") << "Other.tct";
    }

    void saveAsThatFailsShowsWhyAndChangesNothing() {
        QFETCH(QString, answer);
        // All the obstacles are set up for every row and the row's answer picks the one it meets.
        // The folder "missing" is the exception: it is an obstacle because nothing creates it.
        fs::create_directories(Tactics() / "Folder.tct");
        const TacticBytes other = TacticBytes::Random(7);
        other.WriteTo(Tactics() / "Other.tct");
        fs::create_directories(Tactics() / "OTHER.old");
        const TacticBytes original = Original(1461);
        const fs::path main = LoadMain(original);
        Trigger(form_->ActionMirrorZone);
        // Taken after the load and the edit, so that any difference found later comes from the
        // Save As alone.
        const QStringList namesBefore = Names(Tactics());
        saveAnswers_.push_back(QString::fromStdString((Tactics() / answer.toStdString()).string()));
        Trigger(form_->ActionSaveAs);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Save failed"));
        // Nothing left behind: no new file, no temporary one, the other intact.
        QCOMPARE(Names(Tactics()), namesBefore);
        QVERIFY(Bytes(Tactics() / "Other.tct") == other.bytes());
        // The folder standing at the reserve copy's name must not have had a copy put inside it
        // either.
        QVERIFY(fs::is_empty(Tactics() / "OTHER.old"));
        // The failed Save As must leave the edit pending and the document tied to its old file, so
        // that the user can still save it elsewhere.
        QVERIFY(form_->isWindowModified());
        QCOMPARE(fs::path(form_->Document().FileName().toStdString()), main);
        QCOMPARE(form_->LabelTN1->text(), QStringLiteral("ATTACK442"));
        QVERIFY(Bytes(main) == original.bytes());
        QVERIFY(fs::is_directory(Tactics() / "Folder.tct"));
    }

    // The edit the window tests make (zone 6 with the ball mirrored: x becomes
    // 26 - x), made by hand on the positions and saved into a copy of
    // `original` by the tested load and save; the copy's path.
    fs::path MirroredZone6ByHand(const TacticBytes& original) {
        // Placed outside the tactics folder, because the tests compare that folder's listing
        // exactly.
        const fs::path oracle = dir_->path() / "oracle.tct";
        original.WriteTo(oracle);
        TCmTactic byHand;
        // QVERIFY returns without a value and so cannot be used in a function that returns a path;
        // a problem here is reported as a warning.
        if (!byHand.Load(oracle.string())) qWarning("cannot load the oracle");
        for (TCmPlayer& player : byHand.Players) {
            TPitchPos& p = player.PosWithBall[5];
            // Index 5 is zone 6. Only an x from 0 to 26 is mirrored: 0 becomes 26, 4 becomes 22,
            // 13 stays 13. Any other value is left as it was read.
            if (p.x >= 0 && p.x <= 26) p.x = 26 - p.x;
        }
        if (!byHand.Save(oracle.string())) qWarning("cannot save the oracle");
        return oracle;
    }

    // directory_iterator gives entries in no fixed order, so the names are sorted before they are
    // compared. Folders are listed along with files.
    static QStringList Names(const fs::path& folder) {
        QStringList names;
        for (const auto& entry : fs::directory_iterator(folder))
            names << QString::fromStdString(entry.path().filename().string());
        names.sort();
        return names;
    }

    void saveAsCancelledWritesNothing() {
        const fs::path main = LoadMain(Original(1461));
        Trigger(form_->ActionMirrorZone);
        Trigger(form_->ActionSaveAs);  // no answer: cancelled
        // One request shows that the dialog was really reached; without this the checks below
        // would also hold for a command that did nothing.
        QCOMPARE(saveRequests_.size(), size_t(1));
        QVERIFY(form_->isWindowModified());
        QCOMPARE(fs::path(form_->Document().FileName().toStdString()), main);
        // Only the loaded file is there: no new tactic, no reserve copy and no temporary file.
        QCOMPARE(std::distance(fs::directory_iterator(Tactics()), fs::directory_iterator()), 1);
    }

    // ---- The tactic sheet ------------------------------------------------------------

    void exportSheetWritesTheChosenFileType_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("highResolution");
        QTest::addColumn<bool>("withSecond");
        QTest::newRow("PDF") << "sheet.pdf" << false << false;
        QTest::newRow("PNG at 150 dpi with the second tactic") << "sheet.png" << false << true;
        // The upper-case extension must be recognised as a PNG, and the name must be kept as
        // typed.
        QTest::newRow("PNG at 300 dpi") << "sheet.PNG" << true << false;
    }

    void exportSheetWritesTheChosenFileType() {
        QFETCH(QString, name);
        QFETCH(bool, highResolution);
        QFETCH(bool, withSecond);
        LoadMain(TacticBytes::WellFormed());
        if (withSecond) {
            // The second tactic has to be loaded before the export, because the dialog is told at
            // its opening whether there is one.
            TacticBytes::Random(3).WriteTo(Tactics() / "Rival.tct");
            ClickAnsweringOpen(openAnswers_, form_->Browse2, (Tactics() / "Rival.tct").string());
        }
        const fs::path path = dir_->path() / name.toStdString();
        sheetAnswers_.push_back(SheetExportChoice{withSecond, highResolution});
        saveAnswers_.push_back(QString::fromStdString(path.string()));
        Trigger(form_->ActionExportSheet);
        // Compares length and value together: the dialog was opened once, and it offered the
        // second tactic exactly when one was loaded.
        QCOMPARE(sheetAsked_, std::vector<bool>{withSecond});
        QCOMPARE(saveRequests_.size(), size_t(1));
        QCOMPARE(fs::path(saveRequests_[0].folder.toStdString()), Tactics());
        QVERIFY2(boxes_.empty(), boxes_.empty() ? "" : qPrintable(boxes_[0].text));
        QFile file(QString::fromStdString(path.string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (name.endsWith(".pdf")) {
            // For a PDF the header is the whole check; the comparisons of size and pixels below
            // apply to pictures.
            QVERIFY(bytes.startsWith("%PDF-"));
            return;
        }
        // The format is named, so content that is not a PNG gives a null image, whose empty size
        // fails the comparison that follows.
        const QImage page = QImage::fromData(bytes, "PNG");
        const int dpi = highResolution ? 300 : 150;
        // The page size is given in portrait and the sheet is landscape, hence the swap. A4 at 150
        // dpi is about 1240 x 1754 pixels and becomes 1754 x 1240.
        const QSize expected = QPageSize(tactic_sheet::DefaultPageSize()).sizePixels(dpi).transposed();
        QCOMPARE(page.size(), expected);
        // The second tactic is drawn when chosen: the sheet differs from the
        // main tactic's alone.
        const QImage alone = tactic_sheet::SheetPicture(
            [&] {
                tactic_sheet::SheetContent c;
                c.mainTactic = &form_->MainTactic();
                c.mainName = form_->LabelTN1->text();
                // The title line ends with the file's fingerprint and edition.
                const std::vector<uint8_t> file = TacticBytes::WellFormed().bytes();
                // The reference sheet needs the same identity line as the exported one. If it were
                // left out, the two pictures would differ even without a second tactic, and the
                // comparison would say nothing about the second one.
                c.mainIdentity = QStringLiteral("Fingerprint: ") +
                                 platform::TacticFingerprint(QByteArray(reinterpret_cast<const char*>(file.data()),
                                                                        qsizetype(file.size()))) +
                                 QStringLiteral(" · edition 00-01");
                c.background = pitch::StoredPitchPicture();
                return c;
            }(),
            tactic_sheet::DefaultPageSize(), dpi);
        // The picture read from the file may have another pixel format, so it is converted before
        // comparing. The rows without a second tactic must match pixel for pixel; the row with one
        // must differ.
        QCOMPARE(page.convertToFormat(QImage::Format_RGB32) != alone, withSecond);
    }

    // File > Export Animation…: the dialog's choice, the file named in the
    // save dialog (".gif" added), the GIF written by the export job.
    void exportAnimationWritesTheGif() {
        LoadMain(TacticBytes::WellFormed());
        TacticBytes::Random(3).WriteTo(Tactics() / "Rival.tct");
        ClickAnsweringOpen(openAnswers_, form_->Browse2, (Tactics() / "Rival.tct").string());
        AnimationExportChoice choice;
        choice.plan.route = ball_glide::PlayRoute::AcrossQuarter1;
        choice.plan.holdMilliseconds = 300;
        choice.secondView = pitch::PitchTab::Anti;
        animationAnswers_.push_back(choice);
        // No extension here, so that the ".gif" on the written file has to come from the program.
        const fs::path path = dir_->path() / "moving";
        saveAnswers_.push_back(QString::fromStdString(path.string()));
        QVERIFY(form_->MenuFile->actions().contains(form_->ActionExportAnimation));
        Trigger(form_->ActionExportAnimation);
        QCOMPARE(animationAsked_, std::vector<bool>{true});
        QCOMPARE(saveRequests_.size(), size_t(1));
        // The suggested name joins the tactic's file name, in its own letter case, to the chosen
        // route.
        QCOMPARE(saveRequests_[0].fileName, QStringLiteral("Attack442-across-quarter-1.gif"));
        const QString written = QString::fromStdString(path.string()) + ".gif";
        // The job is not finished when the menu item returns, so the test runs the event loop
        // until the file appears, for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), 20000);
        // The progress dialog must go away too; only then is the file read.
        QTRY_VERIFY(!form_->findChild<QProgressDialog*>("AnimationProgress"));
        QVERIFY2(boxes_.empty(), boxes_.empty() ? "" : qPrintable(boxes_[0].text));
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const testing_support::DecodedGif gif = testing_support::DecodeGif(file.readAll());
        QVERIFY(gif.ok);
        // The expected count comes from a plan made from the same choice, so the test holds no
        // number of its own that would need changing along with the route or the hold time.
        QCOMPARE(int(gif.frames.size()), int(animation_plan::MakePlan(choice.plan).frames.size()));
    }

    void exportAnimationCancelledLeavesNoFile() {
        LoadMain(TacticBytes::WellFormed());
        AnimationExportChoice choice;
        choice.plan.route = ball_glide::PlayRoute::AllZones;
        animationAnswers_.push_back(choice);
        const QString path = QString::fromStdString((dir_->path() / "cancelled.gif").string());
        saveAnswers_.push_back(path);
        Trigger(form_->ActionExportAnimation);
        // Looked up directly after the trigger, with no event loop run by the test in between, so
        // that the job is still there to be cancelled.
        auto* progress = form_->findChild<QProgressDialog*>("AnimationProgress");
        QVERIFY(progress);
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        // findChild returned a push button by type alone; its text confirms that it is the Cancel
        // button.
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(form_->findChild<AnimationExportJob*>());
        cancel->click();  // the job stops at once, before its file
        // The dialog and the job may be deleted in a later turn of the event loop, so both are
        // waited for.
        QTRY_VERIFY(!form_->findChild<QProgressDialog*>("AnimationProgress"));
        QTRY_VERIFY(!form_->findChild<AnimationExportJob*>());
        QVERIFY(!QFile::exists(path));
        // The pattern also finds a partly written file whose name begins with "cancelled" and goes
        // on differently; hidden files are included.
        QVERIFY(QDir(QString::fromStdString(dir_->path().string())).entryList({"cancelled*"}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(boxes_.empty());
    }

    // A name typed without an extension takes the chosen file type's; a
    // typed ".pdf" or ".png" decides the type itself.
    void exportSheetTypeFollowsTheChosenFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");  // the filter entry chosen: the one with this pattern
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension, PNG chosen") << "sheet" << "*.png" << "sheet.png";
        QTest::newRow("no extension, PDF chosen") << "sheet" << "*.pdf" << "sheet.pdf";
        // ".v2" is not one of the file types, so it stays part of the name and ".png" is added
        // after it instead of replacing it.
        QTest::newRow("a dot in the name, PNG chosen") << "sheet.v2" << "*.png" << "sheet.v2.png";
        // With neither an extension nor a filter to go by, the export falls back to PDF.
        QTest::newRow("no extension, the dialog names no type") << "sheet" << "" << "sheet.pdf";
        QTest::newRow("typed .pdf, PNG chosen") << "sheet.pdf" << "*.png" << "sheet.pdf";
    }

    void exportSheetTypeFollowsTheChosenFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, written);
        LoadMain(TacticBytes::WellFormed());
        const QString folder = QString::fromStdString(dir_->path().string());
        // This test replaces the save dialog itself, since its answer must also carry the filter
        // entry that was chosen. The lambda holds local variables by reference, so it is valid
        // only while this test is running.
        platform::ReplaceSaveFileDialog([&](QWidget*, const platform::SaveFileRequest& request) {
            saveRequests_.push_back(request);
            QString chosen;
            // The entries of the filter are separated by ";;". The one containing the row's
            // pattern is returned whole, as the dialog would do; for the row with an empty type,
            // the chosen entry stays empty.
            for (const QString& entry : request.filter.split(QStringLiteral(";;")))
                if (!type.isEmpty() && entry.contains(type)) chosen = entry;
            return std::optional<platform::SaveFileAnswer>(platform::SaveFileAnswer(folder + "/" + typed, chosen));
        });
        sheetAnswers_.push_back(SheetExportChoice{});
        Trigger(form_->ActionExportSheet);
        QCOMPARE(saveRequests_.size(), size_t(1));
        QVERIFY(saveRequests_[0].filter.contains("*.pdf") && saveRequests_[0].filter.contains("*.png"));
        QVERIFY2(boxes_.empty(), boxes_.empty() ? "" : qPrintable(boxes_[0].text));
        // Exactly one file and under the expected name, so a second file under the name as typed
        // would fail here. The loaded tactic does not count, as it lies in a subfolder and only
        // files are listed.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
        QFile file(folder + "/" + written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray start = file.read(8);
        // The first bytes are compared with the type the extension promises, because a correct
        // name alone would not show that the content is of that type.
        QVERIFY2(start.startsWith(written.endsWith(".png") ? "\x89PNG\r\n" : "%PDF-"), start.constData());
    }

    // The extension added after the dialog makes a name the dialog did not
    // ask about: an existing file of that name is replaced only when the
    // user says so.
    void exportSheetAsksBeforeReplacingTheFileItNamed() {
        LoadMain(TacticBytes::WellFormed());
        const QString folder = QString::fromStdString(dir_->path().string());
        QFile existing(folder + "/sheet.png");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // Marker content: after a No the file must still not begin like a PNG.
        existing.write("earlier");
        existing.close();
        platform::ReplaceSaveFileDialog([&](QWidget*, const platform::SaveFileRequest&) {
            return std::optional<platform::SaveFileAnswer>(
                platform::SaveFileAnswer(folder + "/sheet", QStringLiteral("PNG pictures (*.png)")));
        });
        // No comes first and leaves the file in place, so the Yes round meets an existing file
        // again. Each round clears the boxes, so that exactly one question is counted per export.
        for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
            boxes_.clear();
            boxAnswers_.push_back(answer);
            sheetAnswers_.push_back(SheetExportChoice{});
            Trigger(form_->ActionExportSheet);
            QCOMPARE(boxes_.size(), size_t(1));
            QVERIFY2(boxes_[0].text.contains("sheet.png\" already exists"), qPrintable(boxes_[0].text));
            QVERIFY(existing.open(QIODevice::ReadOnly));
            const QByteArray start = existing.read(8);
            existing.close();
            QCOMPARE(start.startsWith("\x89PNG"), answer == MessageAnswer::Yes);
        }
    }

    void exportSheetFailureIsShown() {
        LoadMain(TacticBytes::WellFormed());
        sheetAnswers_.push_back(SheetExportChoice{});
        saveAnswers_.push_back(QString::fromStdString((dir_->path() / "missing" / "sheet.pdf").string()));
        Trigger(form_->ActionExportSheet);
        QCOMPARE(boxes_.size(), size_t(1));
        QCOMPARE(boxes_[0].caption, QStringLiteral("Export failed"));
        // The export must not create the missing folder on its own.
        QVERIFY(!fs::exists(dir_->path() / "missing"));
    }

    // ---- Print and Print Preview ------------------------------------------------------

    // Print through the real menu item and the real print dialog, its printer
    // sent to a PDF file: one landscape page of the sheet's paper, with the
    // tactic's name and its players' instructions on it.
    void printWritesTheSheetThroughThePrinter() {
#ifdef Q_OS_WIN
        QSKIP("Windows' print dialog takes only its own printers, not a PDF file");
#endif
        LoadMain(TacticBytes::WellFormed());
        const QString pdf = QString::fromStdString((dir_->path() / "printed.pdf").string());
        bool dialogSeen = false;
        // The print dialog runs its own event loop inside Trigger, which does not return until the
        // dialog closes. The timer is therefore set beforehand and fires within that loop, where
        // the dialog is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialogSeen = true;
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            // Accepted as it stands: the printer keeps the program's settings.
            dialog->done(QDialog::Accepted);
        });
        Trigger(form_->ActionPrint);
        QVERIFY(dialogSeen);
        QFile file(pdf);
        QVERIFY2(file.open(QIODevice::ReadOnly), "nothing printed");
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // A page object is counted only when a line end or a space follows the word, so that the
        // "/Type /Pages" entry of the page tree is left out.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        // The sheet's paper, landscape, in points: A4 842 x 595, Letter 792 x 612.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"))
                .match(QString::fromLatin1(bytes));
        QVERIFY(box.hasMatch());
        // Sizes in the file can have fractions: A4 is about 841.89 x 595.28 points and rounds to
        // 842 x 595.
        const QSize points(qRound(box.captured(1).toDouble()), qRound(box.captured(2).toDouble()));
        QCOMPARE(points, tactic_sheet::DefaultPageSize() == QPageSize::Letter ? QSize(792, 612) : QSize(842, 595));
        QProcess text;
        // Needs the pdftotext tool on the search path; if it cannot be started, waitForFinished
        // returns false and the test fails. The final "-" sends the text to standard output, where
        // it is read below.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("ATTACK442")), qPrintable(printed));
        // One instruction of the first player stands for the players' part of the sheet; the name
        // checked above stands for its title.
        const QString word = QString::fromStdString(form_->MainTactic().Players[0].Instructions[0]);
        QVERIFY2(printed.contains(word), qPrintable(word));
    }

    // Print Preview shows the one page the printer would get.
    void printPreviewShowsTheSheetsPage() {
        LoadMain(TacticBytes::WellFormed());
        // -1 means that the timer found no preview, which a real page count cannot be mistaken
        // for.
        int pages = -1;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
                // The pages are produced when the preview is painted, so it is refreshed before
                // they are counted.
                widget->updatePreview();
                pages = widget->pageCount();
            }
            // Closes the dialog's event loop; without it Trigger would not return.
            preview->reject();
        });
        Trigger(form_->ActionPrintPreview);
        QCOMPARE(pages, 1);
    }

    void sheetDialogOffersTheSecondTacticOnlyWhenLoaded() {
        for (const bool loaded : {false, true}) {
            SheetExportDialog dialog(loaded, Language::English);
            QCOMPARE(dialog.DrawSecond->isEnabled(), loaded);
            // Loading a second tactic both enables the box and ticks it, so the dialog's untouched
            // choice is to draw the second tactic whenever there is one.
            QCOMPARE(dialog.DrawSecond->isChecked(), loaded);
            QVERIFY(!dialog.HighResolution->isChecked());
            QCOMPARE(dialog.Choice().drawSecond, loaded);
        }
        SheetExportDialog russian(true, Language::Russian);
        QCOMPARE(russian.windowTitle(), QStringLiteral("Сохранить лист тактики"));
    }

    // ---- Clipboard ---------------------------------------------------------------------

    void copiesTheTacticAsTextInTheInterfaceLanguage_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<bool>("forum");
        QTest::newRow("English text") << false << false;
        QTest::newRow("Russian forum") << true << true;
    }

    void copiesTheTacticAsTextInTheInterfaceLanguage() {
        QFETCH(bool, russian);
        QFETCH(bool, forum);
        LoadMain(TacticBytes::WellFormed());
        // Without the ball and zone 2 are set so that the forum text has a definite view to
        // follow; they match the 2 and false passed to ForumText below. PlainText takes neither.
        form_->WithoutBall->click();
        form_->View().SetCurrentZone(2);
        if (russian) QTest::mouseClick(form_->BtnRussian, Qt::LeftButton);
        // Cleared first, so that text left by an earlier row cannot pass for this one's.
        QApplication::clipboard()->clear();
        Trigger(forum ? form_->ActionCopyForum : form_->ActionCopyText);
        const Language language = russian ? Language::Russian : Language::English;
        std::string expected = forum ? tactic_text::ForumText(form_->MainTactic(), "ATTACK442", 2, false, language)
                                     : tactic_text::PlainText(form_->MainTactic(), "ATTACK442", language);
        const QString copied = QApplication::clipboard()->text();
        // The file closes the text: for the forum its share code alone in a
        // [code] block, which reads back as the file's bytes; then its
        // fingerprint and edition.
        const std::vector<uint8_t> file = TacticBytes::WellFormed().bytes();
        if (forum) {
            // The heading can be in Russian alone, because the only forum row is the Russian one.
            const QString heading = QStringLiteral("\n[b]Код тактики[/b]\n[code]\n");
            const qsizetype at = copied.indexOf(heading);
            QVERIFY2(at > 0, qPrintable(copied.right(900)));
            // The code is the single line after the heading, up to the next line break.
            const QString code = copied.mid(at + heading.size()).section(QLatin1Char('\n'), 0, 0);
            const share_code::DecodeResult read = share_code::Decode(code.toStdString());
            QCOMPARE(int(read.refusal), int(share_code::Refusal::None));
            QVERIFY(std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()) == file);
            // The code is taken from the copied text itself, so the final comparison cannot prove
            // it right; the decoding above does that. What the final comparison adds is that the
            // block stands in its place with nothing around it.
            expected += "\n[b]Код тактики[/b]\n[code]\n" + code.toStdString() + "\n[/code]\n";
        } else {
            expected += "\n";
        }
        const QString fingerprint = platform::TacticFingerprint(QByteArray(reinterpret_cast<const char*>(file.data()),
                                                                           qsizetype(file.size())));
        expected += (russian ? "Отпечаток: " : "Fingerprint: ") + fingerprint.toStdString() +
                    (russian ? " · версия игры 00-01\n" : " · edition 00-01\n");
        // The whole text is compared, so an extra or a missing line anywhere fails.
        QCOMPARE(copied, QString::fromStdString(expected));
    }

    void copyPictureIsTheExportedPicture() {
        LoadMain(TacticBytes::WellFormed());
        form_->WithoutBall->click();
        QApplication::clipboard()->clear();
        // Copy and export run one after the other with the view unchanged, so both must show the
        // same pitch.
        Trigger(form_->ActionCopyPicture);
        const QImage copied = QApplication::clipboard()->image();
        const fs::path png = dir_->path() / "exported.png";
        saveAnswers_.push_back(QString::fromStdString(png.string()));
        Trigger(form_->ActionExportPicture);
        const QImage exported(QString::fromStdString(png.string()));
        QCOMPARE(copied.size(), QSize(picture_export::kWidth, picture_export::kHeight));
        // The clipboard and the PNG file can hand back different pixel formats; both are brought
        // to RGB32, so that only the colours are compared.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), exported.convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(ShareTest)
#include "ShareTest.moc"
