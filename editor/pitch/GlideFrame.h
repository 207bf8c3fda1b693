// One frame of the players' glide between two position sets (another zone,
// or the other mode), and the ball. A frame is the picture of a redraw
// (DrawPitch) with the markers of both tactics at in-between places: at the
// glide's start it is pixel for pixel the old set's picture, at its end the
// new set's. The ball is drawn over a finished picture, as the last thing.
#pragma once

#include <QImage>

#include "editor/pitch/PitchPainter.h"

namespace pitch {

// Where a picture draws both tactics' markers, and which zone's rectangle.
struct GlidePlaces {
    int zone = 0;
    MarkerCentres main{};
    MarkerCentres second{};  // before the (+2, +2) shift
    bool secondDrawn = false;
};

// The places of the picture DrawPitch makes of the scene on a surface of
// the given size.
GlidePlaces PlacesOf(const PitchScene& scene, int surfaceWidth, int surfaceHeight);

// The places a fraction of the glide's time along (ball_glide::Between for
// each marker): `from` itself at 0 (its zone's rectangle too), `to` at 1;
// in between the rectangle of `to`'s zone. The second tactic glides only
// when both ends draw it; otherwise it is drawn as `to` has it.
GlidePlaces PlacesBetween(const GlidePlaces& from, const GlidePlaces& to, double fraction);

// DrawPitch of the scene with the markers at `places`: background, font
// height 15, the zone rectangle of places.zone, the second tactic (when
// places.secondDrawn) and the main tactic. Leaves the canvas's settings as
// DrawPitch does.
void DrawGlideFrame(platform::Canvas& canvas, const QImage& background, const PitchScene& scene,
                    const GlidePlaces& places);

// The ball: a white disc with a black outline centred on `centre`, clipped
// to the picture. Returns the rectangle drawn on.
QRect DrawBall(QImage& surface, PixelPoint centre);

}  // namespace pitch
