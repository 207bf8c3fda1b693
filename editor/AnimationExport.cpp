/*
 * Turns a planned ball route into a GIF: each planned frame is drawn onto one reused surface,
 * completed with the background picture, and appended with its delay and the rectangles that
 * changed. Step takes the frames strictly in plan order, because each changed area is relative to
 * the frame drawn just before. Write reads what Step has collected and refuses until the last
 * frame is in; WriteAnimation runs the whole sequence in one blocking call.
 */
#include "editor/AnimationExport.h"

#include <QFileInfo>
#include <QIODevice>
#include <utility>

#include "editor/PictureExport.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/PitchGeometry.h"
#include "platform/SaveFile.h"

namespace animation_export {

AnimationFrames::AnimationFrames(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                                 animation_plan::Plan plan)
    : scene_(scene),
      background_(background),
      plan_(std::move(plan)),
      surface_(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32) {
    // A new QImage has uninitialised pixels, so the surface is filled before anything draws on it.
    surface_.fill(Qt::white);
    // The canvas gets the address of the member surface_, so a copied object would have a canvas
    // drawing on the other object's image.
    canvas_.emplace(&surface_);
    canvas_->SetFontName(fontName);
}

pitch::PitchScene AnimationFrames::SceneAt(const animation_plan::Stop& stop) const {
    pitch::PitchScene scene = scene_;
    scene.currentZone = stop.zone;
    scene.withBall = stop.withBall;
    return scene;
}

AnimationFrames::Drawn AnimationFrames::Draw(int index) {
    const animation_plan::Frame& frame = plan_.frames.at(index);
    // As on screen: the scene is the one glided to, the places between.
    const pitch::PitchScene to = SceneAt(frame.to);
    const int width = canvas_->Width(), height = canvas_->Height();
    // A resting frame takes its places straight from its stop; frame.from and frame.fraction are
    // read only for a moving one.
    const pitch::GlidePlaces places =
        frame.resting ? pitch::PlacesOf(to, width, height)
                      : pitch::PlacesBetween(pitch::PlacesOf(SceneAt(frame.from), width, height),
                                             pitch::PlacesOf(to, width, height), frame.fraction);
    const pitch::ChangedArea changed =
        frames_.Draw(*canvas_, background_, to, places, ball_glide::BallCentre(frame.to.zone));
    // The surface lies at the picture's top left; what is outside it is the
    // background's in every frame.
    return {picture_export::ExportedPicture(surface_, background_), changed};
}

AnimationExport::AnimationExport(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                                 const animation_plan::PlanOptions& options)
    : frames_(scene, background, fontName, animation_plan::MakePlan(options)),
      gif_(picture_export::kWidth, picture_export::kHeight) {}

bool AnimationExport::Step() {
    if (Complete()) return false;
    const AnimationFrames::Drawn drawn = frames_.Draw(done_);
    // done_ is both the next frame's index and the number collected: with 3 frames it is 0, 1, 2
    // here, and at 3 Complete holds.
    gif_.AddFrame(drawn.picture, frames_.Plan().frames[done_].delayCentiseconds, drawn.changed.Rects());
    ++done_;
    return true;
}

bool AnimationExport::Write(const QString& path, QString& error) const {
    return platform::WriteNewFile(
        path,
        [this](QIODevice& out, QString& reason) {
            // An incomplete export fails with the same message as a failed write.
            if (Complete() && gif_.Write(out)) return true;
            reason = QStringLiteral("the animation could not be written.");
            return false;
        },
        error);
}

bool WriteAnimation(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                    const animation_plan::PlanOptions& options, const QString& path, QString& error) {
    AnimationExport exporter(scene, background, fontName, options);
    while (exporter.Step()) {
    }
    return exporter.Write(path, error);
}

QString WithGifSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".gif");
}

QString SuggestedName(const QString& mainFileName, ball_glide::PlayRoute route) {
    // Indexed by the route's numeric value, so the names must follow the enum's order. A missing
    // name would compile and leave a null pointer.
    static const char* const kRouteNames[ball_glide::kPlayRouteCount] = {
        "up-the-left", "up-the-middle", "up-the-right", "across-quarter-1",
        "across-quarter-2", "across-quarter-3", "across-quarter-4", "all-zones"};
    // Only the last suffix is dropped: "Attack.v2.tct" gives "Attack.v2". An empty name gives
    // "pitch".
    QString base = QFileInfo(mainFileName).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("pitch");
    // Both parts go in through one arg call, so a "%2" inside the file name stays as it is.
    return QStringLiteral("%1-%2.gif").arg(base, QLatin1String(kRouteNames[static_cast<int>(route)]));
}

}  // namespace animation_export
