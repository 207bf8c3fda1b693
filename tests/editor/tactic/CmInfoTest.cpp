// The game lookup through a Wine prefix: found, missing, empty or damaged
// registries, and the open dialog's start folder derived from it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "editor/tactic/Cm_info.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/WinePrefixTest.h"
#include "tests/support/WineRegistryFile.h"

namespace fs = std::filesystem;
using testing_support::GameKeyBlock;
using testing_support::MakeWinePrefix;
using testing_support::RealSizeSystemReg;

namespace {

// Each test fills the Wine prefix itself before the lookup runs; RegHeader() supplies the lines
// that stand before the first key of system.reg.
class GameLookup : public testing_support::WinePrefixTest<> {
protected:
    std::string RegHeader() const { return "WINE REGISTRY Version 2\n#arch=win64\n\n"; }
};

}  // namespace

TEST_F(GameLookup, KeyWithBothValuesIsReadUnchanged) {
    // Backslashes are escaped twice, once for C++ and once for the registry file: four in this
    // literal are two in system.reg and a single one in info.Location.
    MakeWinePrefix(prefix(), RegHeader() + GameKeyBlock("C:\\\\Games\\\\CM", "3.9.68"));
    TCmInfo info;
    EXPECT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(info.Location, "C:\\Games\\CM");
    EXPECT_EQ(info.Version, "3.9.68");
    EXPECT_EQ(GameTacticsFolder(info),
              (fs::canonical(prefix() / "drive_c") / "Games" / "CM" / "tactics").string());
}

TEST_F(GameLookup, FolderNamesAreMatchedIgnoringCaseCyrillicIncluded) {
    // The literal puts the escapes \x0438\x0433\x0440\x044b into the file, which the reader has to
    // turn into "игры". The folder on disk is "Игры/CM", so the expected path takes the disk's
    // spelling while Location keeps the registry's.
    MakeWinePrefix(prefix(), RegHeader() + GameKeyBlock("c:\\\\\\x0438\\x0433\\x0440\\x044b\\\\cm", "1"));
    fs::create_directories(prefix() / "drive_c" / "Игры" / "CM");
    TCmInfo info;
    ASSERT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(info.Location, "c:\\игры\\cm");
    EXPECT_EQ(GameTacticsFolder(info),
              (fs::canonical(prefix() / "drive_c") / "Игры" / "CM" / "tactics").string());
}

struct MissingCase {
    const char* name;
    int setup;  // 0: no prefix, 1: no system.reg, 2: system.reg is a folder, 3: empty file,
                // 4: garbage, 5: another game's key only
};

class GameNotFound : public GameLookup, public testing::WithParamInterface<MissingCase> {};

TEST_P(GameNotFound, BothMembersSayNotFound) {
    switch (GetParam().setup) {
    case 0: break;
    case 1: fs::create_directories(prefix()); break;
    case 2: fs::create_directories(prefix() / "system.reg"); break;
    case 3: MakeWinePrefix(prefix(), ""); break;
    // The length is given because the text starts with a NUL: built from the bare pointer, the
    // string would be empty and repeat setup 3.
    case 4: MakeWinePrefix(prefix(), std::string("\0\xff[\\\\\"=\n[[", 11)); break;
    case 5:
        // This key differs from the wanted one only in "01-02" against "00-01", so a match on the
        // shared beginning of the name would find it by mistake.
        MakeWinePrefix(prefix(), RegHeader() +
                                     "[Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\"
                                     "Championship Manager 01-02] 1\n\"Location\"=\"C:\\\\CM2\"\n");
        break;
    }
    // Both members start as "old", so a lookup that returns false without setting them is noticed.
    TCmInfo info{"old", "old"};
    EXPECT_FALSE(ReadGameRegistry(info)) << GetParam().name;
    EXPECT_EQ(info.Location, "CM 00-01 not found");
    EXPECT_EQ(info.Version, "CM 00-01 not found");
    // A failed lookup still yields a folder text, with "/tactics" appended to the message. Whether
    // the game was found has to be taken from ReadGameRegistry's result.
    EXPECT_EQ(GameTacticsFolder(info), "CM 00-01 not found/tactics");
}

INSTANTIATE_TEST_SUITE_P(Cases, GameNotFound,
                         testing::Values(MissingCase{"no prefix", 0}, MissingCase{"no system.reg", 1},
                                         MissingCase{"system.reg is a folder", 2},
                                         MissingCase{"empty system.reg", 3},
                                         MissingCase{"garbage", 4},
                                         MissingCase{"another game's key", 5}));

// The key's presence alone decides the result. Missing values give empty members, not the "not
// found" text, and the "old" contents are replaced.
TEST_F(GameLookup, KeyWithoutValuesIsFoundWithEmptyMembers) {
    MakeWinePrefix(prefix(), RegHeader() +
                                 "[Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship "
                                 "Manager 00-01] 1\n#time=1\n\n");
    TCmInfo info{"old", "old"};
    EXPECT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(info.Location, "");
    EXPECT_EQ(info.Version, "");
}

// A dword under Location neither fails the lookup nor is turned into digits, and Version beside it
// is still read.
TEST_F(GameLookup, ValueThatIsNotTextReadsEmpty) {
    MakeWinePrefix(prefix(), RegHeader() +
                                 "[Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship "
                                 "Manager 00-01] 1\n\"Location\"=dword:00000001\n\"Version\"=\"1.0\"\n");
    TCmInfo info;
    EXPECT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(info.Location, "");
    EXPECT_EQ(info.Version, "1.0");
}

// Without a folder for drive Q: the Windows path is not translated: its backslash stays and
// "/tactics" is appended with a slash.
TEST_F(GameLookup, LocationOnAnUnmappedDriveIsUsedAsItIs) {
    MakeWinePrefix(prefix(), RegHeader() + GameKeyBlock("Q:\\\\CM", "1"));
    TCmInfo info;
    ASSERT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(GameTacticsFolder(info), "Q:\\CM/tactics");
}

TEST_F(GameLookup, RealSizeRegistryIsReadAndLeftUnchanged) {
    const std::string text = RealSizeSystemReg(2'000'000, GameKeyBlock("C:\\\\Games\\\\CM", "1.1"));
    MakeWinePrefix(prefix(), text);
    // The write time, the full contents and the number of entries are compared, which together
    // show that the lookup only reads.
    const auto before = fs::last_write_time(prefix() / "system.reg");
    TCmInfo info;
    EXPECT_TRUE(ReadGameRegistry(info));
    EXPECT_EQ(info.Location, "C:\\Games\\CM");
    EXPECT_EQ(fs::last_write_time(prefix() / "system.reg"), before);
    std::ifstream in(prefix() / "system.reg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(fs::directory_iterator(prefix()) != fs::directory_iterator(), true);
    size_t entries = 0;
    // A lock or temporary file left behind would make a fourth entry.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(prefix())) ++entries;
    EXPECT_EQ(entries, 3u) << "the lookup created a file in the prefix";
}
