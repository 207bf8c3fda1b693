// Where the scrolling logo of the pitch picture stands: its six lines move up
// one pixel per tick, and after the title has reached y = -350 the logo starts
// again from below the picture.
#pragma once

#include <array>

#include "editor/pitch/PitchGeometry.h"

namespace pitch {

inline constexpr int kLogoStartTop = 410;   // y of the title line before the first tick
inline constexpr int kLogoStartLeft = 10;   // x of lines 2 to 6
inline constexpr int kLogoWrapTop = -350;   // the last title y of a pass
inline constexpr int kLogoLineCount = 6;
inline constexpr int kLogoTickMilliseconds = 50;

// The title's y after one tick from `logoTop`: one pixel higher, or, when the
// title already stood at -350 or above the picture beyond it, surfaceHeight +
// 10 (409 on the 399-pixel surface).
int NextLogoTop(int logoTop, int surfaceHeight = kSurfaceHeight);

// One logo line as a frame draws it.
struct LogoLinePlacement {
    int line = 0;        // 1..6
    int x = 0;           // top-left of the text cell
    int y = 0;
    int fontHeight = 0;  // pixels
    friend bool operator==(const LogoLinePlacement&, const LogoLinePlacement&) = default;
};

// The six lines of a frame whose title stands at `logoTop`, in drawing order:
// title (line 1, height 34) at x = surfaceWidth div 2 - 100; credit
// lines 2 and 3 (height 22) at +50 and +100; e-mail lines 4 and 5 (height 18)
// 20 pixels below them; the rights line 6 (height 18) at +320.
std::array<LogoLinePlacement, kLogoLineCount> LogoLayout(int logoTop, int logoLeft,
                                                         int surfaceWidth = kSurfaceWidth);

}  // namespace pitch
