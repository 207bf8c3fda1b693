// The words of the tactic report in both interface languages: each check
// finding, each line of a list of differences, and what an empty list says.
// A position off the grid is told together with where the pitch picture
// draws it (PitchGeometry), since that is what the user sees of it.
// Instruction and column names stay as the players grid and the team panel
// show them, in English in both languages. Texts are UTF-8.
#pragma once

#include <string>

#include "editor/tactic/Captions.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"

namespace report_text {

// "Zone 6, with ball" for ball zone index 5.
std::string ZoneAndMode(int zone, bool withBall, Language language);

// One finding of the main tactic (second false) or of the second tactic,
// with the tactic named first: "Main tactic — players on one spot: ...".
std::string FindingText(const tactic_checks::Finding& finding, bool second, Language language);

// "Zone 6, with ball: 3 (4, 30) → (5, 30); 7 (10, 2) → (11, 2)".
std::string ZoneDifferenceText(const tactic_differences::ZoneDifference& difference,
                               Language language);
// "Player 3, Passing: Short → Long" or "Team, Mentality: Normal → Attacking".
std::string WordDifferenceText(const tactic_differences::WordDifference& difference,
                               Language language);

// What the lists say when there is nothing in them.
std::string NoProblemsText(Language language);        // "No problems found"
std::string NoChangesText(Language language);         // since the last load or save
std::string NoDifferencesText(Language language);     // from the second tactic
std::string NoSecondTacticText(Language language);    // no second tactic loaded

}  // namespace report_text
