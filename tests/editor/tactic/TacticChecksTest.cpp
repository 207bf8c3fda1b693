// The checks of a tactic and the differences between two, on small tactics
// built here: each finding by its rule, the order of the lists, and what the
// report says of them in both languages.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "editor/pitch/BallGlide.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/ReportText.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"
#include "editor/tactic/ZoneTools.h"

using tactic_checks::Finding;
using tactic_checks::FindingKind;
using zone_tools::PositionOf;

namespace {

// A tactic without faults: every slot on a cell of its own in every zone and
// mode, moving with the zone, and every instruction a word of its column.
TCmTactic Clean() {
    // Other tests count on these numbers. Rows are 3 * slot with the ball and one more without, so
    // no two slots share a row within a mode. The largest x is 2 * 10 + 2 = 22 and the largest row
    // 31, both inside the grid. `zone % 3` moves each slot between zones, which keeps it from
    // being found as one that never moves.
    TCmTactic t;
    t.Mentality = "Normal";
    t.Passing = "Mixed";
    t.Tackling = "Normal";
    t.Pressing = t.OffsideTrap = t.CounterAttack = t.MenBehindBall = "No";
    for (int slot = 0; slot < 11; ++slot) {
        for (int zone = 0; zone < 12; ++zone) {
            PositionOf(t, slot, zone, true) = {2 * slot + zone % 3, 3 * slot % 36};
            PositionOf(t, slot, zone, false) = {2 * slot + zone % 3, (3 * slot + 1) % 36};
        }
        // Columns count from 1, so the loop leaves index 0 of Instructions alone.
        for (int column = 1; column <= 13; ++column) t.Players[slot].Instructions[column] = "Team";
    }
    return t;
}

// `fault` edits a tactic fresh from Clean(), and `expected` is the complete list in order. A
// finding too many fails the case just as a missing one does.
struct CheckCase {
    const char* name;
    std::function<void(TCmTactic&)> fault;
    std::vector<Finding> expected;
};

// The last two values are the player's instruction column and the team instruction; findings about
// positions leave both at 0. Findings are compared whole, so even fields without a meaning for the
// kind must match.
Finding Shared(int zone, bool withBall, std::vector<int> players, TPitchPos at) {
    return {FindingKind::SharedSpot, zone, withBall, std::move(players), at, 0, 0};
}
Finding Off(int zone, bool withBall, int slot, TPitchPos at) {
    return {FindingKind::OffPitch, zone, withBall, {slot}, at, 0, 0};
}
// Findings that belong to no single zone carry zone -1 and withBall true.
Finding UnknownPlayer(int slot, int column) {
    return {FindingKind::UnknownInstruction, -1, true, {slot}, {}, column, 0};
}
// An empty player list marks the team. Team instructions count from 1: 1 is Mentality, 3 Tackling
// and 4 Pressing.
Finding UnknownTeam(int instruction) {
    return {FindingKind::UnknownInstruction, -1, true, {}, {}, 0, instruction};
}
Finding Still(int slot, TPitchPos at) { return {FindingKind::NeverMoves, -1, true, {slot}, at, 0, 0}; }

class CheckTactic : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTactic, FindsEachFaultOnceInTheOrderOfTheTactic) {
    TCmTactic tactic = Clean();
    GetParam().fault(tactic);
    // The qualifier is needed, because the plain name CheckTactic means the fixture class here.
    EXPECT_EQ(tactic_checks::CheckTactic(tactic), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckTactic,
    ::testing::Values(
        CheckCase{"clean", [](TCmTactic&) {}, {}},
        CheckCase{"two on one cell",
                  [](TCmTactic& t) { PositionOf(t, 7, 4, false) = PositionOf(t, 2, 4, false); },
                  {Shared(4, false, {2, 7}, {4 + 4 % 3, 7})}},
        CheckCase{"three on one cell, and another pair in a later zone",
                  [](TCmTactic& t) {
                      // PositionOf gives a reference, so the chain writes both slots. Three
                      // players on a cell make one finding with the slots in ascending order, not
                      // one finding for each pair.
                      PositionOf(t, 1, 0, true) = PositionOf(t, 9, 0, true) = {13, 20};
                      PositionOf(t, 5, 0, true) = {13, 20};
                      PositionOf(t, 0, 11, true) = PositionOf(t, 10, 11, true) = {1, 1};
                  },
                  {Shared(0, true, {1, 5, 9}, {13, 20}), Shared(11, true, {0, 10}, {1, 1})}},
        CheckCase{"off the grid on each side, with ball before without",
                  [](TCmTactic& t) {
                      // 27 and 36 are the first values past the grid. The findings go by zone,
                      // then with the ball before without, so slot 4 comes ahead of slot 3
                      // although its number is higher.
                      PositionOf(t, 3, 2, false) = {27, 5};
                      PositionOf(t, 4, 2, true) = {5, 36};
                      PositionOf(t, 6, 9, true) = {255, 255};
                  },
                  {Off(2, true, 4, {5, 36}), Off(2, false, 3, {27, 5}), Off(9, true, 6, {255, 255})}},
        CheckCase{"grid corners are on the pitch",
                  [](TCmTactic& t) {
                      PositionOf(t, 3, 1, true) = {0, 0};
                      PositionOf(t, 4, 1, true) = {26, 35};
                  },
                  {}},
        CheckCase{"question-mark words of team and players",
                  [](TCmTactic& t) {
                      // The faults are set in the reverse of the expected order, which is the team
                      // first and then the players by slot. An unknown word has four question
                      // marks for a player and five for the team.
                      t.Players[8].Instructions[12] = "????";
                      t.Players[2].Instructions[1] = "????";
                      t.Tackling = "?????";
                  },
                  {UnknownTeam(3), UnknownPlayer(2, 1), UnknownPlayer(8, 12)}},
        CheckCase{"a player who never moves shares no cell",
                  [](TCmTactic& t) {
                      // Clean() uses no row above 31, so nobody else stands on (13, 35), and the
                      // one finding is the player who never moves.
                      for (int zone = 0; zone < 12; ++zone)
                          PositionOf(t, 0, zone, true) = PositionOf(t, 0, zone, false) = {13, 35};
                  },
                  {Still(0, {13, 35})}},
        CheckCase{"one position apart is a player who moves",
                  [](TCmTactic& t) {
                      for (int zone = 0; zone < 12; ++zone)
                          PositionOf(t, 0, zone, true) = PositionOf(t, 0, zone, false) = {13, 35};
                      // One differing position out of 24 (12 zones in two modes) is enough to
                      // count as moving. (13, 34) is free of other players too.
                      PositionOf(t, 0, 11, false) = {13, 34};
                  },
                  {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(CheckTactic, TwelveIdenticalZonesOfAnEmptyTacticGiveEveryFindingOnce) {
    // A tactic no file has filled: every slot at (0, 0) everywhere.
    const TCmTactic empty;
    const std::vector<Finding> findings = tactic_checks::CheckTactic(empty);
    // The exact count also shows that the words of a fresh tactic are not reported as unknown
    // instructions. The first and last entries show the order: findings of zones come before those
    // of single players.
    ASSERT_EQ(findings.size(), 24u + 11u);  // one shared cell per zone and mode, eleven still players
    EXPECT_EQ(findings.front(), Shared(0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0}));
    EXPECT_EQ(findings.back(), Still(10, {0, 0}));
}

// Slot 9 has an unknown instruction, which belongs to no zone, so it is concerned in each zone and
// mode asked about. Slots 2 and 7 count in zone 4 without the ball and slot 5 in zone 4 with it;
// in zone 3 just slot 9 remains.
TEST(CheckTactic, SlotsConcernedAtAZoneAreThoseOfItsFindingsAndOfEveryZone) {
    TCmTactic tactic = Clean();
    PositionOf(tactic, 7, 4, false) = PositionOf(tactic, 2, 4, false);
    PositionOf(tactic, 5, 4, true) = {40, 3};
    tactic.Players[9].Instructions[5] = "????";
    const std::vector<Finding> findings = tactic_checks::CheckTactic(tactic);
    const auto concerned = [&findings](int zone, bool withBall) {
        std::vector<int> players;
        const std::array<bool, 11> set = tactic_checks::SlotsConcernedAt(findings, zone, withBall);
        for (int slot = 0; slot < 11; ++slot)
            if (set[slot]) players.push_back(slot);
        return players;
    };
    EXPECT_EQ(concerned(4, false), (std::vector<int>{2, 7, 9}));
    EXPECT_EQ(concerned(4, true), (std::vector<int>{5, 9}));
    EXPECT_EQ(concerned(3, false), (std::vector<int>{9}));
}

// Where the plain picture centres a marker for the cell, as the report writes it.
std::string PixelOf(int x, int y) {
    // The expected text uses the same conversion as the picture, so the test fixes the wording and
    // not the pixel values.
    const pitch::PixelPoint p = pitch::GridToPixel(x, y, false);
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

TEST(ReportText, FindingsNameTacticZoneModePlayersAndWhatThePictureShows) {
    // Cell (27, 0) is centred on the picture, cell (255, 0) far beyond it.
    ASSERT_LT(pitch::GridToPixel(27, 0, false).x, pitch::kSurfaceWidth);
    // These two conditions decide which ending the report uses, "beyond the grid" or "outside the
    // picture (not seen)". If the geometry changes, the test stops here instead of failing on the
    // text.
    ASSERT_GT(pitch::GridToPixel(255, 0, false).x, pitch::kSurfaceWidth);
    // Findings count zones and slots from 0 and the texts from 1: zone 5 with slots 2 and 6 reads
    // "Zone 6" and "players 3, 7". Grid positions are printed unshifted. `second` chooses between
    // the names of the main and the additional tactic.
    const struct {
        Finding finding;
        bool second;
        Language language;
        std::string text;
    } cases[] = {
        {Shared(5, true, {2, 6}, {12, 20}), false, Language::English,
         "Main tactic — players on one spot: Zone 6, with ball: players 3, 7 at (12, 20)"},
        {Shared(5, false, {2, 6}, {12, 20}), true, Language::Russian,
         "Доп. тактика — игроки в одной точке: Зона 6, без мяча: игроки 3, 7 в (12, 20)"},
        {Off(0, true, 3, {255, 0}), false, Language::English,
         "Main tactic — off the pitch: Zone 1, with ball: player 4 at (255, 0), outside x 0–26, "
         "y 0–35; drawn centred at pixel " + PixelOf(255, 0) + ", outside the picture (not seen)"},
        {Off(0, true, 3, {27, 0}), false, Language::English,
         "Main tactic — off the pitch: Zone 1, with ball: player 4 at (27, 0), outside x 0–26, "
         "y 0–35; drawn centred at pixel " + PixelOf(27, 0) + ", beyond the grid"},
        {UnknownPlayer(8, 12), false, Language::English,
         "Main tactic — unknown instruction: player 9, ThrBall: ???? (a code without a word)"},
        {UnknownTeam(1), false, Language::Russian,
         "Основная тактика — неизвестная установка: команда, Mentality: ????? (код без слова)"},
        {Still(0, {13, 1}), false, Language::English,
         "Main tactic — player who never moves: player 1 stands at (13, 1) in all 24 positions"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report_text::FindingText(c.finding, c.second, c.language), c.text);
}

// ---- Differences ----------------------------------------------------------------

TEST(TacticDifferences, SameTacticHasNone) {
    EXPECT_TRUE(tactic_differences::Compare(Clean(), Clean()).Empty());
}

TEST(TacticDifferences, MovesByZoneAndModeThenWordsTeamFirstInTheOrderOfTheTactic) {
    const TCmTactic before = Clean();
    TCmTactic after = before;
    // The changes are made out of order on purpose of the checks below, which expect them sorted.
    // From Clean(), slot 9 stands at (2 * 9 + 7 % 3, 3 * 9 + 1) = (19, 28) here, and slot 1 at (3,
    // 4).
    PositionOf(after, 9, 7, false) = {20, 30};
    PositionOf(after, 1, 7, false) = {2, 3};
    PositionOf(after, 4, 7, true) = {1, 1};
    PositionOf(after, 0, 2, false) = {13, 2};
    after.Players[6].Instructions[3] = "Hard";
    after.Players[2].Instructions[12] = "Often";
    after.Pressing = "Yes";

    const tactic_differences::Differences d = tactic_differences::Compare(before, after);
    // Four moves make three entries, because the two in zone 7 without the ball share one. Zones
    // ascend, and within a zone the entry with the ball comes first.
    ASSERT_EQ(d.zones.size(), 3u);
    EXPECT_EQ(d.zones[0].zone, 2);
    EXPECT_FALSE(d.zones[0].withBall);
    EXPECT_EQ(d.zones[1].zone, 7);
    EXPECT_TRUE(d.zones[1].withBall);
    EXPECT_EQ(d.zones[2].zone, 7);
    EXPECT_FALSE(d.zones[2].withBall);
    ASSERT_EQ(d.zones[2].moved.size(), 2u);
    EXPECT_EQ(d.zones[2].moved[0].slot, 1);
    EXPECT_EQ(d.zones[2].moved[1].slot, 9);
    EXPECT_EQ(d.zones[2].moved[1].before.x, PositionOf(before, 9, 7, false).x);
    EXPECT_EQ(d.zones[2].moved[1].after.y, 30);
    ASSERT_EQ(d.words.size(), 3u);
    // The fields are slot, player column, team instruction, old word and new word. Slot -1 stands
    // for the team, whose column is 0; for a player the team instruction is 0.
    EXPECT_EQ(d.words[0], (tactic_differences::WordDifference{-1, 0, 4, "No", "Yes"}));
    EXPECT_EQ(d.words[1], (tactic_differences::WordDifference{2, 12, 0, "Team", "Often"}));
    EXPECT_EQ(d.words[2], (tactic_differences::WordDifference{6, 3, 0, "Team", "Hard"}));

    EXPECT_EQ(report_text::ZoneDifferenceText(d.zones[2], Language::English),
              "Zone 8, without ball: 2 (3, 4) → (2, 3); 10 (19, 28) → (20, 30)");
    EXPECT_EQ(report_text::WordDifferenceText(d.words[1], Language::English),
              "Player 3, ThrBall: Team → Often");
    EXPECT_EQ(report_text::WordDifferenceText(d.words[0], Language::Russian),
              "Команда, Pressing: No → Yes");
}

TEST(TacticDifferences, ComparedBackwardsEachMoveTurnsRound) {
    const TCmTactic a = Clean();
    TCmTactic b = a;
    // Clean() has slot 3 at (8, 9) here, so forwards the row goes from 9 to 35 and backwards from
    // 35 to 9.
    PositionOf(b, 3, 5, true) = {0, 35};
    const auto forwards = tactic_differences::Compare(a, b);
    const auto backwards = tactic_differences::Compare(b, a);
    ASSERT_EQ(forwards.zones.size(), 1u);
    ASSERT_EQ(backwards.zones.size(), 1u);
    EXPECT_EQ(forwards.zones[0].moved[0].before.y, backwards.zones[0].moved[0].after.y);
    EXPECT_EQ(forwards.zones[0].moved[0].after.y, backwards.zones[0].moved[0].before.y);
}

// ---- The ball and the glide -----------------------------------------------------

TEST(BallGlide, EasingStartsAndEndsSlowlyAndStaysInItsRange) {
    // Times outside 0 to 1 are held at the nearer end. Both ends must be exact so that a glide
    // finishes on its target; the midpoint may differ by a rounding error.
    EXPECT_EQ(ball_glide::Eased(0.0), 0.0);
    EXPECT_EQ(ball_glide::Eased(1.0), 1.0);
    EXPECT_EQ(ball_glide::Eased(-0.5), 0.0);
    EXPECT_EQ(ball_glide::Eased(1.5), 1.0);
    EXPECT_DOUBLE_EQ(ball_glide::Eased(0.5), 0.5);
    EXPECT_LT(ball_glide::Eased(0.1), 0.1);  // slow start
    EXPECT_GT(ball_glide::Eased(0.9), 0.9);  // slow end
    // Checks that the curve never runs backwards over a hundred steps. Equal neighbours are
    // allowed.
    double last = 0.0;
    for (int i = 1; i <= 100; ++i) {
        const double e = ball_glide::Eased(i / 100.0);
        EXPECT_GE(e, last);
        last = e;
    }
}

TEST(BallGlide, BetweenIsEachEndExactlyAndOnTheWayBetween) {
    const pitch::PixelPoint from{10, 300}, to{250, 40};
    EXPECT_EQ(ball_glide::Between(from, to, 0.0), from);
    EXPECT_EQ(ball_glide::Between(from, to, 1.0), to);
    // Halfway is ((10 + 250) / 2, (300 + 40) / 2) = (130, 170).
    EXPECT_EQ(ball_glide::Between(from, to, 0.5), (pitch::PixelPoint{130, 170}));
    for (const double t : {0.1, 0.3, 0.7, 0.95}) {
        const pitch::PixelPoint p = ball_glide::Between(from, to, t);
        // The comparisons are strict: at 0.1 the point must have left the start by at least a
        // pixel in both directions, and at 0.95 it must not have arrived. y falls because the
        // target lies higher on the picture.
        EXPECT_TRUE(p.x > from.x && p.x < to.x && p.y < from.y && p.y > to.y) << t;
    }
    EXPECT_EQ(ball_glide::Between(from, from, 0.4), from);
}

TEST(BallGlide, TheBallRestsAtItsZonesCentreAndIsTakenNearIt) {
    for (int zone = 0; zone < pitch::kZoneCount; ++zone) {
        const pitch::PixelPoint c = ball_glide::BallCentre(zone);
        EXPECT_EQ(pitch::ZoneAtPixel(c.x, c.y), zone);
        // The grip includes its own edge. One pixel further down is already outside, although it
        // is within the grip in x and in y taken singly, so the area is round and not square.
        EXPECT_TRUE(ball_glide::TakesBall(c, c.x + ball_glide::kBallGrip, c.y));
        EXPECT_FALSE(ball_glide::TakesBall(c, c.x + ball_glide::kBallGrip, c.y + 1));
    }
    // Points beyond the picture are held at its border. Pixels count from 0, so the last row is
    // the height less 1.
    EXPECT_EQ(ball_glide::OnPicture(-4, 500), (pitch::PixelPoint{0, pitch::kSurfaceHeight - 1}));
}

TEST(BallGlide, RoutesRunUpTheColumnsAcrossTheRowsOrThroughEveryZone) {
    using ball_glide::PlayRoute;
    using ball_glide::RouteZones;
    // Zones are numbered up a column first, so a route up a column takes consecutive numbers and
    // one across adds 4 each time: quarter 1 is 0, 4, 8.
    EXPECT_EQ(RouteZones(PlayRoute::UpTheLeft), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(RouteZones(PlayRoute::UpTheMiddle), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(RouteZones(PlayRoute::UpTheRight), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(RouteZones(PlayRoute::AcrossQuarter1), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(RouteZones(PlayRoute::AcrossQuarter4), (std::vector<int>{3, 7, 11}));
    EXPECT_EQ(RouteZones(PlayRoute::AllZones), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Up a column goes from the own goal (the bottom of the picture) upwards.
    for (const PlayRoute route : {PlayRoute::UpTheLeft, PlayRoute::UpTheMiddle, PlayRoute::UpTheRight}) {
        const std::vector<int> zones = RouteZones(route);
        // Starts at the second zone, since each is compared with the one before. Pixel rows grow
        // downwards, so a smaller y is further up.
        for (size_t i = 1; i < zones.size(); ++i)
            EXPECT_LT(ball_glide::BallCentre(zones[i]).y, ball_glide::BallCentre(zones[i - 1]).y);
    }
    // Across a quarter goes left to right on one row.
    const std::vector<int> across = RouteZones(PlayRoute::AcrossQuarter2);
    // This route is checked by where its zones lie on the picture, which ties the zone numbers to
    // the geometry.
    for (size_t i = 1; i < across.size(); ++i) {
        EXPECT_GT(ball_glide::BallCentre(across[i]).x, ball_glide::BallCentre(across[i - 1]).x);
        EXPECT_EQ(ball_glide::BallCentre(across[i]).y, ball_glide::BallCentre(across[0]).y);
    }
}

}  // namespace
