// The ball and the players' glide: the ball drawn at the current zone's
// centre while "Show Ball" is on, dragged by a left press on it (the zone
// under it becomes current as a right click makes it, and the players glide
// there), the glide when the mode changes, and Play along a route (Space
// plays and pauses, Escape stops). A press on the pitch stops Play and a
// glide first. When a glide ends the picture is the redraw's. Nothing here
// writes a tactic.
//
// It binds the View menu's ball items (Show Ball, Play, Stop, the routes),
// remembers Show Ball and the route in the view settings, and keeps the
// rule that Space plays only where no focused button, list or grid of the
// window takes Space itself.
#pragma once

#include <QImage>
#include <QObject>

#include "editor/BallPlay.h"
#include "editor/PlayerGlide.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/pitch/PitchRenderer.h"

struct MainFormControls;
class PitchImage;
class PitchViewState;
class SecondTacticFile;
class TacticDocument;

class BallAndPlay : public QObject {
    Q_OBJECT

public:
    // `background` is the empty pitch every frame starts from.
    BallAndPlay(const TacticDocument& document, const SecondTacticFile& second, PitchViewState& view,
                PitchImage& image, pitch::PitchRenderer& renderer, const QImage& background,
                MainFormControls& controls, QObject* parent = nullptr);

    // The glide in progress between two zones or modes, if any.
    PlayerGlide& Glide() { return *glide_; }
    // Play along the chosen route.
    BallPlay& Play() { return *play_; }
    // Whether the ball is drawn: Show Ball on or Play running, a tactic
    // loaded, and a page that shows the pitch.
    bool BallShown() const;
    // Where the ball is drawn while shown: the pointer's place during a ball
    // drag, else the current zone's centre.
    pitch::PixelPoint BallPlace() const;
    // The glide's frame, or nothing, then the ball while shown, over a
    // finished redraw; the area drawn on.
    pitch::ChangedArea DrawBallAndGlide();

    // The pointer on the pitch: true when the ball took the press, move or
    // release. A press stops Play and a glide whatever it hits.
    bool Press(Qt::MouseButton button, int x, int y);
    bool Move(int x, int y);
    bool Release();

    // View > Play: play the chosen route, or pause and go on.
    void PlayClick();

signals:
    // The pitch is to be redrawn as the state now says.
    void RedrawNeeded();

protected:
    // Space keeps its own meaning in a focused button, list or grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    pitch::PitchScene Scene() const;
    // The places shown now: the glide's, or the picture's when none runs.
    pitch::GlidePlaces PlacesShown() const;
    // From these places to those of the picture now, beginning with a redraw.
    void StartGlide(const pitch::GlidePlaces& from);
    void PlayStep(int zone);

    const TacticDocument& document_;
    const SecondTacticFile& second_;
    PitchViewState& view_;
    PitchImage& image_;
    pitch::PitchRenderer& renderer_;
    const QImage& background_;
    MainFormControls& controls_;
    PlayerGlide* glide_ = nullptr;
    BallPlay* play_ = nullptr;
    // Glide frames from pictures made once (DrawGlideFrame in reference mode).
    pitch::GlideFrameCache glideFrames_;
    bool showBall_ = false;  // View > Show Ball, as remembered
    int playRoute_ = 0;      // ball_glide::PlayRoute of the last Play
};
