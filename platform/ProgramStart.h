// What a program does with its command line before any window exists: the
// arguments as text, and printing what ParseCommandLine asks to print.
//
// On Windows a program's argv is in the ANSI code page, which loses every
// character of a file name outside it (a Cyrillic name on a Western system
// becomes "?"): the arguments are read from the UTF-16 command line instead.
// A window program there has no console of its own either: the text goes to
// the console of the command prompt that started it, or, with none, to a
// message box.
#pragma once

#include <QStringList>

#include "platform/CommandLine.h"

namespace platform {

// The arguments after the program's own path.
QStringList ProgramArguments(int argc, char** argv);

// Writes result.text where result.toStandardError says (for Action::Exit).
void PrintCommandLineText(const CommandLineResult& result, const QString& programName);

}  // namespace platform
