/*
 * Pins down how a tactic's rows become the attack and defence potentials and the bias bars. A
 * helper puts one mode's positions on a single row, so the expected sum is 110 positions (ten
 * slots by eleven zones) times a per-position value: the with-ball row for attack, 35 minus the
 * without-ball row for defence. Further tests move chosen positions to show which of them count,
 * and the bar tests clamp the same sums into each bar's range.
 */
#include <gtest/gtest.h>

#include "editor/tactic/Cm_tactic.h"
#include "editor/pitch/Potentials.h"

using namespace pitch;

namespace {

// Every position of one mode at row y, in every slot and zone.
TCmTactic TacticWithAllRows(bool withBall, int y) {
    // The mode that is not filled stays at (0, 0). Tests build on this: a tactic filled for
    // with-ball play alone has a defence of 110 * 35 = 3850.
    TCmTactic tactic;
    for (TCmPlayer& player : tactic.Players)
        for (int z = 0; z < 12; ++z) (withBall ? player.PosWithBall : player.PosWithoutBall)[z] = {5, y};
    return tactic;
}

}  // namespace

struct PotentialCase {
    int row;
    int attack;   // all with-ball rows at `row`
    int defence;  // all without-ball rows at `row`
};

class PotentialsTest : public ::testing::TestWithParam<PotentialCase> {};

TEST_P(PotentialsTest, SumsOverSlotsTwoToElevenAndZonesTwoToTwelve) {
    const PotentialCase c = GetParam();
    EXPECT_EQ(AttackPotential(TacticWithAllRows(true, c.row)), c.attack) << "row " << c.row;
    EXPECT_EQ(DefencePotential(TacticWithAllRows(false, c.row)), c.defence) << "row " << c.row;
}

// Row 14, for example: 110 * 14 = 1540 for attack and 110 * (35 - 14) = 2310 for defence.
INSTANTIATE_TEST_SUITE_P(Rows, PotentialsTest,
                         ::testing::Values(PotentialCase{0, 0, 3850}, PotentialCase{14, 1540, 2310},
                                           PotentialCase{17, 1870, 1980},
                                           PotentialCase{20, 2200, 1650},
                                           PotentialCase{21, 2310, 1540},
                                           PotentialCase{35, 3850, 0}));

TEST(Potentials, TheGoalkeeperAndZoneIndexZeroAreNotCounted) {
    TCmTactic tactic = TacticWithAllRows(true, 20);
    // If slot 0 were counted, its eleven zones would add 11 * 35 = 385 to the attack.
    for (int z = 0; z < 12; ++z) tactic.Players[0].PosWithBall[z].y = 35;
    for (int z = 0; z < 12; ++z) tactic.Players[0].PosWithoutBall[z].y = 35;
    for (TCmPlayer& player : tactic.Players) {
        // Zone index 0 gets the values that would add most: counted over ten slots, either line
        // would raise its sum by 350.
        player.PosWithBall[0].y = 35;
        player.PosWithoutBall[0].y = 0;
    }
    EXPECT_EQ(AttackPotential(tactic), 2200);
    EXPECT_EQ(DefencePotential(tactic), 10 * 11 * 35);
}

TEST(Potentials, TheLastSlotAndTheLastZoneAreCounted) {
    TCmTactic tactic = TacticWithAllRows(true, 0);
    // At row 35 a without-ball position adds nothing to the defence, so the one moved to row 30
    // below gives the whole sum, 35 - 30 = 5.
    for (TCmPlayer& player : tactic.Players)
        for (TPitchPos& p : player.PosWithoutBall) p.y = 35;
    tactic.Players[10].PosWithBall[11].y = 7;
    tactic.Players[1].PosWithBall[1].y = 3;
    tactic.Players[10].PosWithoutBall[11].y = 30;
    EXPECT_EQ(AttackPotential(tactic), 10);
    EXPECT_EQ(DefencePotential(tactic), 5);
}

TEST(Potentials, ModeZoneAndXDoNotMatter) {
    TCmTactic tactic = TacticWithAllRows(true, 20);
    const int attack = AttackPotential(tactic);
    for (TCmPlayer& player : tactic.Players) {
        for (TPitchPos& p : player.PosWithoutBall) p = {26, 35};
        for (TPitchPos& p : player.PosWithBall) p.x = 0;
    }
    EXPECT_EQ(AttackPotential(tactic), attack);
}

// Only attackMain and defenceMain of `main` are compared; its zeros merely fill the second
// tactic's places.
struct BarCase {
    int withBallRow;
    int withoutBallRow;
    BiasBars main;
};

TEST(CalculateBiasBars, ValuesAreClampedToTheBarRanges) {
    // The attack bar runs from 1900 to 2250 and the defence bar from 2200 to 2500. Rows 19 and 13
    // give 2090 and 110 * 22 = 2420, both kept; row 200 gives 110 * (35 - 200) = -18150, raised to
    // 2200.
    const BarCase cases[] = {
        {17, 35, {1900, 0, 2200, 0}},     // 1870 and 0: both bars empty
        {20, 14, {2200, 0, 2310, 0}},     // within range: six sevenths of the attack bar
        {21, 0, {2250, 0, 2500, 0}},      // 2310 and 3850: both bars full
        {19, 13, {2090, 0, 2420, 0}},
        {0, 200, {1900, 0, 2200, 0}},     // a damaged row gives a negative defence: empty
    };
    for (const BarCase& c : cases) {
        TCmTactic mainTactic = TacticWithAllRows(true, c.withBallRow);
        for (TCmPlayer& player : mainTactic.Players)
            for (TPitchPos& p : player.PosWithoutBall) p.y = c.withoutBallRow;
        TCmTactic secondTactic = TacticWithAllRows(true, 35);  // attack 3850, defence 3850
        const BiasBars bars = CalculateBiasBars(mainTactic, secondTactic);
        EXPECT_EQ(bars.attackMain, c.main.attackMain) << "with-ball row " << c.withBallRow;
        EXPECT_EQ(bars.defenceMain, c.main.defenceMain) << "without-ball row " << c.withoutBallRow;
        EXPECT_EQ(bars.attackSecond, kAttackBarMaximum);
        EXPECT_EQ(bars.defenceSecond, kDefenceBarMaximum);
    }
}

TEST(CalculateBiasBars, AFreshSecondTacticShowsItsOwnSums) {
    TCmTactic mainTactic = TacticWithAllRows(true, 20);
    const TCmTactic fresh;  // every position (0, 0): attack 0, defence 3850
    const BiasBars bars = CalculateBiasBars(mainTactic, fresh);
    EXPECT_EQ(bars, (BiasBars{2200, kAttackBarMinimum, kDefenceBarMaximum, kDefenceBarMaximum}));
}
