// The share code in the editor window: Copy Share Code carries the tactic as
// it stands; the import dialog reads a code, shows it or says why not, saves
// it where and as asked and opens it as the main or the second tactic; a
// paste or a drop of a code opens the dialog. Driven offscreen through the
// real menu items and widgets; the save dialog and message boxes answered
// through their seams.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "editor/ImportShareCodeDialog.h"
#include "editor/Mainunit.h"
#include "editor/ShareCodeActions.h"
#include "editor/ShareCodeArrivals.h"
#include "editor/tactic/ShareCode.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/DialogQueues.h"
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

// The length is passed along with the pointer, so zero bytes inside a tactic do not end the copy
// early. QByteArray copies the data here, so the result may outlive `t`.
QByteArray ByteArrayOf(const TacticBytes& t) {
    return QByteArray(reinterpret_cast<const char*>(t.bytes().data()), qsizetype(t.bytes().size()));
}

// Reads the file afresh on each call, so a test that calls it after a save compares with what is
// on disk at that moment.
QByteArray FileBytes(const fs::path& path) {
    const std::vector<uint8_t> bytes = TacticBytes::ReadFile(path);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A tactic that cannot be encoded only logs the reason here. The test goes on with whatever `code`
// holds and has to fail at its own comparison.
QString CodeOf(const QByteArray& file) {
    std::string code, reason;
    if (!share_code::Encode(file.toStdString(), code, reason)) qWarning("no code: %s", reason.c_str());
    return QString::fromLatin1(code);
}

// The 2001-02 edition: 15 bytes after the shared layout, ending F2 FF FF F2;
// random bytes where the editor models nothing.
TacticBytes LaterEdition() {
    // 1476 is the 1461 bytes of the shared layout plus the 15 that follow it.
    TacticBytes t = TacticBytes::WellFormed(1476);
    const TacticBytes noise = TacticBytes::Random(77, 1476);
    // Offsets 0 to 312 take the random bytes; from 313 on the well-formed content stays, so the
    // file still reads as a tactic.
    std::copy(noise.bytes().begin(), noise.bytes().begin() + 313, t.bytes().begin());
    // One byte per slot straight after the shared layout: slot 1 lands on offset 1461 and slot 11
    // on 1471. Odd slots get 0x09 and even ones 0x11, so neighbouring bytes differ and a shift by
    // one would show.
    for (int slot = 1; slot <= 11; ++slot) t.bytes()[1460 + slot] = static_cast<uint8_t>(slot % 2 ? 0x09 : 0x11);
    // Offsets 1472 to 1475, the last four of the 1476.
    for (int i = 0; i < 4; ++i) t.bytes()[1472 + i] = "\xF2\xFF\xFF\xF2"[i];
    return t;
}

// The dialog open now, once it is.
ImportShareCodeDialog* OpenDialog() {
    // The cast gives null both when no modal widget is up and when the modal widget is of another
    // type, so callers can poll it until the import dialog is in front.
    return qobject_cast<ImportShareCodeDialog*>(QApplication::activeModalWidget());
}

// A drag-and-drop onto a window as Qt delivers it; true when the drop was taken.
bool SendDrop(QWidget* window, QMimeData* data) {
    // The three events go out synchronously and in the order of a real drag, because Qt hands the
    // move and the drop to the widget that accepted the enter. The events do not take over `data`;
    // the caller deletes it.
    const QPoint point(200, 200);
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // Qt's drop events start out ignored, so both flags are set only if a handler accepted the
    // enter and the drop.
    return enter.isAccepted() && drop.isAccepted();
}

}  // namespace

// One fixture object serves all the tests, but each test and each data row gets its own folder,
// game install and window from init(). Tests put answers into the queues before the step that
// opens a dialog, then check the recorded requests and the files written.
class ShareCodeWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first and the folder after it.
    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<TMainForm> form_;
    std::deque<std::optional<QString>> openAnswers_;
    // Answers for the save dialog, taken through TakeAnswer; std::nullopt stands for a cancelled
    // dialog.
    std::deque<std::optional<QString>> saveAnswers_;
    // Requests in the order they were made, kept so that a test can check the folder and file name
    // the window proposed.
    std::vector<platform::SaveFileRequest> saveRequests_;
    std::deque<MessageAnswer> boxAnswers_;
    std::vector<MessageBoxRequest> boxes_;

    fs::path Tactics() const { return testing_support::TacticsFolder(dir_->path() / "prefix"); }
    // An empty name gives the tactics folder itself, which is how the dialog test passes a folder.
    QString TacticPath(const char* name) const { return QString::fromStdString((Tactics() / name).string()); }

    // Writes the tactic into the game's folder and opens it through the Browse1 button with the
    // dialog answered, so the document is filled the way a user fills it. The returned path lets a
    // test compare with the file later.
    fs::path LoadMain(const TacticBytes& bytes, const std::string& name = "Attack442.tct") {
        const fs::path path = Tactics() / name;
        bytes.WriteTo(path);
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path.string());
        return path;
    }

    // Runs `action` (which opens the import dialog) and, once the dialog is
    // up, `drive` on it.
    void WithDialog(const std::function<void()>& action, const std::function<void(ImportShareCodeDialog&)>& drive) {
        // Set last in the timer's callback. A failed check inside a lambda returns from that
        // lambda only, so this flag is how the outer function learns that the dialog came up.
        bool driven = false;
        // Scheduled before the action runs, because a modal dialog holds the action in its own
        // event loop and nothing after the call would run until it closes. The timer fires inside
        // that loop.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(OpenDialog() != nullptr);
            drive(*OpenDialog());
            driven = true;
            // Closes a dialog that `drive` left open, as after a click on a disabled button or a
            // check that failed half-way; otherwise `action` would not return.
            if (ImportShareCodeDialog* still = OpenDialog()) still->reject();
        });
        action();
        // Also covers an action that returns before its dialog opens. Waiting here keeps the
        // locals captured by reference alive while the callback runs.
        QTRY_VERIFY(driven);
    }

private slots:
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>();
        testing_support::InstallGame(dir_->path() / "prefix");
        // The queues outlive a single test, so an answer left unused would otherwise be handed to
        // a dialog of the next one.
        openAnswers_.clear();
        saveAnswers_.clear();
        saveRequests_.clear();
        boxAnswers_.clear();
        boxes_.clear();
        platform::ReplaceOpenFileDialog(testing_support::QueuedOpenDialog(openAnswers_));
        platform::ReplaceSaveFileDialog([this](QWidget*, const platform::SaveFileRequest& request) {
            // Recorded before the answer is taken, so a cancelled save counts as a request too.
            saveRequests_.push_back(request);
            return TakeAnswer(saveAnswers_);
        });
        platform::ReplaceMessageBox(testing_support::QueuedMessageBox(boxes_, boxAnswers_));
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Stopped so that no tick changes the window in the middle of a test.
        form_->Timer->stop();
    }

    void cleanup() {
        // The window goes first, so that its folder is not removed while it still exists.
        form_.reset();
        dir_.reset();
    }

    void copyShareCodeCarriesTheTacticAsItStands() {
        // With no tactic loaded there is nothing to encode; loading one below turns the action on.
        QVERIFY(!form_->ActionCopyShareCode->isEnabled());
        const TacticBytes original = LaterEdition();
        const fs::path path = LoadMain(original);
        QVERIFY(form_->ActionCopyShareCode->isEnabled());
        QVERIFY(form_->ActionImportShareCode->isEnabled());

        // Unchanged: the code carries the file as it is on disk.
        form_->ActionCopyShareCode->trigger();
        share_code::DecodeResult read = share_code::Decode(QApplication::clipboard()->text().toStdString());
        // Compared as int so that a failure prints the number of the refusal.
        QCOMPARE(int(read.refusal), int(share_code::Refusal::None));
        QVERIFY(QByteArray::fromStdString(read.bytes) == FileBytes(path));

        // An unsaved edit travels too: the code is the file Save As writes.
        form_->Document().SetInstruction(3, 1, "Defensive");
        QVERIFY(form_->Document().IsModified());
        form_->ActionCopyShareCode->trigger();
        read = share_code::Decode(QApplication::clipboard()->text().toStdString());
        QCOMPARE(int(read.refusal), int(share_code::Refusal::None));
        // The file on disk is still the old one, so a difference shows that the code was made from
        // the tactic in memory.
        QVERIFY(QByteArray::fromStdString(read.bytes) != FileBytes(path));
        const fs::path saved = dir_->path() / "saved.tct";
        saveAnswers_.push_back(QString::fromStdString(saved.string()));
        form_->ActionSaveAs->trigger();
        // The code was copied before Save As ran, so equality shows that both write the same bytes
        // from the same edited state.
        QVERIFY(QByteArray::fromStdString(read.bytes) == FileBytes(saved));
        // The full length: the 15 bytes after the shared layout travel in the code as well.
        QCOMPARE(read.bytes.size(), size_t(1476));
    }

    void dialogShowsTheTacticOrWhyNot_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("read");
        const QByteArray later = ByteArrayOf(LaterEdition());
        const QString code = CodeOf(later);
        const QString fingerprint = platform::TacticFingerprint(later);
        QString quoted = QStringLiteral("Sam wrote:\n");
        // Cuts the code into lines of 50 characters, each behind a quote mark. A code of 120
        // characters would give lines of 50, 50 and 20, as mid() returns just what is left at the
        // end.
        for (qsizetype at = 0; at < code.size(); at += 50) quoted += QStringLiteral("> ") + code.mid(at, 50) + '\n';
        QString changed = code;
        // Swaps in a letter that is sure to differ: an A becomes B, anything else becomes A. The
        // length stays the same, so this row tests the check and not the cut-short case.
        changed[40] = changed[40] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QTest::newRow("a code quoted in a mail")
            << quoted << QStringLiteral("Fingerprint %1 · edition 01-02 · 1476 bytes").arg(fingerprint) << true;
        QTest::newRow("a forum post") << QStringLiteral("[b]Share code[/b]\n[code]") + code + QStringLiteral("[/code]\nenjoy")
                                      << QStringLiteral("Fingerprint %1 · edition 01-02 · 1476 bytes").arg(fingerprint)
                                      << true;
        QTest::newRow("a 1461-byte tactic")
            << CodeOf(ByteArrayOf(TacticBytes::WellFormed()))
            << QStringLiteral("Fingerprint %1 · edition 00-01 · 1461 bytes")
                   .arg(platform::TacticFingerprint(ByteArrayOf(TacticBytes::WellFormed())))
            << true;
        QTest::newRow("a character changed")
            << changed << QStringLiteral("The share code fails its check: a character was changed, added or dropped on the way.")
            << false;
        QTest::newRow("cut short") << code.left(code.size() - 20)
                                   << QStringLiteral("The share code is cut short: some of its end is missing.") << false;
        // Replaces the first four characters, the version mark, and keeps the rest of the code
        // unchanged.
        QTest::newRow("a newer version") << QStringLiteral("PW2.") + code.mid(4)
                                         << QStringLiteral("The share code was made by a newer version of pitchwright.")
                                         << false;
        QTest::newRow("empty") << QString() << QStringLiteral("No code yet.") << false;
    }

    void dialogShowsTheTacticOrWhyNot() {
        QFETCH(QString, text);
        QFETCH(QString, status);
        QFETCH(bool, read);
        // The third value allows a second tactic; it is true here so that the second button
        // depends on the code alone.
        ImportShareCodeDialog dialog({text, TacticPath(""), true});
        dialog.show();
        QCOMPARE(dialog.StatusLabel->text(), status);
        QCOMPARE(dialog.OpenMainButton->isEnabled(), read);
        QCOMPARE(dialog.OpenSecondButton->isEnabled(), read);
        // The buttons, the bytes and the preview must agree: a refused code leaves no bytes behind
        // that could be saved.
        QCOMPARE(dialog.FileBytes().isEmpty(), !read);
        const QPixmap preview = dialog.PreviewLabel->pixmap();
        QCOMPARE(!preview.isNull(), read);
        // Typing into the field reads again: the code goes away, so does the tactic.
        dialog.CodeEdit->selectAll();
        // The typed letter replaces the selected text, so the field holds just "x". For rows that
        // were read this must clear the earlier result; for the others it must stay cleared.
        QTest::keyClicks(dialog.CodeEdit, QStringLiteral("x"));
        QCOMPARE(dialog.OpenMainButton->isEnabled(), false);
        QVERIFY(dialog.PreviewLabel->pixmap().isNull());
    }

    void previewIsZone6WithTheBallAsExportPictureDrawsIt() {
        // The window's Export Picture of the same tactic in zone 6 with the
        // ball, its optional views off, is the dialog's picture.
        const TacticBytes original = LaterEdition();
        LoadMain(original);
        // trigger() toggles a checkable action, so views that are already off are left alone.
        for (QAction* view : {form_->ActionShowBall, form_->ActionMarkProblems, form_->ActionShowChanges})
            if (view->isChecked()) view->trigger();
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        // Zones count from 0 here, so 5 is zone 6.
        form_->View().SetCurrentZone(5);
        form_->WithBall->click();
        const fs::path png = dir_->path() / "zone6.png";
        saveAnswers_.push_back(QString::fromStdString(png.string()));
        form_->ActionExportPicture->trigger();
        const QImage exported(QString::fromStdString(png.string()));
        QVERIFY(!exported.isNull());
        // The window's font family is passed on because text drawn in another font would give
        // different pixels. The false says that there is no main tactic, which the last check
        // relies on.
        ImportShareCodeDialog dialog({CodeOf(ByteArrayOf(original)), QString(), false, form_->font().family()});
        QCOMPARE(dialog.Picture().size(), exported.size());
        // The sizes were compared first, so each coordinate lies in both pictures. The test stops
        // at the first pixel that differs and names it.
        for (int y = 0; y < exported.height(); ++y)
            for (int x = 0; x < exported.width(); ++x)
                QVERIFY2(dialog.Picture().pixel(x, y) == exported.pixel(x, y),
                         qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        // The preview shows it at half size (401 rows into 201, the width kept in proportion).
        QCOMPARE(dialog.PreviewLabel->pixmap().height(), 201);
        // 331 × 201 / 401 is about 165.9, while 331 / 2 is 165 in whole numbers; the tolerance of
        // 1 accepts either way of rounding.
        QVERIFY(qAbs(dialog.PreviewLabel->pixmap().width() - 331 / 2) <= 1);
        // Without a main tactic there is no second one to open.
        QVERIFY(dialog.OpenMainButton->isEnabled());
        QVERIFY(!dialog.OpenSecondButton->isEnabled());
    }

    void importSavesInTheTacticsFolderAndOpensAsTheMainTactic() {
        const QByteArray file = ByteArrayOf(LaterEdition());
        // Words around the code check that it is found inside other text.
        QApplication::clipboard()->setText(QStringLiteral("my tactic: ") + CodeOf(file) + QStringLiteral(" have fun"));
        const QString target = TacticPath("Imported.tct");
        saveAnswers_.push_back(target);
        WithDialog([&] { form_->ActionImportShareCode->trigger(); },
                   [&](ImportShareCodeDialog& dialog) {
                       // Prefilled from the clipboard.
                       QVERIFY(dialog.CodeEdit->toPlainText().contains(CodeOf(file)));
                       QTest::mouseClick(dialog.OpenMainButton, Qt::LeftButton);
                   });
        QCOMPARE(saveRequests_.size(), size_t(1));
        // Compared as QDir, so a trailing slash in one of the paths makes no difference.
        QCOMPARE(QDir(saveRequests_[0].folder), QDir(QString::fromStdString(Tactics().string())));
        // The proposed name comes from the tactic's fingerprint. The queued answer then picks
        // Imported.tct instead, so the next check also shows that the user's choice wins.
        QCOMPARE(saveRequests_[0].fileName,
                 QStringLiteral("shared-") + platform::TacticFingerprint(file) + QStringLiteral(".tct"));
        QVERIFY(FileBytes(target.toStdString()) == file);
        // Polled, because the tactic may be opened after the dialog has closed.
        QTRY_COMPARE(form_->Document().FileName(), target);
        QVERIFY(form_->Document().IsLoaded());
    }

    void importOverUnsavedChangesAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("cancel keeps the tactic") << int(MessageAnswer::Cancel) << false;
        QTest::newRow("discard opens the import") << int(MessageAnswer::Discard) << true;
    }

    void importOverUnsavedChangesAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        const fs::path path = LoadMain(TacticBytes::WellFormed());
        // An unsaved edit is what makes the window ask before another tactic replaces this one.
        form_->Document().SetInstruction(2, 1, "Defensive");
        const QByteArray file = ByteArrayOf(LaterEdition());
        const QString target = TacticPath("Imported.tct");
        saveAnswers_.push_back(target);
        boxAnswers_.push_back(MessageAnswer(answer));
        WithDialog([&] { form_->ShareCodes().ImportText(CodeOf(file)); },
                   [&](ImportShareCodeDialog& dialog) { QTest::mouseClick(dialog.OpenMainButton, Qt::LeftButton); });
        QCOMPARE(boxes_.size(), size_t(1));
        QVERIFY(FileBytes(target.toStdString()) == file);  // saved either way
        QCOMPARE(form_->Document().FileName(), opened ? target : QString::fromStdString(path.string()));
        // Cancel keeps the edited tactic, so it is still modified; after Discard the document is
        // the newly opened file, with no edits.
        QCOMPARE(form_->Document().IsModified(), !opened);
    }

    void theSecondButtonOpensTheSecondTactic() {
        // A main tactic has to be loaded first, as the second button is disabled without one.
        const fs::path main = LoadMain(TacticBytes::WellFormed());
        const QByteArray file = ByteArrayOf(LaterEdition());
        const QString target = TacticPath("Rival.tct");
        saveAnswers_.push_back(target);
        WithDialog([&] { form_->ShareCodes().ImportText(CodeOf(file)); },
                   [&](ImportShareCodeDialog& dialog) { QTest::mouseClick(dialog.OpenSecondButton, Qt::LeftButton); });
        QVERIFY(FileBytes(target.toStdString()) == file);
        QTRY_COMPARE(form_->Second().FileName(), target);
        QCOMPARE(form_->Document().FileName(), QString::fromStdString(main.string()));
        // Opening a second tactic leaves the main one in place, so no question is expected.
        QVERIFY(boxes_.empty());
    }

    void aRefusedCodeOrACancelWritesNothing() {
        const QByteArray file = ByteArrayOf(LaterEdition());
        const QString target = TacticPath("Never.tct");
        // Queued although nothing should ask for it: if the refused code did reach the save
        // dialog, this file would be written and the check at the end would fail.
        saveAnswers_.push_back(target);
        WithDialog([&] { form_->ShareCodes().ImportText(CodeOf(file).left(100)); },
                   [&](ImportShareCodeDialog& dialog) {
                       QVERIFY(!dialog.OpenMainButton->isEnabled());
                       QTest::mouseClick(dialog.OpenMainButton, Qt::LeftButton);
                   });
        // The save dialog cancelled: nothing written, nothing opened.
        saveAnswers_.clear();
        // Replaces the unused answer by a cancel, so that a good code now gets as far as the save
        // dialog and stops there.
        saveAnswers_.push_back(std::nullopt);
        WithDialog([&] { form_->ShareCodes().ImportText(CodeOf(file)); },
                   [&](ImportShareCodeDialog& dialog) { QTest::mouseClick(dialog.OpenMainButton, Qt::LeftButton); });
        QVERIFY(!QFile::exists(target));
        QVERIFY(!form_->Document().IsLoaded());
    }

    void aPasteOrADropOfACodeOpensTheDialog() {
        std::vector<QString> asked;
        const ImportShareCodeFunction previous =
            ReplaceImportShareCodeDialog([&asked](QWidget*, const ImportShareCodeRequest& request) {
                asked.push_back(request.text);
                // An empty result acts as a cancelled dialog, so the test counts openings without
                // importing anything.
                return std::optional<ImportedTactic>();
            });
        LoadMain(TacticBytes::WellFormed());
        const QString code = CodeOf(ByteArrayOf(LaterEdition()));

        // Ctrl+V on the pitch, with a code on the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("> ") + code);
        // Focus on the pitch, so that no text field claims the paste.
        form_->Image->setFocus();
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0], QStringLiteral("> ") + code);

        // Text that holds no code: nothing.
        QApplication::clipboard()->setText(QStringLiteral("no code here"));
        // Not checked on the spot: a dialog opened by this paste, or by the one into the text
        // field, would push the count past the 2 expected after the drop.
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        // A text field keeps its paste.
        auto* field = new QLineEdit(form_.get());
        // A child made after its window was shown starts hidden, and a hidden widget cannot take
        // the keyboard focus.
        field->show();
        field->setFocus();
        QApplication::clipboard()->setText(code);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), code);
        delete field;

        // A drop of text with a code.
        auto* data = new QMimeData;
        data->setText(QStringLiteral("[code]") + code + QStringLiteral("[/code]"));
        QVERIFY(SendDrop(form_.get(), data));
        QTRY_COMPARE(asked.size(), size_t(2));
        QCOMPARE(asked[1], QStringLiteral("[code]") + code + QStringLiteral("[/code]"));
        // A drop of other text is not taken.
        auto* other = new QMimeData;
        other->setText(QStringLiteral("just words"));
        QVERIFY(!SendDrop(form_.get(), other));
        // Lets an opening that was merely queued run before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(asked.size(), size_t(2));
        delete data;
        delete other;
        ReplaceImportShareCodeDialog(previous);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ShareCodeWindowTest)
#include "ShareCodeWindowTest.moc"
