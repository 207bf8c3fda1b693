// The Windows file layer as the editor uses it: a tactic file held open by a
// second process, read-only files, and names with Cyrillic letters, through
// the tactic's load and save and the reserve copy made before a save.
#include <gtest/gtest.h>

#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/DisplayName.h"
#include "platform/BinaryFile.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"

namespace fs = std::filesystem;
using platform::FileError;
using testing_support::FileAttributes;
using testing_support::TacticBytes;
using testing_support::TempDir;
using testing_support::Utf8Path;

namespace {

// The first call has no buffer and returns the number of UTF-16 units needed; the second fills a
// string of that size. As the length is passed explicitly, no terminating null is counted. For an
// empty string both calls return 0 and the result is empty.
std::wstring Widen(const std::string& utf8) {
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                          nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), count);
    return wide;
}

// hold_file.exe, beside this test program, holding a file exclusively until
// this object ends.
class SecondProcess {
public:
    // Returns only after the child has written a line or closed its output, so once Holds() is
    // true the file is already open there. If a pipe or the process cannot be created, said_ stays
    // empty and Holds() is false, which the tests assert on first.
    explicit SecondProcess(const std::string& path) {
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring program = (fs::path(std::wstring(self, length)).parent_path() / L"hold_file.exe").wstring();

        // The TRUE makes the pipe ends inheritable, which the child needs to use its two ends as
        // standard input and output.
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr, childOutput = nullptr;
        if (!CreatePipe(&childInput, &input_, &inherit, 0) ||
            !CreatePipe(&output_, &childOutput, &inherit, 0))
            return;
        // This side's ends must not be inherited. A child holding a copy of the write end of its
        // own input would see no end of input when End() closes input_.
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        // The quotes keep a path with a space, such as the Cyrillic test name, one argument.
        // CreateProcessW may write into the command line, so it needs a modifiable buffer and not
        // a constant string.
        std::wstring commandLine = L"\"" + program + L"\" \"" + Widen(path) + L"\"";
        const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                            TRUE, 0, nullptr, nullptr, &startup, &process_);
        // The child has its own copies by now. If this process kept childOutput open, the read
        // below would block forever when the child ends without printing a line, as the pipe would
        // still have a writer.
        CloseHandle(childInput);
        CloseHandle(childOutput);
        if (!started) return;
        // Its first line: "held" once the file is open.
        std::string line;
        // Reading byte by byte stops right at the line end. When the child ends early, ReadFile
        // fails and the loop leaves what came so far.
        char c = 0;
        DWORD got = 0;
        while (ReadFile(output_, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
        // A Windows program writing in text mode ends its lines with CR LF; without this, "held\r"
        // would not equal "held".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        said_ = line;
    }
    ~SecondProcess() { End(); }
    // A copy would close the same handles a second time.
    SecondProcess(const SecondProcess&) = delete;
    SecondProcess& operator=(const SecondProcess&) = delete;

    bool Holds() const { return said_ == "held"; }
    const std::string& Said() const { return said_; }
    // Closes its input and waits for it to close the file and end.
    void End() {
        // Closing the input is the signal for the child to finish, so it has to come before the
        // wait. Each handle is set to null once closed, which lets a test call End() early and the
        // destructor call it again.
        if (input_) CloseHandle(input_);
        input_ = nullptr;
        if (process_.hProcess) {
            // The wait is limited to ten seconds, so a child that does not end cannot hang the
            // test run.
            WaitForSingleObject(process_.hProcess, 10'000);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
            process_.hProcess = nullptr;
        }
        if (output_) CloseHandle(output_);
        output_ = nullptr;
    }

private:
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    // A null hProcess means that no child is there to wait for.
    PROCESS_INFORMATION process_{};
    std::string said_;
};

std::vector<uint8_t> Bytes(const std::string& path) { return TacticBytes::ReadFile(Utf8Path(path)); }

// The file names every test is run with: plain, and with Cyrillic letters and
// a space (the display name upper-cases them: "ТАКТИКА ЁЖ").
class WindowsTacticFile : public testing::TestWithParam<const char*> {
protected:
    // Paths are passed around as UTF-8 strings, as TCmTactic takes them, and go through Utf8Path
    // for the file system: on Windows a path built from a plain narrow string would be read in the
    // ANSI code page.
    std::string Write(const std::string& name, const TacticBytes& bytes) {
        const std::string path = dir_.File(name);
        bytes.WriteTo(Utf8Path(path));
        return path;
    }
    std::string Name(const std::string& extension) const { return GetParam() + extension; }

    // googletest builds a new fixture for each test, so the tests do not share a folder or see
    // each other's files.
    TempDir dir_;
};

}  // namespace

TEST_P(WindowsTacticFile, HeldBySecondProcessNothingOpensItAndNothingChanges) {
    const TacticBytes original = TacticBytes::WellFormed();
    const std::string path = Write(Name(".tct"), original);
    SecondProcess holder(path);
    ASSERT_TRUE(holder.Holds()) << "hold_file said: " << holder.Said();

    FileError error = FileError::None;
    // All four combinations must fail: the holder's exclusive open decides, so asking only to read
    // or offering to share does not help.
    for (const auto access : {platform::FileAccess::Read, platform::FileAccess::ReadWrite})
        for (const auto share : {platform::FileShare::Exclusive, platform::FileShare::Shared}) {
            EXPECT_EQ(platform::OpenRealBinaryFile(path, access, share, error), nullptr);
            EXPECT_EQ(error, FileError::Locked);
        }
    TCmTactic tactic;
    EXPECT_FALSE(tactic.Load(path));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    // The lock has to be noticed before the reserve copy is made; the check below that no copy
    // exists depends on this order.
    EXPECT_FALSE(tactic.Save(path, ReserveCopyPath(path)));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    EXPECT_NE(tactic.ErrorString().find("another program has the file open"), std::string::npos)
        << tactic.ErrorString();
    EXPECT_FALSE(fs::exists(Utf8Path(ReserveCopyPath(path)))) << "a copy was made of a held file";

    // The file has to be released before Bytes can read it. That the same object now loads it
    // shows that the holder was the only obstacle.
    holder.End();
    ASSERT_TRUE(tactic.Load(path));
    EXPECT_EQ(Bytes(path), original.bytes());
}

TEST_P(WindowsTacticFile, AReserveCopyHeldBySecondProcessStopsTheSaveAndIsKept) {
    const TacticBytes original = TacticBytes::Random(1);
    const std::string path = Write(Name(".tct"), original);
    const std::string reserve = ReserveCopyPath(path);
    const TacticBytes oldCopy = TacticBytes::Random(2);
    oldCopy.WriteTo(Utf8Path(reserve));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // An edit in memory only, so that a save that went through by mistake could show in the file's
    // bytes.
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    // Only the reserve copy is held, and only after the load. The tactic file itself stays free,
    // so the refusal comes from the copy step, which has to precede any write to the file.
    SecondProcess holder(reserve);
    ASSERT_TRUE(holder.Holds()) << "hold_file said: " << holder.Said();
    // Held by another program, not the file itself under another name.
    EXPECT_FALSE(tactic.Save(path, reserve));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    EXPECT_FALSE(tactic.ReserveCopyMade());
    EXPECT_NE(tactic.ErrorString().find("another program has the file open"), std::string::npos)
        << tactic.ErrorString();
    // Both files are compared only after the release, since the held copy could not be opened for
    // reading before.
    holder.End();
    EXPECT_EQ(Bytes(reserve), oldCopy.bytes());
    EXPECT_EQ(Bytes(path), original.bytes());
}

TEST_P(WindowsTacticFile, AReadOnlyFileLoadsButIsNeitherSavedNorCopiedOver) {
    const TacticBytes original = TacticBytes::WellFormed();
    const std::string path = Write(Name(".tct"), original);
    testing_support::MakeReadOnly(path);
    // Makes sure the attribute took effect; otherwise the refusals below would be tested on an
    // ordinary file.
    ASSERT_NE(FileAttributes(path) & FILE_ATTRIBUTE_READONLY, 0u);

    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_EQ(Bytes(path), original.bytes());

    // The refusal has to come before the copying, or a reserve copy would be left behind by a save
    // that never happened.
    EXPECT_FALSE(tactic.Save(path, ReserveCopyPath(path)));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_FALSE(fs::exists(Utf8Path(ReserveCopyPath(path))));

    // A read-only reserve copy is not replaced either, nor its file written.
    const std::string other = Write(Name("2.tct"), TacticBytes::Random(3));
    const std::string reserve = ReserveCopyPath(other);
    TacticBytes::Random(4).WriteTo(Utf8Path(reserve));
    testing_support::MakeReadOnly(reserve);
    // The second file is writable and only its copy is read-only, so this refusal can come only
    // from the copy.
    TCmTactic second;
    ASSERT_TRUE(second.Load(other));
    second.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(second.Save(other, reserve));
    EXPECT_EQ(second.LastError(), FileError::PermissionDenied);
    EXPECT_NE(second.ErrorString().find("read-only"), std::string::npos) << second.ErrorString();
    // The expected bytes are generated again instead of being kept, which relies on the same seed
    // giving the same bytes.
    EXPECT_EQ(Bytes(reserve), TacticBytes::Random(4).bytes());
    EXPECT_EQ(Bytes(other), TacticBytes::Random(3).bytes());

    // Clearing the attribute leaves the archive attribute alone; then the save works.
    ASSERT_TRUE(platform::MakeFileWritable(path));
    // An exact comparison: the read-only bit is gone and the archive bit is the only one left.
    EXPECT_EQ(FileAttributes(path), DWORD{FILE_ATTRIBUTE_ARCHIVE});
    // The refused saves left the edit in the object, so the same save now goes through without a
    // new load and changes the file.
    ASSERT_TRUE(tactic.Save(path));
    EXPECT_NE(Bytes(path), original.bytes());
}

TEST_P(WindowsTacticFile, OnePositionChangedChangesOneWordAndTheReserveCopyKeepsTheOldFile) {
    const TacticBytes original = TacticBytes::WellFormed();
    const std::string path = Write(Name(".tct"), original);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // The tactic counts players and positions from 0, SetPosition in the test bytes from 1:
    // Players[4].PosWithBall[6] is SetPosition(5, 7, true, ...), with true choosing the positions
    // with the ball.
    tactic.Players[4].PosWithBall[6] = TPitchPos{1, 2};
    ASSERT_TRUE(tactic.Save(path, ReserveCopyPath(path))) << tactic.ErrorString();

    TacticBytes expected = original;
    expected.SetPosition(5, 7, true, 1, 2);
    // If the file already had this position, the comparison below would pass without any change
    // being saved.
    ASSERT_NE(expected.bytes(), original.bytes());
    EXPECT_EQ(Bytes(path), expected.bytes());
    EXPECT_EQ(Bytes(ReserveCopyPath(path)), original.bytes());
    // The copy's name is the display name: upper case, Cyrillic included.
    bool seen = false;
    // The folder is listed instead of asking whether the path exists, because Windows would find
    // the file under any letter case. The listing gives the name as it is stored.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const std::u8string name = entry.path().filename().u8string();
        const std::u8string wanted = Utf8Path(ReserveCopyPath(path)).filename().u8string();
        seen = seen || name == wanted;
    }
    EXPECT_TRUE(seen);
}

// Windows names ignore case: a file opened under its own reserve copy's name
// in other letters ("тактика ёж.old" for "ТАКТИКА ЁЖ.old") is that very file.
TEST_P(WindowsTacticFile, AFileThatIsItsOwnReserveCopyInOtherLettersIsRefused) {
    const TacticBytes original = TacticBytes::Random(5);
    const std::string path = Write(Name(".old"), original);
    // The two paths differ as strings yet name one file, for example plain.old and PLAIN.old, so
    // comparing strings would miss it. Both conditions are checked first, because without them the
    // test would prove nothing.
    ASSERT_NE(ReserveCopyPath(path), path);
    ASSERT_TRUE(fs::equivalent(Utf8Path(path), Utf8Path(ReserveCopyPath(path))));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path, ReserveCopyPath(path)));
    // SameFile and not Locked: the refusal must name the real reason, although no other program is
    // involved in either file name.
    EXPECT_EQ(tactic.LastError(), FileError::SameFile);
    EXPECT_NE(tactic.ErrorString().find("would be the tactic file itself"), std::string::npos)
        << tactic.ErrorString();
    EXPECT_EQ(Bytes(path), original.bytes());
}

// A second name of the same file (a hard link) named like the reserve copy.
TEST_P(WindowsTacticFile, AReserveCopyThatIsAHardLinkToTheFileIsRefused) {
    const TacticBytes original = TacticBytes::Random(6);
    const std::string path = Write(Name(".tct"), original);
    std::error_code linked;
    // Here the names differ even when case is ignored, so only the identity of the file on disk
    // can give it away. Both names share one content, and saving through one would change the
    // supposed copy too.
    fs::create_hard_link(Utf8Path(path), Utf8Path(ReserveCopyPath(path)), linked);
    // Some file systems have no hard links; the test is then skipped and not failed.
    if (linked) GTEST_SKIP() << "no hard links here: " << linked.message();
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path, ReserveCopyPath(path)));
    EXPECT_EQ(tactic.LastError(), FileError::SameFile);
    EXPECT_EQ(Bytes(path), original.bytes());
}

INSTANTIATE_TEST_SUITE_P(Names, WindowsTacticFile,
                         testing::Values("plain", "тактика ёж"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // the suffix comes from the index and not from the value. A third
                             // value would also be called Cyrillic, and googletest refuses
                             // duplicate names.
                             return info.index == 0 ? std::string("Ascii") : std::string("Cyrillic");
                         });
