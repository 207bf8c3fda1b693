/*
 * Builds a tactic's text by turning each table into rows of cells, letting Columns align them and
 * joining the blocks under headings in the chosen language. PlainText and ForumText use the same
 * table builders, so both show the same values; the forum version adds tags and a drawn zone. The
 * overloads that take a FileIdentity call the shorter ones and append to their result. Each table
 * ends with a newline, which the joining code relies on for its blank lines and closing tags.
 */
#include "editor/tactic/TacticText.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"

namespace tactic_text {
namespace {

// Texts of the two languages.
struct Words {
    // Both tables below fill these fields by position, so a field added or moved here must change
    // in both; one left out at the end would be null, which std::string cannot be built from.
    const char* tactic;
    const char* team;
    const char* players;
    const char* slot;
    const char* positions;
    const char* zone;
    const char* withBall;
    const char* withoutBall;
    const char* ownGoal;
};

constexpr Words kEnglish{"Tactic", "Team instructions", "Players instructions", "No.",
                         "Positions (x 0-26 across the pitch, y 0-35 from the own goal)",
                         "Zone", "With Ball", "Without Ball", "own goal"};
constexpr Words kRussian{"Тактика", "Командные установки", "Установки игрокам", "№",
                         "Позиции (x 0-26 поперёк поля, y 0-35 от своих ворот)",
                         "Зона", "С мячом", "Без мяча", "свои ворота"};

const Words& WordsFor(Language language) {
    return language == Language::Russian ? kRussian : kEnglish;
}

// The team instructions' names as the General tab shows them.
constexpr std::array<const char*, 7> kTeamNames{"Mentality", "Passing",       "Tackling",
                                                 "Pressing",  "Offside trap", "Counter attack",
                                                 "Men Behind Ball"};

// Characters of a UTF-8 text: every byte but the continuation bytes.
size_t CharacterCount(const std::string& text) {
    // A continuation byte has the top bits 10, which the mask 0xC0 isolates. The sign "№" takes
    // three bytes, two of them continuation bytes, and so counts as one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

std::string PaddedRight(const std::string& text, size_t width) {
    const size_t count = CharacterCount(text);
    // Longer text is returned whole, not cut; the test also keeps the unsigned subtraction from
    // wrapping round.
    return count >= width ? text : text + std::string(width - count, ' ');
}

std::string PaddedLeft(const std::string& text, size_t width) {
    const size_t count = CharacterCount(text);
    return count >= width ? text : std::string(width - count, ' ') + text;
}

std::string WithoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Rows of cells in columns as wide as their widest cell, two spaces apart.
std::string Columns(const std::vector<std::vector<std::string>>& rows) {
    // Two passes are needed: a cell can only be padded once the widest cell of its column is
    // known. Rows may differ in length.
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], CharacterCount(row[c]));
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            // With the rows (a, bb) and (ccc, d) the first column is 3 wide, so the second starts
            // after five characters in both lines.
            line += PaddedRight(row[c], widths[c]);
        }
        // The last cell is padded like the others, so its padding is cut off here.
        text += WithoutTrailingSpaces(line) + "\n";
    }
    return text;
}

std::string TeamTable(const TCmTactic& tactic) {
    // Same order as kTeamNames, since name and word are paired by index.
    const std::array<const std::string*, 7> words{
        &tactic.Mentality, &tactic.Passing,       &tactic.Tackling,     &tactic.Pressing,
        &tactic.OffsideTrap, &tactic.CounterAttack, &tactic.MenBehindBall};
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < words.size(); ++i) rows.push_back({kTeamNames[i], *words[i]});
    return Columns(rows);
}

std::string PlayersTable(const TCmTactic& tactic, const Words& words) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{words.slot};
    for (const char* column : cm::kPlayerColumnHeaders) header.emplace_back(column);
    rows.push_back(header);
    for (const TCmPlayer& player : tactic.Players) {
        // Right-aligned to two characters, so that 7 lines up with the last digit of 10.
        std::vector<std::string> row{PaddedLeft(player.Number, 2)};
        for (int column = 1; column <= 14; ++column) row.push_back(player.Instructions[column]);
        rows.push_back(row);
    }
    return Columns(rows);
}

std::string ZoneName(const Words& words, int zone, bool withBall) {
    return std::string(words.zone) + " " + std::to_string(zone + 1) + ", " +
           (withBall ? words.withBall : words.withoutBall);
}

// One line per zone and mode: zone 1 with and without the ball, then zone 2...
// Each player as "slot:x,y" with the stored values.
std::string PositionLines(const TCmTactic& tactic, const Words& words) {
    std::vector<std::vector<std::string>> rows;
    for (int zone = 0; zone < cm::kZoneCount; ++zone)
        for (const bool withBall : {true, false}) {
            std::vector<std::string> row{ZoneName(words, zone, withBall) + ":"};
            for (const TCmPlayer& player : tactic.Players) {
                const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
                // Slot 7 at x 3, y 12 gives " 7: 3,12". Values are not clamped: a stored 255 takes
                // three characters and Columns widens that column.
                row.push_back(PaddedLeft(player.Number, 2) + ":" + PaddedLeft(std::to_string(p.x), 2) +
                              "," + PaddedLeft(std::to_string(p.y), 2));
            }
            rows.push_back(row);
        }
    return Columns(rows);
}

}  // namespace

// A zone out of range reads no position and gives an empty grid with its border.
std::string ZoneGrid(const TCmTactic& tactic, int zone, bool withBall) {
    // The number shown on each cell; later slots replace earlier ones.
    std::array<std::array<std::string, cm::kGridColumns>, cm::kGridRows> cells;
    if (zone >= 0 && zone < cm::kZoneCount)
        for (const TCmPlayer& player : tactic.Players) {
            const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
            // Tested before use as an index, since a position off the grid would write outside the
            // array.
            if (p.x >= 0 && p.x < cm::kGridColumns && p.y >= 0 && p.y < cm::kGridRows)
                cells[p.y][p.x] = player.Number;
        }
    // 27 cells of two characters plus the space before the right bar make 55 dashes.
    const std::string border = "+" + std::string(2 * cm::kGridColumns + 1, '-') + "+\n";
    std::string text = border;
    // Counts down so that y 0, the own goal's row, is printed last.
    for (int y = cm::kGridRows - 1; y >= 0; --y) {
        std::string line = "|";
        for (int x = 0; x < cm::kGridColumns; ++x)
            line += PaddedLeft(cells[y][x].empty() ? "." : cells[y][x], 2);
        text += line + " |\n";
    }
    return text + border;
}

std::string PlainText(const TCmTactic& tactic, const std::string& name, Language language) {
    const Words& words = WordsFor(language);
    // Starting from a std::string makes each + that follows a string join; two char pointers
    // cannot be added.
    return std::string(words.tactic) + ": " + name + "\n\n" +   //
           words.team + "\n" + TeamTable(tactic) + "\n" +       //
           words.players + "\n" + PlayersTable(tactic, words) + "\n" +
           words.positions + "\n" + PositionLines(tactic, words);
}

std::string ForumText(const TCmTactic& tactic, const std::string& name, int shownZone,
                      bool withBall, Language language) {
    const Words& words = WordsFor(language);
    const auto heading = [](const std::string& text) { return "[b]" + text + "[/b]\n"; };
    // The texts passed in end with a newline, which puts the closing tag on a line of its own.
    const auto code = [](const std::string& text) { return "[code]\n" + text + "[/code]\n"; };
    std::string text = heading(std::string(words.tactic) + ": " + name) + "\n" +
                       heading(words.team) + code(TeamTable(tactic)) + "\n" +
                       heading(words.players) + code(PlayersTable(tactic, words)) + "\n";
    // An index out of range leaves out the heading and the caption too, not just the grid.
    if (shownZone >= 0 && shownZone < cm::kZoneCount)
        text += heading(ZoneName(words, shownZone, withBall)) +
                code(ZoneGrid(tactic, shownZone, withBall) + "  " + words.ownGoal + "\n") + "\n";
    return text + heading(words.positions) + code(PositionLines(tactic, words));
}

std::string IdentityLine(const FileIdentity& file, Language language) {
    const bool russian = language == Language::Russian;
    return std::string(russian ? "Отпечаток: " : "Fingerprint: ") + file.fingerprint +
           (russian ? " · версия игры " : " · edition ") + file.edition;
}

std::string PlainText(const TCmTactic& tactic, const std::string& name, Language language, const FileIdentity& file) {
    // The shorter text already ends its last line, so one more newline makes the blank line.
    return PlainText(tactic, name, language) + "\n" + IdentityLine(file, language) + "\n";
}

std::string ForumText(const TCmTactic& tactic, const std::string& name, int shownZone, bool withBall,
                      Language language, const FileIdentity& file) {
    std::string text = ForumText(tactic, name, shownZone, withBall, language) + "\n";
    // Without a share code its heading goes as well, so no empty block is left in the post.
    if (!file.shareCode.empty())
        text += std::string("[b]") + (language == Language::Russian ? "Код тактики" : "Share code") + "[/b]\n[code]\n" +
                file.shareCode + "\n[/code]\n";
    return text + IdentityLine(file, language) + "\n";
}

}  // namespace tactic_text
