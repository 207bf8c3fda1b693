#include <gtest/gtest.h>

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"

using namespace cm;

TEST(TacticLayout, TellingOffsets) {
    EXPECT_EQ(PositionOffset(1, 1, false), 313);
    EXPECT_EQ(PositionOffset(1, 1, true), 361);
    EXPECT_EQ(PositionOffset(11, 1, false), 1273);
    EXPECT_EQ(PositionOffset(11, 12, true), 1365);  // directly before the team word
    EXPECT_EQ(PlayerWordAOffset(1), 1373);
    EXPECT_EQ(PlayerWordBOffset(1), 1377);
    EXPECT_EQ(PlayerWordAOffset(11), 1453);
    EXPECT_EQ(PlayerWordBOffset(11) + 3, kTacticFileSize - 1);
    // Slot 0's formula names the uninterpreted record at 217.
    EXPECT_EQ(WithoutBallOffset(0), 217);
}

TEST(TacticLayout, PositionWordEditorReading) {
    EXPECT_EQ(PositionX(0x00050002u), 2);
    EXPECT_EQ(PositionY(0x00050002u), 5);
    // Bytes 02 01 05 01: bits 8-15 and 24-31 are ignored, and written back as 0.
    EXPECT_EQ(PositionX(0x01050102u), 2);
    EXPECT_EQ(PositionY(0x01050102u), 5);
    EXPECT_EQ(PositionWord(2, 5), 0x00050002u);
    EXPECT_EQ(OpponentZone(1), 12);
    EXPECT_EQ(OpponentX(0), 26);
    EXPECT_EQ(OpponentY(0), 35);
}

struct TeamCase {
    uint32_t word;
    TeamTexts texts;
};

void PrintTo(const TeamCase& c, std::ostream* os) { *os << "team word 0x" << std::hex << c.word; }

class TeamWordRead : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamWordRead, GivesTheWordsOfTheTable) {
    EXPECT_EQ(ReadTeamWord(GetParam().word), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamWordRead,
    ::testing::Values(
        TeamCase{0x00025528, {"Normal", "Long", "Easy", "Yes", "Yes", "Yes", "Yes"}},
        TeamCase{0, {"?????", "?????", "?????", "No", "No", "No", "No"}},
        TeamCase{0x8000 | 0x1 | 0x10 | 0x80 | 0x200 | 0x800 | 0x2000,
                 {"Defensive", "Mixed", "Normal", "No", "No", "No", "No"}},
        TeamCase{0x10000 | 0x2 | 0x40, {"Attacking", "Short", "Hard", "No", "No", "No", "No"}},
        // Codes outside the tables: two bits in one field, mentality 3, passing 3.
        TeamCase{0x18000 | 0x3 | 0x30, {"?????", "?????", "?????", "No", "No", "No", "No"}},
        // Both bits of every Yes/No pair set: "Yes".
        TeamCase{0x7F80 | 0x4, {"?????", "Direct", "?????", "Yes", "Yes", "Yes", "Yes"}}));

TEST(TeamWordWrite, RoundTripsAndKeepsBits18To31) {
    const TeamTexts texts{"Normal", "Long", "Easy", "Yes", "Yes", "Yes", "Yes"};
    EXPECT_EQ(WriteTeamWord(texts, 0x00025528), 0x00025528u);
    EXPECT_EQ(WriteTeamWord(texts, 0xFFFC0000u | 0x12345), 0xFFFC0000u | 0x00025528u);
    // Unknown team texts add no bit; "yes" is not "Yes".
    const TeamTexts odd{"?????", "?????", "?????", "yes", "No", "", "Yes"};
    EXPECT_EQ(WriteTeamWord(odd, 0x3FFFF), 0x80u | 0x200u | 0x800u | 0x4000u);
}

struct PlayerACase {
    uint32_t word;
    PlayerATexts texts;
    uint32_t written;  // WritePlayerWordA(texts)
};

void PrintTo(const PlayerACase& c, std::ostream* os) { *os << "word A 0x" << std::hex << c.word; }

class PlayerWordA : public ::testing::TestWithParam<PlayerACase> {};

TEST_P(PlayerWordA, ReadsAndWritesTheTable) {
    const PlayerACase& c = GetParam();
    EXPECT_EQ(ReadPlayerWordA(c.word), c.texts);
    EXPECT_EQ(WritePlayerWordA(c.texts), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerWordA,
    ::testing::Values(
        // Zero: question marks in columns 1-6, "No" in 7-11; written with the No bits.
        PlayerACase{0,
                    {"????", "????", "????", "????", "????", "????", "No", "No", "No", "No", "No"},
                    0x100000 | 0x400000 | 0x1000000 | 0x4000000 | 0x10000000},
        // Every first value, every Yes.
        PlayerACase{0x1 | 0x20 | 0x200 | 0x2000 | 0x10000 | 0x40000 | 0x200000 | 0x800000 |
                        0x2000000 | 0x8000000 | 0x20000000,
                    {"Team", "Team", "Team", "Team", "Normal", "Normal", "Yes", "Yes", "Yes",
                     "Yes", "Yes"},
                    0x1 | 0x20 | 0x200 | 0x2000 | 0x10000 | 0x40000 | 0x200000 | 0x800000 |
                        0x2000000 | 0x8000000 | 0x20000000},
        PlayerACase{0x10 | 0x100 | 0x1000 | 0x8000 | 0x20000 | 0x80000 | 0x100000,
                    {"Long", "Right", "Hard", "Yes", "Forward", "Back", "No", "No", "No", "No",
                     "No"},
                    0x10 | 0x100 | 0x1000 | 0x8000 | 0x20000 | 0x80000 | 0x100000 | 0x400000 |
                        0x1000000 | 0x4000000 | 0x10000000},
        // The high set-piece bits: Back in bit 30 and Forward in bit 31.
        PlayerACase{0xC0000000u | 0x8 | 0x80 | 0x800 | 0x4000,
                    {"Direct", "Center", "Easy", "No", "Back", "Forward", "No", "No", "No", "No",
                     "No"},
                    0xC0000000u | 0x8 | 0x80 | 0x800 | 0x4000 | 0x100000 | 0x400000 | 0x1000000 |
                        0x4000000 | 0x10000000},
        // Two-bit value 1 with bit 30 set reads Normal and writes without bit 30;
        // two-bit value 3 of SetPDef with bit 31 set reads Forward.
        PlayerACase{0x40000000u | 0x10000 | 0xC0000 | 0x80000000u | 0x4 | 0x40 | 0x400 | 0x4000,
                    {"Short", "Left", "Normal", "No", "Normal", "Forward", "No", "No", "No", "No",
                     "No"},
                    0x10000 | 0x80000000u | 0x4 | 0x40 | 0x400 | 0x4000 | 0x100000 | 0x400000 |
                        0x1000000 | 0x4000000 | 0x10000000},
        // Passing code 3 and set-piece value 3 without bit 30: "????", written as 0;
        // both bits of a Yes/No pair: "Yes", written with the Yes bit only.
        PlayerACase{0x3 | 0x30000 | 0x300000 | 0x20 | 0x200 | 0x2000 | 0x40000,
                    {"????", "Team", "Team", "Team", "????", "Normal", "Yes", "No", "No", "No",
                     "No"},
                    0x20 | 0x200 | 0x2000 | 0x40000 | 0x200000 | 0x400000 | 0x1000000 | 0x4000000 |
                        0x10000000}));

TEST(PlayerWordBTest, ReadsTheLowerBitAsYesAndKeepsBits4To31) {
    EXPECT_EQ(ReadPlayerWordB(0x1 | 0x8), (PlayerBTexts{"Yes", "No"}));
    EXPECT_EQ(ReadPlayerWordB(0x2 | 0x4), (PlayerBTexts{"No", "Yes"}));
    EXPECT_EQ(ReadPlayerWordB(0xF), (PlayerBTexts{"Yes", "Yes"}));
    EXPECT_EQ(ReadPlayerWordB(0x0), (PlayerBTexts{"No", "No"}));
    EXPECT_EQ(WritePlayerWordB({"Yes", "No"}, 0xFFFFFFF0u), 0xFFFFFFF9u);
    EXPECT_EQ(WritePlayerWordB({"yes", "YES"}, 0x12345F), 0x12345Au);
}

TEST(PlayerColumnWordsTest, OffersExactlyTheWordsTheCodesKnow) {
    EXPECT_EQ(PlayerColumnWords(1),
              (std::vector<std::string>{"Team", "Mixed", "Short", "Direct", "Long"}));
    EXPECT_EQ(PlayerColumnWords(4), (std::vector<std::string>{"Team", "No", "Yes"}));
    EXPECT_EQ(PlayerColumnWords(6), (std::vector<std::string>{"Normal", "Forward", "Back"}));
    EXPECT_EQ(PlayerColumnWords(9), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_TRUE(PlayerColumnWords(14).empty());
    EXPECT_TRUE(PlayerColumnWords(0).empty());
    // Every offered word reads back from the bits it writes.
    for (int column = 1; column <= 11; ++column)
        for (const std::string& word : PlayerColumnWords(column)) {
            PlayerATexts texts{"Team", "Team", "Team", "Team", "Normal", "Normal",
                               "No",   "No",   "No",   "No",   "No"};
            texts[column - 1] = word;
            EXPECT_EQ(ReadPlayerWordA(WritePlayerWordA(texts))[column - 1], word)
                << "column " << column << " word " << word;
        }
}

// The in-place readers and writers of a player's 13 texts agree with the
// array ones for every kind of word: codes, unknown bits, both Yes/No bits.
TEST(PlayerWordsInPlaceTest, AgreeWithTheArrayForms) {
    uint32_t state = 12345;
    for (int n = 0; n < 2000; ++n) {
        state = state * 1103515245u + 12345u;
        const uint32_t wordA = state ^ (state << 7);
        const uint32_t wordB = state >> 3;
        std::array<std::string, 13> texts;
        texts.fill("stale text longer than any word");
        ReadPlayerWords(wordA, wordB, texts.data());
        const PlayerATexts a = ReadPlayerWordA(wordA);
        const PlayerBTexts b = ReadPlayerWordB(wordB);
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(texts[i], a[i]) << std::hex << wordA;
        ASSERT_EQ(texts[11], b[0]);
        ASSERT_EQ(texts[12], b[1]);
        ASSERT_EQ(WritePlayerWordA(texts.data()), WritePlayerWordA(a));
        ASSERT_EQ(WritePlayerWordB(texts.data(), wordB), WritePlayerWordB(b, wordB));
    }
}
