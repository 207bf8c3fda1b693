/*
 * Checks loading and saving of tactic files byte by byte, on temporary files built with
 * TacticBytes. A load fills TCmTactic from the 287 words in bytes 313 to 1460; a save reads the
 * file again, patches those words and writes them back, after copying the whole file when a
 * reserve name is given. Expected bytes come from the bit tables of TacticOracle or, for reserve
 * saves, from a plain save. The fault tests record a clean run in a FileLog, then repeat the
 * operation under a FaultPlan that fails the recorded steps one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/FaultyFile.h"
#include "tests/support/FileModes.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/TacticOracle.h"

using platform::FileError;
using testing_support::FaultPlan;
using testing_support::FileLog;
using testing_support::ScopedFaultyOpener;
using testing_support::TacticBytes;
using testing_support::TempDir;

namespace {

// True for the offsets of the 287 words the editor writes.
bool IsModelledWord(size_t offset) {
    // Three ranges join without a gap: 264 position words from 313 to 1368, the team word at 1369
    // and 22 player words from 1373 to 1460. The remainder tests accept only the first byte of a
    // word, so a caller has to round a byte offset down first.
    if (offset == cm::kTeamWordOffset) return true;
    if (offset >= 313 && offset < 1369) return (offset - 313) % 4 == 0;
    if (offset >= 1373 && offset < 1461) return (offset - 1373) % 4 == 0;
    return false;
}

// Loads every member the way a test wants to compare them.
std::vector<std::string> Snapshot(const TCmTactic& t) {
    // Flattens a tactic into one list of texts, so that two states compare with a single ==. A
    // member that is not pushed here goes unnoticed in the tests that compare snapshots, so a new
    // member of TCmTactic has to be added.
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

// Indexes start at 0 but Number and Slot at 1: Players[4] is "5" with slot 5. Both are set before
// any load, while texts start empty and positions at 0,0.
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
    // Words are little-endian with x in the low half and y in the high half: 0x001E0004 gives x 4
    // and y 30. Slot 3, zone 3 is then found at Players[2].PosWithBall[2].
    bytes.SetWord(cm::PositionOffset(3, 3, true), 0x001E0004);   // 04 00 1E 00
    // Bits 8-15 and 24-31 are set here to show that they are ignored: the result is still x 2 and
    // y 5.
    bytes.SetWord(cm::PositionOffset(2, 7, false), 0x01050102);  // 02 01 05 01
    bytes.SetWord(1365, 0x00230019);                             // slot 11, with ball, zone 12
    // One bit for each of the columns 1 to 6: 0x10 is Long in column 1, 0x8000 Yes in column 4 and
    // 0x80000 Back in column 6. Instructions is indexed by column, so these are six[1], six[4] and
    // six[6].
    bytes.SetWord(cm::PlayerWordAOffset(6), 0x10 | 0x100 | 0x1000 | 0x8000 | 0x20000 | 0x80000);
    // Columns 12 and 13 come from the low four bits: 0x1 is Yes for 12 and 0x8 is No for 13. The
    // set bits above them must not disturb the reading.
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

// Loading over a filled tactic has to equal loading into a fresh one. A text or position that the
// second load skipped would keep its value from a.tct and make the snapshots differ.
TEST(TacticReader, SecondLoadReplacesEveryMember) {
    TempDir dir;
    TacticBytes::WellFormed().WriteTo(dir.File("a.tct"));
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
    for (size_t size : {size_t{1461}, size_t{2000}}) {
        TacticBytes bytes = TacticBytes::WellFormed(size);
        // The bytes after 1460 and before 313 get a running pattern, so that a save that clears,
        // moves or cuts them shows in the comparison. With size 1461 this loop does nothing; with
        // 2000 it fills 539 bytes.
        for (size_t i = 1461; i < size; ++i) bytes.bytes()[i] = static_cast<uint8_t>(i * 7);
        for (size_t i = 0; i < 313; ++i) bytes.bytes()[i] = static_cast<uint8_t>(i * 13 + 1);
        const std::string path = dir.File("w" + std::to_string(size) + ".tct");
        bytes.WriteTo(path);
        TCmTactic tactic;
        ASSERT_TRUE(tactic.Load(path)) << tactic.ErrorString();
        ASSERT_TRUE(tactic.Save(path)) << tactic.ErrorString();
        EXPECT_EQ(TacticBytes::ReadFile(path), bytes.bytes()) << "size " << size;
    }
}

// Random words hold codes that the tables do not know, so a save may change them. The test
// therefore splits the file: bytes outside the modelled words must stay, and the modelled words
// must become what the oracle computes from the old ones.
TEST(TacticWriter, RandomFileKeepsEveryUnmodelledByteAndGetsTheWriterWords) {
    TempDir dir;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Odd seeds give the smallest accepted size, 1461 bytes, and even seeds a file with 139
        // bytes after the last word.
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
            // Rounds a byte down to the start of its word: byte 315 belongs to the word at 315 - 2
            // = 313. Bytes before 313 or from 1461 on have no word and stand for themselves.
            const size_t word = i < 313 || i >= 1461 ? i : i - (i - 313) % 4;
            if (i >= 1461 || !IsModelledWord(word)) {
                ASSERT_EQ(after.bytes()[i], before.bytes()[i]) << "seed " << seed << " byte " << i;
            }
        }
        for (int slot = 1; slot <= 11; ++slot) {
            // The 96 bytes of a slot are its 12 positions without the ball followed by its 12 with
            // it, so one loop of 24 words covers both.
            for (int offset = cm::WithoutBallOffset(slot); offset < cm::WithoutBallOffset(slot) + 96;
                 offset += 4) {
                const uint32_t old = before.Word(offset);
                // A coordinate is read from one byte and its neighbour is written back as 0:
                // 0x01050102 becomes 0x00050002.
                EXPECT_EQ(after.Word(offset), old & 0x00FF00FFu) << "position at " << offset;
            }
            // The words as the bit tables make them (tests/support/TacticOracle.h).
            EXPECT_EQ(after.Word(1365 + 8 * slot), testing_support::load_save::WordA(before.Word(1365 + 8 * slot)))
                << "seed " << seed << " slot " << slot << " word A";
            EXPECT_EQ(after.Word(1369 + 8 * slot), testing_support::load_save::WordB(before.Word(1369 + 8 * slot)))
                << "seed " << seed << " slot " << slot << " word B";
        }
        const uint32_t oldTeam = before.Word(cm::kTeamWordOffset);
        EXPECT_EQ(after.Word(1369), testing_support::load_save::TeamWord(oldTeam)) << "seed " << seed;
        // Bits that no team text stands for have to come from the file itself, since the tactic
        // has no member that could carry them from load to save.
        EXPECT_EQ(after.Word(cm::kTeamWordOffset) & cm::kTeamWordKeptBits,
                  oldTeam & cm::kTeamWordKeptBits);

        // A second load-save changes nothing more.
        ASSERT_TRUE(tactic.Load(path));
        // The first save has already brought unknown codes into their written form, so from here
        // on load and save must reproduce the file exactly.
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
    // Index 6 and index 8 are slot 7 and zone 9, which is why SetPosition below takes 7 and 9. The
    // word lies at 313 + 6 * 96 + 8 * 4 = 921, and nothing else in the file may differ.
    tactic.Players[6].PosWithoutBall[8] = TPitchPos{26, 35};
    ASSERT_TRUE(tactic.Save(path));

    TacticBytes expected = before;
    expected.SetPosition(7, 9, false, 26, 35);
    EXPECT_EQ(TacticBytes::ReadFile(path), expected.bytes());
}

// Every modelled word lies in bytes 313-1460 and every word there is modelled,
// so one block read and one block write carry the 287 words.
TEST(TacticLayout, TheModelledWordsFillBytes313To1460) {
    std::vector<int64_t> offsets;
    for (int slot = 1; slot <= 11; ++slot) {
        offsets.push_back(cm::PlayerWordAOffset(slot));
        offsets.push_back(cm::PlayerWordBOffset(slot));
        for (int zone = 1; zone <= 12; ++zone) offsets.push_back(cm::PositionOffset(slot, zone, true));
        for (int zone = 1; zone <= 12; ++zone) offsets.push_back(cm::PositionOffset(slot, zone, false));
    }
    offsets.push_back(cm::kTeamWordOffset);
    ASSERT_EQ(offsets.size(), size_t(287));
    std::sort(offsets.begin(), offsets.end());
    // Sorted offsets that rise by exactly 4 from 313 rule out gaps and overlaps together: a word
    // listed twice or left out would break the row at that point. The last one is 313 + 4 * 286 =
    // 1457, which ends at byte 1460.
    for (size_t k = 0; k < offsets.size(); ++k) EXPECT_EQ(offsets[k], 313 + 4 * int64_t(k));
    EXPECT_EQ(cm::kFirstModelledOffset, 313);
    EXPECT_EQ(cm::kModelledBytes, 287 * 4);
}

// Pins down how the file is accessed, not just the result: load and save each read one block of
// 1148 bytes at 313, and the save writes one block back to the same place. Word-by-word access
// would appear in reads and writes, which have to stay empty.
TEST(TacticWriter, SaveReadsOnceWritesTheSameBytesOnceAndFlushes) {
    TempDir dir;
    const TacticBytes before = TacticBytes::Random(5, 1600);
    before.WriteTo(dir.File("o.tct"));
    TCmTactic tactic;
    FileLog loadLog;
    {
        // An empty FaultPlan fails nothing, so the opener serves purely to record. The braces end
        // it before the log is examined.
        ScopedFaultyOpener recording(FaultPlan{}, &loadLog);
        ASSERT_TRUE(tactic.Load(dir.File("o.tct")));
    }
    EXPECT_TRUE(loadLog.reads.empty() && loadLog.writes.empty() && loadLog.blockWrites.empty());
    ASSERT_EQ(loadLog.blockReads.size(), size_t(1));
    EXPECT_EQ(loadLog.blockReads[0].offset, 313);
    EXPECT_EQ(loadLog.blockReads[0].bytes,
              std::vector<uint8_t>(before.bytes().begin() + 313, before.bytes().begin() + 1461));

    // Without a change the written block might equal the one that was read. Index 2 and index 7
    // with the ball are slot 3 and zone 8, at offset 361 + 2 * 96 + 7 * 4 = 581.
    tactic.Players[2].PosWithBall[7] = TPitchPos{4, 30};
    FileLog log;
    {
        ScopedFaultyOpener recording(FaultPlan{}, &log);
        ASSERT_TRUE(tactic.Save(dir.File("o.tct")));
    }
    const std::vector<uint8_t> after = TacticBytes::ReadFile(dir.File("o.tct"));
    EXPECT_TRUE(log.reads.empty() && log.writes.empty());
    ASSERT_EQ(log.blockReads.size(), size_t(1));
    EXPECT_EQ(log.blockReads[0].offset, 313);
    EXPECT_EQ(log.blockReads[0].bytes,
              std::vector<uint8_t>(before.bytes().begin() + 313, before.bytes().begin() + 1461));
    ASSERT_EQ(log.blockWrites.size(), size_t(1));
    EXPECT_EQ(log.blockWrites[0].offset, 313);
    // What was written is what the file now holds there, the dragged word included.
    EXPECT_EQ(log.blockWrites[0].bytes, std::vector<uint8_t>(after.begin() + 313, after.begin() + 1461));
    TacticBytes check;
    check.bytes() = after;
    EXPECT_EQ(check.Word(cm::PositionOffset(3, 8, true)), cm::PositionWord(4, 30));
    EXPECT_TRUE(log.flushed);
    // The save also has to leave the 313 bytes before the block and the 139 bytes after it alone.
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 313),
              std::vector<uint8_t>(before.bytes().begin(), before.bytes().begin() + 313));
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 1461, after.end()),
              std::vector<uint8_t>(before.bytes().begin() + 1461, before.bytes().end()));
}

// One thing that can lie at the path of a tactic file, with the error that both Load and Save must
// give for it. The name becomes part of the test's name.
struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // builds what lies at path
    FileError error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class TacticFileRefused : public ::testing::TestWithParam<RefusedCase> {};

// Load and both forms of Save must refuse the path with the same error. The tactic is filled from
// a good file first, so that the failed load has something it could spoil.
TEST_P(TacticFileRefused, LoadAndSaveFailWithAReasonAndChangeNothing) {
    TempDir dir;
    const std::string path = dir.File("bad.tct");
    GetParam().make(path);
    const bool existed = std::filesystem::exists(path);
    // Only a regular file is read for the comparison. A folder has no bytes to compare, and
    // reading the FIFO would wait for a writer.
    const bool isFile = std::filesystem::is_regular_file(path);
    const auto before = isFile ? TacticBytes::ReadFile(path) : std::vector<uint8_t>{};

    TacticBytes::WellFormed().WriteTo(dir.File("good.tct"));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(dir.File("good.tct")));
    const auto members = Snapshot(tactic);

    EXPECT_FALSE(tactic.Load(path));
    EXPECT_EQ(tactic.LastError(), GetParam().error);
    EXPECT_NE(tactic.ErrorString().find(path), std::string::npos) << tactic.ErrorString();
    EXPECT_EQ(Snapshot(tactic), members);

    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), GetParam().error);
    // With a reserve copy: refused before the copy is made.
    EXPECT_FALSE(tactic.Save(path, dir.File("BAD.old")));
    EXPECT_EQ(tactic.LastError(), GetParam().error);
    EXPECT_FALSE(tactic.ReserveCopyMade());
    EXPECT_NE(tactic.ErrorString().find(path), std::string::npos) << tactic.ErrorString();
    EXPECT_FALSE(std::filesystem::exists(dir.File("BAD.old")));
    if (isFile) {
        EXPECT_EQ(TacticBytes::ReadFile(path), before);
    }
    // For the missing file this means that a failed save does not create it.
    EXPECT_EQ(std::filesystem::exists(path), existed);
}

// Bytes1460 is one byte short of the last modelled word and marks the limit from below, while the
// tests above load 1461 bytes. The names must be unique and made of letters, digits or
// underscores, as GoogleTest demands of parameter names.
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
                    FileError::TooShort}
#ifndef _WIN32
        // Refused without waiting for a writer to open it.
        , RefusedCase{"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
                      FileError::NotAFile}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

// While another holder has the file open, reading is refused as well as writing, so a tactic is
// not taken from a file that is just being changed. No reserve copy is begun either.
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
    EXPECT_FALSE(tactic.Save(path, dir.File("HELD.old")));
    EXPECT_EQ(tactic.LastError(), FileError::Locked);
    EXPECT_FALSE(std::filesystem::exists(dir.File("HELD.old")));
    // The same tactic object loads once the file is released, so the earlier Locked error does not
    // stick.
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
    // The position is changed so that a write that got through would show in the bytes compared at
    // the end.
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_FALSE(tactic.Save(path, dir.File("RO.old")));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_FALSE(std::filesystem::exists(dir.File("RO.old")));
    EXPECT_EQ(TacticBytes::ReadFile(path), TacticBytes::WellFormed().bytes());
}

// The operations of one clean save (or load) of `path`, as the faulty file counts them.
FileLog CleanRun(TCmTactic& tactic, const std::string& path, bool save) {
    FileLog log;
    ScopedFaultyOpener recording(FaultPlan{}, &log);
    // EXPECT is used because ASSERT needs a function that returns void. A save here really writes
    // to path, so a caller that has changed the tactic has to restore the file afterwards.
    EXPECT_TRUE(save ? tactic.Save(path) : tactic.Load(path));
    return log;
}

// The number of writes is taken from a clean save, so the loop follows the code if a save comes to
// need more of them. The tactic is not changed after loading, which means the clean save leaves
// the well-formed bytes as they are.
TEST(TacticFaults, EveryFailedOrShortWriteFailsTheSave) {
    TempDir dir;
    const std::string path = dir.File("f.tct");
    TacticBytes edited = TacticBytes::WellFormed();
    edited.WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    const FileLog clean = CleanRun(tactic, path, true);
    const int writes = int(clean.writes.size() + clean.blockWrites.size());
    ASSERT_GE(writes, 1);
    for (int at = 0; at < writes; ++at) {
        for (bool shortWrite : {false, true}) {
            // The index counts from 0 over single and block writes together, hence the sum above.
            // With shortWrite that write transfers too little instead of failing outright; both
            // must be reported as WriteError.
            ScopedFaultyOpener faulty(FaultPlan{.failWriteAt = at, .shortWrite = shortWrite});
            ASSERT_FALSE(tactic.Save(path)) << "write " << at;
            ASSERT_EQ(tactic.LastError(), FileError::WriteError) << "write " << at;
        }
    }
    {
        // A write that falls short without any reason from the system.
        ScopedFaultyOpener faulty(FaultPlan{.shortBlockWrites = true});
        ASSERT_FALSE(tactic.Save(path));
        ASSERT_EQ(tactic.LastError(), FileError::WriteError);
    }
    // A clean save then restores the file.
    ASSERT_TRUE(tactic.Save(path));
    // An unchanged tactic saved over whatever the failed saves left has to give the well-formed
    // file again.
    EXPECT_EQ(TacticBytes::ReadFile(path), edited.bytes());
}

TEST(TacticFaults, SeekReadAndFlushFailuresOfASaveAreReported) {
    TempDir dir;
    const std::string path = dir.File("s.tct");
    TacticBytes::WellFormed().WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    // Makes the patch differ from the file. Otherwise a write that came too early would leave the
    // same bytes and pass the comparison in the read loop.
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    const FileLog clean = CleanRun(tactic, path, true);
    // The clean run has just stored the position 9,9, so the starting file is put back before the
    // faults begin.
    TacticBytes::WellFormed().WriteTo(path);
    ASSERT_GE(clean.seeks, 1);
    // The file is not reset between these runs, so the byte check in the read loop below would
    // also reveal a write made by a save whose seek had failed.
    for (int at = 0; at < clean.seeks; ++at) {
        ScopedFaultyOpener faulty(FaultPlan{.failSeekAt = at});
        EXPECT_FALSE(tactic.Save(path)) << "seek " << at;
        EXPECT_EQ(tactic.LastError(), FileError::SeekError) << "seek " << at;
    }
    const int reads = int(clean.reads.size() + clean.blockReads.size());
    ASSERT_GE(reads, 1);
    for (int at = 0; at < reads; ++at)
        for (bool shortRead : {false, true}) {
            ScopedFaultyOpener faulty(FaultPlan{.failReadAt = at, .shortRead = shortRead});
            EXPECT_FALSE(tactic.Save(path)) << "read " << at;
            EXPECT_EQ(tactic.LastError(), FileError::ReadError) << "read " << at;
            // Nothing is written before every word has been read.
            EXPECT_EQ(TacticBytes::ReadFile(path), TacticBytes::WellFormed().bytes()) << "read " << at;
        }
    {
        // The bytes are not compared here: the flush follows the write, so the new position may
        // already have reached the file. What counts is that the save does not report success.
        ScopedFaultyOpener faulty(FaultPlan{.failFlush = true});
        EXPECT_FALSE(tactic.Save(path));
        EXPECT_EQ(tactic.LastError(), FileError::FlushError);
    }
}

// The two files hold different contents, so a load that stored its members while still reading
// would leave a mix of both. The snapshot after each failure has to equal the one taken from
// a.tct.
TEST(TacticFaults, AFailedLoadLeavesEveryMemberAsItWas) {
    TempDir dir;
    TacticBytes::WellFormed().WriteTo(dir.File("a.tct"));
    TacticBytes::Random(11).WriteTo(dir.File("b.tct"));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(dir.File("a.tct")));
    const auto members = Snapshot(tactic);
    // The clean load goes into a second tactic, because loading b.tct into the first would replace
    // the members that the test wants to see kept.
    TCmTactic probe;
    const FileLog clean = CleanRun(probe, dir.File("b.tct"), false);
    const int reads = int(clean.reads.size() + clean.blockReads.size());
    ASSERT_GE(reads, 1);
    ASSERT_GE(clean.seeks, 1);
    for (int at = 0; at < reads; ++at)
        for (bool shortRead : {false, true}) {
            ScopedFaultyOpener faulty(FaultPlan{.failReadAt = at, .shortRead = shortRead});
            EXPECT_FALSE(tactic.Load(dir.File("b.tct"))) << "read " << at;
            EXPECT_EQ(tactic.LastError(), FileError::ReadError);
            EXPECT_EQ(Snapshot(tactic), members) << "read " << at;
        }
    for (int at = 0; at < clean.seeks; ++at) {
        ScopedFaultyOpener faulty(FaultPlan{.failSeekAt = at});
        EXPECT_FALSE(tactic.Load(dir.File("b.tct")));
        EXPECT_EQ(tactic.LastError(), FileError::SeekError);
        EXPECT_EQ(Snapshot(tactic), members) << "seek " << at;
    }
}

// ---- The save with its reserve copy -------------------------------------------------

namespace {

// The file's bytes as the plain save (tested above) makes them from `bytes`.
std::vector<uint8_t> SavedBytes(const TCmTactic& tactic, const std::vector<uint8_t>& bytes) {
    // The given bytes matter as well as the tactic: a save keeps bits of the old words and
    // everything outside the block, so the expected file is a plain save over those same bytes.
    TempDir scratch;
    const std::string path = scratch.File("expected.tct");
    TacticBytes::WriteFile(path, bytes);
    // Save changes the object, such as its last error, and the parameter is const, so the save
    // runs on a copy.
    TCmTactic copy = tactic;
    EXPECT_TRUE(copy.Save(path)) << copy.ErrorString();
    return TacticBytes::ReadFile(path);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The older reserve copy: none, shorter, as long, and longer than the file.
class TacticReserveSave : public ::testing::TestWithParam<int> {};

// The order of the events is what protects the old tactic: the copy is written, flushed and closed
// before the first byte of the tactic file is replaced. The file is read whole once, and both the
// copy and the patch come from that one read.
TEST_P(TacticReserveSave, OneReadOfTheFileOneWriteOfEachAndBothFlushesInOrder) {
    TempDir dir;
    const std::string path = dir.File("s.tct");
    const std::string reserve = dir.File("S.old");
    const TacticBytes before = TacticBytes::Random(31, 1600);
    before.WriteTo(path);
    // A parameter of -1 leaves the reserve copy missing; any other value is the size in bytes of
    // an older copy with different contents.
    if (GetParam() >= 0) TacticBytes::Random(32, size_t(GetParam())).WriteTo(reserve);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[8].PosWithoutBall[2] = TPitchPos{3, 33};

    FileLog log;
    {
        ScopedFaultyOpener recording(FaultPlan{}, &log);
        ASSERT_TRUE(tactic.Save(path, reserve)) << tactic.ErrorString();
    }
    EXPECT_TRUE(tactic.ReserveCopyMade());
    EXPECT_EQ(tactic.LastError(), FileError::None);
    std::vector<std::string> expected = {
        "open s.tct",        "seek s.tct 0",    "read s.tct 0 1600", "open S.old",
        "seek S.old 0",      "write S.old 0 1600"};
    // Writing 1600 bytes over a copy of 3000 would leave 1400 old bytes at its end, so it has to
    // be cut. Copies of 100 or 1600 bytes are covered by the write and need no such step.
    if (GetParam() > 1600) expected.push_back("length S.old 1600");
    for (const char* event : {"flush S.old", "close S.old", "seek s.tct 313",
                              "write s.tct 313 1148", "flush s.tct", "close s.tct"})
        expected.push_back(event);
    EXPECT_EQ(log.events, expected);

    // The copy is the file as it was, whole; the file got the tactic's words
    // and nothing else.
    EXPECT_EQ(TacticBytes::ReadFile(reserve), before.bytes());
    const std::vector<uint8_t> after = TacticBytes::ReadFile(path);
    // Compares with a plain save over the same starting bytes: making a copy first must not change
    // what the tactic file gets.
    EXPECT_EQ(after, SavedBytes(tactic, before.bytes()));
    TacticBytes check;
    check.bytes() = after;
    EXPECT_EQ(check.Word(cm::PositionOffset(9, 3, false)), cm::PositionWord(3, 33));
}

INSTANTIATE_TEST_SUITE_P(OlderCopies, TacticReserveSave, ::testing::Values(-1, 100, 1600, 3000),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -1 becomes "NoCopy";
                             // 3000, for example, becomes "Bytes3000".
                             return info.param < 0 ? std::string("NoCopy")
                                                   : "Bytes" + std::to_string(info.param);
                         });

// Each seek, read, write (the length of the copy included) and flush of a
// real save with its reserve copy is failed in turn, and reads and writes
// also come back short. The save fails with that reason; until the reserve
// copy is made and flushed the file is untouched, after that the copy holds
// the file as it was.
TEST(TacticReserveFaults, EveryFailedOperationFailsTheSaveAndKeepsThePreviousTactic) {
    TempDir dir;
    const std::string path = dir.File("f.tct");
    const std::string reserve = dir.File("F.old");
    const TacticBytes original = TacticBytes::Random(41, 1500);
    const TacticBytes olderCopy = TacticBytes::Random(42, 2000);  // longer: the copy is cut
    // Restores both files before each run. A save that fails late has already replaced the reserve
    // copy, and the comparisons below expect to start from these exact contents.
    const auto reset = [&] {
        original.WriteTo(path);
        olderCopy.WriteTo(reserve);
    };
    reset();
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};

    FileLog clean;
    {
        // The recorded events tell how many operations of each kind there are and which file each
        // belongs to. The faulty runs rely on a save from the same two files taking the same
        // steps.
        ScopedFaultyOpener recording(FaultPlan{}, &clean);
        ASSERT_TRUE(tactic.Save(path, reserve));
    }
    // Which file the n-th operation of a kind went to, and whether the copy
    // had been opened by then.
    struct Operation {
        bool onCopy;
        bool afterCopyOpened;
    };
    // Lists the operations of the given kinds in the order they happened, so that position n here
    // is the one a FaultPlan with index n fails. For the seeks this gives the tactic file before
    // the copy is opened, then the copy, then the tactic file again.
    const auto operations = [&](const std::vector<std::string>& kinds) {
        std::vector<Operation> found;
        bool copyOpened = false;
        for (const std::string& event : clean.events) {
            if (event == "open F.old") copyOpened = true;
            for (const std::string& kind : kinds)
                if (event.rfind(kind + " ", 0) == 0)
                    found.push_back({Contains(event, "F.old"), copyOpened});
        }
        return found;
    };
    // One kind of operation, tied to the error it must cause. The event names say what shares a
    // fault counter: cutting the copy, logged as "length", counts as a write, so the writes are 0
    // for the copy, 1 for its length and 2 for the patch.
    struct Kind {
        const char* name;
        std::vector<std::string> events;
        FileError error;
        std::function<FaultPlan(int at, bool shortened)> plan;
        bool canBeShort;
    };
    const std::vector<Kind> kinds = {
        {"seek", {"seek"}, FileError::SeekError,
         [](int at, bool) { return FaultPlan{.failSeekAt = at}; }, false},
        {"read", {"read"}, FileError::ReadError,
         [](int at, bool s) { return FaultPlan{.failReadAt = at, .shortRead = s}; }, true},
        {"write", {"write", "length"}, FileError::WriteError,
         [](int at, bool s) { return FaultPlan{.failWriteAt = at, .shortWrite = s}; }, true},
        {"flush", {"flush"}, FileError::FlushError,
         [](int at, bool) { return FaultPlan{.failFlushAt = at}; }, false},
    };
    int tried = 0;
    for (const Kind& kind : kinds) {
        const std::vector<Operation> found = operations(kind.events);
        ASSERT_GE(found.size(), size_t(1)) << kind.name;
        for (int at = 0; at < int(found.size()); ++at)
            for (bool shortened : {false, true}) {
                // A seek or a flush transfers no bytes and cannot fall short, so it is tried once;
                // reads and writes are tried twice.
                if (shortened && !kind.canBeShort) continue;
                const std::string which = std::string(kind.name) + " " + std::to_string(at) +
                                          (shortened ? " short" : "");
                reset();
                {
                    ScopedFaultyOpener faulty(kind.plan(at, shortened));
                    ASSERT_FALSE(tactic.Save(path, reserve)) << which;
                }
                ++tried;
                EXPECT_EQ(tactic.LastError(), kind.error) << which;
                const Operation& op = found[size_t(at)];
                // Splits the runs at the moment the copy is complete. A failure on the copy, or on
                // the file before the copy was opened, has to leave the tactic file untouched; in
                // the other runs the patch was under way and the old tactic must be in the copy.
                if (op.onCopy || !op.afterCopyOpened) {
                    EXPECT_FALSE(tactic.ReserveCopyMade()) << which;
                    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes()) << which;
                    // The message has to blame the right file: the copy is named as the failing
                    // one exactly when the failed operation was on it.
                    EXPECT_EQ(Contains(tactic.ErrorString(), "reserve copy \"" + reserve), op.onCopy)
                        << which << ": " << tactic.ErrorString();
                    if (!op.onCopy) {  // failed on the file before the copy was opened
                        // The read of the tactic file comes before the copy is opened, so failing
                        // there must not cost the user the older copy.
                        EXPECT_EQ(TacticBytes::ReadFile(reserve), olderCopy.bytes()) << which;
                    }
                } else {
                    EXPECT_TRUE(tactic.ReserveCopyMade()) << which;
                    EXPECT_EQ(TacticBytes::ReadFile(reserve), original.bytes()) << which;
                    // After the copy is made, the failing file is the tactic file, and the message
                    // has to name its path.
                    EXPECT_TRUE(Contains(tactic.ErrorString(), "\"" + path + "\"")) << which;
                }
            }
    }
    // Seeks 3, reads 1 (and short), writes 3 (and short), flushes 2.
    EXPECT_EQ(tried, 3 + 2 + 6 + 2);
    // A clean save then writes the whole tactic again.
    reset();
    // Starts from restored files and shows that the failures left nothing in the tactic object
    // that hinders a later save.
    ASSERT_TRUE(tactic.Save(path, reserve));
    EXPECT_EQ(TacticBytes::ReadFile(reserve), original.bytes());
    EXPECT_EQ(TacticBytes::ReadFile(path), SavedBytes(tactic, original.bytes()));
}

// A save whose write into the tactic file fails or falls short puts the
// bytes it read back, with or without a reserve copy; when putting them back
// fails too, the save says so and the reserve copy still holds them. Each
// write into the file of a clean save is failed in turn.
TEST(TacticFaults, AFailedPatchWriteIsTakenBack) {
    TempDir dir;
    const std::string path = dir.File("f.tct");
    const std::string reserve = dir.File("F.old");
    const TacticBytes original = TacticBytes::Random(43, 1500);
    original.WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[4].PosWithoutBall[7] = TPitchPos{3, 30};
    tactic.Players[9].Instructions[1] = "Long";

    // Both forms of Save go through the same four combinations: the patch write fails or falls
    // short, and putting the bytes back works or fails too.
    for (const bool withReserve : {false, true}) {
        const auto save = [&] { return withReserve ? tactic.Save(path, reserve) : tactic.Save(path); };
        // The writes of a clean save, and which of them go into the tactic file.
        FileLog clean;
        // Each run has to start from the original bytes, because the clean save and any run whose
        // put-back fails may leave others in the file.
        original.WriteTo(path);
        {
            ScopedFaultyOpener recording(FaultPlan{}, &clean);
            ASSERT_TRUE(save());
        }
        // Finds the number of the patch among all the writes, which is what failWriteAt expects. A
        // plain save has it at 0; with a reserve copy the write of F.old comes first and moves it
        // to 1. Events named "length" are counted too, as they share the counter.
        std::vector<int> fileWrites;
        int writeIndex = 0;
        for (const std::string& event : clean.events) {
            if (event.rfind("write ", 0) != 0 && event.rfind("length ", 0) != 0) continue;
            if (event.rfind("write f.tct", 0) == 0) fileWrites.push_back(writeIndex);
            ++writeIndex;
        }
        ASSERT_EQ(fileWrites.size(), size_t(1));  // the patch goes in with one write
        for (const int at : fileWrites)
            for (const bool shortWrite : {false, true})
                for (const bool putBackFails : {false, true}) {
                    const std::string which = std::string(withReserve ? "reserve" : "plain") + " write " +
                                              std::to_string(at) + (shortWrite ? " short" : "") +
                                              (putBackFails ? ", put back fails" : "");
                    original.WriteTo(path);
                    {
                        // failLaterWrites extends the fault to the writes after the chosen one,
                        // and that includes the attempt to put the old bytes back.
                        ScopedFaultyOpener faulty(FaultPlan{
                            .failWriteAt = at, .shortWrite = shortWrite, .failLaterWrites = putBackFails});
                        ASSERT_FALSE(save()) << which;
                    }
                    EXPECT_EQ(tactic.LastError(), FileError::WriteError) << which;
                    // WriteUndone tells a caller whether the file holds its old bytes again. The
                    // error is WriteError in both cases, so it cannot tell the two apart.
                    EXPECT_EQ(tactic.WriteUndone(), !putBackFails) << which;
                    // When putting back fails the file's contents are left open, and only the
                    // reserve copy, where there is one, is required to hold the original.
                    if (!putBackFails) EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes()) << which;
                    if (withReserve) EXPECT_EQ(TacticBytes::ReadFile(reserve), original.bytes()) << which;
                }
    }
    // Other failures are no write to take back.
    original.WriteTo(path);
    {
        // The save fails here too, but at a flush instead of a write into the file, so WriteUndone
        // has to stay false.
        ScopedFaultyOpener faulty(FaultPlan{.failFlush = true});
        ASSERT_FALSE(tactic.Save(path, reserve));
    }
    EXPECT_FALSE(tactic.WriteUndone());
}

// The save patches the file as it is on disk when it is saved, not as it was
// loaded, and the reserve copy keeps exactly that.
TEST(TacticReserveCopy, TheCopyAndThePatchAreOfTheFileAsItIsAtTheSave) {
    TempDir dir;
    const std::string path = dir.File("c.tct");
    const std::string reserve = dir.File("C.old");
    TacticBytes::WellFormed().WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[3].Instructions[1] = "Long";
    const TacticBytes changed = TacticBytes::Random(51, 1700);  // written by someone else
    // Differs from the loaded file in contents and in length, 1700 bytes. A save that kept the
    // bytes or the size from the load would fail the comparisons below.
    changed.WriteTo(path);
    ASSERT_TRUE(tactic.Save(path, reserve)) << tactic.ErrorString();
    EXPECT_EQ(TacticBytes::ReadFile(reserve), changed.bytes());
    const std::vector<uint8_t> after = TacticBytes::ReadFile(path);
    // The tactic's own texts and positions win inside the block, while the bits they do not cover
    // come from the changed file, as SavedBytes computes them.
    EXPECT_EQ(after, SavedBytes(tactic, changed.bytes()));
    // Bytes outside the written words are the changed file's.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 313, changed.bytes().begin()));
    EXPECT_TRUE(std::equal(after.begin() + 1461, after.end(), changed.bytes().begin() + 1461));
}

// A reserve copy name that reaches the tactic file itself is refused before
// anything is written or cut, whichever way it reaches it.
struct SameFileCase {
    const char* name;
    const char* file;     // the tactic file
    const char* reserve;  // the reserve copy's name
    // Tells the test which link to create before saving. Itself creates none, since file and
    // reserve are then the same name.
    enum { Itself, HardLink, SymbolicLink } how;
};

void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.name; }

class TacticReserveSameFile : public ::testing::TestWithParam<SameFileCase> {};

// If such a name were accepted, making the copy would open and overwrite the very file that is to
// be kept. The comparison therefore cannot rest on the names alone: two links with different names
// reach the same bytes.
TEST_P(TacticReserveSameFile, IsRefusedAndTheFileKept) {
    TempDir dir;
    const SameFileCase& c = GetParam();
    const std::string path = dir.File(c.file);
    const std::string reserve = dir.File(c.reserve);
    const TacticBytes original = TacticBytes::Random(61, 1600);
    // The file has to exist before a hard link can be made to it. Utf8Path is needed for the
    // Cyrillic names, because on Windows a path built from a plain std::string is not read as
    // UTF-8.
    original.WriteTo(testing_support::Utf8Path(path));
    if (c.how == SameFileCase::HardLink)
        std::filesystem::create_hard_link(testing_support::Utf8Path(path),
                                          testing_support::Utf8Path(reserve));
    if (c.how == SameFileCase::SymbolicLink)
        std::filesystem::create_symlink(testing_support::Utf8Path(path),
                                        testing_support::Utf8Path(reserve));
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};
    EXPECT_FALSE(tactic.Save(path, reserve));
    EXPECT_EQ(tactic.LastError(), FileError::SameFile);
    EXPECT_FALSE(tactic.ReserveCopyMade());
    EXPECT_TRUE(Contains(tactic.ErrorString(), "would be the tactic file itself")) << tactic.ErrorString();
    // The reserve name appears in the message, so the user can tell which of the two names caused
    // the refusal.
    EXPECT_TRUE(Contains(tactic.ErrorString(), reserve)) << tactic.ErrorString();
    EXPECT_EQ(TacticBytes::ReadFile(testing_support::Utf8Path(path)), original.bytes());
}

// In the first case the tactic file itself is called ABC.old. The symbolic link is left out on
// Windows, where creating one needs a special right by default.
INSTANTIATE_TEST_SUITE_P(
    Cases, TacticReserveSameFile,
    ::testing::Values(SameFileCase{"Itself", "ABC.old", "ABC.old", SameFileCase::Itself},
                      SameFileCase{"HardLink", "link.tct", "LINK.old", SameFileCase::HardLink},
                      SameFileCase{"CyrillicHardLink", "тактика.tct", "ТАКТИКА.old",
                                   SameFileCase::HardLink}
#ifndef _WIN32
                      ,
                      SameFileCase{"SymbolicLink", "sym.tct", "SYM.old", SameFileCase::SymbolicLink}
#endif
                      ),
    [](const auto& info) { return std::string(info.param.name); });

// Three obstacles at the copy's place are tried: a folder, a read-only file and a missing parent
// folder. Each gives its own error, and after each the tactic file must be unchanged although the
// tactic has an edit waiting.
TEST(TacticReserveCopy, AReserveCopyThatCannotBeWrittenStopsTheSave) {
    TempDir dir;
    const std::string path = dir.File("k.tct");
    const TacticBytes original = TacticBytes::WellFormed();
    original.WriteTo(path);
    TCmTactic tactic;
    ASSERT_TRUE(tactic.Load(path));
    tactic.Players[0].PosWithBall[0] = TPitchPos{9, 9};

    // A folder in the copy's place.
    std::filesystem::create_directory(dir.File("K.old"));
    EXPECT_FALSE(tactic.Save(path, dir.File("K.old")));
    EXPECT_EQ(tactic.LastError(), FileError::NotAFile);
    // The message has to hold three things: the copy's path, the tactic file's path and the
    // reason.
    EXPECT_TRUE(Contains(tactic.ErrorString(), "The reserve copy \"" + dir.File("K.old") + "\" of \"" +
                                                   path + "\" could not be made: the path names a folder"))
        << tactic.ErrorString();
    EXPECT_FALSE(tactic.ReserveCopyMade());
    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());

    // A read-only older copy is neither replaced nor the file written.
    const std::string readOnly = dir.File("R.old");
    TacticBytes::Random(71).WriteTo(readOnly);
    testing_support::MakeReadOnly(readOnly);
    EXPECT_FALSE(tactic.Save(path, readOnly));
    EXPECT_EQ(tactic.LastError(), FileError::PermissionDenied);
    EXPECT_TRUE(Contains(tactic.ErrorString(), "read-only")) << tactic.ErrorString();
    // Random gives the same bytes for the same seed, so the expected contents are simply built
    // again.
    EXPECT_EQ(TacticBytes::ReadFile(readOnly), TacticBytes::Random(71).bytes());
    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());

    // A folder that does not exist.
    EXPECT_FALSE(tactic.Save(path, dir.File("missing/K.old")));
    // A missing copy is created by the save, but the folder it should lie in is not.
    EXPECT_EQ(tactic.LastError(), FileError::NotFound);
    EXPECT_EQ(TacticBytes::ReadFile(path), original.bytes());
}

// The file layer's parts of the save with a reserve copy.
TEST(BinaryFileCopyTarget, IsCreatedWhenMissingNeverCutByTheOpenAndKnowsItsLength) {
    TempDir dir;
    const std::string path = dir.File("t.bin");
    // Starts as an error, so that None after the open proves that a successful open resets it.
    FileError error = FileError::Other;
    {
        auto file = platform::OpenRealBinaryFile(path, platform::FileAccess::WriteOrCreate,
                                                 platform::FileShare::Exclusive, error);
        ASSERT_TRUE(file) << platform::DescribeFileError(error);
        EXPECT_EQ(error, FileError::None);
        EXPECT_EQ(file->Size(), 0);
        const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_EQ(file->WriteBlock(bytes, 10), 10);
        EXPECT_EQ(file->Size(), 10);
        ASSERT_TRUE(file->Flush());
    }
    EXPECT_EQ(TacticBytes::ReadFile(path), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    platform::FileIdentity first;
    {
        auto file = platform::OpenRealBinaryFile(path, platform::FileAccess::WriteOrCreate,
                                                 platform::FileShare::Exclusive, error);
        ASSERT_TRUE(file);
        // The open must not empty an existing file: the old reserve copy has to survive until new
        // bytes are ready. Cutting is a separate step through SetLength.
        EXPECT_EQ(file->Size(), 10);  // opened as it was
        ASSERT_TRUE(file->Seek(8));
        const uint8_t more[4] = {11, 12, 13, 14};
        // Four bytes from position 8 replace the last two of the ten and add two more, so the size
        // becomes 12.
        ASSERT_EQ(file->WriteBlock(more, 4), 4);
        EXPECT_EQ(file->Size(), 12);
        // Cuts off the bytes just written along with 6 to 8, which leaves 1 to 5 on disk.
        ASSERT_TRUE(file->SetLength(5));
        EXPECT_EQ(file->Size(), 5);
        // Kept beyond the life of this handle and compared below with a fresh open of the same
        // file.
        first = file->Identity();
        EXPECT_TRUE(first.known);
        EXPECT_TRUE(platform::NamesFile(path, *file));
        // other.bin does not exist yet at this point, and a name without a file must not match an
        // open one.
        EXPECT_FALSE(platform::NamesFile(dir.File("other.bin"), *file));
    }
    EXPECT_EQ(TacticBytes::ReadFile(path), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    TacticBytes::Random(1, 20).WriteTo(dir.File("other.bin"));
    auto again = platform::OpenRealBinaryFile(path, platform::FileAccess::Read,
                                              platform::FileShare::Shared, error);
    auto other = platform::OpenRealBinaryFile(dir.File("other.bin"), platform::FileAccess::Read,
                                              platform::FileShare::Shared, error);
    ASSERT_TRUE(again && other);
    EXPECT_TRUE(platform::SameFile(again->Identity(), first));
    EXPECT_FALSE(platform::SameFile(other->Identity(), first));
    // Two identities that were never filled in must not count as the same file, or a failure to
    // learn them would look like a match.
    EXPECT_FALSE(platform::SameFile(platform::FileIdentity{}, platform::FileIdentity{}));
    // The copy target of a file is refused when it is that file (on Windows
    // its open meets the sharing of `again` and the name is asked about).
    other.reset();  // Windows: no other open of it may be left to share with
    // A different file is accepted, which shows that the refusal below comes from the file being
    // the same and not from `again` being open.
    EXPECT_NE(platform::OpenCopyTarget(dir.File("other.bin"), *again, error), nullptr);
    EXPECT_EQ(error, FileError::None);
    EXPECT_EQ(platform::OpenCopyTarget(path, *again, error), nullptr);
    EXPECT_EQ(error, FileError::SameFile);
    // The refused open must not have cut or changed the file it was pointed at.
    EXPECT_EQ(TacticBytes::ReadFile(path), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}
