#include "editor/pitch/GlideFrame.h"

#include <QPainter>

#include "editor/pitch/BallGlide.h"
#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

MarkerCentres CentresOf(const TCmTactic& tactic, int zone, bool withBall, bool mirrored, int width,
                        int height) {
    MarkerCentres centres{};
    if (zone < 0 || zone >= kZoneCount) return centres;
    for (int i = 0; i < 11; ++i) {
        const TCmPlayer& player = tactic.Players[i];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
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
    places.secondDrawn = view.drawn && scene.secondTactic && view.zone >= 0 && view.zone < kZoneCount;
    if (places.secondDrawn)
        places.second = CentresOf(*scene.secondTactic, view.zone, view.withBall, view.mirrored,
                                  surfaceWidth, surfaceHeight);
    return places;
}

GlidePlaces PlacesBetween(const GlidePlaces& from, const GlidePlaces& to, double fraction) {
    if (fraction <= 0.0) return from;
    if (fraction >= 1.0) return to;
    GlidePlaces places = to;
    for (int i = 0; i < 11; ++i) {
        places.main[i] = ball_glide::Between(from.main[i], to.main[i], fraction);
        if (from.secondDrawn && to.secondDrawn)
            places.second[i] = ball_glide::Between(from.second[i], to.second[i], fraction);
    }
    return places;
}

void DrawGlideFrame(platform::Canvas& canvas, const QImage& background, const PitchScene& scene,
                    const GlidePlaces& places) {
    canvas.Draw(0, 0, background);
    canvas.SetFontHeight(kMarkerFontHeight);
    DrawZoneMarker(canvas, places.zone);
    if (places.secondDrawn && scene.secondTactic)
        DrawTacticAt(canvas, *scene.secondTactic, places.second, false, scene.secondBrushColor,
                     scene.secondPenColor);
    if (scene.mainTactic)
        DrawTacticAt(canvas, *scene.mainTactic, places.main, true, scene.mainBrushColor,
                     scene.mainPenColor);
}

QRect DrawBall(QImage& surface, PixelPoint centre) {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    const int r = ball_glide::kBallRadius;
    painter.drawEllipse(QPointF(centre.x + 0.5, centre.y + 0.5), r, r);
    return QRect(centre.x - r - 2, centre.y - r - 2, 2 * r + 5, 2 * r + 5).intersected(surface.rect());
}

}  // namespace pitch
