// Faults between a load and a save, and in the middle of a save, driven
// through the editor's Save button with the file layer failing on purpose.
// Whatever fails, the user is told why, and the tactic as it was before the
// save is either still in the file or in its reserve copy, byte for byte.
#include <QPushButton>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "editor/tactic/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/FaultyFile.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageBoxRequest;
using testing_support::FaultPlan;
using testing_support::ScopedFaultyOpener;
using testing_support::TacticBytes;

namespace {

// What happens to the file between its load and the press on Save.
enum class Fault {
    WriteFails,     // a write fails (at the row's index)
    WriteShort,     // a write puts half its bytes (at the row's index)
    WriteAndPutBackFail,  // a write puts half its bytes, and every write after it fails
    SeekFails,      // setting a position fails (at the row's index)
    ReadFails,      // the read fails
    FlushFails,     // the data cannot be forced to disk (at the row's index)
    Deleted,        // the file is removed
    Directory,      // the file is replaced by a folder
    ReadOnly,       // the file loses every write bit
    Locked,         // another process holds the file exclusively
    ReserveReadOnly,  // the older reserve copy is read-only
};

// Where the tactic as it was before the save must be found afterwards.
// Where the tactic as it was before the save is afterwards: untouched in the
// file, put back into the file after a failed write, in the reserve copy, or
// nowhere to be found because the file went away.
enum class Kept { InFile, PutBack, InReserve, NoFile };

#ifdef _WIN32
// Holds a file open with no sharing until destroyed. Windows refuses every
// other open of the file then, from this process as from any other, with the
// same sharing violation another program holding it causes.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& path) {
        handle_ = CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~OtherProcessLock() {
        if (locked()) CloseHandle(handle_);
    }
    bool locked() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};
#else
// Holds an exclusive lock on a file from a child process until destroyed.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        char ok = 'n';
        (void)!::read(ready[0], &ok, 1);
        locked_ = ok == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherProcessLock() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};
#endif

}  // namespace

class SaveFaultsTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:

    std::string TacticPath() const { return dir_->File("Keep.tct"); }
    std::string ReservePath() const { return dir_->File("KEEP.old"); }

private slots:
    void init() {
        StartEditorWindow(LogoTimer::Running);
        // Every question is answered Yes, every other box Ok.
        platform::ReplaceMessageBox([this](QWidget*, const MessageBoxRequest& request) {
            boxes_.push_back(request);
            return request.buttons == platform::MessageButtons::YesNo ? MessageAnswer::Yes
                                                                      : MessageAnswer::Ok;
        });
    }

    void cleanup() {
        form_.reset();  // before the folder goes (StopEditorWindow below)
        std::error_code ignored;  // the file may be gone
        for (const std::string& path : {TacticPath(), ReservePath()})
            fs::permissions(path,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read,
                            ignored);
        StopEditorWindow();
    }

    void theTacticBeforeTheSaveIsNeverLost_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("at");
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<QString>("reason");
        // The save reads the file with one read (seek 0), writes the reserve
        // copy with one write (seek 1) and flushes it (flush 0), then writes
        // the words into the file with one write (seek 2) and flushes it
        // (flush 1).
        QTest::newRow("seek before the read fails") << Fault::SeekFails << 0 << Kept::InFile << "could not be reached";
        QTest::newRow("the read fails") << Fault::ReadFails << 0 << Kept::InFile << "could not be read";
        QTest::newRow("seek in the reserve copy fails") << Fault::SeekFails << 1 << Kept::InFile << "could not be reached";
        QTest::newRow("the reserve copy's write fails") << Fault::WriteFails << 0 << Kept::InFile << "could not be written";
        QTest::newRow("the reserve copy's write falls short") << Fault::WriteShort << 0 << Kept::InFile << "could not be written";
        QTest::newRow("the reserve copy's flush fails") << Fault::FlushFails << 0 << Kept::InFile << "disk";
        QTest::newRow("seek before the write fails") << Fault::SeekFails << 2 << Kept::InReserve << "could not be reached";
        QTest::newRow("the write fails") << Fault::WriteFails << 1 << Kept::PutBack << "could not be written";
        QTest::newRow("the write falls short") << Fault::WriteShort << 1 << Kept::PutBack << "could not be written";
        QTest::newRow("the write and putting it back fail") << Fault::WriteAndPutBackFail << 1 << Kept::InReserve
                                                            << "could not be written";
        QTest::newRow("flush fails") << Fault::FlushFails << 1 << Kept::InReserve << "disk";
        QTest::newRow("file deleted") << Fault::Deleted << 0 << Kept::NoFile << "does not exist";
        QTest::newRow("file became a folder") << Fault::Directory << 0 << Kept::NoFile << "folder";
        QTest::newRow("file made read-only") << Fault::ReadOnly << 0 << Kept::InFile << "read-only";
        QTest::newRow("file locked by another process") << Fault::Locked << 0 << Kept::InFile << "another program";
        QTest::newRow("reserve copy read-only") << Fault::ReserveReadOnly << 0 << Kept::InFile << "read-only";
    }

    void theTacticBeforeTheSaveIsNeverLost() {
        QFETCH(Fault, fault);
        QFETCH(int, at);
        QFETCH(Kept, kept);
        QFETCH(QString, reason);

        const TacticBytes original = TacticBytes::WellFormed();
        original.WriteTo(TacticPath());
        testing_support::ClickAnsweringOpen(openAnswers_, form_->Browse1, TacticPath());
        QVERIFY(boxes_.empty());
        // An edit, so that a save that went through would change the file.
        form_->MainTactic().Players[3].PosWithBall[4] = TPitchPos{26, 35};
        form_->MainTactic().Players[0].Instructions[1] = "Long";

        std::unique_ptr<ScopedFaultyOpener> faulty;
        std::unique_ptr<OtherProcessLock> lock;
        switch (fault) {
        case Fault::WriteFails: faulty = std::make_unique<ScopedFaultyOpener>(FaultPlan{.failWriteAt = at}); break;
        case Fault::WriteShort:
            faulty = std::make_unique<ScopedFaultyOpener>(FaultPlan{.failWriteAt = at, .shortWrite = true});
            break;
        case Fault::WriteAndPutBackFail:
            faulty = std::make_unique<ScopedFaultyOpener>(
                FaultPlan{.failWriteAt = at, .shortWrite = true, .failLaterWrites = true});
            break;
        case Fault::SeekFails: faulty = std::make_unique<ScopedFaultyOpener>(FaultPlan{.failSeekAt = at}); break;
        case Fault::ReadFails: faulty = std::make_unique<ScopedFaultyOpener>(FaultPlan{.failReadAt = at}); break;
        case Fault::FlushFails: faulty = std::make_unique<ScopedFaultyOpener>(FaultPlan{.failFlushAt = at}); break;
        case Fault::Deleted: fs::remove(TacticPath()); break;
        case Fault::Directory:
            fs::remove(TacticPath());
            fs::create_directory(TacticPath());
            break;
        case Fault::ReadOnly:
            fs::permissions(TacticPath(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Fault::Locked:
            lock = std::make_unique<OtherProcessLock>(TacticPath());
            QVERIFY(lock->locked());
            break;
        case Fault::ReserveReadOnly:
            TacticBytes::Random(5).WriteTo(ReservePath());
            fs::permissions(ReservePath(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        }

        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        faulty.reset();
        lock.reset();

        // The confirmation, then one box that says the save failed and why.
        QCOMPARE(boxes_.size(), size_t(2));
        QCOMPARE(boxes_[1].caption, QStringLiteral("Save failed"));
        QCOMPARE(boxes_[1].icon, platform::MessageIcon::Stop);
        QVERIFY2(boxes_[1].text.contains(QStringLiteral("not saved")), qPrintable(boxes_[1].text));
        QVERIFY2(boxes_[1].text.contains(reason), qPrintable(boxes_[1].text));
        // The box names the reserve copy as keeping the tactic only when it does.
        const bool saysKept = boxes_[1].text.contains(QStringLiteral("kept in its reserve copy"));
        QCOMPARE(saysKept, kept == Kept::InReserve);
        // And says the file was put back only when it was.
        const bool saysPutBack = boxes_[1].text.contains(QStringLiteral("The file was kept as it was."));
        QCOMPARE(saysPutBack, kept == Kept::PutBack);

        switch (kept) {
        case Kept::InFile:
            QVERIFY(TacticBytes::ReadFile(TacticPath()) == original.bytes());
            if (fault == Fault::ReserveReadOnly)
                QVERIFY(TacticBytes::ReadFile(ReservePath()) == TacticBytes::Random(5).bytes());
            break;
        case Kept::PutBack:
            QVERIFY(TacticBytes::ReadFile(TacticPath()) == original.bytes());
            QVERIFY(TacticBytes::ReadFile(ReservePath()) == original.bytes());
            break;
        case Kept::InReserve:
            QVERIFY(TacticBytes::ReadFile(ReservePath()) == original.bytes());
            QVERIFY2(boxes_[1].text.contains(QString::fromStdString(ReservePath())),
                     qPrintable(boxes_[1].text));
            break;
        case Kept::NoFile:
            QVERIFY(!fs::is_regular_file(TacticPath()));
            QVERIFY(!fs::exists(ReservePath()));
            break;
        }
        // The memory keeps the edits for another try.
        QCOMPARE(form_->MainTactic().Players[3].PosWithBall[4].x, 26);
    }

    void aSaveAfterAFailedOneRestoresAWholeFile() {
        const TacticBytes original = TacticBytes::WellFormed();
        original.WriteTo(TacticPath());
        testing_support::ClickAnsweringOpen(openAnswers_, form_->Browse1, TacticPath());
        form_->MainTactic().Players[3].PosWithBall[4] = TPitchPos{26, 35};
        {
            // The write into the file (after the reserve copy's) puts half its
            // bytes: the file is left half patched.
            ScopedFaultyOpener faulty(FaultPlan{.failWriteAt = 1, .shortWrite = true});
            QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        }
        QCOMPARE(TacticBytes::ReadFile(ReservePath()), original.bytes());
        // The second save copies the half-written file to the reserve copy and
        // then writes every word again.
        QTest::mouseClick(form_->BtnSave, Qt::LeftButton);
        TacticBytes expected = original;
        expected.SetPosition(4, 5, true, 26, 35);
        QCOMPARE(TacticBytes::ReadFile(TacticPath()), expected.bytes());
        QCOMPARE(boxes_.size(), size_t(3));  // two confirmations and one failure
    }
};

QTEST_MAIN(SaveFaultsTest)
#include "SaveFaultsTest.moc"
