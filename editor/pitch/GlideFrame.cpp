/*
 * Works out where both tactics' markers stand in a scene, mixes two such sets for a moment of the
 * glide, and paints the result with the ball on top. PlacesOf makes the end points and
 * PlacesBetween the places in between; then either DrawGlideFrame paints everything afresh or
 * GlideFrameCache::Draw reaches the same pixels from stored sprites. Draw first calls Prepare,
 * which remakes the sprites when its key changes, then brings the base picture to the wanted zone
 * and has the sprite layer put the markers on it. Key, base zone and layer memory must be reset
 * together.
 */
#include "editor/pitch/GlideFrame.h"

#include <QPainter>
#include <cstring>

#include "editor/pitch/BallGlide.h"
#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

MarkerCentres CentresOf(const TCmTactic& tactic, int zone, bool withBall, bool mirrored, int width,
                        int height) {
    MarkerCentres centres{};
    // A zone outside 0..11 would index past the position arrays, so every centre stays at (0, 0).
    if (zone < 0 || zone >= kZoneCount) return centres;
    for (int i = 0; i < tactic_file::kSlotCount; ++i) {
        const TCmPlayer& player = tactic.Players[i];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
        // On the 331 x 399 surface grid cell (0, 0) lands at (13, 386) plain and at (318, 13)
        // mirrored.
        centres[i] = GridToPixel(p.x, p.y, mirrored, width, height);
    }
    return centres;
}

}  // namespace

GlidePlaces PlacesOf(const PitchScene& scene, int surfaceWidth, int surfaceHeight) {
    GlidePlaces places;
    places.zone = scene.currentZone;
    if (scene.mainTactic)
        places.main = CentresOf(*scene.mainTactic, scene.currentZone, scene.withBall, false,
                                surfaceWidth, surfaceHeight);
    const SecondTacticView view = SecondTacticViewFor(scene.tab, scene.currentZone, scene.withBall);
    // On the Anti tab zone 3 with the ball shows the opponent's zone 8 without it. When this flag
    // is false `second` holds only zeros, so readers must test the flag first.
    places.secondDrawn = view.drawn && scene.secondTactic && view.zone >= 0 && view.zone < kZoneCount;
    if (places.secondDrawn)
        places.second = CentresOf(*scene.secondTactic, view.zone, view.withBall, view.mirrored,
                                  surfaceWidth, surfaceHeight);
    return places;
}

GlidePlaces PlacesBetween(const GlidePlaces& from, const GlidePlaces& to, double fraction) {
    if (fraction <= 0.0) return from;
    if (fraction >= 1.0) return to;
    // Copying `to` first gives in-between frames its zone and its secondDrawn, so a second tactic
    // that only `from` draws is gone as soon as the fraction passes 0.
    GlidePlaces places = to;
    for (int i = 0; i < tactic_file::kSlotCount; ++i) {
        places.main[i] = ball_glide::Between(from.main[i], to.main[i], fraction);
        // An end that does not draw the second tactic has its centres at (0, 0); mixing them in
        // would make the markers fly in from the corner.
        if (from.secondDrawn && to.secondDrawn)
            places.second[i] = ball_glide::Between(from.second[i], to.second[i], fraction);
    }
    return places;
}

void DrawGlideFrame(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene,
                    const GlidePlaces& places) {
    canvas.Draw(0, 0, background);
    canvas.SetFontHeight(kMarkerFontHeight);
    DrawZoneMarker(canvas, places.zone);
    // Painted before the main tactic, so the main markers lie on top where the two overlap.
    if (places.secondDrawn && scene.secondTactic)
        DrawTacticAt(canvas, *scene.secondTactic, places.second, false, scene.secondBrushColor,
                     scene.secondPenColor);
    if (scene.mainTactic)
        DrawTacticAt(canvas, *scene.mainTactic, places.main, true, scene.mainBrushColor,
                     scene.mainPenColor);
}

namespace {

// A marker centred at 32 reaches 11 pixels each way, and the second tactic's is shifted by 2 more,
// so 64 pixels leave room around both.
constexpr int kSpriteBox = 64;
constexpr int kSpriteOrigin = kSpriteBox / 2;

}  // namespace

Sprite GlideFrameCache::MakeSprite(const pitch::Canvas& canvas, const TCmTactic& tactic, int slot,
                                   bool isMain, const QColor& brush, const QColor& pen) const {
    // The marker alone: every other slot far off the scratch picture.
    MarkerCentres centres;
    centres.fill(PixelPoint{-10000, -10000});
    centres[slot] = {kSpriteOrigin, kSpriteOrigin};
    const QImage& surface = canvas.Surface();
    std::array<QImage, 2> drawn;
    for (int i = 0; i < 2; ++i) {
        drawn[i] = QImage(kSpriteBox, kSpriteBox, surface.format());
        drawn[i].setDotsPerMeterX(surface.dotsPerMeterX());
        drawn[i].setDotsPerMeterY(surface.dotsPerMeterY());
        drawn[i].fill(i == 0 ? Sprite::kBackA : Sprite::kBackB);
        pitch::Canvas drawer(&drawn[i]);
        // The scratch canvas takes over the font and other settings, so the number comes out as on
        // the real surface. Prepare must therefore have set the font height before.
        drawer.SetState(canvas.GetState());
        DrawTacticAt(drawer, tactic, centres, isMain, brush, pen);
    }
    return Sprite::FromDrawings(drawn[0], drawn[1], QPoint(kSpriteOrigin, kSpriteOrigin));
}

bool GlideFrameCache::Prepare(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene) {
    const QImage& surface = canvas.Surface();
    // Where the background is missing or see-through, old surface pixels would show through, which
    // a base picture made in advance cannot reproduce. The main tactic is dereferenced below, so
    // it must exist too.
    if (!scene.mainTactic || surface.depth() != 32 || background.width() < surface.width() ||
        background.height() < surface.height() || background.hasAlphaChannel())
        return false;
    // Set before the key reads the font and before MakeSprite copies the canvas state; it is also
    // the height DrawGlideFrame leaves behind.
    canvas.SetFontHeight(kMarkerFontHeight);
    Key key;
    key.background = background.cacheKey();
    key.surfaceSize = surface.size();
    key.surfaceFormat = surface.format();
    key.fontName = canvas.FontName();
    key.fontHeight = canvas.FontHeight();
    key.fontBold = canvas.FontBold();
    key.colors = {scene.mainBrushColor.rgba(), scene.mainPenColor.rgba(), scene.secondBrushColor.rgba(),
                  scene.secondPenColor.rgba()};
    for (int i = 0; i < tactic_file::kSlotCount; ++i) {
        key.numbers[i] = scene.mainTactic->Players[i].Number;
        if (scene.secondTactic) key.numbers[tactic_file::kSlotCount + i] = scene.secondTactic->Players[i].Number;
    }
    // The stored answer may be false: a set of sprites that proved unusable is not tried again
    // until something in the key changes.
    if (key_ && *key_ == key) return usable_;
    key_ = key;
    // Forces Draw to build the whole base again; the size alone would not show that the background
    // picture is another one.
    baseZone_ = -1;
    layer_.Forget();
    usable_ = true;
    for (int i = 0; i < tactic_file::kSlotCount; ++i) {
        main_[i] = MakeSprite(canvas, *scene.mainTactic, i, true, scene.mainBrushColor, scene.mainPenColor);
        // One unusable sprite rules out the whole set, since a frame is drawn either entirely from
        // sprites or entirely by DrawGlideFrame.
        usable_ = usable_ && main_[i].Usable();
        if (scene.secondTactic) {
            second_[i] = MakeSprite(canvas, *scene.secondTactic, i, false, scene.secondBrushColor,
                                    scene.secondPenColor);
            usable_ = usable_ && second_[i].Usable();
        }
    }
    return usable_;
}

ChangedArea GlideFrameCache::Draw(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene,
                                  const GlidePlaces& places, std::optional<PixelPoint> ball) {
    if (!Prepare(canvas, background, scene)) {
        // The surface is about to be painted without the layer, so what the layer remembers of it
        // would no longer hold for the next frame.
        layer_.Forget();
        DrawGlideFrame(canvas, background, scene, places);
        if (ball) DrawBall(canvas.Surface(), *ball);
        return ChangedArea(canvas.Surface().rect());
    }
    QImage& surface = canvas.Surface();
    if (baseZone_ != places.zone || base_.size() != surface.size()) {
        // The background and the zone's rectangle, as the frame draws them.
        // Another zone on the same surface changes only the two zones'
        // sides: the old one's are taken back from the background and the
        // new one drawn, and the layer restores just those.
        const bool anotherZone = baseZone_ >= 0 && base_.size() == surface.size();
        // Painting on a QImage changes its cacheKey, so the key is read before the edit; it lets
        // the layer tell which base the old one was.
        const qint64 oldKey = base_.cacheKey();
        ChangedArea sides;
        if (anotherZone) {
            for (const int zone : {baseZone_, places.zone})
                for (const QRect& side : ZoneMarkerSides(zone)) sides.Add(side);
            QPainter painter(&base_);
            // Source mode copies the background's pixels over the old sides instead of blending
            // them with what is there.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& side : ZoneMarkerSides(baseZone_)) painter.drawImage(side.topLeft(), background, side);
        } else {
            base_ = QImage(surface.size(), surface.format());
            base_.setDotsPerMeterX(surface.dotsPerMeterX());
            base_.setDotsPerMeterY(surface.dotsPerMeterY());
            pitch::Canvas(&base_).Draw(0, 0, background);
        }
        pitch::Canvas drawer(&base_);
        drawer.SetState(canvas.GetState());
        DrawZoneMarker(drawer, places.zone);
        baseZone_ = places.zone;
        if (anotherZone) layer_.BaseRedrawn(oldKey, base_, sides);
    }
    // Drawing order: the second tactic, the main tactic, the ball.
    entries_.clear();
    // The entries point into the sprite arrays, so the list is filled anew each frame, after
    // Prepare may have remade the sprites.
    if (places.secondDrawn && scene.secondTactic)
        for (int i = 0; i < tactic_file::kSlotCount; ++i) entries_.push_back({&second_[i], places.second[i]});
    for (int i = 0; i < tactic_file::kSlotCount; ++i) entries_.push_back({&main_[i], places.main[i]});
    if (ball) entries_.push_back({&BallSprite(), *ball});
    const ChangedArea changed = layer_.Lay(surface, base_, entries_);
    // The settings the last marker drawn leaves, as DrawGlideFrame leaves them.
    canvas.SetPenWidth(1);
    canvas.SetBrushStyle(pitch::BrushStyle::Clear);
    canvas.SetPenStyle(pitch::PenStyle::Dotted);
    canvas.SetBrushColor(scene.mainBrushColor);
    canvas.SetPenWidth(kMainPenWidth);
    canvas.SetPenColor(scene.mainPenColor);
    canvas.SetFontColor(scene.mainPenColor);
    canvas.SetPenStyle(pitch::PenStyle::Solid);
    return changed;
}

// The sprite is static and outlives every frame, so Draw can put its address into the entries.
const Sprite& BallSprite() {
    // The ball in whole pixels (no blending), made once.
    static const Sprite sprite = [] {
        const int side = 2 * ball_glide::kBallRadius + 1;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // Without antialiasing a 1-pixel outline reaches one pixel past the rectangle's width and
        // height, hence side - 1. A radius of 5 would give a side of 11, an ellipse of 10 x 10 and
        // the centre at pixel 5.
        painter.drawEllipse(QRect(0, 0, side - 1, side - 1));
        painter.end();
        return Sprite::FromOpaquePixels(image, QPoint(ball_glide::kBallRadius, ball_glide::kBallRadius));
    }();
    return sprite;
}

QRect DrawBall(QImage& surface, PixelPoint centre) {
    // The empty rectangle tells the caller that nothing was drawn on a surface of another depth.
    if (surface.depth() != 32) return QRect();
    const Sprite& ball = BallSprite();
    ball.LayOn(surface, centre, surface.rect());
    return Meet(ball.DrawnAt(centre), surface.rect());
}

}  // namespace pitch
