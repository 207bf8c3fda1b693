// What the tactic report draws over a finished pitch picture, each only while
// its view is switched on: a small badge beside each marker a check finding
// concerns, a ring round the markers of the finding or change the user went
// to, and for each player moved since the last load or save a faint marker at
// the old cell with a line to the marker now. Drawn straight on the surface
// after the redraw, never into the snapshot, so the picture of a redraw (and
// its export) stays the described one. Whatever lies outside the picture is
// clipped.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <array>

#include "editor/pitch/PitchGeometry.h"

class TCmTactic;

namespace pitch {

// Which markers of a tactic an overlay is about: the tactic as the picture
// draws it (zone, mode, mirrored, and the second tactic's (+2, +2) shift).
struct OverlayTactic {
    const TCmTactic* tactic = nullptr;
    int zone = 0;
    bool withBall = true;
    bool isMain = true;
    bool mirrored = false;
};

// The centre the picture draws slot index `slot` of the tactic at.
PixelPoint OverlayMarkerCentre(const OverlayTactic& shown, int slot, int surfaceWidth,
                               int surfaceHeight);

// A red disc with a white "!" above and right of each chosen marker.
// Returns the rectangle drawn on.
QRect DrawProblemBadges(QImage& surface, const OverlayTactic& shown,
                        const std::array<bool, tactic_file::kSlotCount>& players);

// An orange ring round each chosen marker.
QRect DrawMarkRings(QImage& surface, const OverlayTactic& shown, const std::array<bool, tactic_file::kSlotCount>& players);

// For each slot whose cell in the shown zone and mode differs between
// `stored` and the shown tactic: a faint disc in `penColor` at the stored
// cell and a line from it to the edge of the marker now.
QRect DrawChangeGhosts(QImage& surface, const OverlayTactic& shown, const TCmTactic& stored,
                       const QColor& penColor);

}  // namespace pitch
