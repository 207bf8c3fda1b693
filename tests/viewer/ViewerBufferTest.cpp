// The viewer's buffers: offsets, positions, the instruction word, the player
// summary, the error-report text, and loading and saving files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/BinaryFile.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"
#include "tests/viewer/ViewerFixtures.h"
#include "viewer/ViewerBuffer.h"

namespace {

using testing_support::TacticBytes;
using testing_support::TempDir;
using viewer::TacticBuffer;

// Takes the first 1461 bytes of a test file's image as a viewer buffer. The copy length comes from
// the buffer, so the image must be at least that long; a longer one loses its tail here.
TacticBuffer BufferOf(const TacticBytes& bytes) {
    TacticBuffer buffer{};
    std::copy_n(bytes.bytes().begin(), buffer.size(), buffer.begin());
    return buffer;
}

// Turns the fixed-size buffer into a vector, so that it can be compared with the vectors that
// TacticBytes works with.
std::vector<uint8_t> BytesOf(const TacticBuffer& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// ---- Offsets ---------------------------------------------------------------

struct OffsetCase {
    int slot, tag;
    // The position's first byte, 313 + 96 * (slot - 1) + 4 * (tag - 1). Slot 11 with tag 24 gives
    // 313 + 960 + 92 = 1365, and its four bytes end just before the team word at 1369.
    std::size_t offset;
};

class PositionOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(PositionOffsetTest, LiesWhereTheFileKeepsIt) {
    EXPECT_EQ(viewer::PositionOffset(GetParam().slot, GetParam().tag), GetParam().offset);
}

// The rows sit at the ends of the ranges, where a wrong step size adds up most. A slot takes 24
// words of 4 bytes, so slot 11 starts 960 bytes after slot 1, and a slot's half with the ball
// starts 48 bytes after the half without it.
INSTANTIATE_TEST_SUITE_P(TellingValues, PositionOffsetTest,
                         testing::Values(OffsetCase{1, 1, 313},    // slot 1, zone 1, no ball
                                         OffsetCase{1, 12, 357},   // slot 1, zone 12, no ball
                                         OffsetCase{1, 13, 361},   // slot 1, zone 1, with ball
                                         OffsetCase{11, 1, 1273},  // slot 11, zone 1, no ball
                                         OffsetCase{11, 24, 1365}  // the last position word
                                         ));

// The file walked word by word, as the layout lists it: from offset 313 the
// slots in order, each with its 12 words without the ball (tags 1 to 12), then
// its 12 with the ball (tags 13 to 24), 4 bytes apart, ending where the team
// word starts (1369); then each slot's word A and word B up to the file's end.
TEST(PositionOffset, WalksTheFileWordByWord) {
    // The expected offset is a running sum of field sizes, so it does not depend on the formula
    // being tested.
    std::size_t next = 313;
    for (int slot = 1; slot <= 11; ++slot)
        for (int tag = 1; tag <= 24; ++tag) {
            EXPECT_EQ(viewer::PositionOffset(slot, tag), next) << "slot " << slot << " tag " << tag;
            next += 4;
        }
    // 11 slots of 24 words of 4 bytes are 1056 bytes, and 313 + 1056 = 1369.
    EXPECT_EQ(next, 1369u) << "the position table ends at the team word";
    // Steps over the 4 bytes of the team word, so slot 1's word A is expected at 1373.
    next += 4;
    for (int slot = 1; slot <= 11; ++slot) {
        EXPECT_EQ(viewer::InstructionWordOffset(slot), next) << "slot " << slot;
        next += 8;
    }
    // 11 slots of 8 bytes are 88 bytes, and 1373 + 88 = 1461, which is also the length of the
    // buffer.
    EXPECT_EQ(next, 1461u) << "the last instruction word ends the file";
}

// Word A comes first in the file but becomes the low 32 bits, and word B becomes the high 32 bits.
// The bytes are all different, so swapped words or a wrong byte order would show.
TEST(InstructionWord, IsWordAThenWordBOfTheSlot) {
    EXPECT_EQ(viewer::InstructionWordOffset(1), 1373u);
    EXPECT_EQ(viewer::InstructionWordOffset(11), 1453u);
    TacticBytes bytes;
    bytes.SetWord(1373, 0x11223344u);  // slot 1 word A
    bytes.SetWord(1377, 0x55667788u);  // slot 1 word B
    bytes.SetWord(1457, 0xA0B0C0D0u);  // slot 11 word B, ending at the file's last byte
    const TacticBuffer buffer = BufferOf(bytes);
    EXPECT_EQ(viewer::ReadInstructionWord(buffer, 1), 0x5566778811223344ull);
    // Slot 11's word A was left at zero, so only the high half has bits set.
    EXPECT_EQ(viewer::ReadInstructionWord(buffer, 11), 0xA0B0C0D000000000ull);
    // By the same arithmetic slot 0 would lie at 1365, which is the last position word. A slot
    // that does not exist is expected to give zero.
    EXPECT_EQ(viewer::ReadInstructionWord(buffer, 0), 0u) << "no slot 0";
}

// ---- Positions -------------------------------------------------------------

struct WordCase {
    // The bytes as they lie in the file: x first, then y, each with its low byte first. {2, 1, 5,
    // 1} is x = 2 + 256 = 258 and y = 5 + 256 = 261.
    uint8_t bytes[4];
    uint16_t x, y;
};

class PositionWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(PositionWordTest, ReadsBothHalvesAsWhole16BitWords) {
    TacticBuffer buffer{};
    // Slot 3 with tag 7 lies at 313 + 192 + 24 = 529. The rows with high bytes other than zero
    // show that neither half is cut down to 8 bits.
    std::copy_n(GetParam().bytes, 4, buffer.begin() + viewer::PositionOffset(3, 7));
    EXPECT_EQ(viewer::ReadPosition(buffer, 3, 7), (viewer::BufferPosition{GetParam().x, GetParam().y}));
}

INSTANTIATE_TEST_SUITE_P(Bytes, PositionWordTest,
                         testing::Values(WordCase{{2, 0, 5, 0}, 2, 5},
                                         WordCase{{2, 1, 5, 1}, 258, 261},
                                         WordCase{{0xFF, 0xFF, 0xFF, 0xFF}, 65535, 65535}));

TEST(WritePosition, ChangesExactlyTheFourBytesOfThatPosition) {
    // Random bytes make a stray write visible even when it writes zeros, which an all-zero buffer
    // would hide.
    const TacticBuffer before = BufferOf(TacticBytes::Random(7));
    TacticBuffer after = before;
    viewer::WritePosition(after, 5, 17, 26, 35);
    // For slot 5 and tag 17 this is 313 + 384 + 64 = 761, so only bytes 761 to 764 may change.
    const std::size_t at = viewer::PositionOffset(5, 17);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= at && i < at + 4) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i << " changed";
    }
    EXPECT_EQ(after[at], 26);
    // The high byte has to be written as well. If the random value stayed there, x would read as
    // more than 26.
    EXPECT_EQ(after[at + 1], 0);
    EXPECT_EQ(after[at + 2], 35);
    EXPECT_EQ(after[at + 3], 0);
}

TEST(WritePosition, NamesNoPositionForTagZeroOrOutsideTheSlotsAndTags) {
    const TacticBuffer before = BufferOf(TacticBytes::Random(8));
    TacticBuffer after = before;
    // Arithmetic alone would turn some of these into real places: slot 2 with tag 0 gives 405,
    // which is slot 1's tag 24, and slot 3 with tag 25 gives 601, which is slot 4's tag 1. A check
    // on the offset alone would therefore not be enough; slot and tag each need their own limits.
    for (auto [slot, tag] : {std::pair{1, 0}, {2, 0}, {0, 5}, {12, 5}, {3, 25}, {3, -1}}) {
        viewer::WritePosition(after, slot, tag, 1, 1);
        EXPECT_EQ(viewer::ReadPosition(before, slot, tag), viewer::BufferPosition{})
            << "slot " << slot << " tag " << tag;
    }
    // Compared once after the loop: none of the six writes may have changed a byte.
    EXPECT_EQ(after, before);
}

TEST(FindPlayerAt, TheLowestSlotOnTheCellWins) {
    TacticBuffer buffer{};
    // Gives each slot a cell of its own, (slot, 20), so that a match points to one slot.
    for (int slot = 1; slot <= 11; ++slot) viewer::WritePosition(buffer, slot, 6, slot, 20);
    viewer::WritePosition(buffer, 9, 6, 4, 20);  // slot 9 joins slot 4
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 6, 4, 20), 4);
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 6, 11, 20), 11);
    // The answer 0 can stand for nobody because slots count from 1.
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 6, 9, 20), 0) << "slot 9 left that cell";
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 7, 4, 20), 0) << "another tag";
}

TEST(FindPlayerAt, MatchesWhole16BitWordsAndNeverTagZero) {
    TacticBuffer buffer{};
    viewer::WritePosition(buffer, 2, 3, 258, 5);  // bytes 02 01 05 00
    // 258 is 0x0102. A comparison of the low bytes alone would take it for 2 and report slot 2
    // here.
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 3, 2, 5), 0);
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 3, 258, 5), 2);
    // Slot 2 at tag 0 would read slot 1's tag-24 bytes; nothing may match there.
    viewer::WritePosition(buffer, 1, 24, 7, 7);
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 0, 7, 7), 0);
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 0, 0, 0), 0) << "not even where every byte is zero";
    // Most of this buffer is zero, so without an upper limit on the tag the search would find (0,
    // 0): slot 1 with tag 25 would read the bytes of slot 2's tag 1.
    EXPECT_EQ(viewer::FindPlayerAt(buffer, 25, 0, 0), 0);
}

// ---- Player summary ----------------------------------------------------------

struct SummaryCase {
    // Becomes part of the test's name, so it has to be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    int slot;
    // Laid out as ReadInstructionWord returns it, with word A in the low half. Bits 32 to 35 are
    // therefore the lowest four bits of word B.
    uint64_t word;
    const char* line;
};

// Each shown bit adds a text of fixed width: 7 characters for bits 0 to 8, 4 for bits 32 and 33, 6
// for bits 34 and 35. With one bit from each group the line has 3 + 7 + 7 + 4 + 6 = 27 characters.
// Bits 0, 5, 33 and 35 add blanks only, which keeps the later words in their columns.
class PlayerSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(PlayerSummaryTest, WritesTheWordOfEverySetBitInOrder) {
    EXPECT_EQ(viewer::PlayerSummaryLine(GetParam().slot, GetParam().word), GetParam().line);
}

// The 1 is made 64 bits wide before the shift, since shifting a 32-bit int by 32 or more is
// undefined.
constexpr uint64_t Bit(int n) { return uint64_t{1} << n; }

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayerSummaryTest,
    testing::Values(
        SummaryCase{"AllZero", 1, 0, " 1 "},
        SummaryCase{"TwoDigitSlot", 11, 0, "11 "},
        // One bit in each of the four groups: 27 characters in fixed columns.
        SummaryCase{"MixedLeftTtbNoCross", 3, Bit(1) | Bit(6) | Bit(32) | Bit(35),
                    " 3 Mixed  Left   TTB       "},
        SummaryCase{"LongRightNoTtbCross", 4, Bit(4) | Bit(8) | Bit(33) | Bit(34),
                    " 4 Long   Right      Cross "},
        SummaryCase{"TeamTeamAsBlanks", 5, Bit(0) | Bit(5) | Bit(32) | Bit(34),
                    " 5               TTB Cross "},
        SummaryCase{"ShortCentre", 6, Bit(2) | Bit(7), " 6 Short  Centre "},
        SummaryCase{"DirectOnly", 7, Bit(3), " 7 Direct "},
        // A field with no bit adds nothing, so later words stand further left.
        SummaryCase{"NoPassingWord", 8, Bit(6) | Bit(34), " 8 Left   Cross "},
        // A field with two bits adds both words.
        SummaryCase{"TwoPassingBits", 9, Bit(2) | Bit(4) | Bit(7), " 9 Short  Long   Centre "},
        SummaryCase{"BothTtbBits", 10, Bit(32) | Bit(33), "10 TTB     "},
        // Bits outside the table show nothing.
        SummaryCase{"OtherBitsIgnored", 2, ~(Bit(0) | Bit(1) | Bit(2) | Bit(3) | Bit(4) | Bit(5) |
                                              Bit(6) | Bit(7) | Bit(8) | Bit(32) | Bit(33) |
                                              Bit(34) | Bit(35)),
                    " 2 "},
        SummaryCase{"EveryShownBit", 1, 0x0000000F000001FFull,
                    " 1        Mixed  Short  Direct Long          Left   Centre Right  TTB     "
                    "Cross       "}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

TEST(PlayerSummaryLines, ReadEachSlotsWordFromTheBuffer) {
    TacticBytes bytes;
    bytes.SetWord(viewer::InstructionWordOffset(3), 0x2 | 0x40);  // Mixed, Left
    // Word B lies 4 bytes after word A and supplies bits 32 to 63, so 0x1 and 0x8 here are bits 32
    // and 35 of the combined word.
    bytes.SetWord(viewer::InstructionWordOffset(3) + 4, 0x1 | 0x8);  // TTB, no cross
    bytes.SetWord(viewer::InstructionWordOffset(11) + 4, 0x4);  // Cross
    const std::vector<std::string> lines = viewer::PlayerSummaryLines(BufferOf(bytes));
    ASSERT_EQ(lines.size(), 11u);
    // lines[i] belongs to slot i + 1. A slot whose word is zero still gets its line, so the index
    // stays in step with the slot.
    EXPECT_EQ(lines[0], " 1 ");
    EXPECT_EQ(lines[2], " 3 Mixed  Left   TTB       ");
    EXPECT_EQ(lines[9], "10 ");
    EXPECT_EQ(lines[10], "11 Cross ");
}

TEST(PlayerSummaryLines, AnAllZeroFileGivesOnlyTheSlotNumbers) {
    const std::vector<std::string> lines = viewer::PlayerSummaryLines(TacticBuffer{});
    // The number is right-aligned in two characters and followed by a blank, so lines for
    // one-digit and two-digit slots start their words in the same column.
    const std::vector<std::string> expected = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ",
                                               " 7 ", " 8 ", " 9 ", "10 ", "11 "};
    EXPECT_EQ(lines, expected);
}

// ---- The error report's full stop --------------------------------------------

struct ReportCase {
    std::string message, shown;
};

// Only the last byte decides: a full stop is added when it is greater than '.' (0x2E). Letters,
// digits and '/' (0x2F) get one, while a blank, ')' and '-' do not. An empty message has no last
// byte and stays empty.
class ErrorReportTextTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportTextTest, AppendsAFullStopAfterACharacterThatSortsAfterIt) {
    EXPECT_EQ(viewer::ErrorReportText(GetParam().message), GetParam().shown);
}

// The row ending in \xA9 needs an unsigned comparison: the byte counts as 169, which is above 46.
// Read as a signed char it would be -87 and get no full stop.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorReportTextTest,
    testing::Values(ReportCase{"Cannot open file /tactics/a.tct", "Cannot open file /tactics/a.tct."},
                    ReportCase{"Cannot open file ", "Cannot open file "},  // empty path
                    ReportCase{"Cannot open file /x/", "Cannot open file /x/."},  // '/' > '.'
                    ReportCase{"Cannot open file a9", "Cannot open file a9."},
                    ReportCase{"Cannot open file a.", "Cannot open file a."},  // '.' itself
                    ReportCase{"Cannot open file a-", "Cannot open file a-"},  // '-' < '.'
                    ReportCase{"Cannot open file (a)", "Cannot open file (a)"},
                    ReportCase{"Cannot open file \xC3\xA9", "Cannot open file \xC3\xA9."},
                    ReportCase{"", ""}));

TEST(CannotOpenFileText, NamesThePath) {
    EXPECT_EQ(viewer::CannotOpenFileText("/t/a.tct"), "Cannot open file /t/a.tct");
    // With an empty path the text ends in a blank, which sorts before '.', so it passes through
    // unchanged.
    EXPECT_EQ(viewer::ErrorReportText(viewer::CannotOpenFileText("")), "Cannot open file ");
}

// ---- Loading and saving ------------------------------------------------------

namespace fs = std::filesystem;

fs::perms ModeOf(const std::string& path) { return fs::status(path).permissions(); }

TEST(LoadBuffer, ReadsTheFirst1461BytesAndSaveWritesThemBackUnchanged) {
    TempDir folder;
    const std::string path = folder.File("a.tct");
    // This image is exactly as long as the buffer, so the whole file can be compared with what was
    // loaded.
    const TacticBytes original = TacticBytes::Random(11);
    original.WriteTo(path);
    TacticBuffer buffer{};
    std::string reason;
    ASSERT_TRUE(viewer::LoadBuffer(path, buffer, reason)) << reason;
    EXPECT_EQ(BytesOf(buffer), original.bytes());
    ASSERT_TRUE(viewer::SaveBuffer(path, buffer, reason)) << reason;
    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());
}

TEST(SaveBuffer, KeepsALongerFilesLengthAndTail) {
    TempDir folder;
    const std::string path = folder.File("long.tct");
    // 2000 bytes are 539 more than the buffer holds. They are random, so a tail that was cut off
    // or zeroed would show.
    const TacticBytes original = TacticBytes::Random(12, 2000);
    original.WriteTo(path);
    TacticBuffer buffer{};
    std::string reason;
    ASSERT_TRUE(viewer::LoadBuffer(path, buffer, reason)) << reason;
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), original.bytes().begin()));
    // Changes the last position word, at offset 1365, so that the save has a new value to bring
    // into the file.
    viewer::WritePosition(buffer, 11, 24, 13, 30);
    ASSERT_TRUE(viewer::SaveBuffer(path, buffer, reason)) << reason;

    // The expected file is the original with its first 1461 bytes replaced by the buffer and the
    // other 539 left alone.
    std::vector<uint8_t> expected = original.bytes();
    std::copy(buffer.begin(), buffer.end(), expected.begin());
    EXPECT_EQ(TacticBytes::ReadFile(path), expected);
}

struct RefusedCase {
    const char* name;
    std::size_t size;  // bytes in the file; 0 with `exists` false for no file
    bool exists;
    // The message up to the path. What follows the path is left open here, because the short-file
    // message has a test of its own.
    const char* reasonStart;
};

class LoadRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(LoadRefusedTest, LeavesTheBufferAsItWasAndSaysWhy) {
    TempDir folder;
    const std::string path = folder.File("bad.tct");
    if (GetParam().exists) TacticBytes::Random(13, GetParam().size).WriteTo(path);
    // Seed 14 gives other bytes than the file's seed 13, so a buffer that was partly filled before
    // the refusal would be noticed.
    const TacticBuffer before = BufferOf(TacticBytes::Random(14));
    TacticBuffer buffer = before;
    std::string reason;
    EXPECT_FALSE(viewer::LoadBuffer(path, buffer, reason));
    EXPECT_EQ(buffer, before);
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // that the reason starts with this text.
    EXPECT_EQ(reason.rfind(std::string(GetParam().reasonStart) + path, 0), 0u) << reason;
    EXPECT_EQ(fs::exists(path), GetParam().exists) << "a load never creates a file";
    if (GetParam().exists) {
        EXPECT_EQ(fs::file_size(path), GetParam().size) << "a load never truncates a file";
    }
}

// A missing file fails to open, while one that opens but is too short fails to load, and the two
// messages differ. 1460 bytes is the largest length that is refused.
INSTANTIATE_TEST_SUITE_P(Files, LoadRefusedTest,
                         testing::Values(RefusedCase{"Missing", 0, false, "Cannot open file "},
                                         RefusedCase{"Empty", 0, true, "Cannot load file "},
                                         RefusedCase{"Short1000", 1000, true, "Cannot load file "},
                                         RefusedCase{"OneByteShort", 1460, true,
                                                     "Cannot load file "}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return info.param.name;
                         });

TEST(LoadBuffer, TheShortFileMessageGivesBothLengths) {
    TempDir folder;
    const std::string path = folder.File("short.tct");
    TacticBytes(1000).WriteTo(path);
    TacticBuffer buffer{};
    std::string reason;
    ASSERT_FALSE(viewer::LoadBuffer(path, buffer, reason));
    EXPECT_EQ(reason, "Cannot load file " + path + ": it holds 1000 bytes, and a tactic file has 1461");
}

TEST(LoadBuffer, MakesAReadOnlyFileWritableLoadsItAndSaveThenWorks) {
    TempDir folder;
    const std::string path = folder.File("ro.tct");
    TacticBytes::Random(15).WriteTo(path);
    testing_support::MakeReadOnly(path);
    TacticBuffer buffer{};
    std::string reason;
    ASSERT_TRUE(viewer::LoadBuffer(path, buffer, reason)) << reason;
#ifdef _WIN32
    // The archive attribute alone.
    EXPECT_EQ(testing_support::FileAttributes(path), DWORD{FILE_ATTRIBUTE_ARCHIVE});
#else
    // Only the owner's write permission is added.
    EXPECT_EQ(ModeOf(path), fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::others_read);
#endif
    // Puts slot 1 on (26, 0) in tag 1, so the file has to receive the edited buffer to pass the
    // comparison below.
    viewer::WritePosition(buffer, 1, 1, 26, 0);
    // This works because LoadBuffer left the file writable. SaveBuffer does not change permissions
    // itself, as a later test shows.
    ASSERT_TRUE(viewer::SaveBuffer(path, buffer, reason)) << reason;
    EXPECT_EQ(TacticBytes::ReadFile(path), BytesOf(buffer));
    EXPECT_TRUE((ModeOf(path) & fs::perms::owner_write) != fs::perms::none);
}

TEST(LoadBuffer, TheAttributeChangeStaysWhenTheFileIsRefused) {
    TempDir folder;
    const std::string path = folder.File("ro-short.tct");
    TacticBytes(100).WriteTo(path);
    // The file is now read-only and also too short, with 100 of 1461 bytes. Write permission is
    // granted before the length is refused, and the refusal does not take it back.
    fs::permissions(path, fs::perms::owner_read);
    TacticBuffer buffer{};
    std::string reason;
    EXPECT_FALSE(viewer::LoadBuffer(path, buffer, reason));
#ifdef _WIN32
    EXPECT_EQ(testing_support::FileAttributes(path), DWORD{FILE_ATTRIBUTE_ARCHIVE});
#else
    EXPECT_EQ(ModeOf(path), fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST(LoadBuffer, AFileHeldExclusivelyByAnotherProgramCannotBeOpened) {
    TempDir folder;
    const std::string path = folder.File("held.tct");
    TacticBytes::Random(16).WriteTo(path);
    platform::FileError error{};
    // holder lives until the end of the test, so LoadBuffer meets the file while it is still held.
    auto holder = platform::OpenRealBinaryFile(path, platform::FileAccess::ReadWrite,
                                               platform::FileShare::Exclusive, error);
    // If the file were not really held, the refusal below would prove nothing about sharing.
    ASSERT_TRUE(holder);
    TacticBuffer buffer{};
    std::string reason;
    EXPECT_FALSE(viewer::LoadBuffer(path, buffer, reason));
    EXPECT_EQ(reason, "Cannot open file " + path);
    EXPECT_EQ(buffer, TacticBuffer{});
}

TEST(SaveBuffer, DoesNotTouchAttributesSoAReadOnlyFileIsNotWritten) {
    TempDir folder;
    const std::string path = folder.File("ro.tct");
    const TacticBytes original = TacticBytes::Random(17);
    original.WriteTo(path);
    fs::permissions(path, fs::perms::owner_read);
    std::string reason;
    // The all-zero buffer differs from the random file, so a write that got through would show in
    // the last comparison.
    EXPECT_FALSE(viewer::SaveBuffer(path, TacticBuffer{}, reason));
    EXPECT_EQ(reason, "Cannot open file " + path);
#ifdef _WIN32
    EXPECT_NE(testing_support::FileAttributes(path) & FILE_ATTRIBUTE_READONLY, 0u);
#else
    EXPECT_EQ(ModeOf(path), fs::perms::owner_read);
#endif
    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());
}

TEST(SaveBuffer, NeverCreatesAFileNorAcceptsAnEmptyPath) {
    TempDir folder;
    const std::string path = folder.File("new.tct");
    std::string reason;
    // Saving opens existing files only. A missing file gives the same message as one that may not
    // be written.
    EXPECT_FALSE(viewer::SaveBuffer(path, TacticBuffer{}, reason));
    EXPECT_EQ(reason, "Cannot open file " + path);
    EXPECT_FALSE(fs::exists(path));
    // reason still holds the text of the first failure. A failed call replaces it and does not add
    // to it, as the exact comparison below requires.
    EXPECT_FALSE(viewer::SaveBuffer("", TacticBuffer{}, reason));
    EXPECT_EQ(reason, "Cannot open file ");
}

using viewer_testing::WriteFault;

// After a failed write the save tries to put the old bytes back, and the message says how that
// went. A fault that strikes once lets the second attempt succeed; a lasting one makes it fail
// too.
class SaveWriteFaultTest : public testing::TestWithParam<WriteFault> {};

TEST_P(SaveWriteFaultTest, IsReportedAsAFailedWrite) {
    TempDir folder;
    const std::string path = folder.File("a.tct");
    const TacticBytes original = TacticBytes::Random(18);
    original.WriteTo(path);
    std::string reason;
    // Declared outside the block because it is examined after the fault has ended. It starts as
    // true, the value that would fail the check.
    bool saved = true;
    {
        // In force only up to the closing brace, so that reading the file back below is not
        // affected.
        viewer_testing::ScopedWriteFault fault(GetParam());
        saved = viewer::SaveBuffer(path, TacticBuffer{}, reason);
    }
    EXPECT_FALSE(saved);
    switch (GetParam()) {
    case WriteFault::FlushFails:  // written, not known to be on disk
        EXPECT_EQ(reason, "Cannot write file " + path);
        break;
    case WriteFault::ShortOnce:
    case WriteFault::FailsOnce:  // the bytes read before go back
        EXPECT_EQ(reason, "Cannot write file " + path + "\n\rThe file was kept as it was");
        EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());
        break;
    case WriteFault::Short:
    case WriteFault::Fails:  // putting them back fails as well
        // The content is not compared in this case, since how much of the new data reached the
        // file is left open.
        EXPECT_EQ(reason, "Cannot write file " + path +
                              "\n\rThe file could not be put back as it was and may hold part of the changes");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveWriteFaultTest,
                         testing::Values(WriteFault::Short, WriteFault::Fails,
                                         WriteFault::FlushFails, WriteFault::ShortOnce,
                                         WriteFault::FailsOnce));

}  // namespace
