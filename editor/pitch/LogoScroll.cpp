/*
 * Moves the logo's title by one tick and derives all six lines from its y; no state is kept here,
 * so each NextLogoTop result is the next tick's input.
 */
#include "editor/pitch/LogoScroll.h"

namespace pitch {

int NextLogoTop(int logoTop, int surfaceHeight) {
    // With height 399, -349 gives -350, and -350 gives 409.
    if (logoTop <= kLogoWrapTop) return surfaceHeight + 10;
    return logoTop - 1;
}

std::array<LogoLinePlacement, kLogoLineCount> LogoLayout(int logoTop, int logoLeft,
                                                         int surfaceWidth) {
    return {{
        {1, surfaceWidth / 2 - 100, logoTop, 34},
        {2, logoLeft, logoTop + 50, 22},
        {3, logoLeft, logoTop + 100, 22},
        {4, logoLeft, logoTop + 70, 18},
        {5, logoLeft, logoTop + 120, 18},
        {6, logoLeft, logoTop + 320, 18},
    }};
}

}  // namespace pitch
