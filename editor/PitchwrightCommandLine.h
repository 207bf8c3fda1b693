// The editor's command line, as one table for platform::ParseCommandLine:
//
//   pitchwright [MAIN.tct [SECOND.tct]]
//   pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --export-picture OUT.png [--zone N] [--without-ball] [--ball]
//               [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --export-animation OUT.gif [--route N] [--possession]
//               [--second SECOND.tct [--opponent]] [--step-ms M] [--hold-ms H] MAIN.tct
//   pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct
//   pitchwright --share-code MAIN.tct
//   pitchwright --from-share-code OUT.tct [--replace] [CODE]
//   pitchwright --catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR
//
// The first opens the window with up to two files, the main tactic first.
// The others are the exports (command kExportCommand), chosen by one of
// --export-sheet, --export-picture, --export-animation or --text before "--". --zone numbers the
// zones 1-12 as the file does (default 6, the zone the editor shows at start).
// Bad export options end with status 2 and the exports' usage: --zone 13, a
// missing value, a second export, options that do not go together, a picture
// not named .png, an animation not named .gif, a sheet named neither .pdf
// nor .png. --route numbers the routes 1-8 in the View menu's order.
//
// The share codes (command kShareCodeCommand): --share-code prints a tactic
// file's code; --from-share-code writes the file a code carries, the code
// given as the one argument or read from standard input. Bad options end
// with status 2 and the share codes' usage: --replace without
// --from-share-code, --share-code without its file, both at once.
//
// The catalogue (command kCatalogueCommand) reads a whole folder: a command of
// its own, since it takes a folder rather than a tactic file.
//
// A further export is one more Choice option with its own options, usage
// line, help lines and rules in this table, and its request below.
#pragma once

#include <QString>

#include "editor/CommandLineExport.h"
#include "editor/ShareCodeCommand.h"
#include "editor/LibraryCatalogue.h"
#include "platform/CommandLine.h"

namespace pitchwright_command_line {

// The name of the exports' command in the table and in a parsed result.
inline const QString kExportCommand = QStringLiteral("export");

// The name of the share codes' command in the table and in a parsed result.
inline const QString kShareCodeCommand = QStringLiteral("share-code");
// The name of the catalogue's command.
inline const QString kCatalogueCommand = QStringLiteral("catalogue");

// The editor's whole command line: the window's, then the exports'.
platform::CommandLineSyntax PitchwrightSyntax();

// The export a parsed command line of kExportCommand asks for.
command_line_export::ExportRequest ExportRequestFrom(const platform::CommandLineResult& command);

// The share-code work a parsed command line of kShareCodeCommand asks for.
share_code_command::ShareCodeRequest ShareCodeRequestFrom(const platform::CommandLineResult& command);
// The catalogue a parsed command line of kCatalogueCommand asks for.
library_catalogue::CatalogueRequest CatalogueRequestFrom(const platform::CommandLineResult& command);

}  // namespace pitchwright_command_line
