// The editor's exports from the command line, for scripts and forum
// signatures, without a window and without the game lookup:
//
//   pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --export-picture OUT.png [--zone N] [--without-ball]
//               [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct
//
// --zone numbers the zones 1-12 as the file does (default 6, the zone the
// editor shows at start); the picture is the pitch as the editor draws it on
// the General tab, with --second as on Compare (overlaid) and with
// --opponent as on Anti. --text writes to standard output (--forum: laid out
// for forum posts, the zone drawn in text). Tactic files are only read.
//
// Exit status: 0 done; 1 with one line on standard error when a file cannot
// be read or written; 2 with the usage for bad options (--zone 13, a missing
// value, a second output, options that do not go together).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/CommandLine.h"

class QTextStream;

namespace command_line_export {

enum class ExportKind { Sheet, Picture, Text };

struct ExportRequest {
    ExportKind kind = ExportKind::Text;
    QString output;      // the file written (Sheet, Picture)
    QString mainFile;
    QString secondFile;  // empty: the main tactic alone
    int zone = 6;        // 1..12
    bool withBall = true;
    bool opponent = false;
    bool forum = false;
};

// True when the arguments ask for an export: one of --export-sheet,
// --export-picture or --text among the options.
bool AsksForExport(const QStringList& arguments);

// The exports' usage lines ("Usage: pitchwright --export-sheet ...") and
// options, for --help.
QString ExportUsage(const QString& program);
QString ExportHelp();

// Reads an export command line (the arguments after the program's path).
// Either a request, or what to print and the status to end with (--help:
// the whole help on standard output, 0; a mistake: the problem and the usage
// on standard error, 2).
struct ExportCommandLine {
    std::optional<ExportRequest> request;
    platform::CommandLineResult exit;
};
ExportCommandLine ParseExportCommandLine(const QStringList& arguments, const platform::CommandLineSyntax& syntax);

// Carries the request out (a QGuiApplication must exist): the exit status,
// with the text on `out` (--text) or the one line of a failure on `err`.
int RunExport(const ExportRequest& request, QTextStream& out, QTextStream& err);

}  // namespace command_line_export
