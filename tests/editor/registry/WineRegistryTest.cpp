// The Wine prefix registry reader: string escapes, key lookup as a 32-bit
// program sees it, values that are not text, damaged files, and the mapping of
// Windows paths through the prefix's drive links.
#include <gtest/gtest.h>

#include <malloc.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Both detection routes set the same macro, which makes LiveHeapBytes ask the sanitizer's
// allocator. The __has_feature call stays inside its own #if block because a preprocessor that
// lacks it could not parse the call on a line shared with defined().
#define PITCH_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PITCH_TEST_ASAN 1
#endif
#ifdef PITCH_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "editor/tactic/Cm_info.h"
#include "editor/registry/WineRegistry.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/WinePrefixTest.h"
#include "tests/support/WineRegistryFile.h"

namespace wine = platform::wine;
namespace fs = std::filesystem;

namespace {

// Plain key name with single backslashes once C++ has read the literal, the form the lookup
// functions take. The two path constants below keep doubled backslashes because they are pasted
// into file text, where a backslash is written escaped.
constexpr const char* kGameKey = "Software\\Sports Interactive Ltd\\Championship Manager 00-01";

// A registry file with the given architecture line and body.
std::string RegFile(const std::string& arch, const std::string& body) {
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
    // An empty arch leaves the whole line out instead of writing "#arch=" with no value, so a file
    // without an architecture can be tested.
    if (!arch.empty()) text += "#arch=" + arch + "\n";
    // The body goes last, so RegFile(arch, "") is exactly the start of RegFile(arch, body). The 1
    // MB line case at the end of the document relies on this to cut the header off by length.
    return text + "\n" + body;
}

// Both escapedPath and location are pasted in unchanged, so the caller must pass them already
// escaped for the file. The closing blank line lets several of these blocks be joined with + in
// either order.
std::string GameKeyAt(const std::string& escapedPath, const std::string& location,
                      const std::string& version) {
    return "[" + escapedPath + "] 1700000000\n#time=1da2b3c4d5e6f70\n\"Location\"=\"" + location +
           "\"\n\"Version\"=\"" + version + "\"\n\n";
}

const std::string kRedirectedPath =
    "Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-01";
const std::string kDirectPath = "Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-01";

// Decodes from the first character with a double quote as terminator. The inputs carry no
// unescaped quote, so decoding runs to the end of the text and the final position is dropped.
std::string Decode(const std::string& escaped) {
    size_t pos = 0;
    return wine::DecodeString(escaped, pos, '"');
}

}  // namespace

// ---- String escapes -----------------------------------------------------------

struct EscapeCase {
    // The text as it stands in the file, after C++ has removed one level of escaping: "\\x0418"
    // here is a backslash, an x and four digits there.
    const char* escaped;
    // Expected UTF-8. As a const char* it ends at the first NUL, so a decoded NUL cannot be
    // expressed here and has its own test, OctalNulIsKept.
    const char* decoded;
};

class WineStringEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(WineStringEscapes, DecodeToUtf8) {
    EXPECT_EQ(Decode(GetParam().escaped), GetParam().decoded) << "escaped: " << GetParam().escaped;
}

// Worked values: \101 is octal for 65, 'A', and \60 is octal for 48, '0'. The units d83d and de00
// join as 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, whose UTF-8 form is the four bytes expected.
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

TEST(WineStringEscapes, StopAtTheUnescapedTerminator) {
    const std::string text = "\"a\\\"b\"=\"c\"";
    // The position is passed by reference and starts just after the opening quote at index 0. The
    // escaped quote at index 3 does not end the string; the one at index 5 does, and the position
    // is left on it, not past it, so the caller can check that the string was closed.
    size_t pos = 1;
    EXPECT_EQ(wine::DecodeString(text, pos, '"'), "a\"b");
    ASSERT_LT(pos, text.size());
    EXPECT_EQ(text[pos], '"');
    EXPECT_EQ(text.substr(pos + 1, 1), "=");
}

TEST(WineStringEscapes, OctalNulIsKept) {
    // The explicit length 3 keeps the NUL and the b in the expected string; built from the bare
    // literal it would end after the a. In the input, b is no octal digit, so the escape is just
    // \0.
    EXPECT_EQ(Decode("a\\0b"), std::string("a\0b", 3));
}

// ---- Key lookup ------------------------------------------------------------------

struct LookupCase {
    // Goes into failure messages and, with punctuation replaced, into the test's own name, so it
    // must stay unique among the cases.
    const char* name;
    std::string file;
    bool found;
    const char* location;
};

class GameKeyLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(GameKeyLookup, FindsTheKeyAsA32BitProgram) {
    const LookupCase& c = GetParam();
    const auto key = wine::FindKeyFor32BitProgram(c.file, kGameKey);
    // ASSERT and not EXPECT, because the next step dereferences key when the case says it should
    // be found.
    ASSERT_EQ(key.has_value(), c.found) << c.name;
    if (c.found) {
        EXPECT_EQ(key->Text("Location").value_or("<none>"), c.location) << c.name;
    }
}

// Read from a file in pieces, lines cut anywhere by the piece ends.
TEST_P(GameKeyLookup, ReadingInPiecesFindsTheSame) {
    const LookupCase& c = GetParam();
    // Size 1 puts a piece end after each byte, 7 moves the cut through the lines at odd places,
    // and 64 KiB takes a short file in a single read.
    for (size_t piece : {size_t(1), size_t(7), size_t(64 * 1024)}) {
        // A fresh stream for each size, since the previous lookup has already consumed its own.
        std::istringstream in(c.file);
        const auto key = wine::FindKeyFor32BitProgram(in, kGameKey, piece);
        ASSERT_EQ(key.has_value(), c.found) << c.name << ", pieces of " << piece;
        if (c.found) {
            EXPECT_EQ(key->Text("Location").value_or("<none>"), c.location) << c.name;
        }
    }
}

// Where both keys are present, the one that should lose is written first, so a search that took
// the first match would fail. In the overlong value case the short line is spelled "location": it
// can be returned because the long line before it was skipped and did not claim the name. In the
// last case the overlong line starts with a bracket, so it closes the key and the Location after
// it belongs elsewhere.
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
        LookupCase{"garbage", std::string("\x01\xff[[[]]]\"\"==\\\\\\\n\n[\\", 18), false, ""},
        LookupCase{"a line longer than any kept, before the key",
                   RegFile("win64", "\"Junk\"=\"" + std::string(wine::kMaxLineBytes * 3, 'j') +
                                        "\"\n" + GameKeyAt(kRedirectedPath, "C:\\\\L", "1")),
                   true, "C:\\L"},
        LookupCase{"an overlong value in the key is skipped, the next one read",
                   RegFile("win64", "[" + kRedirectedPath + "] 1\n\"Location\"=\"" +
                                        std::string(wine::kMaxLineBytes, 'x') +
                                        "\"\n\"location\"=\"C:\\\\Short\"\n"),
                   true, "C:\\Short"},
        LookupCase{"an overlong header with the key's name is another key",
                   RegFile("win64", "[" + kRedirectedPath + "] " +
                                        std::string(wine::kMaxLineBytes, '1') +
                                        "\n\"Location\"=\"C:\\\\X\"\n"),
                   false, ""},
        LookupCase{"an overlong line ends the key's values",
                   RegFile("win64", "[" + kRedirectedPath + "] 1\n[" +
                                        std::string(wine::kMaxLineBytes + 5, 'k') +
                                        "\n\"Location\"=\"C:\\\\Other\"\n"),
                   true, "<none>"}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so the rest
        // becomes '_': "win64, redirected key" turns into "win64__redirected_key". Two names that
        // differ in punctuation alone would collide.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(GameKeyValues, ValuesThatAreNotTextReadAsNothing) {
    // Each value uses a different form. The hex value ends its first line with a backslash and
    // continues on the next, so the reader must get past the continuation, and past the unclosed
    // string, to reach the Expand and default values checked below.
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
    // An expandable string counts as text, but it comes back as stored: the %ProgramFiles% part is
    // not replaced.
    EXPECT_EQ(key->Text("Expand").value_or("<none>"), "%ProgramFiles%\\CM");
    // The line starting with @ holds the key's default value, which is looked up under the empty
    // name.
    EXPECT_EQ(key->Text("").value_or("<none>"), "default");
    EXPECT_FALSE(key->Text("Missing").has_value());
}

TEST(GameKeyValues, ValuesStopAtTheNextKeyAndNamesIgnoreCase) {
    // The sub-key's header begins with the full path of the wanted key, so a reader that compared
    // just the start of the name would carry on into it and pick up its Location. The #time line
    // between header and value must not end the key either.
    const std::string file = RegFile(
        "win64", "[" + kRedirectedPath + "] 1\n#time=1\n\"version\"=\"1.0\"\n\n[" + kRedirectedPath +
                     "\\\\Sub] 1\n\"Location\"=\"C:\\\\Sub\"\n");
    const auto key = wine::FindKeyFor32BitProgram(file, kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Text("VERSION").value_or("<none>"), "1.0");
    EXPECT_FALSE(key->Text("Location").has_value()) << "a value of the sub-key leaked in";
}

TEST(GameKeyValues, KeyWithoutValuesIsFoundAndEmpty) {
    // A found key with no values differs from a missing key: the optional is filled and its map is
    // empty. The #time line must not be stored as a value, and the Location belongs to the next
    // key.
    const auto key = wine::FindKeyFor32BitProgram(
        RegFile("win64", "[" + kRedirectedPath + "] 1\n#time=1\n\n[Software\\\\Other] 1\n\"Location\"=\"x\"\n"),
        kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->values.empty());
}

TEST(GameKeyValues, CyrillicLocationIsDecoded) {
    // After the colon the file has three backslashes and an x. The first two are one escaped
    // backslash and the third begins the \x escape, so the decoder has to pair them from the left.
    const auto key = wine::FindKeyFor32BitProgram(
        RegFile("win64", GameKeyAt(kRedirectedPath, "C:\\\\\\x0418\\x0433\\x0440\\x044b\\\\CM", "1.1")),
        kGameKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Text("Location").value_or("<none>"), "C:\\Игры\\CM");
}

// Every prefix of a valid file and random bytes: never a crash, and a cut file
// finds the key only once its header line is complete.
TEST(GameKeyLookupRobustness, TruncatedAndRandomFilesNeverCrash) {
    const std::string file = RegFile("win64", "[Software\\\\A] 1\n\"x\"=\"y\"\n\n" +
                                                  GameKeyAt(kRedirectedPath, "C:\\\\\\x0418", "2"));
    // The search text has the doubled backslashes of the file. It skips the unrelated Software\A
    // key in front, so the position is that of the game key's header.
    const size_t header = file.find("[Software\\\\Wow6432Node");
    const size_t headerEnd = file.find(']', header);
    // The bound is inclusive, so both the empty file and the complete one are tried. A cut of
    // length n holds the indexes 0 to n - 1, hence the closing bracket is present exactly when
    // length > headerEnd; a cut at headerEnd itself stops one byte short.
    for (size_t length = 0; length <= file.size(); ++length) {
        const auto key = wine::FindKeyFor32BitProgram(std::string_view(file).substr(0, length), kGameKey);
        EXPECT_EQ(key.has_value(), length > headerEnd) << "cut at " << length;
        std::istringstream in(file.substr(0, length));
        // Pieces of 5 bytes make the header span many reads, so the end of input can fall inside a
        // piece as well as on its edge.
        EXPECT_EQ(wine::FindKeyFor32BitProgram(in, kGameKey, 5).has_value(), length > headerEnd)
            << "read in pieces, cut at " << length;
    }
    // A fixed seed makes each run produce the same noise, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string noise(static_cast<size_t>(random() % 400), '\0');
        // The literal has twelve written characters, and index 12 is its terminating NUL. Modulo
        // 13 therefore mixes NUL bytes into the noise on top of the registry punctuation.
        for (char& c : noise) c = "[]\\\"=x0@#\n\r:"[random() % 13];
        // The noise has no letter but x: it can name neither the key nor the
        // win64 architecture, so neither is found in it...
        EXPECT_FALSE(wine::FindKeyFor32BitProgram(noise, kGameKey).has_value()) << "round " << round;
        EXPECT_FALSE(wine::IsWin64Prefix(noise)) << "round " << round;
        // ...while the architecture line put first is found whatever follows.
        EXPECT_TRUE(wine::IsWin64Prefix("#arch=win64\n" + noise)) << "round " << round;
        EXPECT_FALSE(wine::IsWin64Prefix("#arch=win32\n" + noise)) << "round " << round;
    }
}

// Files made of lines that do and do not start keys (brackets inside values,
// an indented header, a header cut before its bracket, sub-keys, names in other
// case, CRLF): the one-pass search, whole and in pieces, finds what looking for
// each name on its own over every line finds.
TEST(GameKeyLookupRobustness, OnePassFindsWhatEachNameFoundAloneFinds) {
    // Written with single backslashes like kGameKey, because FindKey takes the decoded name and
    // not the file's spelling.
    const std::string redirectedKey =
        "Software\\Wow6432Node\\Sports Interactive Ltd\\Championship Manager 00-01";
    // Several escaped headers decode to a wanted name. \x53 stops at the o, which is no hex digit,
    // and gives S; \61 is octal for 49, the digit 1; \x0057 is W; and \x005c is a backslash.
    // Comparing raw file bytes would miss them, while 00-02 and the escaped bracket must stay
    // different keys.
    const std::vector<std::string> lines = {
        "[" + kRedirectedPath + "] 1",
        "[" + kDirectPath + "] 1",
        "[SOFTWARE\\\\sports interactive ltd\\\\CHAMPIONSHIP manager 00-01]",
        "[Software\\\\Other] 1",
        "[" + kRedirectedPath + "\\\\Sub] 1",
        " [" + kDirectPath + "] 1",
        "[" + kDirectPath,
        "\"x\"=\"[" + kDirectPath + "]\"",
        "@=\"[a]\"",
        "#time=1",
        "\"Version\"=\"1\"",
        "",
        "  [",
        "[",
        // Escapes where a plain character would do: first, last, after a
        // doubled backslash, for a backslash; a last character that differs,
        // one beyond ASCII, an escaped bracket.
        "[\\x53oftware\\\\Sports Interactive Ltd\\\\Championship Manager 00-01] 1",
        "[Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-0\\61]",
        "[Software\\\\\\x0057ow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-01]",
        "[Software\\x005cWow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-01]",
        "[Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-02] 1",
        "[Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-01\\]] 1",
        "[Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-0\xc2\xb9] 1",
    };
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        const int arch = static_cast<int>(random() % 3);
        // One of three starts: no architecture line, win64 or win32. This line ends in a bare \n
        // even in rounds whose other lines use CRLF, so some files mix both line ends.
        std::string file = arch == 0 ? "" : arch == 1 ? "#arch=win64\n" : "#arch=win32\n";
        const std::string end = random() % 4 == 0 ? "\r\n" : "\n";
        const size_t count = random() % 24;
        for (size_t i = 0; i < count; ++i) {
            // The two indexes past the end of the list stand for a generated Location line. Its
            // text contains i, so every such line in a file is different and reading the wrong
            // block shows up as different values.
            const size_t pick = random() % (lines.size() + 2);
            // Locations tell which key's values were read.
            file += pick < lines.size() ? lines[pick] : "\"Location\"=\"C:\\\\L" + std::to_string(i) + "\"";
            // Every line but the last gets its line end, and the last gets one about half of the
            // time, so files that stop without a newline are covered too.
            if (i + 1 < count || random() % 2 == 0) file += end;
        }
        const bool win64 = wine::IsWin64Prefix(file);
        // The reference result takes two separate searches: first the name the architecture
        // prefers, then the other as fallback. Preference goes by name and not by position, so a
        // redirected key at the end of a win64 file still beats a direct key at its start.
        std::optional<wine::KeyValues> expected = wine::FindKey(file, win64 ? redirectedKey : kGameKey);
        if (!expected) expected = wine::FindKey(file, win64 ? kGameKey : redirectedKey);

        // Presence is compared first, then the values. The !key test keeps two empty results equal
        // without dereferencing either.
        const auto same = [&](const std::optional<wine::KeyValues>& key) {
            return key.has_value() == expected.has_value() && (!key || key->values == expected->values);
        };
        // ASSERT stops at the first mismatch, so a failure prints one offending file instead of up
        // to 2000 rounds of them.
        ASSERT_TRUE(same(wine::FindKeyFor32BitProgram(file, kGameKey))) << "whole file:\n" << file;
        for (size_t piece : {size_t(1), size_t(7), size_t(64 * 1024)}) {
            std::istringstream in(file);
            ASSERT_TRUE(same(wine::FindKeyFor32BitProgram(in, kGameKey, piece)))
                << "pieces of " << piece << ":\n" << file;
        }
    }
}

// ---- Windows paths through the prefix's drive links ------------------------------

class DriveMapping : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix() / "dosdevices");
        // The folders are lower case apart from the Cyrillic one, so on a case-sensitive file
        // system the differently cased paths in the tests match through the mapper's own
        // comparison.
        fs::create_directories(prefix() / "drive_c" / "games" / "Игры" / "cm");
        // A relative link target is resolved from the folder that holds the link, so this one
        // leads from dosdevices to the drive_c beside it.
        fs::create_symlink("../drive_c", prefix() / "dosdevices" / "c:");
        // A link that exists but leads nowhere, which is a different case from a drive letter
        // without a link such as D:.
        fs::create_symlink("/nonexistent-drive-target", prefix() / "dosdevices" / "e:");
        // canonical needs an existing path, so this comes after the folders are made. It also
        // resolves links above the temporary folder, which would otherwise make the expected
        // strings differ from a resolved result.
        driveC_ = fs::canonical(prefix() / "drive_c").string();
    }
    fs::path prefix() const { return dir_.path() / "prefix"; }

    testing_support::TempDir dir_;
    std::string driveC_;
};

TEST_F(DriveMapping, ComponentsMatchIgnoringCase) {
    // Ignoring case has to cover Cyrillic as well: иГРЫ must match the folder Игры, and the result
    // carries the name as it is on disk.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\Games\\иГРЫ\\CM"), driveC_ + "/games/Игры/cm");
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "c:/games"), driveC_ + "/games");
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\"), driveC_);
    // A doubled separator and a trailing one add no component, so the result has neither an empty
    // part nor a slash at its end.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\Games\\\\игры\\CM\\"), driveC_ + "/games/Игры/cm");
}

TEST_F(DriveMapping, MissingComponentsAreKeptAsWritten) {
    // GAMES exists and takes the spelling on disk, games. From the first component that is not
    // found, the rest is appended with the caller's spelling, which lets a path be mapped before
    // its folder exists.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\GAMES\\Missing\\Sub"),
              driveC_ + "/games/Missing/Sub");
}

TEST_F(DriveMapping, PathsThatCannotBeMappedStayUnchanged) {
    // No link for D:, a dangling link for E:, plain text, an empty string, a network path, a drive
    // without a following separator, and a digit as drive. Each must come back exactly as given,
    // so the input doubles as the expected value.
    for (const char* path : {"D:\\Games\\CM", "E:\\Broken\\Link", "CM 00-01 not found", "",
                             "\\\\server\\share\\CM", "C:relative", "1:\\x"})
        EXPECT_EQ(wine::MapWindowsPath(prefix(), path), path) << path;
    EXPECT_EQ(wine::MapWindowsPath(dir_.path() / "no-prefix-here", "C:\\Games"), "C:\\Games");
}

TEST_F(DriveMapping, DotDotNeverClimbsAboveTheDriveRoot) {
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\..\\Games\\игры"), driveC_ + "/games/Игры");
    // Each of the four ".." steps is dropped at the root. What remains, etc and passwd, does not
    // exist below drive_c and is appended as written, so the result stays inside the drive folder.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\..\\..\\..\\..\\etc\\passwd"),
              driveC_ + "/etc/passwd");
    // games is entered, the first ".." returns to the root, the second has nothing left to remove,
    // and x is appended there.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:/games/../../x"), driveC_ + "/x");
    // ".." removes the component before it even if that one does not exist: Missing goes, "." is
    // ignored, ИГРЫ matches Игры, and the last ".." removes cm again.
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\Games\\Missing\\..\\.\\ИГРЫ\\cm\\.."),
              driveC_ + "/games/Игры");
    EXPECT_EQ(wine::MapWindowsPath(prefix(), "C:\\.."), driveC_);
}

// ---- Hostile files: many values, huge lines, a huge key ----------------------------

TEST(GameKeyValues, ManyValuesAreReadOnceEachAndRepeatedNamesKeepTheFirst) {
    std::string body = "[" + kRedirectedPath + "] 1\n";
    constexpr int kValues = 40'000;
    // The names v0 to v39999, each with its own number as value.
    for (int i = 0; i < kValues; ++i) body += "\"v" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    // The even names come again in upper case, 20,000 repeats that must neither add entries nor
    // replace the first value.
    for (int i = 0; i < kValues; i += 2) body += "\"V" + std::to_string(i) + "\"=\"again\"\n";
    body += "\"Location\"=\"C:\\\\Last\"\n";
    const std::string file = RegFile("win64", body);
    const auto key = wine::FindKeyFor32BitProgram(file, kGameKey);
    ASSERT_TRUE(key.has_value());
    // 40,000 distinct names plus Location. As Location is the last line, finding it also shows
    // that the whole body fits within the key size limit tested next.
    EXPECT_EQ(key->values.size(), size_t{kValues} + 1);
    // 39998 is even, so this name was repeated with the value "again"; getting the number back
    // shows that the first one was kept.
    EXPECT_EQ(key->Text("V39998").value_or("<none>"), "39998");
    EXPECT_EQ(key->Text("location").value_or("<none>"), "C:\\Last");
    std::istringstream in(file);
    const auto inPieces = wine::FindKeyFor32BitProgram(in, kGameKey, 4096);
    ASSERT_TRUE(inPieces.has_value());
    EXPECT_EQ(inPieces->values, key->values);
}

TEST(GameKeyValues, ValuesPastTheKeySizeLimitAreDropped) {
    std::string body = "[" + kRedirectedPath + "] 1\n\"Location\"=\"C:\\\\First\"\n";
    const std::string filler(1000, 'f');
    // Each filler line adds a little over 1000 bytes, and the loop runs until the body is at least
    // 10,000 bytes past the limit. That places Version, appended afterwards, beyond the cut.
    for (size_t i = 0; body.size() < wine::kMaxKeyBytes + 10'000; ++i)
        body += "\"f" + std::to_string(i) + "\"=\"" + filler + "\"\n";
    body += "\"Version\"=\"too late\"\n";
    const std::string file = RegFile("win64", body);
    // 0 is a marker for the overload that takes the whole text; the other sizes go through a
    // stream. All three must cut the key off alike.
    for (size_t piece : {size_t(0), size_t(7), size_t(64 * 1024)}) {
        std::optional<wine::KeyValues> key;
        if (piece == 0) {
            key = wine::FindKeyFor32BitProgram(file, kGameKey);
        } else {
            std::istringstream in(file);
            key = wine::FindKeyFor32BitProgram(in, kGameKey, piece);
        }
        ASSERT_TRUE(key.has_value()) << piece;
        EXPECT_EQ(key->Text("Location").value_or("<none>"), "C:\\First") << piece;
        EXPECT_FALSE(key->Text("Version").has_value()) << piece;
        // Each filler line is longer than filler.size(), so a reader that honours the limit cannot
        // store more values than this quotient.
        EXPECT_LE(key->values.size(), wine::kMaxKeyBytes / filler.size()) << piece;
    }
}

namespace {

// A stream of a registry file whose lines are made as they are read: the
// header, a line of `lineBytes` bytes, then the game's key. Nothing of the
// long line is ever held by the stream.
class GeneratedRegistry : public std::streambuf {
public:
    // The head ends with a newline, so lineStart is the first character of a line of its own: a
    // quote makes the long line a value, a bracket makes it a key header. The newline that begins
    // the tail ends that line before the game's key.
    GeneratedRegistry(size_t lineBytes, char lineStart)
        : head_(RegFile("win64", "")), lineBytes_(lineBytes), lineStart_(lineStart),
          tail_("\n" + GameKeyAt(kRedirectedPath, "C:\\\\After", "1")) {}
    // Called before each piece is made (every megabyte of the long line).
    void OnRead(std::function<void()> onRead) { onRead_ = std::move(onRead); }

protected:
    // The stream calls this when its buffer is used up. produced_ is the position in the imagined
    // file and picks one of three ranges: head, long line or tail. A call fills from a single
    // range, so a range boundary also ends a piece. The callback runs first, including on the call
    // that reports the end.
    int_type underflow() override {
        if (onRead_) onRead_();
        const size_t at = produced_;
        size_t count = 0;
        if (at < head_.size()) {
            count = std::min(buffer_.size(), head_.size() - at);
            std::copy_n(head_.data() + at, count, buffer_.data());
        } else if (at < head_.size() + lineBytes_) {
            count = std::min(buffer_.size(), head_.size() + lineBytes_ - at);
            std::fill_n(buffer_.data(), count, 'x');
            // Only the piece at the very start of the long line gets the special first byte. Later
            // pieces are refilled with x from index 0, so it does not show up again.
            if (at == head_.size()) buffer_[0] = lineStart_;
        } else if (at < head_.size() + lineBytes_ + tail_.size()) {
            const size_t from = at - head_.size() - lineBytes_;
            count = std::min(buffer_.size(), tail_.size() - from);
            std::copy_n(tail_.data() + from, count, buffer_.data());
        }
        // Past the tail nothing was copied. produced_ stays where it is, so further calls report
        // the end again.
        if (count == 0) return traits_type::eof();
        produced_ += count;
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        // to_int_type keeps a byte such as 0xff distinct from the end-of-file value, which a plain
        // conversion from a signed char would not. The byte stays in the buffer, as underflow must
        // return it without consuming it.
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::string head_;
    size_t lineBytes_;
    char lineStart_;
    std::string tail_;
    // One mebibyte for each piece, reused for the life of the object. It is allocated on
    // construction, so a baseline taken after that does not count it against the lookup.
    std::vector<char> buffer_ = std::vector<char>(1 << 20);
    size_t produced_ = 0;
    std::function<void()> onRead_;
};

// The bytes the program has allocated and not yet freed, as the allocator
// counts them (not the pages the system lent, which an allocator may keep).
long long LiveHeapBytes() {
#ifdef PITCH_TEST_ASAN
    // AddressSanitizer replaces malloc, so the count has to come from its allocator and not from
    // the C library's.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    // uordblks counts blocks in use inside the arenas and hblkhd those mapped on their own. Large
    // buffers usually land in the second, so leaving it out could hide the very allocation the
    // test looks for. The signed result lets a later reading be below the baseline.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
#endif
}

}  // namespace

// A 256 MB line, as a value and as a key header: the key after it is found,
// and while it is read (sampled at every megabyte the stream hands over) the
// memory the lookup holds stays far below the line.
TEST(GameKeyLookupRobustness, HugeLinesAreNeverHeldWhole) {
    constexpr size_t kLine = size_t{256} << 20;
    for (char lineStart : {'"', '['}) {
        GeneratedRegistry source(kLine, lineStart);
        // Taken after the source is built, so its buffer and strings are in the baseline and the
        // difference reflects what is allocated from here on.
        const long long before = LiveHeapBytes();
        long long most = 0;
        int samples = 0;
        // The lambda refers to this iteration's locals, so the source must not be read after they
        // are gone. The peak is kept because memory could be freed again before the lookup
        // returns.
        source.OnRead([&] {
            most = std::max(most, LiveHeapBytes() - before);
            ++samples;
        });
        std::istream in(&source);
        const auto key = wine::FindKeyFor32BitProgram(in, kGameKey);
        ASSERT_TRUE(key.has_value()) << lineStart;
        EXPECT_EQ(key->Text("Location").value_or("<none>"), "C:\\After") << lineStart;
        // 256 MiB in pieces of 1 MiB takes 256 calls, with more for the head, the tail and the end
        // of input. Without this check, a callback that did not run would leave most at 0 and let
        // the memory limit below pass without a measurement.
        EXPECT_GE(samples, 256) << "the stream was read in megabyte pieces";
        // 32 MiB is an eighth of the line: room for buffers and limits, but too little to hold the
        // line itself.
        EXPECT_LT(most, 32ll << 20) << "bytes held, line starting " << lineStart;
    }
}

// ---- The open dialog's start folder in real prefixes ---------------------------------

namespace {

struct PrefixCase {
    const char* name;
    std::vector<std::string> folders;  // made below drive_c
    // A function, so the text is built when its test runs. The larger cases then do not keep their
    // files in memory as test parameters.
    std::function<std::string()> systemReg;
    // The start folder below drive_c; "" for an empty start folder (the
    // dialog's default).
    const char* expected;
};

// valueLines go in unchanged, so each must carry its own newline. An empty string gives a key that
// exists without values.
std::string GameKeyWith(const std::string& valueLines) {
    return RegFile("win64", "[" + kRedirectedPath + "] 1700000000\n#time=1\n" + valueLines + "\n");
}

// The path must already be escaped for the file. The result is a whole registry file, header
// included, not just the value line.
std::string LocationIs(const std::string& escaped) {
    return GameKeyWith("\"Location\"=\"" + escaped + "\"\n\"Version\"=\"1\"\n");
}

class GameTacticsFolderInPrefix
    : public testing_support::WinePrefixTest<testing::TestWithParam<PrefixCase>> {};

}  // namespace

TEST_P(GameTacticsFolderInPrefix, OpenDialogStartsInTheGamesTacticsFolder) {
    const PrefixCase& c = GetParam();
    fs::create_directories(prefix() / "dosdevices");
    fs::create_directories(prefix() / "drive_c");
    fs::create_symlink("../drive_c", prefix() / "dosdevices" / "c:");
    for (const std::string& folder : c.folders) fs::create_directories(prefix() / "drive_c" / folder);
    // The links, folders and registry file must all be in place before ReadGameRegistry and
    // GameTacticsFolder run, as both results depend on what is on disk.
    testing_support::WriteText(prefix() / "system.reg", c.systemReg());

    TCmInfo info;
    // Must succeed even for cases whose Location is missing, empty or not text; those show up as
    // an empty start folder and not as a failed read.
    ASSERT_TRUE(ReadGameRegistry(info)) << c.name;
    const std::string folder = GameTacticsFolder(info);
    // The empty case is compared on its own, since joining "" to the drive folder would give that
    // folder's path and not an empty string.
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(folder, "") << c.name;
    } else {
        EXPECT_EQ(folder, (fs::canonical(prefix() / "drive_c") / c.expected).string()) << c.name;
    }
}

// An existing folder is returned with its spelling on disk, tactics, Tactics or TACTICS. If there
// is none, lower-case tactics is appended to the install folder, as in "no tactics folder yet". A
// Location line over the length limit is dropped and so behaves like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTacticsFolderInPrefix,
    testing::Values(
        PrefixCase{"tactics as written", {"Games/CM/tactics"},
                   [] { return LocationIs("C:\\\\Games\\\\CM"); }, "Games/CM/tactics"},
        PrefixCase{"Tactics with a capital", {"Games/CM/Tactics"},
                   [] { return LocationIs("C:\\\\Games\\\\CM"); }, "Games/CM/Tactics"},
        PrefixCase{"TACTICS and an install folder in another case", {"Games/CM 00-01/TACTICS"},
                   [] { return LocationIs("c:\\\\games\\\\cm 00-01\\\\"); },
                   "Games/CM 00-01/TACTICS"},
        PrefixCase{"Cyrillic install folder, Tactics", {"Игры/CM/Tactics"},
                   [] { return LocationIs("C:\\\\\\x0438\\x0433\\x0440\\x044b\\\\cm"); },
                   "Игры/CM/Tactics"},
        PrefixCase{"no tactics folder yet", {"Games/CM"},
                   [] { return LocationIs("C:\\\\Games\\\\CM"); }, "Games/CM/tactics"},
        PrefixCase{".. at the drive root", {"Games/CM 00-01/tactics"},
                   [] { return LocationIs("C:\\\\..\\\\Games\\\\CM 00-01"); },
                   "Games/CM 00-01/tactics"},
        PrefixCase{".. several levels above the root", {},
                   [] { return LocationIs("C:\\\\..\\\\..\\\\..\\\\..\\\\etc"); }, "etc/tactics"},
        PrefixCase{".. inside the drive", {"Games/CM/Tactics"},
                   [] { return LocationIs("C:\\\\Games\\\\Old\\\\..\\\\CM"); }, "Games/CM/Tactics"},
        PrefixCase{"key without values", {}, [] { return GameKeyWith(""); }, ""},
        PrefixCase{"Location that is not text", {},
                   [] { return GameKeyWith("\"Location\"=dword:00000001\n"); }, ""},
        PrefixCase{"Location empty", {}, [] { return LocationIs(""); }, ""},
        PrefixCase{"Location longer than any line kept", {},
                   [] { return LocationIs("C:\\\\" + std::string(wine::kMaxLineBytes, 'L')); }, ""},
        PrefixCase{"40,000 other values before Location", {"Games/CM/tactics"},
                   [] {
                       // The other values come first, so Location is reached only after all 40,000
                       // of them have been read.
                       std::string lines;
                       for (int i = 0; i < 40'000; ++i)
                           lines += "\"n" + std::to_string(i) + "\"=dword:00000000\n";
                       return GameKeyWith(lines + "\"Location\"=\"C:\\\\Games\\\\CM\"\n");
                   },
                   "Games/CM/tactics"},
        PrefixCase{"a 1 MB line before the key", {"Games/CM/tactics"},
                   [] {
                       // LocationIs returns a complete file, so its header is cut off by length
                       // before it is joined. The result has one header, then the long line, then
                       // the game key.
                       return RegFile("win64", "\"Junk\"=\"" + std::string(1 << 20, 'j') + "\"\n") +
                              LocationIs("C:\\\\Games\\\\CM").substr(RegFile("win64", "").size());
                   },
                   "Games/CM/tactics"}),
    [](const testing::TestParamInfo<PrefixCase>& info) {
        // Same replacement as for the lookup cases: ".. inside the drive" becomes
        // "___inside_the_drive". The cast to unsigned char matters because isalnum is undefined
        // for negative values, which bytes beyond ASCII have where char is signed.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
