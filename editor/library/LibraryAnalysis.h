// What the library finds across a folder's files: the groups of files with
// identical bytes, and how far each tactic is from the others by the
// differences report's measure (tactic_differences::DifferenceCount:
// positions moved plus instruction words changed). Pure values over the
// files as read (LibraryFiles).
#pragma once

#include <QString>
#include <vector>

#include "editor/library/LibraryFiles.h"
#include "editor/tactic/TacticDifferences.h"

namespace tactic_library {

// For each file, the index of the first file (in the given order) with the
// same bytes: itself for the first of its group; -1 for a file that is not a
// tactic.
std::vector<int> FirstCopies(const std::vector<LibraryFile>& files);

// For each file, how many files share its bytes (itself included): 1 for a
// file of its own, 0 for a file that is not a tactic.
std::vector<int> CopyCounts(const std::vector<int>& firstCopies);

// The text of a group: "3 copies"; empty for a single file.
QString CopiesText(int copies);

struct Neighbour {
    int index = -1;        // into the files
    int difference = 0;    // DifferenceCount
    friend bool operator==(const Neighbour&, const Neighbour&) = default;
};

// The rows of the measure, one per file (empty rows for files that are not
// tactics), with one set of word numbers.
std::vector<tactic_differences::Signature> Signatures(const std::vector<LibraryFile>& files);

// "Find Similar": every other tactic ranked by its difference from the file
// at `target`, nearest first; equal differences in the files' order. Files
// that are not tactics are left out, and so is the target itself (its copies
// are listed, at difference 0).
std::vector<Neighbour> RankBySimilarity(const std::vector<LibraryFile>& files,
                                        const std::vector<tactic_differences::Signature>& rows, int target);

// For each tactic, the nearest other tactic whose bytes differ (copies are
// named by FirstCopies instead), the first in the files' order among equals;
// index -1 when there is none and for files that are not tactics. Spread over
// the machine's cores.
std::vector<Neighbour> NearestOthers(const std::vector<LibraryFile>& files,
                                     const std::vector<tactic_differences::Signature>& rows,
                                     const std::vector<int>& firstCopies);

}  // namespace tactic_library
