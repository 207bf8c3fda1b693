// Translation between instruction bit fields and display words ("Team",
// "Mixed", "Yes", ...). This unit is the only place where words and bits meet.
//
// Reading: a field whose bits form none of its codes reads as the question-mark
// word, "?????" for team fields and "????" for player fields. A Yes/No field
// reads "Yes" exactly when its "Yes" bit is set.
//
// Writing: comparisons are exact and case-sensitive over the whole text. A
// multi-valued field whose text is none of its words adds no bit; a Yes/No
// field adds its "No" bit for every text other than "Yes".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cm {

inline constexpr const char* kTeamUnknownWord = "?????";
inline constexpr const char* kPlayerUnknownWord = "????";

// Team texts in the order Mentality, Passing, Tackling, Pressing, OffsideTrap,
// CounterAttack, MenBehindBall.
using TeamTexts = std::array<std::string, 7>;
// Player word A texts, players-grid columns 1..11 at indexes 0..10.
using PlayerATexts = std::array<std::string, 11>;
// Player word B texts, players-grid columns 12 ("ThrBall") and 13 ("Crossing").
using PlayerBTexts = std::array<std::string, 2>;

TeamTexts ReadTeamWord(uint32_t word);
// Bits 0-17 are rebuilt from the texts; bits 18-31 are kept from asRead.
// A team field whose text is none of its words adds no bit.
uint32_t WriteTeamWord(const TeamTexts& texts, uint32_t asRead);

PlayerATexts ReadPlayerWordA(uint32_t word);
// Built from zero: nothing of the word as read survives.
uint32_t WritePlayerWordA(const PlayerATexts& texts);

PlayerBTexts ReadPlayerWordB(uint32_t word);
// Bits 0-3 are rebuilt from the texts; bits 4-31 are kept from asRead.
uint32_t WritePlayerWordB(const PlayerBTexts& texts, uint32_t asRead);

// The same for a player's instruction texts where they are kept, columns 1..13
// at texts[0..12] (word A: 1..11, word B: 12 and 13), without copies: a load
// or save converts every player's words.
void ReadPlayerWords(uint32_t wordA, uint32_t wordB, std::string* texts);
uint32_t WritePlayerWordA(const std::string* texts);
uint32_t WritePlayerWordB(const std::string* texts, uint32_t asRead);

// Players-grid column headers, columns 1..14 at indexes 0..13.
extern const std::array<const char*, 14> kPlayerColumnHeaders;

// The words a player instruction of a players-grid column (1..14) can take, in
// the order they are offered; empty for column 14 ("Marking") and for columns
// outside 1..14.
std::vector<std::string> PlayerColumnWords(int column);

}  // namespace cm
