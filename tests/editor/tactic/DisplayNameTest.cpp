// The display name of a loaded file and the reserve copy made before a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/tactic/DisplayName.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"

namespace fs = std::filesystem;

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
    EXPECT_EQ(ReserveCopyPath("/t/a.tc", "/"), "/t/.old");
    EXPECT_EQ(ReserveCopyPath("442.tct", "/"), "442.old");
}

// The reserve copy as the editor's save makes it: the tactic loaded from its
// file, then saved with its copy.
class ReserveCopies : public testing::Test {
protected:
    std::string Write(const std::string& name, uint32_t seed, size_t size = 1461) {
        const std::string path = dir_.File(name);
        testing_support::TacticBytes::Random(seed, size).WriteTo(path);
        return path;
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        return testing_support::TacticBytes::ReadFile(path);
    }
    // Loads the tactic file, changes one position and saves it with its
    // reserve copy; the reason of a failure in why.
    bool Save(const std::string& tactic, std::string& why) {
        TCmTactic loaded;
        if (loaded.Load(tactic)) loaded.Players[0].PosWithBall[0] = TPitchPos{9, 9};
        const bool saved = loaded.Save(tactic, ReserveCopyPath(tactic));
        why = loaded.ErrorString();
        return saved;
    }
    testing_support::TempDir dir_;
};

TEST_F(ReserveCopies, CopyTheFileAndReplaceAnOlderCopy) {
    // Older copies longer and shorter than the file: the new copy is the file.
    for (size_t older : {size_t{3000}, size_t{20}}) {
        const std::string tactic = Write("Attack442.tct", 1, 1600);
        const std::vector<uint8_t> before = Bytes(tactic);
        const std::string reserve = dir_.File("ATTACK442.old");
        Write("ATTACK442.old", 2, older);
        std::string why;
        ASSERT_TRUE(Save(tactic, why)) << why;
        EXPECT_EQ(Bytes(reserve), before) << older;
        EXPECT_NE(Bytes(tactic), before);
        EXPECT_EQ(why, "");
    }
}

TEST_F(ReserveCopies, ANameThatIsTheFileItselfIsRefusedAndTheFileKept) {
    const std::string tactic = Write("ABC.old", 3);
    const std::vector<uint8_t> before = Bytes(tactic);
    std::string why;
    EXPECT_FALSE(Save(tactic, why));
    EXPECT_NE(why.find("ABC.old"), std::string::npos) << why;
    EXPECT_NE(why.find("would be the tactic file itself"), std::string::npos) << why;
    EXPECT_EQ(Bytes(tactic), before);
}

TEST_F(ReserveCopies, FailuresNameTheFileAndTheReason) {
    std::string why;
    EXPECT_FALSE(Save(dir_.File("Gone.tct"), why));
    EXPECT_NE(why.find("Gone.tct"), std::string::npos) << why;
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(dir_.File("GONE.old")));

    const std::string tactic = Write("Locked.tct", 4);
    const std::vector<uint8_t> before = Bytes(tactic);
    const std::string reserve = Write("LOCKED.old", 5);
    const std::vector<uint8_t> oldCopy = Bytes(reserve);
    testing_support::MakeReadOnly(reserve);
    EXPECT_FALSE(Save(tactic, why));
    EXPECT_NE(why.find("LOCKED.old"), std::string::npos) << why;
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(Bytes(reserve), oldCopy);
    EXPECT_EQ(Bytes(tactic), before);
}
