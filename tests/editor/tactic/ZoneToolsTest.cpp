// Copying and mirroring ball zones, and the undo steps that carry them and the
// other edits of the main tactic: values before and after, forwards and
// backwards, and the bytes a save then writes.
#include <gtest/gtest.h>

#include <QUndoStack>
#include <array>
#include <vector>

#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/EditCommands.h"
#include "editor/tactic/ZoneTools.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/TacticOracle.h"
#include "tests/support/TacticValues.h"

using testing_support::TacticBytes;
using testing_support::TacticValues;
using testing_support::ValuesOf;
using zone_tools::ModeChoice;
using zone_tools::PositionOf;

namespace {

// Every slot stands somewhere of its own in every zone and mode.
TCmTactic Spread() {
    // Positions are filled by formula, so a test can tell by the values alone which slot, zone and
    // mode a position came from.
    TCmTactic t;
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone) {
            // The remainders keep x in 0 to 26 and y in 0 to 35. Within a zone the eleven slots
            // get eleven different columns, and one slot gets a different column in each zone, so
            // copying between two zones changes every slot. Slot 10 in zone 11: x = 31 % 27 = 4, y
            // = 43 % 36 = 7.
            PositionOf(t, slot, zone, true) = {(slot * 2 + zone) % 27, (slot + 3 * zone) % 36};
            // Other factors than with the ball, so that mixing up the modes shows. Slot 10 in zone
            // 11 stands here at (65 % 27, 41 % 36) = (11, 5).
            PositionOf(t, slot, zone, false) = {(slot + 5 * zone) % 27, (slot * 3 + zone) % 36};
        }
    return t;
}

// Turns a list of zone numbers into the flags CopyZone takes. The numbers count from 0 and must
// stay below 12, because the index is not checked; an empty list leaves every flag false.
std::array<bool, 12> Zones(std::initializer_list<int> zones) {
    std::array<bool, 12> set{};
    for (int z : zones) set[z] = true;
    return set;
}

}  // namespace

// One row of the copy table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct CopyCase {
    const char* name;
    int from;
    // Indexed by zone from 0; the source zone may be among them.
    std::array<bool, 12> targets;
    ModeChoice modes;
};

class CopyZoneTest : public testing::TestWithParam<CopyCase> {};

// Checks all 11 * 12 * 2 = 264 positions after the copy, not just the targets, so a stray change
// in another zone or mode fails too.
TEST_P(CopyZoneTest, TargetsTakeTheSourcePositionsAndNothingElseChanges) {
    const CopyCase& c = GetParam();
    // Expected positions are read from this untouched copy, which keeps them right even where the
    // source zone is also a target.
    const TCmTactic original = Spread();
    TCmTactic t = original;
    // CopyZone works out the list of changes, and Apply writes them: true sets the values after
    // the edit, false the values before it.
    const zone_tools::PositionChanges changes = zone_tools::CopyZone(t, c.from, c.targets, c.modes);
    zone_tools::Apply(t, changes, true);
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone)
            for (const bool withBall : {true, false}) {
                // For a single mode the two comparisons must agree: with WithoutBall the inner one
                // is false, which equals withBall just when withBall is false.
                const bool modeChosen = c.modes == ModeChoice::Both || (c.modes == ModeChoice::WithBall) == withBall;
                const bool copied = c.targets[zone] && modeChosen;
                const TPitchPos& expected = PositionOf(original, slot, copied ? c.from : zone, withBall);
                const TPitchPos& got = PositionOf(t, slot, zone, withBall);
                // ASSERT stops at the first wrong position instead of reporting up to 264 of them.
                ASSERT_TRUE(zone_tools::SamePosition(got, expected))
                    << "slot " << slot << " zone " << zone << (withBall ? " with" : " without") << " ball: ("
                    << got.x << ", " << got.y << ") instead of (" << expected.x << ", " << expected.y << ")";
            }
    zone_tools::Apply(t, changes, false);
    EXPECT_TRUE(ValuesOf(t) == ValuesOf(original)) << "undoing the copy restores every position";
}

// Besides ordinary copies, the rows cover a source among its own targets, a copy that changes
// nothing and an empty set of targets. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyZoneTest,
    testing::Values(CopyCase{"OneZoneWithBall", 5, Zones({6}), ModeChoice::WithBall},
                    CopyCase{"TwoZonesWithoutBall", 0, Zones({3, 11}), ModeChoice::WithoutBall},
                    CopyCase{"AllZonesBothModes", 11, Zones({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), ModeChoice::Both},
                    CopyCase{"OntoItselfOnly", 4, Zones({4}), ModeChoice::Both},
                    CopyCase{"NoTarget", 4, Zones({}), ModeChoice::Both}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(CopyZone, ChangesOnlyWhatDiffersAndNothingForABadSourceZone) {
    TCmTactic t = Spread();
    EXPECT_TRUE(zone_tools::CopyZone(t, 4, Zones({4}), ModeChoice::Both).empty());
    // -1 and 12 lie just outside the valid zones 0 to 11.
    EXPECT_TRUE(zone_tools::CopyZone(t, -1, Zones({1, 2}), ModeChoice::Both).empty());
    EXPECT_TRUE(zone_tools::CopyZone(t, 12, Zones({1, 2}), ModeChoice::Both).empty());
    // Slot 3 already stands in zone 2 where it stands in zone 1: no change for it.
    PositionOf(t, 3, 2, true) = PositionOf(t, 3, 1, true);
    // The other ten slots do differ: slot 0 stands at (2, 6) in zone 2 and would take (1, 3) from
    // zone 1.
    const auto changes = zone_tools::CopyZone(t, 1, Zones({2}), ModeChoice::WithBall);
    EXPECT_EQ(changes.size(), 10u);
    for (const auto& change : changes) EXPECT_NE(change.slot, 3);
}

TEST(MirrorZone, TurnsOneZoneAndModeLeftToRight) {
    const TCmTactic original = Spread();
    for (const bool withBall : {true, false}) {
        // Each mode starts from a fresh copy, so the first round cannot hide a fault in the
        // second.
        TCmTactic t = original;
        const auto changes = zone_tools::MirrorZone(t, 7, withBall);
        zone_tools::Apply(t, changes, true);
        for (int slot = 0; slot < 11; ++slot)
            for (int zone = 0; zone < 12; ++zone)
                for (const bool mode : {true, false}) {
                    TPitchPos expected = PositionOf(original, slot, zone, mode);
                    // Columns run from 0 to 26 and turn about column 13, so 4 becomes 22; y is
                    // left alone.
                    if (zone == 7 && mode == withBall) expected.x = 26 - expected.x;
                    ASSERT_TRUE(zone_tools::SamePosition(PositionOf(t, slot, zone, mode), expected))
                        << slot << " " << zone << " " << mode;
                }
        // The second mirror is worked out from the already mirrored positions: 26 - (26 - x) gives
        // x again.
        zone_tools::Apply(t, zone_tools::MirrorZone(t, 7, withBall), true);
        EXPECT_TRUE(ValuesOf(t) == ValuesOf(original)) << "mirroring twice gives the zone back";
    }
}

TEST(MirrorZone, EdgesMiddleAndPositionsOffTheGrid) {
    TCmTactic t;
    PositionOf(t, 0, 2, true) = {0, 35};
    PositionOf(t, 1, 2, true) = {26, 0};
    PositionOf(t, 2, 2, true) = {13, 9};     // the middle column stays
    PositionOf(t, 3, 2, true) = {200, 200};  // off the grid: no mirror fits the word
    // The first column past the right edge: its mirror would be 26 - 27 = -1, so it must stay at
    // 27.
    PositionOf(t, 4, 2, true) = {27, 4};
    zone_tools::Apply(t, zone_tools::MirrorZone(t, 2, true), true);
    EXPECT_EQ(PositionOf(t, 0, 2, true).x, 26);
    EXPECT_EQ(PositionOf(t, 0, 2, true).y, 35);
    EXPECT_EQ(PositionOf(t, 1, 2, true).x, 0);
    EXPECT_EQ(PositionOf(t, 2, 2, true).x, 13);
    EXPECT_EQ(PositionOf(t, 3, 2, true).x, 200);
    EXPECT_EQ(PositionOf(t, 4, 2, true).x, 27);
    EXPECT_TRUE(zone_tools::MirrorZone(t, 12, true).empty());
}

// A copy and a mirror saved into a file: exactly the changed position words
// differ from a plain load and save; the second and fourth bytes of position
// words, instruction words and every other byte follow the save's rules.
TEST(ZoneToolsSaved, OnlyTheChangedPositionWordsDiffer) {
    testing_support::TempDir dir;
    const std::string path = dir.File("Random.tct");
    const TacticBytes original = TacticBytes::Random(77);
    original.WriteTo(path);
    TCmTactic t;
    ASSERT_TRUE(t.Load(path));
    auto changes = zone_tools::CopyZone(t, 2, Zones({0, 9}), ModeChoice::WithoutBall);
    zone_tools::Apply(t, changes, true);
    // Worked out after the copy has been applied, because zone 9 must be mirrored with the
    // positions it just received from zone 2.
    const auto mirror = zone_tools::MirrorZone(t, 9, false);
    zone_tools::Apply(t, mirror, true);
    changes.insert(changes.end(), mirror.begin(), mirror.end());
    ASSERT_TRUE(t.Save(path));

    // Start from the bytes a plain load and save gives, then put in the word for each position now
    // held in memory.
    std::vector<uint8_t> expected = testing_support::ExpectedAfterLoadSave(original.bytes());
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone)
            for (const bool withBall : {true, false}) {
                const TPitchPos& p = PositionOf(t, slot, zone, withBall);
                // PositionOffset counts slots and zones from 1, PositionOf from 0, hence the + 1
                // on both.
                testing_support::PutWordAt(expected, cm::PositionOffset(slot + 1, zone + 1, withBall),
                                           cm::PositionWord(p.x, p.y));
            }
    EXPECT_TRUE(TacticBytes::ReadFile(path) == expected);
    // The zones copied into are the only ones whose positions moved.
    for (const auto& change : changes) EXPECT_TRUE(change.zone == 0 || change.zone == 9) << change.zone;
    // Without this the loop above would also pass on an empty list.
    EXPECT_FALSE(changes.empty());
}

// ---- Undo steps ----------------------------------------------------------------

TEST(EditCommands, UndoAndRedoRestoreTheValuesBeforeAndAfter) {
    TCmTactic t = Spread();
    // Must match the old value given to the InstructionEdit below, or undoing that step would not
    // lead back to the state recorded before it.
    t.Players[4].Instructions[3] = "Easy";
    const TacticValues start = ValuesOf(t);
    // QUndoStack takes ownership of a pushed command and calls its redo() at once, so the tactic
    // already holds the new values when push returns.
    QUndoStack stack;

    const TPitchPos before = PositionOf(t, 6, 5, false);
    // The change lists slot, zone, mode, old and new position: slot 6 goes from (4, 23) to (20,
    // 30) in zone 5 without the ball.
    stack.push(new PositionsEdit(t, {{6, 5, false, before, {20, 30}}}, TacticEdit::Place{5, false}, "Drop"));
    EXPECT_EQ(PositionOf(t, 6, 5, false).x, 20);
    EXPECT_EQ(PositionOf(t, 6, 5, false).y, 30);
    const TacticValues afterDrop = ValuesOf(t);

    stack.push(new InstructionEdit(t, 4, 3, "Easy", "Hard"));
    EXPECT_EQ(t.Players[4].Instructions[3], "Hard");
    const TacticValues afterPick = ValuesOf(t);

    // CopyZone runs before the push, on the tactic as the drop left it, so the dropped position is
    // copied too. Three zones in both modes have no single place to show, hence nullopt.
    stack.push(new PositionsEdit(t, zone_tools::CopyZone(t, 5, Zones({1, 2, 3}), ModeChoice::Both),
                                 std::nullopt, "Copy"));
    const TacticValues afterCopy = ValuesOf(t);
    stack.push(new PositionsEdit(t, zone_tools::MirrorZone(t, 2, true), TacticEdit::Place{2, true}, "Mirror"));
    const TacticValues afterMirror = ValuesOf(t);
    // Makes sure the mirror changed something, so the undo below has a real difference to take
    // back.
    EXPECT_FALSE(afterCopy == afterMirror);

    // Entry i is the state after i steps. The undo loop starts at 3 because the tactic is in state
    // 4 already.
    const std::vector<TacticValues> states = {start, afterDrop, afterPick, afterCopy, afterMirror};
    for (int i = 3; i >= 0; --i) {
        stack.undo();
        EXPECT_TRUE(ValuesOf(t) == states[static_cast<size_t>(i)]) << "undo to step " << i;
    }
    for (int i = 1; i <= 4; ++i) {
        stack.redo();
        EXPECT_TRUE(ValuesOf(t) == states[static_cast<size_t>(i)]) << "redo to step " << i;
    }
    // The stack hands out plain QUndoCommand pointers, so the cast is needed to reach the tactic's
    // own queries. Undo and redo leave the commands in place, with the drop at index 0.
    const auto* drop = dynamic_cast<const TacticEdit*>(stack.command(0));
    ASSERT_NE(drop, nullptr);
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(drop->ShownAt(), (TacticEdit::Place{5, false}));
    EXPECT_FALSE(drop->ChangesWords());
    EXPECT_TRUE(dynamic_cast<const TacticEdit*>(stack.command(1))->ChangesWords());
    EXPECT_FALSE(dynamic_cast<const TacticEdit*>(stack.command(2))->ShownAt().has_value());
}
