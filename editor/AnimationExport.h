// The tactic moving as an animated GIF (File > Export Animation…,
// --export-animation): the frames of an animation_plan::Plan drawn by the
// renderer that draws the glide on screen (pitch::GlideFrameCache, the ball
// over each frame), each on the whole 331 x 401 picture Export Picture
// saves, and written by gif_writer::GifAnimation. A zone's resting frame is
// pixel for pixel what --export-picture --zone N --ball writes; the frames
// between are the glide's at their times, the ball resting in the zone the
// players glide to, as on screen.
//
// AnimationExport works one frame a call (Step), so that a caller can show
// progress and stop between frames; nothing is written until the last frame
// is drawn, and then only through the save-file helper (complete or not at
// all). Nothing here needs a window.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "editor/pitch/AnimationPlan.h"
#include "editor/pitch/Canvas.h"
#include "editor/pitch/GifWriter.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/pitch/PitchPainter.h"

namespace animation_export {

// The pictures of a plan's frames, in order.
class AnimationFrames {
public:
    // `scene` gives the tactics, tab and colours (its zone and mode are the
    // plan's); `background` is the empty pitch picture (331 x 401).
    AnimationFrames(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                    animation_plan::Plan plan);
    AnimationFrames(const AnimationFrames&) = delete;
    AnimationFrames& operator=(const AnimationFrames&) = delete;

    const animation_plan::Plan& Plan() const { return plan_; }
    int Count() const { return static_cast<int>(plan_.frames.size()); }
    // Frame `index`'s picture, 331 x 401 RGB32, and the part of it that may
    // differ from the frame drawn before (all of it for the first). Frames
    // drawn in order redraw only what moved since the one before.
    struct Drawn {
        QImage picture;
        pitch::ChangedArea changed;
    };
    Drawn Draw(int index);

private:
    pitch::PitchScene SceneAt(const animation_plan::Stop& stop) const;

    pitch::PitchScene scene_;
    QImage background_;
    animation_plan::Plan plan_;
    QImage surface_;
    std::optional<pitch::Canvas> canvas_;
    pitch::GlideFrameCache frames_;
};

// The whole export, a frame a step.
class AnimationExport {
public:
    AnimationExport(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                    const animation_plan::PlanOptions& options);

    // Draws and collects the next frame; false once every frame is collected.
    bool Step();
    int Done() const { return done_; }
    int Total() const { return frames_.Count(); }
    bool Complete() const { return done_ == Total(); }
    const gif_writer::GifAnimation& Gif() const { return gif_; }
    const animation_plan::Plan& Plan() const { return frames_.Plan(); }

    // Once complete: writes the GIF at `path` through platform::WriteNewFile.
    // False with a sentence for the user in `error`.
    bool Write(const QString& path, QString& error) const;

private:
    AnimationFrames frames_;
    gif_writer::GifAnimation gif_;
    int done_ = 0;
};

// Every step, then Write.
bool WriteAnimation(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                    const animation_plan::PlanOptions& options, const QString& path, QString& error);

// `path` with ".gif" added unless it already ends in ".gif" (any case).
QString WithGifSuffix(const QString& path);
// The name the save dialog offers: "Attack442-up-the-left.gif".
QString SuggestedName(const QString& mainFileName, ball_glide::PlayRoute route);

}  // namespace animation_export
