// A tactic pack's catalogue in one command, without a window:
//
//   pitchwright --catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR
//
// Every tactic of the folder DIR, read as the tactic library reads it (only
// regular files, at most 64 KB of each, never written), in name order:
//   .csv  one row per listed file (CatalogueCsv)
//   .pdf  every tactic as a labelled thumbnail, 12 to a page (3 x 4)
//   .png  the same pages as PNG pictures OUT-1.png, OUT-2.png, ...
// Files that are not tactics are rows of the CSV with their reason, and are
// left off the pages. The thumbnails show zone 6 with the ball unless --zone
// and --without-ball say otherwise.
//
// Progress goes to standard error when it is a terminal. Exit status as the
// other exports: 0 done, 1 the folder could not be read or a file not written.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "editor/library/LibraryAnalysis.h"
#include "editor/library/LibraryFiles.h"

class QTextStream;

namespace library_catalogue {

inline constexpr int kTacticsPerPage = 12;
inline constexpr int kPageColumns = 3;

struct CatalogueRequest {
    QString output;  // ends in .pdf, .png or .csv
    QString folder;
    int zone = 6;    // 1..12
    bool withBall = true;
};

// The folder read, checked, grouped and compared: what every output shows.
struct Catalogue {
    std::vector<tactic_library::LibraryFile> files;  // name order
    std::vector<int> firstCopies;
    std::vector<tactic_library::Neighbour> nearest;
};

// Reads `folder` (spread over the cores); `progress` is told how many files
// are read so far, from the calling thread.
Catalogue ReadCatalogue(const QString& folder, const std::function<void(int done, int total)>& progress = {});

// The CSV file: the heading
//   file,name,edition,size,fingerprint,problems,copy of,nearest,difference,reason
// then one row per file: its file name, display name, edition ("00-01",
// "01-02", "other"), size in bytes, fingerprint, number of problems, the
// first file with the same bytes (empty for the first of its group), the
// nearest other tactic whose bytes differ and its difference (positions
// moved plus instructions changed); for a file that is not a tactic only its
// name, its size when known and the reason. Fields quoted as RFC 4180 says;
// lines end in "\r\n".
QByteArray CatalogueCsv(const Catalogue& catalogue);

// How many pages the PDF or PNG has: the tactics, 12 to a page, at least one.
int PageCount(const Catalogue& catalogue);

// The PNG pages' names: "OUT-1.png" for "OUT.png".
QString PngPagePath(const QString& output, int page);

int RunCatalogue(const CatalogueRequest& request, QTextStream& err, bool progressOnTerminal);

}  // namespace library_catalogue
