// The words for the position set the large view shows, for the label beside
// it: "With ball — zone 7" or "Without ball — zone 7" (an em dash), zone
// 1..12 as in the file. Tag 0 (no thumbnail chosen yet) and any other number
// that names no set give the request to choose one.
//
// Standard library only; texts are UTF-8.
#pragma once

#include <string>

namespace viewer {

inline const std::string kChooseSetText = "Click a thumbnail to enlarge it.";

std::string SetNameText(int tag);

}  // namespace viewer
