// The command line of both programs: `program [FILE [SECOND]]`, plus
// --help / -h and --version.
//
// ParseCommandLine is pure: it reads the arguments (without the program's own
// path) and says what to do. It never prints or exits; the caller prints
// `text` to standard output or standard error as `toStandardError` says and
// ends with `exitStatus` when `action` is Exit.
//
//   --help, -h        usage and options on standard output, status 0
//   --version         "<program> <version>" on standard output, status 0
//   --                every later argument is a file, even one that starts with "-"
//   -                 a file named "-" (there is no standard-input tactic)
//   -x, --anything    unknown: usage on standard error, status 2
//   a third file      too many: usage on standard error, status 2
//
// Arguments are read from left to right and the first of --help, --version or
// an unknown option decides; too many files is found once all are read.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

struct CommandLineSyntax {
    QString programName;  // "pitchboard"
    QString version;      // "1.1"
    QString usage;        // one line after the program name: "[FILE [SECOND]]"
    QString summary;      // one line saying what the program does; may be empty
    int maxFiles = 2;
    QString moreHelp = {};  // printed by --help after the options; may be empty
};

struct CommandLineResult {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    QStringList files;            // for Run: the files in the order given, at most maxFiles
    QString text;                 // for Exit: what to print, ending in a line break
    bool toStandardError = false; // for Exit: where to print it
    int exitStatus = 0;           // for Exit: the program's exit status
};

// The usage line: "Usage: <program> <usage>".
QString UsageLine(const CommandLineSyntax& syntax);

// `arguments` excludes the program's own path (argv[0]).
CommandLineResult ParseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax);

}  // namespace platform
