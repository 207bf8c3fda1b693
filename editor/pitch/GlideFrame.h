// One frame of the players' glide between two position sets (another zone,
// or the other mode), and the ball. A frame is the picture of a redraw
// (DrawPitch) with the markers of both tactics at in-between places: at the
// glide's start it is pixel for pixel the old set's picture, at its end the
// new set's. The ball is drawn over a finished picture, as the last thing.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/SpriteLayer.h"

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
void DrawGlideFrame(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene,
                    const GlidePlaces& places);

// DrawGlideFrame with the same pixels and canvas settings left, and the
// ball over it when given, from pictures made once: the background with a
// zone's rectangle (the base), and each marker drawn once by the same canvas
// calls on two different backgrounds (the pixels it leaves alone are those
// that differ). While the surface holds the last frame drawn here, a frame
// restores from the base only the rectangles of the markers (and the ball)
// that moved and lays on, in drawing order, the markers touching them
// (SpriteLayer); else the whole base is copied and all 22 laid. Whatever it
// cannot be sure of (a background not covering the surface, blended pixels)
// is drawn by DrawGlideFrame and DrawBall themselves. Pictures are remade
// when the background, colours, font, numbers or surface change. Returns
// the area of the surface that changed.
class GlideFrameCache {
public:
    ChangedArea Draw(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene,
                     const GlidePlaces& places, std::optional<PixelPoint> ball = std::nullopt);

private:
    struct Key {
        qint64 background = 0;
        QSize surfaceSize;
        int surfaceFormat = 0;
        QString fontName;
        int fontHeight = 0;
        bool fontBold = false;
        std::array<QRgb, 4> colors{};
        std::array<std::string, 22> numbers;
        bool operator==(const Key&) const = default;
    };
    bool Prepare(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene);
    Sprite MakeSprite(const pitch::Canvas& canvas, const TCmTactic& tactic, int slot, bool isMain,
                      const QColor& brush, const QColor& pen) const;

    std::optional<Key> key_;
    bool usable_ = false;
    int baseZone_ = -1;
    QImage base_;
    std::array<Sprite, tactic_file::kSlotCount> main_;
    std::array<Sprite, tactic_file::kSlotCount> second_;
    SpriteLayer layer_;
    std::vector<PlacedSprite> entries_;
};

// The ball: a white disc with a black outline centred on `centre`, in whole
// pixels (no blending, so a frame and the still picture agree), clipped
// to the picture. Returns the rectangle drawn on.
QRect DrawBall(QImage& surface, PixelPoint centre);
// The ball as DrawBall lays it, centred on its centre.
const Sprite& BallSprite();

}  // namespace pitch
