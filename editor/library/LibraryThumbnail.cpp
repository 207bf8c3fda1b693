#include "editor/library/LibraryThumbnail.h"

#include "editor/pitch/Canvas.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/StoredPitchPicture.h"

namespace tactic_library {

QImage DrawPitchPicture(const TCmTactic& tactic, int zone, bool withBall, const QString& fontFamily) {
    QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
    pitch::Canvas canvas(&surface);
    canvas.SetFontName(fontFamily);
    pitch::PitchScene scene;
    scene.mainTactic = &tactic;
    scene.currentZone = zone;
    scene.withBall = withBall;
    scene.tab = pitch::PitchTab::General;
    pitch::DrawPitch(canvas, pitch::StoredPitchPicture(), scene);
    return surface;
}

QImage DrawThumbnail(const TCmTactic& tactic, int zone, bool withBall, const QString& fontFamily, QSize size) {
    return DrawPitchPicture(tactic, zone, withBall, fontFamily)
        .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace tactic_library
