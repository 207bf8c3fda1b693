// The keyboard on the pitch as pure computations (which slot a key selects,
// the Tab order, where an arrow puts a player, which zone the zone keys
// show) and the keyboard's undo step, which merges runs of steps.
#include <gtest/gtest.h>

#include <QUndoStack>
#include <optional>
#include <vector>

#include "editor/EditCommands.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/KeyMoves.h"

using key_moves::MoveSlots;
using key_moves::SlotForKey;
using key_moves::StepSlot;
using key_moves::Stepped;
using key_moves::ZoneStep;
using zone_tools::PositionOf;

namespace {

TEST(KeyMoves, KeysSelectSlotsAndTabStopsAtTheEnds) {
    for (char key = '1'; key <= '9'; ++key) EXPECT_EQ(SlotForKey(key), key - '1') << key;
    EXPECT_EQ(SlotForKey('0'), 9);
    EXPECT_EQ(SlotForKey('-'), 10);
    for (char key : {'a', '=', ' ', '\0', '+'}) EXPECT_EQ(SlotForKey(key), std::nullopt) << int(key);

    EXPECT_EQ(StepSlot(0, true), 1);
    EXPECT_EQ(StepSlot(9, true), 10);
    EXPECT_EQ(StepSlot(10, true), std::nullopt);  // on past the pitch
    EXPECT_EQ(StepSlot(1, false), 0);
    EXPECT_EQ(StepSlot(0, false), std::nullopt);
}

struct StepCase {
    const char* name;
    TPitchPos from;
    int columns, rows;
    TPitchPos to;
};

class SteppedTest : public testing::TestWithParam<StepCase> {};

TEST_P(SteppedTest, StaysOnTheGrid) {
    const StepCase& c = GetParam();
    const TPitchPos got = Stepped(c.from, c.columns, c.rows);
    EXPECT_EQ(got.x, c.to.x) << c.name;
    EXPECT_EQ(got.y, c.to.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteppedTest,
    testing::Values(StepCase{"up is towards the opponent", {10, 10}, 0, 1, {10, 11}},
                    StepCase{"down", {10, 10}, 0, -1, {10, 9}},
                    StepCase{"left", {10, 10}, -1, 0, {9, 10}},
                    StepCase{"right by three", {10, 10}, 3, 0, {13, 10}},
                    StepCase{"up by three", {10, 10}, 0, 3, {10, 13}},
                    StepCase{"right edge", {26, 4}, 1, 0, {26, 4}},
                    StepCase{"three past the left edge", {1, 4}, -3, 0, {0, 4}},
                    StepCase{"top edge", {5, 35}, 0, 3, {5, 35}},
                    StepCase{"bottom edge", {5, 1}, 0, -3, {5, 0}},
                    StepCase{"off the grid: nearest cell, then the step", {255, 200}, -1, 0, {25, 35}},
                    StepCase{"off the grid, down: the nearest cell, then the step", {255, 255}, 0, -1, {26, 34}},
                    StepCase{"below zero", {-4, -9}, 0, 1, {0, 1}},
                    StepCase{"far off the grid, no step past the edge", {1000000, 7}, 1, 0, {26, 7}}),
    [](const testing::TestParamInfo<StepCase>& info) { return "case" + std::to_string(info.index); });

TEST(KeyMoves, ZoneKeysStepRowsAndThirdsAndStopAtTheEdge) {
    // Zone index = row + 4 * column; rows from the own goal, thirds from the left.
    EXPECT_EQ(ZoneStep(5, 0, 1), 6);   // Page Up: towards the opponent's goal
    EXPECT_EQ(ZoneStep(5, 0, -1), 4);  // Page Down
    EXPECT_EQ(ZoneStep(7, 0, 1), 7);   // the last row
    EXPECT_EQ(ZoneStep(4, 0, -1), 4);  // the first row
    EXPECT_EQ(ZoneStep(5, -1, 0), 1);  // Ctrl+Left
    EXPECT_EQ(ZoneStep(5, 1, 0), 9);   // Ctrl+Right
    EXPECT_EQ(ZoneStep(1, -1, 0), 1);
    EXPECT_EQ(ZoneStep(10, 1, 0), 10);
    EXPECT_EQ(ZoneStep(9, 1, 0), 9);   // the last third
    EXPECT_EQ(ZoneStep(-3, 0, 0), 0);   // a bad zone comes into 0..11
    EXPECT_EQ(ZoneStep(40, 0, 0), 11);
}

TEST(KeyMoves, MoveSlotsChangesOnlyWhatMoves) {
    TCmTactic tactic;
    PositionOf(tactic, 2, 5, true) = {26, 10};
    PositionOf(tactic, 4, 5, true) = {20, 10};
    PositionOf(tactic, 4, 5, false) = {3, 3};
    const zone_tools::PositionChanges changes = MoveSlots(tactic, {2, 4, 11, -1}, 5, true, 1, 0);
    ASSERT_EQ(changes.size(), 1u);  // slot 3 stands at the edge; 11 and -1 are no slots
    EXPECT_EQ(changes[0].slot, 4);
    EXPECT_EQ(changes[0].zone, 5);
    EXPECT_TRUE(changes[0].withBall);
    EXPECT_EQ(changes[0].after.x, 21);
    EXPECT_TRUE(MoveSlots(tactic, {4}, 12, true, 1, 0).empty());
}

// ---- The keyboard's undo step -----------------------------------------------------------

struct Stack {
    TCmTactic tactic;
    QUndoStack stack;

    void Step(std::vector<int> players, int zone, bool withBall, int columns, int rows) {
        zone_tools::PositionChanges changes = MoveSlots(tactic, players, zone, withBall, columns, rows);
        stack.push(new KeyMoveEdit(tactic, std::move(changes), TacticEdit::Place{zone, withBall}, "step"));
    }
};

TEST(KeyMoveEdit, StepsOfTheSamePlayersZoneAndModeMergeIntoOneUndoStep) {
    Stack s;
    PositionOf(s.tactic, 0, 5, true) = {10, 10};
    PositionOf(s.tactic, 1, 5, true) = {4, 4};
    s.Step({0}, 5, true, 1, 0);
    s.Step({0}, 5, true, 0, 1);
    s.Step({0}, 5, true, 1, 0);
    EXPECT_EQ(s.stack.count(), 1);
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).x, 12);
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).y, 11);
    s.stack.undo();
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).x, 10);
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).y, 10);
    s.stack.redo();
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).x, 12);

    // Another player, another zone, another mode: each a step of its own.
    s.Step({1}, 5, true, 1, 0);
    s.Step({1}, 6, true, 1, 0);
    s.Step({1}, 6, false, 1, 0);
    EXPECT_EQ(s.stack.count(), 4);
    // Back to the first player: not merged into the other player's step.
    s.Step({0}, 6, false, 1, 0);
    EXPECT_EQ(s.stack.count(), 5);
}

TEST(KeyMoveEdit, AStepOfOtherPlayersDoesNotMerge) {
    Stack s;
    PositionOf(s.tactic, 0, 5, true) = {10, 10};
    PositionOf(s.tactic, 1, 5, true) = {12, 10};
    s.Step({0}, 5, true, 1, 0);
    s.Step({0, 1}, 5, true, 1, 0);  // more players than the step before
    EXPECT_EQ(s.stack.count(), 2);
    s.stack.undo();
    EXPECT_EQ(PositionOf(s.tactic, 1, 5, true).x, 12);
    EXPECT_EQ(PositionOf(s.tactic, 0, 5, true).x, 11);
}

}  // namespace
