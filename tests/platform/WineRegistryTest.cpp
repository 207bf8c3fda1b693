// The Wine prefix registry reader: string escapes, key lookup as a 32-bit
// program sees it, values that are not text, damaged files, and the mapping of
// Windows paths through the prefix's drive links.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "platform/TextCase.h"
#include "platform/WineRegistry.h"
#include "tests/support/TacticBytes.h"

namespace wine = platform::wine;
namespace fs = std::filesystem;

namespace {

// The key as a program asks for it, with single backslashes and without Wow6432Node. The paths
// below are the same key as it stands in the file, where each backslash is doubled.
constexpr const char* kGameKey = "Software\\Sports Interactive Ltd\\Championship Manager 00-01";

// A registry file with the given architecture line and body.
std::string RegFile(const std::string& arch, const std::string& body) {
    // With an empty arch the whole line is left out, which is how the case without an architecture
    // line is built.
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
    if (!arch.empty()) text += "#arch=" + arch + "\n";
    return text + "\n" + body;
}

// The arguments go into the file unchanged, so they must already be escaped: "C:\\\\A" in this
// source is C:\\A in the file and C:\A once decoded. The closing blank line lets several keys be
// joined with +.
std::string GameKeyAt(const std::string& escapedPath, const std::string& location,
                      const std::string& version) {
    return "[" + escapedPath + "] 1700000000\n#time=1da2b3c4d5e6f70\n\"Location\"=\"" + location +
           "\"\n\"Version\"=\"" + version + "\"\n\n";
}

// On 64-bit Windows a 32-bit program that asks for Software is sent to Software\Wow6432Node.
const std::string kRedirectedPath =
    "Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-01";
const std::string kDirectPath = "Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-01";

// The end position is dropped. None of the inputs given here has an unescaped quote, so the whole
// text is decoded.
std::string Decode(const std::string& escaped) {
    size_t pos = 0;
    return wine::DecodeString(escaped, pos, '"');
}

}  // namespace

// ---- String escapes -----------------------------------------------------------

struct EscapeCase {
    // Both are C strings and end at the first NUL, so a value with a NUL inside has a test of its
    // own, OctalNulIsKept.
    const char* escaped;
    const char* decoded;
};

class WineStringEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(WineStringEscapes, DecodeToUtf8) {
    EXPECT_EQ(Decode(GetParam().escaped), GetParam().decoded) << "escaped: " << GetParam().escaped;
}

// Some cases traced: \x04101 takes the four digits 0410 for the Cyrillic letter and leaves the 1
// as text. The pair d83d, de00 gives 0x10000 + 0x3d * 0x400 + 0x200 = U+1F600. Octal \101 is 65,
// the letter A, and \60 is 48, the digit 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WineStringEscapes,
    testing::Values(
        EscapeCase{"C:\\\\Games\\\\CM", "C:\\Games\\CM"},
        EscapeCase{"say \\\"hi\\\"", "say \"hi\""},
        // Cyrillic, as Wine writes it: one \x and four hex digits per UTF-16 unit.
        EscapeCase{"C:\\\\\\x0418\\x0433\\x0440\\x044b", "C:\\Игры"},
        // Fewer digits when the next character is no hex digit.
        EscapeCase{"\\x41f \\x44f", "П я"},
        EscapeCase{"\\x00e9t\\x00e9", "été"},
        // At most four digits: the fifth is text.
        EscapeCase{"\\x04101", "А1"},
        // A surrogate pair becomes one character; a lone one becomes U+FFFD.
        EscapeCase{"\\xd83d\\xde00", "\xF0\x9F\x98\x80"},
        EscapeCase{"\\xd83dx", "\xEF\xBF\xBDx"},
        EscapeCase{"\\xde00", "\xEF\xBF\xBD"},
        EscapeCase{"tab\\there\\nline", "tab\there\nline"},
        EscapeCase{"\\101\\60", "A0"},                         // octal
        EscapeCase{"\\xg", "xg"},                              // \x without digits
        EscapeCase{"\\[x\\]", "[x]"},
        EscapeCase{"trailing\\", "trailing"},
        EscapeCase{"", ""}));

// The position goes in just after the opening quote and comes back on the closing one, not past
// it. Here it starts at 1, passes the escaped quote at 3 and stops at 5; the caller has to step
// over the quote to reach the equals sign at 6.
TEST(WineStringEscapes, StopAtTheUnescapedTerminator) {
    const std::string text = "\"a\\\"b\"=\"c\"";
    size_t pos = 1;
    EXPECT_EQ(wine::DecodeString(text, pos, '"'), "a\"b");
    ASSERT_LT(pos, text.size());
    EXPECT_EQ(text[pos], '"');
    EXPECT_EQ(text.substr(pos + 1, 1), "=");
}

TEST(WineStringEscapes, OctalNulIsKept) {
    // The length is given because a string built from the bare literal would end at the NUL.
    EXPECT_EQ(Decode("a\\0b"), std::string("a\0b", 3));
}

// ---- Key lookup ------------------------------------------------------------------

struct LookupCase {
    const char* name;
    std::string file;
    bool found;
    // The decoded text, with single backslashes. It is not looked at when found is false.
    const char* location;
};

class GameKeyLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(GameKeyLookup, FindsTheKeyAsA32BitProgram) {
    const LookupCase& c = GetParam();
    const auto key = wine::FindKeyFor32BitProgram(c.file, kGameKey);
    // An ASSERT, so that the test ends here instead of reading through an empty optional below.
    ASSERT_EQ(key.has_value(), c.found) << c.name;
    if (c.found) {
        EXPECT_EQ(key->Text("Location").value_or("<none>"), c.location) << c.name;
    }
}

// Read from a file in pieces, lines cut anywhere by the piece ends.
TEST_P(GameKeyLookup, ReadingInPiecesFindsTheSame) {
    const LookupCase& c = GetParam();
    // Pieces of 1 put a boundary after every byte, also between CR and LF and inside an escape; 7
    // cuts lines at shifting places; 64 KiB takes each of these files whole.
    for (size_t piece : {size_t(1), size_t(7), size_t(64 * 1024)}) {
        // The stream is used up by a search, so each piece size gets a new one.
        std::istringstream in(c.file);
        const auto key = wine::FindKeyFor32BitProgram(in, kGameKey, piece);
        ASSERT_EQ(key.has_value(), c.found) << c.name << ", pieces of " << piece;
        if (c.found) {
            EXPECT_EQ(key->Text("Location").value_or("<none>"), c.location) << c.name;
        }
    }
}

// Wherever a file holds both keys, the one that must lose comes first, so a reader that took the
// first match would fail. With win64 the redirected key is preferred, otherwise the direct one,
// and each serves as fallback when the other is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameKeyLookup,
    testing::Values(
        LookupCase{"win64, redirected key", RegFile("win64", GameKeyAt(kRedirectedPath, "C:\\\\A", "1")),
                   true, "C:\\A"},
        LookupCase{"win64, only the direct key: fallback",
                   RegFile("win64", GameKeyAt(kDirectPath, "C:\\\\B", "1")), true, "C:\\B"},
        LookupCase{"win64, both: the redirected one wins",
                   RegFile("win64", GameKeyAt(kDirectPath, "C:\\\\Direct", "1") +
                                        GameKeyAt(kRedirectedPath, "C:\\\\Redirected", "1")),
                   true, "C:\\Redirected"},
        LookupCase{"win32, both: the direct one wins",
                   RegFile("win32", GameKeyAt(kRedirectedPath, "C:\\\\Redirected", "1") +
                                        GameKeyAt(kDirectPath, "C:\\\\Direct", "1")),
                   true, "C:\\Direct"},
        LookupCase{"no arch line counts as 32-bit",
                   RegFile("", GameKeyAt(kRedirectedPath, "C:\\\\Redirected", "1") +
                                   GameKeyAt(kDirectPath, "C:\\\\Direct", "1")),
                   true, "C:\\Direct"},
        LookupCase{"win32, only the redirected key: fallback",
                   RegFile("win32", GameKeyAt(kRedirectedPath, "C:\\\\R", "1")), true, "C:\\R"},
        LookupCase{"key names ignore case",
                   RegFile("win64", GameKeyAt("software\\\\wow6432node\\\\SPORTS INTERACTIVE "
                                              "LTD\\\\championship manager 00-01",
                                              "C:\\\\Low", "1")),
                   true, "C:\\Low"},
        LookupCase{"a longer key name is another key",
                   RegFile("win64", GameKeyAt(kRedirectedPath + " Demo", "C:\\\\Demo", "1")),
                   false, ""},
        LookupCase{"a sub-key is another key",
                   RegFile("win64", GameKeyAt(kRedirectedPath + "\\\\Patches", "C:\\\\P", "1")),
                   false, ""},
        LookupCase{"CRLF line ends",
                   "WINE REGISTRY Version 2\r\n#arch=win64\r\n\r\n[" + kRedirectedPath +
                       "] 1\r\n\"Location\"=\"C:\\\\Crlf\"\r\n",
                   true, "C:\\Crlf"},
        LookupCase{"empty file", "", false, ""},
        LookupCase{"header only", RegFile("win64", ""), false, ""},
        LookupCase{"header cut before its bracket", RegFile("win64", "[" + kRedirectedPath),
                   false, ""},
        LookupCase{"garbage", std::string("\x01\xff[[[]]]\"\"==\\\\\\\n\n[\\", 18), false, ""}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        // googletest allows only letters, digits and underscores in names: "win64, redirected key"
        // becomes win64__redirected_key. Labels that differ only in punctuation would end up equal
        // and be refused as duplicates.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(GameKeyValues, ValuesThatAreNotTextReadAsNothing) {
    // The hex value runs on to a second line after its backslash, and that line must not be taken
    // for a value. The default value follows directly on the unterminated string, so it also shows
    // that reading recovers at the next line.
    const std::string file = RegFile(
        "win64", "[" + kRedirectedPath +
                     "] 1\n\"Location\"=dword:00000001\n\"Version\"=hex:41,00,42,00,\\\n  43,00\n"
                     "\"Multi\"=str(7):\"a\\0b\\0\"\n\"Expand\"=str(2):\"%ProgramFiles%\\\\CM\"\n"
                     "\"Broken\"=\"no closing quote\n@=\"default\"\n");
    const auto key = wine::FindKeyFor32BitProgram(file, kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(key->Text("Location").has_value()) << "a dword is not text";
    EXPECT_FALSE(key->Text("Version").has_value()) << "binary data is not text";
    EXPECT_FALSE(key->Text("Multi").has_value()) << "a multi-string is not text";
    EXPECT_FALSE(key->Text("Broken").has_value()) << "an unterminated string is not read";
    // The variable is returned as written; expanding it is left to the caller.
    EXPECT_EQ(key->Text("Expand").value_or("<none>"), "%ProgramFiles%\\CM");
    // The default value is written as @ in the file and asked for by the empty name.
    EXPECT_EQ(key->Text("").value_or("<none>"), "default");
    EXPECT_FALSE(key->Text("Missing").has_value());
}

TEST(GameKeyValues, ValuesStopAtTheNextKeyAndNamesIgnoreCase) {
    // The sub-key's header begins with the whole path of the game key, so values must end at the
    // next header even if it looks related.
    const std::string file = RegFile(
        "win64", "[" + kRedirectedPath + "] 1\n#time=1\n\"version\"=\"1.0\"\n\n[" + kRedirectedPath +
                     "\\\\Sub] 1\n\"Location\"=\"C:\\\\Sub\"\n");
    const auto key = wine::FindKeyFor32BitProgram(file, kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Text("VERSION").value_or("<none>"), "1.0");
    EXPECT_FALSE(key->Text("Location").has_value()) << "a value of the sub-key leaked in";
}

TEST(GameKeyValues, KeyWithoutValuesIsFoundAndEmpty) {
    const auto key = wine::FindKeyFor32BitProgram(
        RegFile("win64", "[" + kRedirectedPath + "] 1\n#time=1\n\n[Software\\\\Other] 1\n\"Location\"=\"x\"\n"),
        kGameKey);
    // Found without values is not the same as not found: the optional is set, and neither the
    // #time line nor the value of the next key is counted.
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->values.empty());
}

TEST(GameKeyValues, CyrillicLocationIsDecoded) {
    // In the file the escape follows directly on a doubled backslash, so backslashes must be
    // paired from the left: two make one backslash, and the third begins \x0418.
    const auto key = wine::FindKeyFor32BitProgram(
        RegFile("win64", GameKeyAt(kRedirectedPath, "C:\\\\\\x0418\\x0433\\x0440\\x044b\\\\CM", "1.1")),
        kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Text("Location").value_or("<none>"), "C:\\Игры\\CM");
}

// Every prefix of a valid file and random bytes: never a crash, and a cut file
// finds the key only once its header line is complete.
TEST(GameKeyLookupRobustness, TruncatedAndRandomFilesNeverCrash) {
    // Another key comes first, so that cuts also fall before and within a key that must not match.
    const std::string file = RegFile("win64", "[Software\\\\A] 1\n\"x\"=\"y\"\n\n" +
                                                  GameKeyAt(kRedirectedPath, "C:\\\\\\x0418", "2"));
    const size_t header = file.find("[Software\\\\Wow6432Node");
    // A cut of length n keeps the bytes 0 to n - 1. The bracket is therefore in only when the
    // length is greater than headerEnd; at exactly headerEnd it is the first byte missing.
    const size_t headerEnd = file.find(']', header);
    for (size_t length = 0; length <= file.size(); ++length) {
        const auto key = wine::FindKeyFor32BitProgram(std::string_view(file).substr(0, length), kGameKey);
        EXPECT_EQ(key.has_value(), length > headerEnd) << "cut at " << length;
        std::istringstream in(file.substr(0, length));
        EXPECT_EQ(wine::FindKeyFor32BitProgram(in, kGameKey, 5).has_value(), length > headerEnd)
            << "read in pieces, cut at " << length;
    }
    // The seed is fixed and the standard defines this generator's output, so a failing round comes
    // back on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string noise(static_cast<size_t>(random() % 400), '\0');
        // Thirteen choices from twelve written characters: index 12 is the literal's terminating
        // NUL, so the noise holds NUL bytes too. The others are mostly characters with a meaning
        // in the format, which reach further into the parser than arbitrary bytes would.
        for (char& c : noise) c = "[]\\\"=x0@#\n\r:"[random() % 13];
        (void)wine::FindKeyFor32BitProgram(noise, kGameKey);
        (void)wine::IsWin64Prefix(noise);
    }
}

// ---- Text case -------------------------------------------------------------------

struct CaseCase {
    const char* text;
    const char* upper;
};

class Utf8Upper : public testing::TestWithParam<CaseCase> {};

TEST_P(Utf8Upper, UpperCasesLettersOfTheOldCodePages) {
    EXPECT_EQ(platform::Utf8ToUpper(GetParam().text), GetParam().upper);
}

// The division sign lies among the Latin-1 small letters but is no letter and must stay;
// subtracting 0x20, as for its neighbours, would make it a multiplication sign. Final sigma and
// plain sigma share one capital. The last literal is split because \xff would otherwise take the b
// as a further hex digit.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Upper,
                         testing::Values(CaseCase{"attack442", "ATTACK442"},
                                         CaseCase{"моя тактика ёж", "МОЯ ТАКТИКА ЁЖ"},
                                         CaseCase{"çà÷ÿ", "ÇÀ÷Ÿ"},
                                         CaseCase{"łódź", "ŁÓDŹ"},
                                         CaseCase{"ґєії", "ҐЄІЇ"},
                                         CaseCase{"αβς", "ΑΒΣ"},
                                         // Invalid bytes are kept as they are.
                                         CaseCase{"a\xff" "b\xd0", "A\xff" "B\xd0"}));

TEST(Utf8Text, LengthAndDropCountCharactersNotBytes) {
    // Four letters of two bytes each: the count is 4 and not 8.
    EXPECT_EQ(platform::Utf8Length("тест"), 4u);
    EXPECT_EQ(platform::Utf8DropLast("тест.tct", 4), "тест");
    EXPECT_EQ(platform::Utf8DropLast("тест", 4), "");
    // Drops three characters, which are six of the eight bytes.
    EXPECT_EQ(platform::Utf8DropLast("ёжик", 3), "ё");
    EXPECT_TRUE(platform::Utf8EqualIgnoringCase("Игры", "иГРЫ"));
    EXPECT_FALSE(platform::Utf8EqualIgnoringCase("Игры", "Игра"));
    // A common beginning is not enough; the texts must also end together.
    EXPECT_FALSE(platform::Utf8EqualIgnoringCase("abc", "abcd"));
}

// ---- Windows paths through the prefix's drive links ------------------------------

class DriveMapping : public testing::Test {
protected:
    void SetUp() override {
        // The folders come first: canonical below fails for a path that does not exist.
        fs::create_directories(prefix() / "dosdevices");
        fs::create_directories(prefix() / "drive_c" / "games" / "Игры" / "cm");
        // A relative link is resolved from the folder it lies in, so from dosdevices it leads to
        // prefix/drive_c.
        fs::create_symlink("../drive_c", prefix() / "dosdevices" / "c:");
        // A drive whose link exists but leads nowhere, for the broken link case in
        // PathsThatCannotBeMappedStayUnchanged.
        fs::create_symlink("/nonexistent-drive-target", prefix() / "dosdevices" / "e:");
        // The temporary folder may itself be reached through a link. The expected paths are built
        // on the resolved folder, as the mapping is expected to return it.
        driveC_ = fs::canonical(prefix() / "drive_c").string();
    }
    fs::path prefix() const { return dir_.path() / "prefix"; }

    testing_support::TempDir dir_;
    std::string driveC_;
};

TEST_F(DriveMapping, ComponentsMatchIgnoringCase) {
    // The result has the spelling on disk and not the one asked for, which matters on a file
    // system that distinguishes case.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\Games\\иГРЫ\\CM"), driveC_ + "/games/Игры/cm");
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "c:/games"), driveC_ + "/games");
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\"), driveC_);
    // Doubled and trailing separators give empty components, which are dropped.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\Games\\\\игры\\CM\\"), driveC_ + "/games/Игры/cm");
}

TEST_F(DriveMapping, MissingComponentsAreKeptAsWritten) {
    // GAMES exists as games and is corrected; from the first missing component on there is nothing
    // to match, so the rest keeps its letters.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\GAMES\\Missing\\Sub"),
              driveC_ + "/games/Missing/Sub");
}

TEST_F(DriveMapping, PathsThatCannotBeMappedStayUnchanged) {
    // In turn: a drive without a link, a drive with a broken link, text that is no path, nothing
    // at all, a network path, a path relative to the drive's current folder, and a drive that is
    // not a letter.
    for (const char* path : {"D:\\Games\\CM", "E:\\Broken\\Link", "CM 00-01 not found", "",
                             "\\\\server\\share\\CM", "C:relative", "1:\\x"})
        EXPECT_EQ(wine::MapWindowsPath(prefix(), path), path) << path;
    // Without a prefix folder there are no drive links at all, so even drive C stays as it is.
    EXPECT_EQ(wine::MapWindowsPath(dir_.path() / "no-prefix-here", "C:\\Games"), "C:\\Games");
}
