/*
 * Computes evenly spaced positions for the ball zones between two end zones and returns them as a
 * list of changes, leaving the tactic as it is. ZonesBetween picks the zones and their order,
 * FillBetweenZones walks modes, slots and zones, and Interpolated places each coordinate in
 * whole-number arithmetic.
 */
#include "editor/tactic/FillBetween.h"

#include <cstdlib>

#include "editor/tactic/KeyMoves.h"

namespace fill_between {

namespace {

constexpr int kZoneRows = 4;  // zone index = row + 4 * column

// Floor of n / d for d > 0.
long long FloorDiv(long long n, long long d) {
    // Division truncates towards zero, so a negative n with a remainder needs one less: -17 / 6
    // gives -2, the floor is -3.
    long long q = n / d;
    if ((n % d != 0) && (n < 0)) --q;
    return q;
}

}  // namespace

std::optional<std::vector<int>> ZonesBetween(int from, int to) {
    if (from < 0 || from >= zone_tools::kZoneCount || to < 0 || to >= zone_tools::kZoneCount || from == to)
        return std::nullopt;
    const int fromColumn = from / kZoneRows, fromRow = from % kZoneRows;
    const int toColumn = to / kZoneRows, toRow = to % kZoneRows;
    int stride = 0;
    if (fromColumn == toColumn)
        stride = 1;  // one third: rows between
    else if (fromRow == toRow)
        stride = kZoneRows;  // one quarter: columns between
    else
        return std::nullopt;
    std::vector<int> between;
    // A shared column or row makes the distance a multiple of the stride, so the loop lands
    // exactly on `to`: 0 to 8 yields 4, and 3 to 0 yields 2, 1.
    const int direction = to > from ? stride : -stride;
    for (int zone = from + direction; zone != to; zone += direction) between.push_back(zone);
    return between;
}

int Interpolated(int a, int b, int step, int steps, bool roundHalfUp) {
    if (steps <= 0) return a;
    // a + (b - a) * step / steps, exactly: twice the numerator against twice
    // the denominator, so a half is seen as a half.
    const long long numerator = static_cast<long long>(a) * steps + static_cast<long long>(b - a) * step;
    const long long twice = 2LL * steps;
    // Adding half a step before the floor sends halves up: a 3, b 4, step 1 of 2 has numerator 7,
    // and 16 / 4 gives 4.
    if (roundHalfUp) return static_cast<int>(FloorDiv(2 * numerator + steps, twice));
    // A ceiling made by negating around the floor sends halves down: the same 3.5 becomes 12 / 4,
    // which is 3.
    return static_cast<int>(-FloorDiv(-(2 * numerator - steps), twice));
}

zone_tools::PositionChanges FillBetweenZones(const TCmTactic& tactic, int from, int to,
                                             zone_tools::ModeChoice modes) {
    zone_tools::PositionChanges changes;
    const std::optional<std::vector<int>> between = ZonesBetween(from, to);
    if (!between) return changes;
    // One zone between means two steps, so the end zones themselves are steps 0 and `steps` and
    // are never refilled.
    const int steps = static_cast<int>(between->size()) + 1;
    std::vector<bool> modeList;
    if (modes != zone_tools::ModeChoice::WithoutBall) modeList.push_back(true);
    if (modes != zone_tools::ModeChoice::WithBall) modeList.push_back(false);
    for (const bool withBall : modeList)
        for (int slot = 0; slot < key_moves::kSlotCount; ++slot) {
            const TPitchPos a = key_moves::OnGrid(zone_tools::PositionOf(tactic, slot, from, withBall));
            const TPitchPos b = key_moves::OnGrid(zone_tools::PositionOf(tactic, slot, to, withBall));
            for (int i = 0; i < static_cast<int>(between->size()); ++i) {
                const int zone = (*between)[static_cast<size_t>(i)];
                // Halves: x towards the left (smaller), y away from the own goal (larger).
                const TPitchPos filled{Interpolated(a.x, b.x, i + 1, steps, false),
                                       Interpolated(a.y, b.y, i + 1, steps, true)};
                const TPitchPos& before = zone_tools::PositionOf(tactic, slot, zone, withBall);
                if (!zone_tools::SamePosition(before, filled))
                    changes.push_back({slot, zone, withBall, before, filled});
            }
        }
    return changes;
}

}  // namespace fill_between
