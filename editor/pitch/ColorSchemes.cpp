/*
 * Looks up a marker's two colours in constant tables, one per tactic, indexed by the chosen item.
 * A choice takes the same lookup unless it is the custom item, which calls the caller's asker
 * twice and gives a pair only when both calls answered.
 */
#include "editor/pitch/ColorSchemes.h"

#include <array>

namespace pitch {

namespace {

constexpr RgbColor kWhite{255, 255, 255};
constexpr RgbColor kBlack{0, 0, 0};
constexpr RgbColor kRed{255, 0, 0};
constexpr RgbColor kBlue{0, 0, 255};
constexpr RgbColor kYellow{255, 255, 0};

constexpr std::array<MarkerColors, 3> kMainSchemes{{
    {kWhite, kBlue},  // Zenit
    {kRed, kBlue},    // CSKA
    {kBlack, kRed},   // AC Milan
}};

constexpr std::array<MarkerColors, 3> kSecondSchemes{{
    {kWhite, kRed},   // Spartak M
    {kYellow, kRed},  // Alania
    {kBlack, kBlue},  // Internazionale
}};

}  // namespace

std::optional<MarkerColors> PresetScheme(ColorGroup group, int item) {
    // Keeps the index inside the three-entry tables: kCustomSchemeItem is 3, so item 2 is the last
    // that reads one.
    if (item < 0 || item >= kCustomSchemeItem) return std::nullopt;
    return group == ColorGroup::Main ? kMainSchemes[item] : kSecondSchemes[item];
}

// Item 0 is in range for either group, so the dereference always has a value.
MarkerColors StartColors(ColorGroup group) { return *PresetScheme(group, 0); }

std::optional<MarkerColors> ChooseSchemeColors(ColorGroup group, int item, MarkerColors current,
                                               const ColorAsker& askColor) {
    if (item != kCustomSchemeItem) return PresetScheme(group, item);
    if (!askColor) return std::nullopt;
    const std::optional<RgbColor> brush = askColor(current.brush);
    if (!brush) return std::nullopt;
    const std::optional<RgbColor> pen = askColor(current.pen);
    if (!pen) return std::nullopt;
    return MarkerColors{*brush, *pen};
}

}  // namespace pitch
