// A tactic as text to share: plain text for chats and the same laid out for
// forum posts (BBCode). Pure functions of the tactic: nothing is read from a
// window or a file, so the same tactic always gives the same text.
//
// Both texts hold the display name, the seven team instructions, the players'
// table (slots 1-11 by the fourteen instruction columns, every word shown as
// stored, "????" included) aligned in columns, and every zone's positions,
// one line per zone and mode, as the stored x and y (also when they lie off
// the 27 x 36 grid), so the text alone is enough to rebuild the tactic by
// hand. The forum text adds one zone drawn as a grid of 27 columns and 36
// rows with the players' numbers, for a monospaced block.
//
// Headings follow the interface language; instruction words and the team
// instructions' names stay as the window shows them. Lines end in "\n" and
// carry no trailing spaces. Texts are UTF-8; columns are aligned by
// characters, not bytes.
#pragma once

#include <string>

#include "editor/tactic/Captions.h"

class TCmTactic;

namespace tactic_text {

// The plain text. `name` is the display name as the window shows it.
std::string PlainText(const TCmTactic& tactic, const std::string& name, Language language);

// The forum text: bold headings, the tables in [code] blocks, and ball zone
// index `shownZone` (0..11; none drawn for another value) in mode `withBall`
// drawn as a grid.
std::string ForumText(const TCmTactic& tactic, const std::string& name, int shownZone,
                      bool withBall, Language language);

// The file a text is copied from, named the same way on every machine.
struct FileIdentity {
    std::string fingerprint;  // e.g. "K7Q2MZ4D"
    std::string edition;      // "00-01", "01-02", "other"
    std::string shareCode;    // the whole file as a share code; empty: none
};

// "Fingerprint: K7Q2MZ4D · edition 00-01", in the interface language.
std::string IdentityLine(const FileIdentity& file, Language language);

// The texts above, then the file: the plain text ends with a blank line and
// the identity line; the forum text with a blank line, the share code's
// heading, the code alone in a [code] block and the identity line.
std::string PlainText(const TCmTactic& tactic, const std::string& name, Language language, const FileIdentity& file);
std::string ForumText(const TCmTactic& tactic, const std::string& name, int shownZone, bool withBall,
                      Language language, const FileIdentity& file);

// One zone and mode as a grid: 36 rows (y 35 at the top, the own goal at the
// bottom) of 27 cells two characters wide, each "  ." or a player's number
// right-aligned; where players share a cell the highest slot shows, as on the
// pitch, where it is drawn on top. Players off the grid are not drawn. A
// border of "+", "-" and "|" goes round it.
std::string ZoneGrid(const TCmTactic& tactic, int zone, bool withBall);

}  // namespace tactic_text
