// The display name of a loaded file and the reserve copy made before a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/DisplayName.h"
#include "editor/ReserveCopy.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"

namespace fs = std::filesystem;

// Pins down how a path becomes a display name and how that name decides where the reserve copy
// goes. The name is the text after the last separator, less its final four characters, in upper
// case; the reserve path puts that name plus ".old" in the same folder. The first two groups of
// tests work on plain text, so Windows and POSIX paths run on either host because the separators
// are passed in. The last group writes real files into a temporary folder and checks bytes as well
// as return values, since a refused copy must leave both files alone.
struct NameCase {
    const char* path;
    const char* separators;
    const char* name;
};

class DisplayNames : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNames, FollowTheRule) {
    EXPECT_EQ(DisplayName(GetParam().path, GetParam().separators), GetParam().name)
        << "path: " << GetParam().path;
}

// The cut counts characters, not bytes and not up to a dot. "Attack.tactic" has 13 characters, so
// 9 remain and the name is "ATTACK.TA"; "ятест" has five, so only "Я" is left although the text
// takes ten bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayNames,
    testing::Values(NameCase{"C:\\CM\\tactics\\442.tct", "\\/", "442"},
                    NameCase{"C:\\CM\\tactics\\my tactic.tct", "\\/", "MY TACTIC"},
                    NameCase{"C:/CM/tactics/Attack442.tct", "\\/", "ATTACK442"},
                    NameCase{"/home/u/tactics/Attack442.tct", "/", "ATTACK442"},
                    // A backslash is an ordinary character in a POSIX name.
                    NameCase{"/home/u/a\\b.tct", "/", "A\\B"},
                    NameCase{"/home/u/моя тактика.tct", "/", "МОЯ ТАКТИКА"},
                    NameCase{"/home/Игры/ёжик.tct", "/", "ЁЖИК"},
                    // Four characters or fewer after the last separator: empty.
                    NameCase{"/home/u/.tct", "/", ""},
                    NameCase{"/home/u/abcd", "/", ""},
                    NameCase{"/home/u/тест", "/", ""},  // four characters, eight bytes
                    NameCase{"/home/u/", "/", ""},
                    NameCase{"/home/u/abcde", "/", "A"},
                    NameCase{"/home/u/ятест", "/", "Я"},
                    // No separator at all: the whole text is the name part.
                    NameCase{"plain.tct", "/", "PLAIN"},
                    NameCase{"ab", "/", ""},
                    // Other extensions lose their last four characters all the same.
                    NameCase{"/t/Attack.pct", "/", "ATTACK"},
                    NameCase{"/t/Attack.tactic", "/", "ATTACK.TA"}));

TEST(ReserveCopyPaths, LieBesideTheFileUnderTheDisplayName) {
    EXPECT_EQ(ReserveCopyPath("C:\\CM\\tactics\\Attack442.tct", "\\/"), "C:\\CM\\tactics\\ATTACK442.old");
    EXPECT_EQ(ReserveCopyPath("/t/моя.tct", "/"), "/t/МОЯ.old");
    // "a.tc" is exactly four characters long, so its display name is empty and the copy is called
    // just ".old".
    EXPECT_EQ(ReserveCopyPath("/t/a.tc", "/"), "/t/.old");
    EXPECT_EQ(ReserveCopyPath("442.tct", "/"), "442.old");
}

class ReserveCopies : public testing::Test {
protected:
    // Different seeds give the two files of a test different content, so comparing bytes tells
    // which one a path holds.
    std::string Write(const std::string& name, uint32_t seed) {
        const std::string path = dir_.File(name);
        testing_support::TacticBytes::Random(seed).WriteTo(path);
        return path;
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        return testing_support::TacticBytes::ReadFile(path);
    }
    testing_support::TempDir dir_;
};

TEST_F(ReserveCopies, CopyTheFileAndReplaceAnOlderCopy) {
    const std::string tactic = Write("Attack442.tct", 1);
    const std::string reserve = dir_.File("ATTACK442.old");
    // An older copy is already in place, so equal bytes below show that it was replaced and not
    // kept.
    Write("ATTACK442.old", 2);
    std::string why;
    ASSERT_TRUE(MakeReserveCopy(tactic, why)) << why;
    EXPECT_EQ(Bytes(reserve), Bytes(tactic));
    EXPECT_EQ(why, "");
}

TEST_F(ReserveCopies, ANameThatIsTheFileItselfIsRefusedAndTheFileKept) {
    // "ABC.old" loses ".old" and gets it back, so the reserve path equals the file's own path.
    // Copying would then mean writing over the source.
    const std::string tactic = Write("ABC.old", 3);
    const std::vector<uint8_t> before = Bytes(tactic);
    std::string why;
    EXPECT_FALSE(MakeReserveCopy(tactic, why));
    EXPECT_NE(why.find("ABC.old"), std::string::npos) << why;
    EXPECT_EQ(Bytes(tactic), before);
}

TEST_F(ReserveCopies, FailuresNameTheCopyAndTheReason) {
    std::string why;
    EXPECT_FALSE(MakeReserveCopy(dir_.File("Gone.tct"), why));
    EXPECT_NE(why.find("GONE.old"), std::string::npos) << why;
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
    // A missing source must not leave an empty or partial copy behind.
    EXPECT_FALSE(fs::exists(dir_.File("GONE.old")));

    const std::string tactic = Write("Locked.tct", 4);
    const std::string reserve = Write("LOCKED.old", 5);
    const std::vector<uint8_t> oldCopy = Bytes(reserve);
    // The old bytes are read before the file is locked, to prove that the refused copy did not
    // touch them.
    testing_support::MakeReadOnly(reserve);
    EXPECT_FALSE(MakeReserveCopy(tactic, why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(Bytes(reserve), oldCopy);
}
