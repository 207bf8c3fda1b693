/*
 * Builds the sentences of the tactic report in English or Russian from findings and differences
 * worked out elsewhere. Small helpers turn zero-based slots, grid cells and instruction numbers
 * into readable pieces, and the public functions join these into one line of text each. Nothing is
 * kept between calls, and the language is passed in every time. Instruction and column names come
 * from tables that do not depend on the language.
 */
#include "editor/pitch/ReportText.h"

#include <array>

#include "editor/pitch/PitchGeometry.h"
#include "editor/tactic/Cm_codes.h"

namespace report_text {

namespace {

using tactic_checks::Finding;
using tactic_checks::FindingKind;

bool Ru(Language language) { return language == Language::Russian; }

// Looked up by instruction number minus one, so the order matters: number 1 is Mentality and
// number 7 is Men Behind Ball.
const std::array<const char*, 7> kTeamInstructionNames = {
    "Mentality", "Passing", "Tackling", "Pressing", "Offside trap", "Counter attack", "Men Behind Ball"};

std::string Cell(const TPitchPos& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Slots are stored from 0 and shown from 1: {0, 4} becomes "1, 5". An empty list gives an empty
// string.
std::string SlotList(const std::vector<int>& players) {
    std::string text;
    for (const int slot : players) {
        if (!text.empty()) text += ", ";
        text += std::to_string(slot + 1);
    }
    return text;
}

// Numbers run from 1 to 7; anything else, 0 included, gives "?" instead of reading outside the
// table. The limit has to follow the table's length.
std::string TeamInstructionName(int instruction) {
    return instruction >= 1 && instruction <= 7 ? kTeamInstructionNames[instruction - 1] : "?";
}

// Column numbers start at 1 as well: column 14 reads entry 13 of the headers, and a number outside
// 1 to 14 gives "?".
std::string ColumnName(int column) {
    return column >= 1 && column <= 14 ? cm::kPlayerColumnHeaders[column - 1] : "?";
}

// Where the plain picture draws a marker for the cell, and whether that
// centre lies on the picture at all.
std::string ShownAt(const TPitchPos& p, Language language) {
    // Computed unmirrored, so the pixel named in the report does not depend on how a view happens
    // to be turned.
    const pitch::PixelPoint centre = pitch::GridToPixel(p.x, p.y, false);
    const bool inside = centre.x >= 0 && centre.x < pitch::kSurfaceWidth && centre.y >= 0 &&
                        centre.y < pitch::kSurfaceHeight;
    const std::string at = "(" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")";
    // Both wordings take for granted that the cell is off the grid; the flag only tells whether
    // its centre still falls on the picture. That is why only the OffPitch finding uses this text.
    if (Ru(language))
        return "рисуется с центром в точке " + at +
               (inside ? ", за краем сетки" : ", за краем картинки (не виден)");
    return "drawn centred at pixel " + at +
           (inside ? ", beyond the grid" : ", outside the picture (not seen)");
}

}  // namespace

// The zone is an index from 0, so index 2 reads "Zone 3".
std::string ZoneAndMode(int zone, bool withBall, Language language) {
    if (Ru(language))
        return "Зона " + std::to_string(zone + 1) + (withBall ? ", с мячом" : ", без мяча");
    return "Zone " + std::to_string(zone + 1) + (withBall ? ", with ball" : ", without ball");
}

// The text starts with the tactic's name, which `second` selects, and the finding's kind decides
// the rest. Which fields of the finding are read depends on the kind.
std::string FindingText(const Finding& finding, bool second, Language language) {
    const bool ru = Ru(language);
    std::string text = second ? (ru ? "Доп. тактика — " : "Second tactic — ")
                              : (ru ? "Основная тактика — " : "Main tactic — ");
    // A negative zone means the finding belongs to no single zone, and the place stays empty. Only
    // the SharedSpot and OffPitch texts use it.
    const std::string place =
        finding.zone >= 0 ? ZoneAndMode(finding.zone, finding.withBall, language) : std::string();
    // There is no default branch: a kind added without a case here would give just the tactic's
    // name and the dash.
    switch (finding.kind) {
        case FindingKind::SharedSpot:
            text += ru ? "игроки в одной точке: " + place + ": игроки " + SlotList(finding.players) +
                             " в " + Cell(finding.position)
                       : "players on one spot: " + place + ": players " + SlotList(finding.players) +
                             " at " + Cell(finding.position);
            break;
        case FindingKind::OffPitch:
            text += ru ? "вне поля: " + place + ": игрок " + SlotList(finding.players) + " в " +
                             Cell(finding.position) + ", вне x 0–26, y 0–35; " +
                             ShownAt(finding.position, language)
                       : "off the pitch: " + place + ": player " + SlotList(finding.players) +
                             " at " + Cell(finding.position) + ", outside x 0–26, y 0–35; " +
                             ShownAt(finding.position, language);
            break;
        case FindingKind::UnknownInstruction:
            // An empty player list marks a team-wide instruction, named by teamInstruction;
            // otherwise the finding is about a player's instruction and the column names it.
            if (finding.players.empty()) {
                text += ru ? "неизвестная установка: команда, " +
                                 TeamInstructionName(finding.teamInstruction) + ": " +
                                 cm::kTeamUnknownWord + " (код без слова)"
                           : "unknown instruction: team, " +
                                 TeamInstructionName(finding.teamInstruction) + ": " +
                                 cm::kTeamUnknownWord + " (a code without a word)";
            } else {
                text += ru ? "неизвестная установка: игрок " + SlotList(finding.players) + ", " +
                                 ColumnName(finding.column) + ": " + cm::kPlayerUnknownWord +
                                 " (код без слова)"
                           : "unknown instruction: player " + SlotList(finding.players) + ", " +
                                 ColumnName(finding.column) + ": " + cm::kPlayerUnknownWord +
                                 " (a code without a word)";
            }
            break;
        case FindingKind::NeverMoves:
            // No place is given because the finding spans all zones in both modes: 12 zones with
            // and without the ball make the 24 positions. The number is part of the text and is
            // not calculated.
            text += ru ? "игрок не двигается: игрок " + SlotList(finding.players) + " стоит в " +
                             Cell(finding.position) + " во всех 24 позициях"
                       : "player who never moves: player " + SlotList(finding.players) +
                             " stands at " + Cell(finding.position) + " in all 24 positions";
            break;
    }
    return text;
}

// Zone index 2 with the ball and slot 4 moved from (10, 12) to (11, 12) reads "Zone 3, with ball:
// 5 (10, 12) → (11, 12)". With no moved players only the heading and its colon remain.
std::string ZoneDifferenceText(const tactic_differences::ZoneDifference& difference,
                               Language language) {
    std::string text = ZoneAndMode(difference.zone, difference.withBall, language) + ": ";
    // A flag is needed because the text already holds the heading, so the empty-string test used
    // in SlotList would put a separator before the first player.
    bool first = true;
    for (const tactic_differences::MovedPlayer& moved : difference.moved) {
        if (!first) text += "; ";
        first = false;
        text += std::to_string(moved.slot + 1) + " " + Cell(moved.before) + " → " + Cell(moved.after);
    }
    return text;
}

std::string WordDifferenceText(const tactic_differences::WordDifference& difference,
                               Language language) {
    const bool ru = Ru(language);
    std::string text;
    // A negative slot stands for the whole team and selects teamInstruction; otherwise the slot
    // and column are used. Slot 0 is therefore a real player, shown as 1.
    if (difference.slot < 0)
        text = (ru ? "Команда, " : "Team, ") + TeamInstructionName(difference.teamInstruction);
    else
        text = (ru ? "Игрок " : "Player ") + std::to_string(difference.slot + 1) + ", " +
               ColumnName(difference.column);
    // The before and after words go in as they were handed over, whatever the language.
    return text + ": " + difference.before + " → " + difference.after;
}

std::string NoProblemsText(Language language) {
    return Ru(language) ? "Проблем не найдено" : "No problems found";
}

// This and its neighbours are fixed sentences that check nothing; whether one of them applies is
// for the caller to decide.
std::string NoChangesText(Language language) {
    return Ru(language) ? "Нет изменений с последней загрузки или сохранения"
                        : "No changes since the last load or save";
}

std::string NoDifferencesText(Language language) {
    return Ru(language) ? "Нет отличий от доп. тактики" : "No differences from the second tactic";
}

std::string NoSecondTacticText(Language language) {
    return Ru(language) ? "Доп. тактика не загружена" : "No second tactic loaded";
}

}  // namespace report_text
