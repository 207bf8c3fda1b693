// The tactic as text for chats and forums, compared whole for a small tactic
// built here, and the bad tactics that must still make sense as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticText.h"

namespace {

// A small tactic: every instruction "Team" but three words of their own, the
// players in a diagonal line in zone 1 with the ball, slot 11 in the far
// corner in zone 12 without it, and everyone else at (0, 0).
TCmTactic SmallTactic() {
    // Whatever is not assigned below keeps the value TCmTactic's constructor gave it. The expected
    // texts rely on that: each position this function leaves alone must read 0, 0 there. A change
    // to the defaults would therefore fail the whole-text tests even if the text code stayed the
    // same.
    TCmTactic t;
    // These seven words come out unchanged, in this order, under "Team instructions". They stay in
    // English in the Russian text too, so both languages can be tested with this one tactic.
    t.Mentality = "Attacking";
    t.Passing = "Short";
    t.Tackling = "Hard";
    t.Pressing = "Yes";
    t.OffsideTrap = "No";
    t.CounterAttack = "Yes";
    t.MenBehindBall = "No";
    // Instruction indexes start at 1 here: 1 is the Passing column of the table, 2 is PassTo and
    // 13 is Crossing. The Marking column gets no word from this loop, and the expected tables show
    // none under it.
    for (TCmPlayer& player : t.Players)
        for (int column = 1; column <= 13; ++column) player.Instructions[column] = "Team";
    t.Players[0].Instructions[1] = "Long";
    t.Players[9].Instructions[2] = "????";
    t.Players[10].Instructions[13] = "Rarely";
    // Slot index 0 gets {3, 1} and index 10 gets {23, 11}, so each player has a cell of his own
    // and x never equals y. Swapping the two coordinates would change the text. Zone index 0 is
    // printed as "Zone 1".
    for (int slot = 0; slot < 11; ++slot) t.Players[slot].PosWithBall[0] = {2 * slot + 3, slot + 1};
    // 26 and 35 are the largest x and y the pitch has, and index 11 is the last zone, so this
    // value lands in the very last entry of the position list. A loop that stopped one zone or one
    // player early would lose it.
    t.Players[10].PosWithoutBall[11] = {26, 35};
    return t;
}

// The raw string starts right after the opening parenthesis and ends with a line break, so the
// text must have no blank first line and must close with a newline. Each position entry is padded
// to a fixed width: slot number, x and y take two characters each, as in " 1: 3, 1" and
// "11:26,35". Zone labels are padded to the longest one, "Zone 10, Without Ball:", which keeps all
// 24 lines in columns.
const char* const kPlainEnglish = R"TEXT(Tactic: ATTACK

Team instructions
Mentality        Attacking
Passing          Short
Tackling         Hard
Pressing         Yes
Offside trap     No
Counter attack   Yes
Men Behind Ball  No

Players instructions
No.  Passing  PassTo  Tackling  Pressing  SetPAtt  SetPDef  FreeRole  FrwRun  RunWBall  HoldBall  LongShot  ThrBall  Crossing  Marking
 1   Long     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 2   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 3   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 4   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 5   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 6   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 7   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 8   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 9   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
10   Team     ????    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
11   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Rarely

Positions (x 0-26 across the pitch, y 0-35 from the own goal)
Zone 1, With Ball:       1: 3, 1   2: 5, 2   3: 7, 3   4: 9, 4   5:11, 5   6:13, 6   7:15, 7   8:17, 8   9:19, 9  10:21,10  11:23,11
Zone 1, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 2, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 2, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 3, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 3, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 4, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 4, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 5, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 5, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 6, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 6, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 7, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 7, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 8, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 8, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 9, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 9, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 10, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 10, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 11, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 11, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 12, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 12, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11:26,35
)TEXT";

// Only headings, zone labels and the name line are in Russian; the instruction names and their
// words stay as they are in English. The number column is one character narrower, because "№" is
// shorter than "No." and the two-digit slots now set the width. "№" and the Cyrillic letters take
// more than one byte each in UTF-8, so these columns line up only if the padding counts characters
// and not bytes.
const char* const kPlainRussian = R"TEXT(Тактика: АТАКА

Командные установки
Mentality        Attacking
Passing          Short
Tackling         Hard
Pressing         Yes
Offside trap     No
Counter attack   Yes
Men Behind Ball  No

Установки игрокам
№   Passing  PassTo  Tackling  Pressing  SetPAtt  SetPDef  FreeRole  FrwRun  RunWBall  HoldBall  LongShot  ThrBall  Crossing  Marking
 1  Long     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 2  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 3  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 4  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 5  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 6  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 7  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 8  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 9  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
10  Team     ????    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
11  Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Rarely

Позиции (x 0-26 поперёк поля, y 0-35 от своих ворот)
Зона 1, С мячом:     1: 3, 1   2: 5, 2   3: 7, 3   4: 9, 4   5:11, 5   6:13, 6   7:15, 7   8:17, 8   9:19, 9  10:21,10  11:23,11
Зона 1, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 2, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 2, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 3, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 3, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 4, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 4, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 5, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 5, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 6, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 6, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 7, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 7, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 8, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 8, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 9, С мячом:     1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 9, Без мяча:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 10, С мячом:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 10, Без мяча:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 11, С мячом:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 11, Без мяча:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 12, С мячом:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Зона 12, Без мяча:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11:26,35
)TEXT";

// The forum text has the same sections as the plain one, with headings in [b] and everything that
// needs aligned columns in [code], plus a drawing of one zone. The drawing has y 35 at the top and
// y 0 at the bottom, next to the own goal. Each cell is two characters wide with its label to the
// right, so slot 1 at (3, 1) is the fourth cell of the second row from the bottom, and "11" fills
// its cell completely.
const char* const kForumEnglish = R"TEXT([b]Tactic: ATTACK[/b]

[b]Team instructions[/b]
[code]
Mentality        Attacking
Passing          Short
Tackling         Hard
Pressing         Yes
Offside trap     No
Counter attack   Yes
Men Behind Ball  No
[/code]

[b]Players instructions[/b]
[code]
No.  Passing  PassTo  Tackling  Pressing  SetPAtt  SetPDef  FreeRole  FrwRun  RunWBall  HoldBall  LongShot  ThrBall  Crossing  Marking
 1   Long     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 2   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 3   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 4   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 5   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 6   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 7   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 8   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
 9   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
10   Team     ????    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Team
11   Team     Team    Team      Team      Team     Team     Team      Team    Team      Team      Team      Team     Rarely
[/code]

[b]Zone 1, With Ball[/b]
[code]
+-------------------------------------------------------+
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . .11 . . . |
| . . . . . . . . . . . . . . . . . . . . .10 . . . . . |
| . . . . . . . . . . . . . . . . . . . 9 . . . . . . . |
| . . . . . . . . . . . . . . . . . 8 . . . . . . . . . |
| . . . . . . . . . . . . . . . 7 . . . . . . . . . . . |
| . . . . . . . . . . . . . 6 . . . . . . . . . . . . . |
| . . . . . . . . . . . 5 . . . . . . . . . . . . . . . |
| . . . . . . . . . 4 . . . . . . . . . . . . . . . . . |
| . . . . . . . 3 . . . . . . . . . . . . . . . . . . . |
| . . . . . 2 . . . . . . . . . . . . . . . . . . . . . |
| . . . 1 . . . . . . . . . . . . . . . . . . . . . . . |
| . . . . . . . . . . . . . . . . . . . . . . . . . . . |
+-------------------------------------------------------+
  own goal
[/code]

[b]Positions (x 0-26 across the pitch, y 0-35 from the own goal)[/b]
[code]
Zone 1, With Ball:       1: 3, 1   2: 5, 2   3: 7, 3   4: 9, 4   5:11, 5   6:13, 6   7:15, 7   8:17, 8   9:19, 9  10:21,10  11:23,11
Zone 1, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 2, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 2, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 3, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 3, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 4, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 4, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 5, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 5, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 6, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 6, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 7, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 7, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 8, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 8, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 9, With Ball:       1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 9, Without Ball:    1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 10, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 10, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 11, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 11, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 12, With Ball:      1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11: 0, 0
Zone 12, Without Ball:   1: 0, 0   2: 0, 0   3: 0, 0   4: 0, 0   5: 0, 0   6: 0, 0   7: 0, 0   8: 0, 0   9: 0, 0  10: 0, 0  11:26,35
[/code]
)TEXT";

// Splits at line breaks and drops them. Blank lines are kept as empty strings, but the newline
// that ends a text adds no extra empty line. The line counts checked below depend on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts code points in UTF-8 text: each byte of the form 10xxxxxx continues a character and is
// skipped, the others count as one. "№" is three bytes but gives 1. This measures a line's width
// as a reader sees it, where size() would give its bytes.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    return count;
}

}  // namespace

// One complete text to compare. The flag picks the function under test, and displayName goes in as
// the tactic's name, since that is an argument of the text functions and is not taken from the
// tactic. The name field becomes part of the test's name, so it must be unique and made of letters
// and digits only.
struct WholeTextCase {
    const char* name;
    bool forum;
    Language language;
    const char* displayName;
    const char* expected;
};

class TacticTextWholeTest : public testing::TestWithParam<WholeTextCase> {};

// Compares every character, so any change to wording, spacing or line ends fails here. The three
// expected texts are also the starting point of the identity test at the end of the file, so a
// change of layout has to be made in them only once to serve both.
TEST_P(TacticTextWholeTest, TextOfTheSmallTacticIsExactly) {
    const WholeTextCase& c = GetParam();
    const TCmTactic t = SmallTactic();
    // Zone index 0 with the ball is the diagonal from SmallTactic, so the drawing has all eleven
    // numbers in it. PlainText takes no zone, as it holds no drawing.
    const std::string text = c.forum ? tactic_text::ForumText(t, c.displayName, 0, true, c.language)
                                     : tactic_text::PlainText(t, c.displayName, c.language);
    EXPECT_EQ(text, c.expected);
}

// The lambda names each test after its case instead of its index, so a failure reads as
// ".../PlainEnglish" and not as ".../0".
INSTANTIATE_TEST_SUITE_P(
    Texts, TacticTextWholeTest,
    testing::Values(WholeTextCase{"PlainEnglish", false, Language::English, "ATTACK", kPlainEnglish},
                    WholeTextCase{"PlainRussianWithCyrillicName", false, Language::Russian, "АТАКА",
                                  kPlainRussian},
                    WholeTextCase{"ForumEnglishZone1WithBall", true, Language::English, "ATTACK",
                                  kForumEnglish}),
    [](const testing::TestParamInfo<WholeTextCase>& info) { return std::string(info.param.name); });

// Tactics a file can hold that no editor would make: the text still lists
// every stored value, the grid still has its shape.
struct BadTacticCase {
    // Used as the test's name, so letters and digits only, and no two cases alike.
    const char* name;
    // A function and not a finished tactic, so the tactic is built inside the running test and the
    // case table stays a list of plain pointers and numbers.
    TCmTactic (*make)();
    // The leading space in entries of one-digit slots matters. Where all players share a position,
    // "1:13,17" would also be found inside "11:13,17", while " 1:13,17" matches slot 1 alone.
    const char* entry;     // a player's zone 3 with-ball entry as the position lines show it
    int gridRow;           // the line of the zone 3 with-ball grid (0: top border) that is...
    const char* gridLine;  // ...exactly this
};

class TacticTextBadTacticTest : public testing::TestWithParam<BadTacticCase> {};

// Looks at one zone and mode throughout: index 2 with the ball, which the text calls zone 3. A
// tactic maker for this test must put its odd values there, or they go unchecked. The position
// lines are checked in both languages, the grid once, because ZoneGrid takes no language.
TEST_P(TacticTextBadTacticTest, ListsStoredValuesAndKeepsTheGridShape) {
    const BadTacticCase& c = GetParam();
    const TCmTactic t = c.make();
    for (const Language language : {Language::English, Language::Russian}) {
        // The name is Cyrillic in both rounds, so the English text is also made with a name whose
        // characters take more than one byte.
        const std::string plain = tactic_text::PlainText(t, "ТАКТИКА", language);
        const std::string forum = tactic_text::ForumText(t, "ТАКТИКА", 2, true, language);
        const std::vector<std::string> lines = Lines(plain);
        // rfind with position 0 can match only at the start of the line, which makes it a test for
        // a prefix. The plain text is searched because its heading starts the line; in the forum
        // text "[b]" comes before it.
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("Positions", 0) == 0 || line.rfind("Позиции", 0) == 0;
        });
        // An ASSERT and not an EXPECT, because the lines below read through this iterator, and
        // end() must not be read. A failed ASSERT leaves the whole test, so the other language and
        // the grid are then not checked either.
        ASSERT_NE(heading, lines.end());
        // The heading plus 12 zones times 2 modes makes 25 lines, and nothing may follow them when
        // no file identity is given. This also guarantees that heading[5] exists. Counted from the
        // heading, a zone index z has its with-ball line at 2 * z + 1 and its without-ball line
        // right after it, so index 2 is at 5.
        ASSERT_EQ(lines.end() - heading, 25) << "one line per zone and mode";
        // Zone 3 with the ball is the fifth position line.
        EXPECT_NE(heading[5].find(c.entry), std::string::npos) << heading[5];
        // Searches for the complete plain line, so the forum text must have the same label,
        // padding and values for all eleven players and not just the one entry.
        EXPECT_NE(forum.find(heading[5]), std::string::npos) << "the forum text lists the same line";
    }
    // The same zone and mode as the lines above, so list and drawing are checked against the same
    // stored positions.
    const std::vector<std::string> grid = Lines(tactic_text::ZoneGrid(t, 2, true));
    // 36 rows for y 0 to 35 and two borders. The "own goal" caption is not among them; the forum
    // text has it below the grid. Stopping here on a wrong count keeps the index grid[c.gridRow]
    // within the vector.
    ASSERT_EQ(grid.size(), 38u);
    // 57 is 27 cells of two characters, one space after the last cell and the two side borders: 54
    // + 1 + 2. A label wider than its cell, or a player drawn past the edge, would make a row
    // longer.
    for (const std::string& line : grid) EXPECT_EQ(Characters(line), 57u) << line;
    EXPECT_EQ(grid[c.gridRow], c.gridLine);
}

namespace {

// Positions outside the 27 by 36 cells, with one player left on the grid to show that drawing
// still works beside them.
TCmTactic OffGrid() {
    TCmTactic t;
    // Gives every player a far-off position in all with-ball zones first; the three lines below
    // then replace it for single players in zone index 2, so they have to come after it.
    for (TCmPlayer& player : t.Players) player.PosWithBall.fill({255, 200});
    // Slot 5 is just one step past the last cell in both directions, the nearest miss there is. An
    // upper limit that let in one value too many would show up here, and the list must still read
    // " 5:27,36".
    t.Players[4].PosWithBall[2] = {27, 36};
    // Slot 7 has a valid x and only y is too large, so checking x alone is not enough to keep it
    // out of the drawing.
    t.Players[6].PosWithBall[2] = {26, 40};
    // Slot 8 stands on the last cell that counts, x 26 and y 35. It must appear at the right end
    // of the top row, which shows that the limits themselves belong to the grid.
    t.Players[7].PosWithBall[2] = {26, 35};
    return t;
}

// Words that are only question marks, together with a row of neighbours that fills the cells of
// the grid without gaps.
TCmTactic QuestionMarks() {
    TCmTactic t;
    t.Mentality = "?????";
    for (TCmPlayer& player : t.Players) {
        // fill sets every element of the array, including those SmallTactic leaves alone, so no
        // column of the table is without a word.
        player.Instructions.fill("????");
        // Uses the slot number the player already has, which runs from 1 to 11, as x. Slot 11 is
        // therefore listed as "11:11, 0". In the drawing x 0 stays a dot, and 9, 10 and 11 run
        // together as "91011", because a two-digit number leaves no space in its cell.
        player.PosWithBall[2] = {player.Slot, 0};
    }
    return t;
}

// Eleven players on one cell in all zones and both modes. The drawing can show one number there,
// so the list is the only place where the other ten are still seen; the case checks slot 1, which
// is hidden under 11.
TCmTactic SamePositionEverywhere() {
    TCmTactic t;
    for (TCmPlayer& player : t.Players) {
        player.PosWithBall.fill({13, 17});
        player.PosWithoutBall.fill({13, 17});
    }
    return t;
}

}  // namespace

// Each case pairs a listed entry with a grid line for the same zone. In the first case they are
// about different players on purpose: slot 5 is listed although it is not drawn, and slot 8 is the
// one that is drawn.
INSTANTIATE_TEST_SUITE_P(
    Tactics, TacticTextBadTacticTest,
    testing::Values(
        // Off the grid: listed as stored, not drawn; the corner cell is.
        BadTacticCase{"OffGrid", OffGrid, " 5:27,36", 1,
                      "| . . . . . . . . . . . . . . . . . . . . . . . . . . 8 |"},
        // Question-mark words everywhere; slots along the goal line.
        BadTacticCase{"QuestionMarks", QuestionMarks, "11:11, 0", 36,
                      "| . 1 2 3 4 5 6 7 8 91011 . . . . . . . . . . . . . . . |"},
        // Everyone on one cell: the highest slot shows, as it is drawn on top.
        BadTacticCase{"SamePositionEverywhere", SamePositionEverywhere, " 1:13,17", 19,
                      "| . . . . . . . . . . . . .11 . . . . . . . . . . . . . |"}),
    [](const testing::TestParamInfo<BadTacticCase>& info) { return std::string(info.param.name); });

// Valid zone indexes run from 0 to 11, so -1 and 12 are the nearest wrong ones on either side.
// Such a zone must cost only the drawing, not the rest of the text.
TEST(TacticTextTest, ForumTextDrawsOnlyAZoneThereIs) {
    const TCmTactic t = SmallTactic();
    for (const int zone : {-1, 12}) {
        const std::string forum = tactic_text::ForumText(t, "ATTACK", zone, true, Language::English);
        // In the forum text this run of characters occurs only in the borders of the grid, so not
        // finding it means that no grid was drawn.
        EXPECT_EQ(forum.find("+----"), std::string::npos) << zone;
        // The position list comes after the place of the drawing, so finding its heading shows
        // that the text went on and did not end there.
        EXPECT_NE(forum.find("[b]Positions"), std::string::npos) << zone;
    }
}

// The file's identity closes the copies: the plain text with its line, the
// forum text with the share code alone in a [code] block and then the line.
TEST(TacticTextTest, TheFilesIdentityClosesTheTexts) {
    const TCmTactic t = SmallTactic();
    // The order of the values is fingerprint, edition, share code, as the endings below show. The
    // plain text prints the first two only.
    const tactic_text::FileIdentity file{"K7Q2MZ4D", "01-02", "PW1.abc-_"};
    struct Case {
        // A case passes if text equals before followed by ending. Here before is the full text
        // made without an identity, so the test also shows that an identity adds to the end and
        // changes nothing above it.
        const char* name;
        std::string text;
        std::string before;
        std::string ending;
    };
    // Each ending starts with a newline of its own. The text before it already ends with one, so
    // the two together make the blank line that sets the closing part apart. In the last case the
    // share code is empty: its heading and [code] block must then be gone entirely, while the
    // fingerprint line stays.
    const Case cases[] = {
        {"plain, English", tactic_text::PlainText(t, "ATTACK", Language::English, file), kPlainEnglish,
         "\nFingerprint: K7Q2MZ4D · edition 01-02\n"},
        {"plain, Russian", tactic_text::PlainText(t, "АТАКА", Language::Russian, file), kPlainRussian,
         "\nОтпечаток: K7Q2MZ4D · версия игры 01-02\n"},
        {"forum, English", tactic_text::ForumText(t, "ATTACK", 0, true, Language::English, file), kForumEnglish,
         "\n[b]Share code[/b]\n[code]\nPW1.abc-_\n[/code]\nFingerprint: K7Q2MZ4D · edition 01-02\n"},
        {"forum without a code", tactic_text::ForumText(t, "ATTACK", 0, true, Language::English, {"ABCDEFGH", "other", ""}),
         kForumEnglish, "\nFingerprint: ABCDEFGH · edition other\n"},
    };
    // EXPECT and not ASSERT, so one wrong text does not hide the results of the others; the case's
    // name tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.before + c.ending) << c.name;
}
