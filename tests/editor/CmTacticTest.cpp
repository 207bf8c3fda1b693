/*
 * Checks how TCmTactic reads and writes tactic files, using real files in scratch folders. Most
 * tests build a file's bytes with TacticBytes, pass it through Load or Save, and then compare
 * either the bytes on disk or a Snapshot of the members. The model is zero-based while offsets and
 * SetPosition count slots and zones from one, so Players[6].PosWithoutBall[8] is slot 7, zone 9.
 * Save patches words inside an existing file, so a file has to be there before it is called.
 * Failures are brought about by real file conditions or by a ScopedFaultyOpener, which acts for as
 * long as it is in scope.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/Cm_codes.h"
#include "editor/Cm_layout.h"
#include "editor/Cm_tactic.h"
#include "tests/support/FaultyFile.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"

using platform::FileError;
using testing_support::FaultPlan;
using testing_support::FileLog;
using testing_support::ScopedFaultyOpener;
using testing_support::TacticBytes;
using testing_support::TempDir;

namespace {

// True for the offsets of the 287 words the editor writes.
bool IsModelledWord(size_t offset) {
    if (offset == cm::kTeamWordOffset) return true;
    // Positions: 11 slots with 24 words each, 264 words or 1056 bytes, so 313 + 1056 = 1369. The
    // modulo accepts only the first byte of a word: 317 passes, 318 does not.
    if (offset >= 313 && offset < 1369) return (offset - 313) % 4 == 0;
    // The two instruction words of each slot: 22 words, 88 bytes, ending at 1461, which is also
    // the shortest file Load accepts. With the team word the count is 264 + 22 + 1 = 287.
    if (offset >= 1373 && offset < 1461) return (offset - 1373) % 4 == 0;
    return false;
}

// Loads every member the way a test wants to compare them.
std::vector<std::string> Snapshot(const TCmTactic& t) {
    // Everything is flattened to text so that two tactics compare with one EXPECT_EQ and a
    // mismatch prints readable values, such as "4,30" for a position. A member left out here goes
    // unnoticed by the tests that rely on Snapshot, so a new member of the model has to be added.
    std::vector<std::string> s{t.Mentality,   t.Passing,       t.Tackling,     t.Pressing,
                               t.OffsideTrap, t.CounterAttack, t.MenBehindBall};
    for (const TCmPlayer& p : t.Players) {
        s.push_back(p.Number + "/" + std::to_string(p.Slot));
        for (const std::string& text : p.Instructions) s.push_back(text);
        for (const TPitchPos& pos : p.PosWithBall)
            s.push_back(std::to_string(pos.x) + "," + std::to_string(pos.y));
        for (const TPitchPos& pos : p.PosWithoutBall)
            s.push_back(std::to_string(pos.x) + "," + std::to_string(pos.y));
    }
    return s;
}

}  // namespace

TEST(TacticModel, FreshTacticIsNumberedAndEmpty) {
    TCmTactic tactic;
    EXPECT_EQ(tactic.Players[4].Number, "5");
    EXPECT_EQ(tactic.Players[4].Slot, 5);
    EXPECT_EQ(tactic.Players[10].Number, "11");
    EXPECT_TRUE(tactic.Mentality.empty());
    EXPECT_TRUE(tactic.MenBehindBall.empty());
    for (const TCmPlayer& player : tactic.Players) {
        for (const std::string& text : player.Instructions) EXPECT_TRUE(text.empty());
        EXPECT_EQ(player.PosWithBall[0].x, 0);
        EXPECT_EQ(player.PosWithoutBall[11].y, 0);
    }
}

TEST(TacticReader, ReadsPositionsWordsAndTeamTexts) {
    TempDir dir;
    TacticBytes bytes;
    // The low half of the word holds x and the high half y, stored little-endian: 0x0004 gives x =
    // 4 and 0x001E gives y = 30.
    bytes.SetWord(cm::PositionOffset(3, 3, true), 0x001E0004);   // 04 00 1E 00
    // Both halves carry a stray 01 in their upper byte. The expected 2 and 5 show that only the
    // lower byte of each half counts; reading 16 bits would give 258 and 261.
    bytes.SetWord(cm::PositionOffset(2, 7, false), 0x01050102);  // 02 01 05 01
    bytes.SetWord(1365, 0x00230019);                             // slot 11, with ball, zone 12
    bytes.SetWord(cm::PlayerWordAOffset(6), 0x10 | 0x100 | 0x1000 | 0x8000 | 0x20000 | 0x80000);
    // Sets every bit above the lowest four as well, so the word is 0xFFFFFFF9. The high bits must
    // not disturb the instructions decoded from the low ones.
    bytes.SetWord(cm::PlayerWordBOffset(6), 0xFFFFFFF0u | 0x1 | 0x8);
    bytes.WriteTo(dir.File("a.tct"));

    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(dir.File("a.tct"))) << tactic.ErrorString();
    EXPECT_EQ(tactic.Players[2].PosWithBall[2].x, 4);
    EXPECT_EQ(tactic.Players[2].PosWithBall[2].y, 30);
    EXPECT_EQ(tactic.Players[1].PosWithoutBall[6].x, 2);
    EXPECT_EQ(tactic.Players[1].PosWithoutBall[6].y, 5);
    EXPECT_EQ(tactic.Players[10].PosWithBall[11].x, 25);
    EXPECT_EQ(tactic.Players[10].PosWithBall[11].y, 35);
    const auto& six = tactic.Players[5].Instructions;
    EXPECT_EQ(six[1], "Long");
    EXPECT_EQ(six[4], "Yes");
    EXPECT_EQ(six[6], "Back");
    EXPECT_EQ(six[12], "Yes");
    EXPECT_EQ(six[13], "No");
    EXPECT_EQ(six[14], "");  // Marking: never read
    EXPECT_EQ(tactic.Mentality, "?????");
    EXPECT_EQ(tactic.Pressing, "No");
    EXPECT_EQ(tactic.Players[4].Number, "5");
    EXPECT_EQ(tactic.Players[4].Slot, 5);
    EXPECT_EQ(tactic.LastError(), FileError::None);
}

TEST(TacticReader, SecondLoadReplacesEveryMember) {
    TempDir dir;
    TacticBytes::WellFormed().WriteTo(dir.File("a.tct"));
    // Random bytes follow the well-formed ones so that a value surviving from the first load shows
    // up as a difference from the tactic that loaded only b.tct.
    TacticBytes::Random(7).WriteTo(dir.File("b.tct"));
    TCmTactic direct;
    ASSERT_TRUE(direct.Load(dir.File("b.tct")));
    TCmTactic twice;
    ASSERT_TRUE(twice.Load(dir.File("a.tct")));
    ASSERT_TRUE(twice.Load(dir.File("b.tct")));
    EXPECT_EQ(Snapshot(twice), Snapshot(direct));
}

TEST(TacticWriter, LoadSaveOfAWellFormedFileChangesNoByte) {
    TempDir dir;
    // 1461 is the exact minimum, so the tail loop below does not run; 2000 leaves 539 bytes past
    // the last modelled word, which Save must neither cut off nor alter.
    for (size_t size : {size_t{1461}, size_t{2000}}) {
        TacticBytes bytes = TacticBytes::WellFormed(size);
        for (size_t i = 1461; i < size; ++i) bytes.bytes()[i] = static_cast<uint8_t>(i * 7);
        // The patterns fill the bytes before the first position word, and the tail above, with
        // varied values, so that zeroing or shifting them would be seen. The cast wraps at 256.
        for (size_t i = 0; i < 313; ++i) bytes.bytes()[i] = static_cast<uint8_t>(i * 13 + 1);
        const std::string path = dir.File("w" + std::to_string(size) + ".tct");
        bytes.WriteTo(path);
        TCmTactic tactic;
        ASSERT_TRUE(tactic.Load(path)) << tactic.ErrorString();
        ASSERT_TRUE(tactic.Save(path)) << tactic.ErrorString();
        EXPECT_EQ(TacticBytes::ReadFile(path), bytes.bytes()) << "size " << size;
    }
}

TEST(TacticWriter, RandomFileKeepsEveryUnmodelledByteAndGetsTheWriterWords) {
    TempDir dir;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Odd seeds give a file of minimum length, even seeds one with 139 extra bytes.
        const TacticBytes before = TacticBytes::Random(seed, seed % 2 ? 1461 : 1600);
        const std::string path = dir.File("r.tct");
        before.WriteTo(path);
        TCmTactic tactic;
        ASSERT_TRUE(tactic.Load(path));
        ASSERT_TRUE(tactic.Save(path));
        TacticBytes after;
        after.bytes() = TacticBytes::ReadFile(path);
        ASSERT_EQ(after.bytes().size(), before.bytes().size());

        for (size_t i = 0; i < before.bytes().size(); ++i) {
            // Finds the start of the word that byte i belongs to, since IsModelledWord knows only
            // word starts: byte 318 gives 318 - 5 % 4 = 317. Bytes outside 313 to 1460 stand for
            // themselves.
            const size_t word = i < 313 || i >= 1461 ? i : i - (i - 313) % 4;
            if (i >= 1461 || !IsModelledWord(word)) {
                ASSERT_EQ(after.bytes()[i], before.bytes()[i]) << "seed " << seed << " byte " << i;
            }
        }
        for (int slot = 1; slot <= 11; ++slot) {
            // The 96 bytes are both blocks of a slot, 12 words without the ball and then 12 with
            // it.
            for (int offset = cm::WithoutBallOffset(slot); offset < cm::WithoutBallOffset(slot) + 96;
                 offset += 4) {
                // Save rebuilds a position from x and y alone, so the upper byte of each half
                // becomes zero: 0x01050102 is written back as 0x00050002.
                const uint32_t old = before.Word(offset);
                EXPECT_EQ(after.Word(offset), old & 0x00FF00FFu) << "position at " << offset;
            }
            // Word A is rebuilt purely from its decoded texts, with nothing carried over from the
            // old word. Word B below also takes the old word as input, which is why Save has to
            // read it first.
            EXPECT_EQ(after.Word(cm::PlayerWordAOffset(slot)),
                      cm::WritePlayerWordA(cm::ReadPlayerWordA(before.Word(cm::PlayerWordAOffset(slot)))));
            const uint32_t oldB = before.Word(cm::PlayerWordBOffset(slot));
            EXPECT_EQ(after.Word(cm::PlayerWordBOffset(slot)),
                      cm::WritePlayerWordB(cm::ReadPlayerWordB(oldB), oldB));
        }
        const uint32_t oldTeam = before.Word(cm::kTeamWordOffset);
        EXPECT_EQ(after.Word(cm::kTeamWordOffset),
                  cm::WriteTeamWord(cm::ReadTeamWord(oldTeam), oldTeam));
        // The kept bits are also compared directly, because the expectation above comes from
        // WriteTeamWord itself and would agree with a mistake made there.
        EXPECT_EQ(after.Word(cm::kTeamWordOffset) & cm::kTeamWordKeptBits,
                  oldTeam & cm::kTeamWordKeptBits);

        // A second load-save changes nothing more.
        ASSERT_TRUE(tactic.Load(path));
        // The first save has already normalised the words, so saving again must be a fixed point.
        ASSERT_TRUE(tactic.Save(path));
        EXPECT_EQ(TacticBytes::ReadFile(path), after.bytes()) << "seed " << seed;
    }
}

TEST(TacticWriter, ADraggedPositionChangesOnlyItsOwnWord) {
    TempDir dir;
    const TacticBytes before = TacticBytes::WellFormed();
    const std::string path = dir.File("d.tct");
    before.WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // Slot 7, zone 9, with x = 26 and y = 35, which makes the word 0x0023001A.
    tactic.Players[6].PosWithoutBall[8] = TPitchPos{26, 35};
    ASSERT_TRUE(tactic.Save(path));

    TacticBytes expected = before;
    expected.SetPosition(7, 9, false, 26, 35);
    EXPECT_EQ(TacticBytes::ReadFile(path), expected.bytes());
}

TEST(TacticWriter, WritesThe287WordsInOrderAndReads12) {
    TempDir dir;
    TacticBytes::WellFormed().WriteTo(dir.File("o.tct"));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(dir.File("o.tct")));
    FileLog log;
    {
        // An empty plan injects no fault and only records. It is set up after Load, so the log
        // holds the reads and writes of Save alone.
        ScopedFaultyOpener recording(FaultPlan{}, &log);
        ASSERT_TRUE(tactic.Save(dir.File("o.tct")));
    }
    std::vector<int64_t> expected;
    std::vector<int64_t> expectedReads;
    for (int slot = 1; slot <= 11; ++slot) {
        expected.push_back(cm::PlayerWordAOffset(slot));
        expected.push_back(cm::PlayerWordBOffset(slot));
        // Save reads only the words it merges with old bits: word B of each of the 11 slots and
        // the team word, 12 in all.
        expectedReads.push_back(cm::PlayerWordBOffset(slot));
        // Positions with the ball are written first although they lie after the other block in the
        // file, so the expected offsets do not simply rise.
        for (int zone = 1; zone <= 12; ++zone) expected.push_back(cm::PositionOffset(slot, zone, true));
        for (int zone = 1; zone <= 12; ++zone) expected.push_back(cm::PositionOffset(slot, zone, false));
    }
    expected.push_back(cm::kTeamWordOffset);
    expectedReads.push_back(cm::kTeamWordOffset);
    std::vector<int64_t> written;
    for (const auto& [offset, word] : log.writes) written.push_back(offset);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(log.reads, expectedReads);
}

struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // builds what lies at path
    FileError error;
};

// GoogleTest picks this up for failure messages; without it, it would dump the raw bytes of the
// struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class TacticFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TacticFileRefused, LoadAndSaveFailWithAReasonAndChangeNothing) {
    TempDir dir;
    const std::string path = dir.File("bad.tct");
    GetParam().make(path);
    // Only a regular file has bytes to compare afterwards; the missing path and the directory skip
    // that check.
    const bool isFile = std::filesystem::is_regular_file(path);
    const auto before = isFile ? TacticBytes::ReadFile(path) : std::vector<uint8_t>{};

    TacticBytes::WellFormed().WriteTo(dir.File("good.tct"));
    TCmTactic tactic;
    // Loads a good file first, so that the refused Load has members it could spoil and Save has
    // something real to write.
    ASSERT_TRUE(tactic.Load(dir.File("good.tct")));
    const auto members = Snapshot(tactic);

    EXPECT_FALSE(tactic.Load(path));
    EXPECT_EQ(tactic.LastError(), GetParam().error);
    EXPECT_NE(tactic.ErrorString().find(path), std::string::npos) << tactic.ErrorString();
    EXPECT_EQ(Snapshot(tactic), members);

    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), GetParam().error);
    if (isFile) {
        EXPECT_EQ(TacticBytes::ReadFile(path), before);
    }
    // A refused Save must not create the file: the missing path is still missing, and the
    // directory is still there.
    EXPECT_EQ(std::filesystem::exists(path), isFile || std::filesystem::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TacticFileRefused,
    ::testing::Values(
        RefusedCase{"Missing", [](const std::string&) {}, FileError::NotFound},
        RefusedCase{"Directory", [](const std::string& p) { std::filesystem::create_directory(p); },
                    FileError::NotAFile},
        RefusedCase{"Empty", [](const std::string& p) { TacticBytes::WriteFile(p, {}); },
                    FileError::TooShort},
        RefusedCase{"Bytes1460",
                    [](const std::string& p) { TacticBytes::Random(3, 1460).WriteTo(p); },
                    FileError::TooShort}),
    [](const auto& info) { return std::string(info.param.name); });

// The assertion on held() makes sure the lock is really in place, since otherwise the refusals
// would prove nothing. After Release the same tactic loads again, so the refusal does not stick.
TEST(TacticFileAccess, AFileHeldByAnotherProgramIsRefused) {
    TempDir dir;
    const std::string path = dir.File("held.tct");
    const TacticBytes bytes = TacticBytes::WellFormed();
    bytes.WriteTo(path);
    testing_support::FileHeldElsewhere other(path);
    ASSERT_TRUE(other.held());

    TCmTactic tactic;
    EXPECT_FALSE(tactic.Load(path));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    other.Release();
    EXPECT_TRUE(tactic.Load(path));
    EXPECT_EQ(TacticBytes::ReadFile(path), bytes.bytes());
}

TEST(TacticFileAccess, AReadOnlyFileLoadsButIsNotSaved) {
    TempDir dir;
    const std::string path = dir.File("ro.tct");
    TacticBytes::WellFormed().WriteTo(path);
    testing_support::MakeReadOnly(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // Makes the model differ from the file, so that a save that got through would change the bytes
    // compared at the end.
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_EQ(TacticBytes::ReadFile(path), TacticBytes::WellFormed().bytes());
}

TEST(TacticFaults, EveryFailedOrShortWriteFailsTheSave) {
    TempDir dir;
    const std::string path = dir.File("f.tct");
    TacticBytes edited = TacticBytes::WellFormed();
    edited.WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // One round for each of the 287 words Save writes, counted from 0, with the write failing
    // outright and then cut short.
    for (int at = 0; at < 287; ++at) {
        for (bool shortWrite : {false, true}) {
            // Lives for one round only, so every save meets a single fault and the last save,
            // after the loops, meets none.
            ScopedFaultyOpener faulty(FaultPlan{.failWriteAt = at, .shortWrite = shortWrite});
            ASSERT_FALSE(tactic.Save(path)) << "write " << at;
            ASSERT_EQ(tactic.LastError(), FileError::WriteError) << "write " << at;
        }
    }
    // Each failure stopped at its word; a clean save then restores the file.
    ASSERT_TRUE(tactic.Save(path));
    EXPECT_EQ(TacticBytes::ReadFile(path), edited.bytes());
}

TEST(TacticFaults, SeekAndFlushFailuresAreReported) {
    TempDir dir;
    const std::string path = dir.File("s.tct");
    TacticBytes::WellFormed().WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    {
        // The two faults have separate scopes so that the second save meets only the failing
        // flush.
        ScopedFaultyOpener faulty(FaultPlan{.failSeekAt = 40});
        EXPECT_FALSE(tactic.Save(path));
        EXPECT_EQ(tactic.LastError(), FileError::SeekError);
    }
    {
        // Here the writes themselves succeed. Save must still report failure, because buffered
        // data that was not flushed may never reach the file.
        ScopedFaultyOpener faulty(FaultPlan{.failFlush = true});
        EXPECT_FALSE(tactic.Save(path));
        EXPECT_EQ(tactic.LastError(), FileError::FlushError);
    }
}

TEST(TacticFaults, AFailedLoadLeavesEveryMemberAsItWas) {
    TempDir dir;
    TacticBytes::WellFormed().WriteTo(dir.File("a.tct"));
    TacticBytes::Random(11).WriteTo(dir.File("b.tct"));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(dir.File("a.tct")));
    const auto members = Snapshot(tactic);
    // Read 286 is the 287th, so Load must hold back its results until the reading is done. Filling
    // members as it went would leave b.tct's values mixed into a.tct's, and the Snapshot would
    // differ.
    for (int at : {0, 1, 2, 30, 150, 286}) {
        ScopedFaultyOpener faulty(FaultPlan{.failReadAt = at});
        EXPECT_FALSE(tactic.Load(dir.File("b.tct"))) << "read " << at;
        EXPECT_EQ(tactic.LastError(), FileError::ReadError);
        EXPECT_EQ(Snapshot(tactic), members) << "read " << at;
    }
    for (int at : {0, 23, 44}) {
        ScopedFaultyOpener faulty(FaultPlan{.failSeekAt = at});
        EXPECT_FALSE(tactic.Load(dir.File("b.tct")));
        EXPECT_EQ(tactic.LastError(), FileError::SeekError);
        EXPECT_EQ(Snapshot(tactic), members) << "seek " << at;
    }
}
