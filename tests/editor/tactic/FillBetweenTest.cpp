// Fill Between Zones: which zones lie between two, the rounding of the
// evenly spaced positions, and the changes for whole tactics and modes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/FillBetween.h"

using fill_between::FillBetweenZones;
using fill_between::Interpolated;
using fill_between::ZonesBetween;
using zone_tools::ModeChoice;
using zone_tools::PositionOf;

namespace {

// ---- Zones between ----------------------------------------------------------------

struct BetweenCase {
    const char* name;
    int from, to;  // zone numbers 1..12 as the user names them (0, 13: outside)
    std::optional<std::vector<int>> between;  // zone numbers
};

class ZonesBetweenTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(ZonesBetweenTest, NamesTheZonesOfOneThirdOrQuarter) {
    const BetweenCase& c = GetParam();
    std::optional<std::vector<int>> got = ZonesBetween(c.from - 1, c.to - 1);
    if (got)
        for (int& zone : *got) ++zone;
    EXPECT_EQ(got, c.between) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZonesBetweenTest,
    testing::Values(BetweenCase{"third, own goal to opponent's", 1, 4, std::vector<int>{2, 3}},
                    BetweenCase{"third, backwards, nearest first", 8, 5, std::vector<int>{7, 6}},
                    BetweenCase{"quarter, left to right", 1, 9, std::vector<int>{5}},
                    BetweenCase{"quarter, right to left", 12, 4, std::vector<int>{8}},
                    BetweenCase{"neighbours: nothing between", 2, 3, std::vector<int>{}},
                    BetweenCase{"neighbours across", 3, 7, std::vector<int>{}},
                    BetweenCase{"diagonal", 1, 6, std::nullopt},
                    BetweenCase{"same zone", 5, 5, std::nullopt},
                    BetweenCase{"zone outside", 0, 4, std::nullopt},
                    BetweenCase{"zone beyond", 9, 13, std::nullopt}),
    [](const testing::TestParamInfo<BetweenCase>& info) { return "case" + std::to_string(info.index); });

// ---- Rounding -----------------------------------------------------------------------

struct RoundCase {
    int a, b, step, steps;
    int halfUp, halfDown;  // results with halves to the larger and to the smaller number
};

class InterpolatedTest : public testing::TestWithParam<RoundCase> {};

TEST_P(InterpolatedTest, NearestWholeNumberWithHalvesAsAsked) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Interpolated(c.a, c.b, c.step, c.steps, true), c.halfUp)
        << c.a << " to " << c.b << ", step " << c.step << " of " << c.steps;
    EXPECT_EQ(Interpolated(c.a, c.b, c.step, c.steps, false), c.halfDown)
        << c.a << " to " << c.b << ", step " << c.step << " of " << c.steps;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolatedTest,
                         testing::Values(RoundCase{0, 6, 1, 3, 2, 2},     // exact
                                         RoundCase{0, 1, 1, 2, 1, 0},     // a half upwards
                                         RoundCase{1, 0, 1, 2, 1, 0},     // a half downwards
                                         RoundCase{5, 2, 1, 2, 4, 3},     // 3.5
                                         RoundCase{0, 1, 1, 3, 0, 0},     // a third
                                         RoundCase{0, 1, 2, 3, 1, 1},     // two thirds
                                         RoundCase{0, 26, 1, 4, 7, 6},    // 6.5
                                         RoundCase{35, 0, 3, 4, 9, 9},    // 8.75
                                         RoundCase{-3, 0, 1, 2, -1, -2},  // -1.5, below zero
                                         RoundCase{4, 4, 1, 3, 4, 4},     // no way to go
                                         RoundCase{7, 9, 0, 3, 7, 7},     // the first end
                                         RoundCase{7, 9, 3, 3, 9, 9}));   // the last end

// ---- Whole tactics ------------------------------------------------------------------

TCmTactic Everywhere(TPitchPos p) {
    TCmTactic t;
    for (TCmPlayer& player : t.Players) {
        player.PosWithBall.fill(p);
        player.PosWithoutBall.fill(p);
    }
    return t;
}

struct FillCase {
    const char* name;
    int from, to;  // zone indexes
    TPitchPos atFrom, atTo;
    std::vector<std::pair<int, TPitchPos>> expected;  // zone index, position of slot 4
};

class FillBetweenTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillBetweenTest, SlotTakesTheRoundedPointsOnTheLine) {
    const FillCase& c = GetParam();
    TCmTactic tactic = Everywhere({13, 17});
    PositionOf(tactic, 3, c.from, true) = c.atFrom;
    PositionOf(tactic, 3, c.to, true) = c.atTo;
    const TCmTactic before = tactic;
    zone_tools::Apply(tactic, FillBetweenZones(tactic, c.from, c.to, ModeChoice::WithBall), true);
    for (const auto& [zone, position] : c.expected) {
        const TPitchPos got = PositionOf(tactic, 3, zone, true);
        EXPECT_EQ(got.x, position.x) << c.name << ", zone " << zone + 1;
        EXPECT_EQ(got.y, position.y) << c.name << ", zone " << zone + 1;
    }
    // The ends, the other mode and every other zone of the slot stay.
    for (int zone = 0; zone < 12; ++zone) {
        EXPECT_TRUE(zone_tools::SamePosition(PositionOf(tactic, 3, zone, false), PositionOf(before, 3, zone, false)));
        bool filled = false;
        for (const auto& e : c.expected) filled = filled || e.first == zone;
        if (!filled)
            EXPECT_TRUE(zone_tools::SamePosition(PositionOf(tactic, 3, zone, true), PositionOf(before, 3, zone, true)))
                << c.name << ", zone " << zone + 1 << " must stay";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillBetweenTest,
    testing::Values(
        FillCase{"third 1 to 4, exact thirds", 0, 3, {0, 0}, {3, 6}, {{1, {1, 2}}, {2, {2, 4}}}},
        FillCase{"third 1 to 4, backwards", 3, 0, {3, 6}, {0, 0}, {{1, {1, 2}}, {2, {2, 4}}}},
        FillCase{"halves: left and away from the own goal", 0, 2, {0, 0}, {1, 1}, {{1, {0, 1}}}},
        FillCase{"halves, named the other way", 2, 0, {1, 1}, {0, 0}, {{1, {0, 1}}}},
        FillCase{"halves going down and left", 4, 6, {5, 9}, {2, 4}, {{5, {3, 7}}}},
        FillCase{"quarter 1 to 9", 0, 8, {0, 10}, {26, 11}, {{4, {13, 11}}}},
        FillCase{"thirds of a cell", 0, 3, {0, 0}, {1, 1}, {{1, {0, 0}}, {2, {1, 1}}}},
        FillCase{"an end off the grid comes onto it", 0, 2, {40, -3}, {20, 3}, {{1, {23, 2}}}}),
    [](const testing::TestParamInfo<FillCase>& info) { return "case" + std::to_string(info.index); });

TEST(FillBetween, ModesAndZonesThatCannotBeFilled) {
    TCmTactic tactic = Everywhere({13, 17});
    for (int slot = 0; slot < 11; ++slot) {
        PositionOf(tactic, slot, 0, true) = {slot, 0};
        PositionOf(tactic, slot, 0, false) = {0, slot};
    }
    // Both modes: every slot whose ends differ, in both modes.
    const zone_tools::PositionChanges both = FillBetweenZones(tactic, 0, 2, ModeChoice::Both);
    // Worked out by hand, halves going left (x) and away from the own goal (y).
    // With the ball, slot s runs from (s, 0) to (13, 17): ((s + 13) / 2, 8.5 -> 9).
    const int withBallX[11] = {6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11};
    // Without, from (0, s) to (13, 17): (6.5 -> 6, (s + 17) / 2).
    const int withoutY[11] = {9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14};
    int withBall = 0, without = 0;
    for (const auto& change : both) {
        EXPECT_EQ(change.zone, 1);
        EXPECT_EQ(change.before.x, 13);
        EXPECT_EQ(change.before.y, 17);
        ASSERT_TRUE(change.slot >= 0 && change.slot < 11);
        if (change.withBall) {
            EXPECT_EQ(change.after.x, withBallX[change.slot]) << "slot " << change.slot + 1 << " with ball";
            EXPECT_EQ(change.after.y, 9) << "slot " << change.slot + 1 << " with ball";
        } else {
            EXPECT_EQ(change.after.x, 6) << "slot " << change.slot + 1 << " without ball";
            EXPECT_EQ(change.after.y, withoutY[change.slot]) << "slot " << change.slot + 1 << " without ball";
        }
        (change.withBall ? withBall : without) += 1;
    }
    EXPECT_EQ(withBall, 11);
    EXPECT_EQ(without, 11);
    // Entries already in place give no change: a second fill has nothing to do.
    zone_tools::Apply(tactic, both, true);
    EXPECT_TRUE(FillBetweenZones(tactic, 0, 2, ModeChoice::Both).empty());
    // A diagonal pair and neighbours change nothing.
    EXPECT_TRUE(FillBetweenZones(tactic, 0, 5, ModeChoice::Both).empty());
    EXPECT_TRUE(FillBetweenZones(tactic, 0, 1, ModeChoice::Both).empty());
    EXPECT_TRUE(FillBetweenZones(tactic, -1, 3, ModeChoice::Both).empty());
}

}  // namespace
