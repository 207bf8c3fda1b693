// Fill Between Zones: the zones lying between two ball zones of one third
// (the same column, e.g. zones 1 and 4) or of one quarter (the same row, e.g.
// zones 1 and 9) get, for every player, the positions on the straight line
// between his positions in the two end zones, evenly spaced.
//
// Each coordinate is rounded to the nearest grid cell; a value exactly half
// way goes away from the own goal (y up) and towards the left (x down), so
// the result does not depend on which end zone is named first. End positions
// off the grid are taken at their nearest grid cell.
#pragma once

#include <optional>
#include <vector>

#include "editor/tactic/ZoneTools.h"

namespace fill_between {

// The zone indexes strictly between `from` and `to` (0..11), nearest `from`
// first, when both lie in one third or in one quarter; nothing otherwise
// (other zones, the same zone, a zone outside 0..11). Neighbours give an
// empty list: there is nothing between them.
std::optional<std::vector<int>> ZonesBetween(int from, int to);

// The value `step` of `steps` equal steps from a to b (step 0 is a, step
// `steps` is b), rounded to the nearest whole number, halves to the larger
// number when roundHalfUp is set and to the smaller otherwise.
int Interpolated(int a, int b, int step, int steps, bool roundHalfUp);

// The changes that fill the zones between `from` and `to` for the modes
// named; entries already holding their filled position give none. Empty when
// the zones are not in one third or one quarter.
zone_tools::PositionChanges FillBetweenZones(const TCmTactic& tactic, int from, int to,
                                             zone_tools::ModeChoice modes);

}  // namespace fill_between
