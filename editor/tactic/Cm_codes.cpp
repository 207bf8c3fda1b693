/*
 * Translates between packed 32-bit instruction words and the texts shown for them, for a team and
 * for a player, whose instructions take two words, A and B. Constant tables describe the fields,
 * small helpers read or write one field from its table, and the public functions run through the
 * fields in a fixed order of text indexes. Writers OR the fields' bits together, so fields must
 * not overlap. The team word and player word B start from kept bits of the word as read, so the
 * caller must hold on to that word until it writes.
 */
#include "editor/tactic/Cm_codes.h"

#include <string_view>

#include "editor/tactic/Cm_layout.h"

namespace cm {
namespace {

// One value of a multi-valued field: the field value v that reads as the word,
// and the bits the word writes (already shifted into place).
struct Code {
    // For a field with a given shift, bits equals value << shift, as with 2 and 0x10000 for a
    // shift of 15. Reading uses value and writing uses bits, so the two must be changed together.
    uint32_t value;
    std::string_view word;  // compared by length first: a save looks up every field
    uint32_t bits;
};

// A field whose value is (w >> shift) & mask, one-hot.
struct MultiField {
    int shift;
    uint32_t mask;
    std::vector<Code> codes;
};

// A two-valued field: "Yes" and "No" each have a bit of their own.
struct YesNoField {
    uint32_t yesBit;
    uint32_t noBit;
};

// The field is compared as a whole: mentality in 0x10000 gives (0x10000 >> 15) & 7 = 2,
// "Attacking", while 0x18000 gives 3, which matches no code and yields unknown. The view points
// into a literal of the table or into unknown, so the text behind unknown must outlive it.
std::string_view ReadMultiView(const MultiField& field, uint32_t word, std::string_view unknown) {
    const uint32_t value = (word >> field.shift) & field.mask;
    for (const Code& code : field.codes)
        if (code.value == value) return code.word;
    return unknown;
}

std::string ReadMulti(const MultiField& field, uint32_t word, const char* unknown) {
    return std::string(ReadMultiView(field, word, unknown));
}

// The match is exact, case included. A text that is not in the table writes no bits, which leaves
// the field 0.
uint32_t WriteMulti(const MultiField& field, std::string_view text) {
    for (const Code& code : field.codes)
        if (text == code.word) return code.bits;
    return 0;
}

// Only the Yes bit decides: both bits set reads as "Yes", neither as "No".
std::string_view ReadYesNoView(const YesNoField& field, uint32_t word) {
    return (word & field.yesBit) ? "Yes" : "No";
}

std::string ReadYesNo(const YesNoField& field, uint32_t word) {
    return std::string(ReadYesNoView(field, word));
}

// Anything but exactly "Yes" counts as No, and one bit of the pair is set either way. A word of 0
// therefore reads as "No" for team pressing but writes 0x80.
uint32_t WriteYesNo(const YesNoField& field, std::string_view text) {
    return text == std::string_view("Yes") ? field.yesBit : field.noBit;
}

// The MultiField tables hold vectors and are filled at program start, so static initialisers in
// other files must not call into here: the tables may still be empty then.
const MultiField kTeamMentality{15, 7, {{1, "Defensive", 0x8000}, {2, "Attacking", 0x10000},
                                        {4, "Normal", 0x20000}}};
const MultiField kTeamPassing{0, 15, {{1, "Mixed", 0x1}, {2, "Short", 0x2}, {4, "Direct", 0x4},
                                      {8, "Long", 0x8}}};
const MultiField kTeamTackling{4, 7, {{1, "Normal", 0x10}, {2, "Easy", 0x20}, {4, "Hard", 0x40}}};
// Entry i belongs to text 3 + i, so the order matters. With the three fields above, these pairs
// fill bits 0 to 17.
const std::array<YesNoField, 4> kTeamYesNo{{
    {0x100, 0x80},     // Pressing
    {0x400, 0x200},    // Offside trap
    {0x1000, 0x800},   // Counter attack
    {0x4000, 0x2000},  // Men Behind Ball
}};

// "Team" takes the lowest bit here, which puts the other words one bit higher than in the team's
// table: "Short" is 4 here and 2 there.
const MultiField kPlayerPassing{0, 31, {{1, "Team", 0x1}, {2, "Mixed", 0x2}, {4, "Short", 0x4},
                                        {8, "Direct", 0x8}, {16, "Long", 0x10}}};
const MultiField kPlayerPassTo{5, 15, {{1, "Team", 0x20}, {2, "Left", 0x40},
                                       {4, "Center", 0x80}, {8, "Right", 0x100}}};
const MultiField kPlayerTackling{9, 15, {{1, "Team", 0x200}, {2, "Normal", 0x400},
                                         {4, "Easy", 0x800}, {8, "Hard", 0x1000}}};
// A player's pressing has three states, so its "Yes" and "No" are codes of this field and not a
// YesNoField pair.
const MultiField kPlayerPressing{13, 7, {{1, "Team", 0x2000}, {2, "No", 0x4000},
                                         {4, "Yes", 0x8000}}};

// The set-piece fields hold two values in a two-bit field and a third in a
// high bit of their own, consulted only when the two-bit value is 0 or 3.
struct SetPieceField {
    MultiField low;
    uint32_t highBit;
    std::string_view highWord;
};
const SetPieceField kSetPieceAttack{{16, 3, {{1, "Normal", 0x10000}, {2, "Forward", 0x20000}}},
                                    0x40000000, "Back"};
// Forward and Back trade places compared with the attack field: "Back" writes 0x80000 here but
// 0x40000000 there.
const SetPieceField kSetPieceDefence{{18, 3, {{1, "Normal", 0x40000}, {2, "Back", 0x80000}}},
                                     0x80000000, "Forward"};

// A low value of 1 or 2 wins over the high bit: for attack, 0x40010000 reads "Normal" and
// 0x40000000 reads "Back".
std::string_view ReadSetPieceView(const SetPieceField& field, uint32_t word) {
    const uint32_t value = (word >> field.low.shift) & field.low.mask;
    if (value == 1 || value == 2) return ReadMultiView(field.low, word, kPlayerUnknownWord);
    return (word & field.highBit) ? field.highWord : std::string_view(kPlayerUnknownWord);
}

std::string ReadSetPiece(const SetPieceField& field, uint32_t word) {
    return std::string(ReadSetPieceView(field, word));
}

uint32_t WriteSetPiece(const SetPieceField& field, std::string_view text) {
    // The high word is not among the low codes, so WriteMulti alone would give 0 for it.
    if (text == field.highWord) return field.highBit;
    return WriteMulti(field.low, text);
}

// Player word A columns 7..11, then word B columns 12..13. In word B "Yes" is
// the lower bit of its pair.
const std::array<YesNoField, 5> kPlayerAYesNo{{
    {0x200000, 0x100000},     // FreeRole
    {0x800000, 0x400000},     // FrwRun
    {0x2000000, 0x1000000},   // RunWBall
    {0x8000000, 0x4000000},   // HoldBall
    {0x20000000, 0x10000000}, // LongShot
}};
const std::array<YesNoField, 2> kPlayerBYesNo{{
    {0x1, 0x2},  // ThrBall
    {0x4, 0x8},  // Crossing
}};

}  // namespace

TeamTexts ReadTeamWord(uint32_t word) {
    TeamTexts texts;
    texts[0] = ReadMulti(kTeamMentality, word, kTeamUnknownWord);
    texts[1] = ReadMulti(kTeamPassing, word, kTeamUnknownWord);
    texts[2] = ReadMulti(kTeamTackling, word, kTeamUnknownWord);
    for (size_t i = 0; i < kTeamYesNo.size(); ++i) texts[3 + i] = ReadYesNo(kTeamYesNo[i], word);
    return texts;
}

// Attacking, Short, Hard and then Yes, No, No, Yes give 0x14B42, plus whatever kept bits asRead
// had.
uint32_t WriteTeamWord(const TeamTexts& texts, uint32_t asRead) {
    // Fields are only OR-ed in, never cleared first, so the mask must leave out their bits or old
    // settings would survive an edit.
    uint32_t word = asRead & kTeamWordKeptBits;
    word |= WriteMulti(kTeamMentality, texts[0]);
    word |= WriteMulti(kTeamPassing, texts[1]);
    word |= WriteMulti(kTeamTackling, texts[2]);
    for (size_t i = 0; i < kTeamYesNo.size(); ++i) word |= WriteYesNo(kTeamYesNo[i], texts[3 + i]);
    return word;
}

PlayerATexts ReadPlayerWordA(uint32_t word) {
    PlayerATexts texts;
    texts[0] = ReadMulti(kPlayerPassing, word, kPlayerUnknownWord);
    texts[1] = ReadMulti(kPlayerPassTo, word, kPlayerUnknownWord);
    texts[2] = ReadMulti(kPlayerTackling, word, kPlayerUnknownWord);
    texts[3] = ReadMulti(kPlayerPressing, word, kPlayerUnknownWord);
    texts[4] = ReadSetPiece(kSetPieceAttack, word);
    texts[5] = ReadSetPiece(kSetPieceDefence, word);
    for (size_t i = 0; i < kPlayerAYesNo.size(); ++i)
        texts[6 + i] = ReadYesNo(kPlayerAYesNo[i], word);
    return texts;
}

uint32_t WritePlayerWordA(const PlayerATexts& texts) { return WritePlayerWordA(texts.data()); }

// Fills texts[0] to texts[12], so the caller must supply at least 13 strings; assign can reuse
// their storage. The first eleven must stay in step with ReadPlayerWordA, which lists the same
// fields separately.
void ReadPlayerWords(uint32_t wordA, uint32_t wordB, std::string* texts) {
    texts[0].assign(ReadMultiView(kPlayerPassing, wordA, kPlayerUnknownWord));
    texts[1].assign(ReadMultiView(kPlayerPassTo, wordA, kPlayerUnknownWord));
    texts[2].assign(ReadMultiView(kPlayerTackling, wordA, kPlayerUnknownWord));
    texts[3].assign(ReadMultiView(kPlayerPressing, wordA, kPlayerUnknownWord));
    texts[4].assign(ReadSetPieceView(kSetPieceAttack, wordA));
    texts[5].assign(ReadSetPieceView(kSetPieceDefence, wordA));
    for (size_t i = 0; i < kPlayerAYesNo.size(); ++i)
        texts[6 + i].assign(ReadYesNoView(kPlayerAYesNo[i], wordA));
    texts[11].assign(ReadYesNoView(kPlayerBYesNo[0], wordB));
    texts[12].assign(ReadYesNoView(kPlayerBYesNo[1], wordB));
}

// Reads texts[0] to texts[10]. The fields cover all 32 bits, so there is nothing to keep from the
// old word. "Team" four times, "Normal" twice and "No" five times give 0x15552221.
uint32_t WritePlayerWordA(const std::string* texts) {
    uint32_t word = 0;
    word |= WriteMulti(kPlayerPassing, texts[0]);
    word |= WriteMulti(kPlayerPassTo, texts[1]);
    word |= WriteMulti(kPlayerTackling, texts[2]);
    word |= WriteMulti(kPlayerPressing, texts[3]);
    word |= WriteSetPiece(kSetPieceAttack, texts[4]);
    word |= WriteSetPiece(kSetPieceDefence, texts[5]);
    for (size_t i = 0; i < kPlayerAYesNo.size(); ++i)
        word |= WriteYesNo(kPlayerAYesNo[i], texts[6 + i]);
    return word;
}

// Takes the same row that ReadPlayerWords fills, hence indexes 11 and 12, where the PlayerBTexts
// overload uses 0 and 1. "Yes" and "No" add 0x1 | 0x8 = 0x9 to the kept bits.
uint32_t WritePlayerWordB(const std::string* texts, uint32_t asRead) {
    uint32_t word = asRead & kPlayerWordBKeptBits;
    word |= WriteYesNo(kPlayerBYesNo[0], texts[11]);
    word |= WriteYesNo(kPlayerBYesNo[1], texts[12]);
    return word;
}

PlayerBTexts ReadPlayerWordB(uint32_t word) {
    return {ReadYesNo(kPlayerBYesNo[0], word), ReadYesNo(kPlayerBYesNo[1], word)};
}

uint32_t WritePlayerWordB(const PlayerBTexts& texts, uint32_t asRead) {
    uint32_t word = asRead & kPlayerWordBKeptBits;
    word |= WriteYesNo(kPlayerBYesNo[0], texts[0]);
    word |= WriteYesNo(kPlayerBYesNo[1], texts[1]);
    return word;
}

// Index 0 is column 1 of PlayerColumnWords. The last, "Marking", is column 14, which the functions
// above neither read nor write.
const std::array<const char*, 14> kPlayerColumnHeaders{
    "Passing",  "PassTo", "Tackling", "Pressing", "SetPAtt", "SetPDef",  "FreeRole",
    "FrwRun",   "RunWBall", "HoldBall", "LongShot", "ThrBall", "Crossing", "Marking"};

// Each word must match a code of its column's field letter for letter, or it would be written as
// no bits, or as No in a Yes/No column. Columns outside 1..13 get an empty list.
std::vector<std::string> PlayerColumnWords(int column) {
    switch (column) {
    case 1: return {"Team", "Mixed", "Short", "Direct", "Long"};
    case 2: return {"Team", "Left", "Center", "Right"};
    case 3: return {"Team", "Normal", "Easy", "Hard"};
    case 4: return {"Team", "No", "Yes"};
    case 5:
    case 6: return {"Normal", "Forward", "Back"};
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: return {"Yes", "No"};
    default: return {};
    }
}

}  // namespace cm
