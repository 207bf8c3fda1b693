// The editor's command line, as one table for platform::ParseCommandLine:
//
//   pitchwright [MAIN.tct [SECOND.tct]]
//   pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --export-picture OUT.png [--zone N] [--without-ball]
//               [--second SECOND.tct [--opponent]] MAIN.tct
//   pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct
//   pitchwright --catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR
//
// The first opens the window with up to two files, the main tactic first.
// The others are the exports (command kExportCommand), chosen by one of
// --export-sheet, --export-picture or --text before "--". --zone numbers the
// zones 1-12 as the file does (default 6, the zone the editor shows at start).
// Bad export options end with status 2 and the exports' usage: --zone 13, a
// missing value, a second export, options that do not go together, a picture
// not named .png, a sheet named neither .pdf nor .png.
//
// The catalogue (command kCatalogueCommand) reads a whole folder: a command of
// its own, since it takes a folder rather than a tactic file.
//
// A further export is one more Choice option with its own options, usage
// line, help lines and rules in this table, and its request below.
#pragma once

#include <QString>

#include "editor/CommandLineExport.h"
#include "editor/LibraryCatalogue.h"
#include "platform/CommandLine.h"

namespace pitchwright_command_line {

// The name of the exports' command in the table and in a parsed result.
inline const QString kExportCommand = QStringLiteral("export");

// The name of the catalogue's command.
inline const QString kCatalogueCommand = QStringLiteral("catalogue");

// The editor's whole command line: the window's, then the exports'.
platform::CommandLineSyntax PitchwrightSyntax();

// The export a parsed command line of kExportCommand asks for.
command_line_export::ExportRequest ExportRequestFrom(const platform::CommandLineResult& command);

// The catalogue a parsed command line of kCatalogueCommand asks for.
library_catalogue::CatalogueRequest CatalogueRequestFrom(const platform::CommandLineResult& command);

}  // namespace pitchwright_command_line
