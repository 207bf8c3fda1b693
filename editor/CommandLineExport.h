// The editor's exports from the command line, for scripts and forum
// signatures, carried out without a window and without the game lookup. The
// command line that asks for them is read in PitchwrightCommandLine.
//
// --export-sheet writes the tactic sheet; --export-picture the pitch of one
// zone as the editor draws it on the General tab, with a second tactic as on
// Compare (overlaid) and as the opponent as on Anti; --text the tactic as
// text on standard output (forum: laid out for forum posts, the zone drawn in
// text); --export-animation the players following the ball along a route
// as an animated GIF (AnimationExport). --ball draws the ball on the
// picture at its resting place in the zone, as Show Ball draws it. Tactic
// files are only read.
//
// Exit status: 0 done; 1 with one line on standard error when a file cannot
// be read or written.
#pragma once

#include <QString>

#include "editor/pitch/AnimationPlan.h"

class QTextStream;

namespace command_line_export {

enum class ExportKind { Sheet, Picture, Animation, Text };

struct ExportRequest {
    ExportKind kind = ExportKind::Text;
    QString output;      // the file written (Sheet, Picture, Animation)
    QString mainFile;
    QString secondFile;  // empty: the main tactic alone
    int zone = 6;        // 1..12
    bool withBall = true;
    bool opponent = false;
    bool forum = false;
    bool ball = false;  // Picture: the ball drawn in the zone
    animation_plan::PlanOptions animation;  // Animation
};

// Carries the request out (a QGuiApplication must exist): the exit status,
// with the text on `out` (--text) or the one line of a failure on `err`.
int RunExport(const ExportRequest& request, QTextStream& out, QTextStream& err);

}  // namespace command_line_export
