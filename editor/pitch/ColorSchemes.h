// The marker colour schemes of the pitch picture: three fixed schemes per
// tactic, named after football clubs, and a custom choice made in two colour
// dialogs (fill first, then outline and number).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace pitch {

struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// A marker's fill ("brush") and its outline and number colour ("pen").
struct MarkerColors {
    RgbColor brush;
    RgbColor pen;
    friend bool operator==(const MarkerColors&, const MarkerColors&) = default;
};

// Which tactic a radio group colours; the values are the groups' tags.
enum class ColorGroup { Main = 1, Second = 2 };

inline constexpr int kSchemeCount = 4;
inline constexpr int kCustomSchemeItem = 3;

// The colours of fixed scheme `item` (0..2) of a group; nothing for the custom
// item or an item outside 0..3. Main: Zenit, CSKA, AC Milan. Second: Spartak
// M, Alania, Internazionale.
std::optional<MarkerColors> PresetScheme(ColorGroup group, int item);

// A group's colours at program start: its scheme 0.
MarkerColors StartColors(ColorGroup group);

// Asks the user for a colour, starting from `initial`; nothing on cancel.
using ColorAsker = std::function<std::optional<RgbColor>(RgbColor initial)>;

// The colours that choosing `item` of a group gives, or nothing when nothing
// is to change. The custom item asks twice, first for the fill starting from
// current.brush, then for the outline starting from current.pen; a cancel of
// either dialog abandons the whole choice (the fill chosen first is dropped).
// An item outside 0..3 changes nothing and asks nothing.
std::optional<MarkerColors> ChooseSchemeColors(ColorGroup group, int item, MarkerColors current,
                                               const ColorAsker& askColor);

}  // namespace pitch
