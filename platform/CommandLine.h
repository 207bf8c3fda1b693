// The command line of both programs and of every command they take, read by
// one parser on QCommandLineParser. A program declares its command line as a
// table (CommandLineSyntax): its own command (`program [FILE [SECOND]]` with
// --help / -h and --version) and any further commands, each with its options,
// how many files it takes and the rules its options obey. ParseCommandLine
// reads the arguments against that table; nothing else parses arguments.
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
//   -x, --anything    unknown: the problem and the usage on standard error, status 2
//   a third file      too many: the same, status 2
//
// Options are written exactly as declared: "-h" for a name of one letter,
// "--help" for a longer one. Every other spelling is an unknown option:
// "--zone=3", "-help", "--h", "-hv" (letters are never grouped). An option's
// value is the next argument, whatever it looks like ("--zone -3", "--second --").
//
// Arguments are read from left to right, and the first of --help, --version,
// an unknown option, a missing or wrong value, or a second choice decides.
// What needs every argument (no choice, too few or too many files, the
// command's rules, in the order declared) is checked once all are read.
//
// A further command is chosen by one of its Choice options ("--text",
// "--export-sheet") appearing among the arguments before "--", even as another
// option's value; without one, the program's own command reads the arguments.
// Only the chosen command's options are known: the others are unknown there.
//
// --help in the program's own command prints its usage, summary and options,
// then every further command's usage and options; --help in a further
// command prints the program's usage, then that command's usage and options.
// A problem prints "<program>: <problem>", the chosen command's usage and a
// pointer to --help.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The problem with an option's value, or an empty text when the value is fine.
using ValueCheck = std::function<QString(const QString& value)>;

struct CommandLineOption {
    enum class Role {
        Plain,    // a switch, or a value the command reads
        Help,     // prints the command's help on standard output, status 0
        Version,  // prints "<program> <version>" on standard output, status 0
        Choice,   // says what the command does; it chooses the command, and one is allowed
    };
    QStringList names = {};      // {"h", "help"}: written "-h" and "--help"
    QString valueName = {};      // the value's name in the help ("N"); empty for a switch
    QString help = {};           // the option's line in --help; empty: not listed
    Role role = Role::Plain;
    QString missingValue = {};   // the problem when the arguments end before the value
    ValueCheck checkValue = {};  // checked as soon as the value is read; may be empty
};

struct CommandLineResult;

// A rule over the options given, checked once every argument is read.
struct CommandLineRule {
    std::function<bool(const CommandLineResult&)> broken = {};
    QString problem = {};
};

struct CommandLineCommand {
    QString name = {};             // the caller's name for it; empty for the program's own
    QStringList usage = {};        // its usage lines, each after the program's name
    QString summary = {};          // under the usage in --help; may be empty
    QString heading = QStringLiteral("Options:");  // above the option lines in --help
    int helpColumn = 17;           // where each option line's text starts
    QString footer = {};           // after the option lines; may be empty
    QList<CommandLineOption> options = {};
    int minFiles = 0;
    int maxFiles = 0;
    QString tooFewFiles = {};      // the problem with fewer than minFiles files
    QString noChoice = {};         // the problem when a command with choices gets none
    QString secondChoice = {};     // the problem when a second choice is given
    QList<CommandLineRule> rules = {};  // checked in this order
};

struct CommandLineSyntax {
    QString programName = {};  // "pitchboard"
    QString version = {};      // "1.1"
    // The program's own command first, then the commands chosen by one of
    // their Choice options.
    QList<CommandLineCommand> commands = {};
};

struct CommandLineResult {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    QString command;              // for Run: the command's name (empty: the program's own)
    QString choice;               // for Run: the last name of the Choice option given, or empty
    QStringList files;            // for Run: the files in the order given
    QHash<QString, QStringList> options;  // for Run: every name of each option given, with its
                                          // values in order (a switch: one empty text each time)
    QString text;                 // for Exit: what to print, ending in a line break
    bool toStandardError = false; // for Exit: where to print it
    int exitStatus = 0;           // for Exit: the program's exit status

    // Whether the option named `name` (any of its names) was given.
    bool IsSet(const QString& name) const;
    // The last value given to the option named `name`; empty when not given.
    QString Value(const QString& name) const;
};

// The program's own command: `usage`, up to `maxFiles` files, -h/--help and
// --version listed under "Options:".
CommandLineCommand ProgramCommand(const QString& usage, const QString& summary, int maxFiles);
// A whole syntax of the program's own command alone.
CommandLineSyntax ProgramSyntax(const QString& programName, const QString& version, const QString& usage,
                                const QString& summary, int maxFiles);

// The options every program has.
CommandLineOption HelpOption();     // -h, --help
CommandLineOption VersionOption();  // --version

// Value checks: a value that is not empty; a whole number from `low` to
// `high` (`problem` takes the value given as %1).
ValueCheck NotEmpty(const QString& problem);
ValueCheck WholeNumberIn(int low, int high, const QString& problem);

// Rules: any of `options` given without any of `anyOf`; any of `options`
// given with any of `others`; the value of `option`, when given, not ending
// in one of `endings` (in any case).
CommandLineRule Needs(const QStringList& options, const QStringList& anyOf, const QString& problem);
CommandLineRule Excludes(const QStringList& options, const QStringList& others, const QString& problem);
CommandLineRule ValueEndsWith(const QString& option, const QStringList& endings, const QString& problem);

// The usage line of the program's own command: "Usage: <program> <usage>".
QString UsageLine(const CommandLineSyntax& syntax);

// `arguments` excludes the program's own path (argv[0]).
CommandLineResult ParseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax);

}  // namespace platform
