// The line tools on a group of players: each tool on one zone and mode by a
// table, the edges of the grid and positions off it, and several zones and
// modes at once.
#include <gtest/gtest.h>

#include <vector>

#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/LineTools.h"

using line_tools::ApplyLineTool;
using line_tools::LineTool;
using zone_tools::ModeChoice;
using zone_tools::PositionOf;

namespace {

// Entry i of `before` and `after` belongs to slot i, whatever the order of `slots`. The length of
// `after` also decides which slots the last loop expects unchanged.
struct ToolCase {
    const char* name;
    LineTool tool;
    std::vector<int> slots;
    std::vector<TPitchPos> before;  // slots 0..3 in zone 5 with the ball
    std::vector<TPitchPos> after;
};

class LineToolTest : public testing::TestWithParam<ToolCase> {};

TEST_P(LineToolTest, MovesTheGroupInTheZoneShown) {
    const ToolCase& c = GetParam();
    TCmTactic tactic;
    // (20, 30) is clear of the edges, so a push or drop that reached a wrong zone or mode would
    // show as row 31 or 29.
    for (TCmPlayer& player : tactic.Players) {
        player.PosWithBall.fill({20, 30});
        player.PosWithoutBall.fill({20, 30});
    }
    for (size_t i = 0; i < c.before.size(); ++i) PositionOf(tactic, static_cast<int>(i), 5, true) = c.before[i];
    const TCmTactic start = tactic;
    zone_tools::Apply(tactic, ApplyLineTool(tactic, c.tool, c.slots, {5}, ModeChoice::WithBall), true);
    for (size_t i = 0; i < c.after.size(); ++i) {
        const TPitchPos got = PositionOf(tactic, static_cast<int>(i), 5, true);
        EXPECT_EQ(got.x, c.after[i].x) << c.name << ", slot " << i + 1;
        EXPECT_EQ(got.y, c.after[i].y) << c.name << ", slot " << i + 1;
    }
    // Other slots, zones and the other mode stay.
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone) {
            EXPECT_TRUE(zone_tools::SamePosition(PositionOf(tactic, slot, zone, false), PositionOf(start, slot, zone, false)));
            // Slots that `after` covers were compared above. With one entry in `after`, slots 1 to
            // 10 must still stand where they stood in zone 5.
            if (zone != 5 || slot >= static_cast<int>(c.after.size()))
                EXPECT_TRUE(zone_tools::SamePosition(PositionOf(tactic, slot, zone, true), PositionOf(start, slot, zone, true)))
                    << c.name << ": slot " << slot + 1 << ", zone " << zone + 1;
        }
}

// The middle is the group's own, not the grid's: in the first narrowing (4 + 22) / 2 = 13, so 12
// steps to 13 and 22 to 21; in the second (10 + 11) / 2 = 10.5 and nobody moves. Aligning takes
// the row of the first slot named, here slot 2 with row 5. Off the grid, (40, 50) comes to (26,
// 35), where a push has no room left, and (-3, 2) to (0, 2), then (0, 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, LineToolTest,
    testing::Values(
        ToolCase{"push up", LineTool::PushUp, {0, 1, 2}, {{4, 8}, {10, 35}, {16, 7}}, {{4, 9}, {10, 35}, {16, 8}}},
        ToolCase{"drop back", LineTool::DropBack, {0, 1}, {{4, 8}, {10, 0}}, {{4, 7}, {10, 0}}},
        ToolCase{"narrow: towards the middle 13", LineTool::Narrow, {0, 1, 2, 3},
                 {{4, 8}, {13, 8}, {12, 8}, {22, 8}}, {{5, 8}, {13, 8}, {13, 8}, {21, 8}}},
        ToolCase{"narrow: a half cell from the middle stays", LineTool::Narrow, {0, 1}, {{10, 8}, {11, 8}},
                 {{10, 8}, {11, 8}}},
        ToolCase{"widen, the middle one stays", LineTool::Widen, {0, 1, 2}, {{4, 8}, {13, 8}, {22, 8}},
                 {{3, 8}, {13, 8}, {23, 8}}},
        ToolCase{"widen at the edges", LineTool::Widen, {0, 1}, {{0, 8}, {26, 9}}, {{0, 8}, {26, 9}}},
        ToolCase{"align across on the first one", LineTool::AlignAcross, {2, 0, 1}, {{4, 8}, {10, 12}, {16, 5}},
                 {{4, 5}, {10, 5}, {16, 5}}},
        ToolCase{"off the grid: onto it first", LineTool::PushUp, {0, 1}, {{40, 50}, {-3, 2}}, {{26, 35}, {0, 3}}},
        ToolCase{"a slot named twice moves once", LineTool::PushUp, {0, 0}, {{5, 5}}, {{5, 6}}}),
    [](const testing::TestParamInfo<ToolCase>& info) { return "case" + std::to_string(info.index); });

// The two players stand at x = zone and zone + 10, so each zone's middle is zone + 5. One middle
// for all three zones would be (0 + 21) / 2 = 10.5 and leave slot 0 at 11 in zone 11.
TEST(LineTools, SeveralZonesAndModesAtOnceEachWithItsOwnMiddle) {
    TCmTactic tactic;
    for (int zone = 0; zone < 12; ++zone)
        for (const bool withBall : {true, false}) {
            PositionOf(tactic, 0, zone, withBall) = {zone, 10};
            PositionOf(tactic, 1, zone, withBall) = {zone + 10, 10};
        }
    const zone_tools::PositionChanges changes =
        ApplyLineTool(tactic, LineTool::Narrow, {0, 1}, {0, 7, 11}, ModeChoice::Both);
    EXPECT_EQ(changes.size(), 12u);  // two players, three zones, two modes
    zone_tools::Apply(tactic, changes, true);
    for (const int zone : {0, 7, 11})
        for (const bool withBall : {true, false}) {
            EXPECT_EQ(PositionOf(tactic, 0, zone, withBall).x, zone + 1);
            EXPECT_EQ(PositionOf(tactic, 1, zone, withBall).x, zone + 9);
        }
    EXPECT_EQ(PositionOf(tactic, 0, 3, true).x, 3);  // a zone not named stays
    // No player, no valid slot or no valid zone gives an empty list, not an error. 11 and 12 are
    // the first numbers past the last slot and the last zone.
    EXPECT_TRUE(ApplyLineTool(tactic, LineTool::PushUp, {}, {0}, ModeChoice::Both).empty());
    EXPECT_TRUE(ApplyLineTool(tactic, LineTool::PushUp, {11, -1}, {0}, ModeChoice::Both).empty());
    EXPECT_TRUE(ApplyLineTool(tactic, LineTool::PushUp, {0}, {12, -1}, ModeChoice::Both).empty());
}

}  // namespace
