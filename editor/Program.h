// The editor's program: PitchwrightMain is all main() does. It reads the
// command line (PitchwrightCommandLine) before any window exists, so --help,
// --version, wrong arguments and the exports work without a display. For the
// window it creates the application object and runs RunPitchwright: names
// the application, builds the main window, loads the files of the command
// line, runs the message loop and returns the exit status (0; the start-up
// warning may end the process with -1 before).
//
// A test program runs the same start-up through RunPitchwright with its own
// dialog answers installed.
#pragma once

#include <QStringList>

class QApplication;

// `files`: the main tactic, then the second one, loaded once the window is
// built (after the game lookup and its warning) as if chosen in the dialogs.
int RunPitchwright(QApplication& app, const QStringList& files = {});

// The whole program, from main()'s arguments to its exit status.
int PitchwrightMain(int argc, char** argv);
