// TMainForm's hooks for the ball and the players' glide: the ball drawn at
// the current zone's centre while "Show Ball" is on, dragged by a left press
// on it (the zone under it becomes current as a right click makes it, and
// the players glide there), the glide when the mode changes, and Play along
// a route (Space plays and pauses, Escape stops). A press on the pitch stops
// Play and a glide first. When a glide ends the picture is the
// redraw's. Nothing here writes a tactic.
#include <QAction>
#include <algorithm>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>

#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/GlideFrame.h"

namespace pitchwright {

void TMainForm::SetUpBall() {
    glide_ = new PlayerGlide(this);
    play_ = new BallPlay(this);
    const int route = std::clamp(viewSettings_.playRoute, 0, ball_glide::kPlayRouteCount - 1);
    ActionRoutes[route]->setChecked(true);
    for (int i = 0; i < ball_glide::kPlayRouteCount; ++i)
        connect(ActionRoutes[i], &QAction::triggered, this, [this, i] {
            viewSettings_.playRoute = i;
            StoreViewSettings(viewSettings_);
        });
    connect(ActionPlay, &QAction::triggered, this, [this] { PlayClick(); });
    connect(ActionStopPlay, &QAction::triggered, this, [this] { play_->Stop(); });
    connect(play_, &BallPlay::Step, this, &TMainForm::PlayStep);
    // Stopped where it is: the zone stays; the ball goes unless shown.
    connect(play_, &BallPlay::Stopped, this, [this] {
        ActionStopPlay->setEnabled(false);
        if (BtnSave->isEnabled()) UpdateFields();
    });
    ActionShowBall->setChecked(viewSettings_.showBall);
    connect(ActionShowBall, &QAction::toggled, this, [this](bool on) {
        viewSettings_.showBall = on;
        StoreViewSettings(viewSettings_);
        play_->Stop();
        glide_->Stop();
        ballDrag_ = false;
        if (BtnSave->isEnabled()) UpdateFields();
    });
    connect(glide_, &PlayerGlide::Frame, this, [this] {
        Image->RepaintArea(DrawBallAndGlide());
    });
    // The end is the picture of a redraw: same pixels, snapshot and bars.
    connect(glide_, &PlayerGlide::Finished, this, [this] { UpdateFields(); });
    // The other mode: the players glide from the set just left (the second
    // tactic, as the opponent, the other way, as it is drawn).
    connect(WithBall, &QRadioButton::toggled, this, [this] {
        if (!BallShown()) return;
        pitch::PitchScene before = CurrentScene();
        before.withBall = !before.withBall;
        StartGlide(glide_->Running() ? glide_->PlacesNow()
                                     : pitch::PlacesOf(before, Image->canvas().Width(), Image->canvas().Height()));
    });
}

bool TMainForm::BallShown() const {
    return (viewSettings_.showBall || play_->Active()) && BtnSave->isEnabled() &&
           ActiveTab() != pitch::PitchTab::Options;
}

void TMainForm::PlayClick() {
    if (!BtnSave->isEnabled() || DragActive || ballDrag_) return;
    if (play_->Active()) {
        play_->TogglePause();
        return;
    }
    if (PageControl->currentWidget() == TabOptions) PageControl->setCurrentWidget(TabGeneral);
    ActionStopPlay->setEnabled(true);
    play_->Start(static_cast<ball_glide::PlayRoute>(viewSettings_.playRoute));
}

void TMainForm::PlayStep(int zone) {
    if (zone == CurrentZone) {
        UpdateFields();
        return;
    }
    const pitch::GlidePlaces shown =
        glide_->Running() ? glide_->PlacesNow()
                          : pitch::PlacesOf(CurrentScene(), Image->canvas().Width(), Image->canvas().Height());
    CurrentZone = zone;
    StartGlide(shown);
}

pitch::PixelPoint TMainForm::BallPlace() const {
    return ballDrag_ ? ballPointer_ : ball_glide::BallCentre(CurrentZone);
}

pitch::ChangedArea TMainForm::DrawBallAndGlide() {
    if (!BallShown()) {
        glide_->Stop();
        return pitch::ChangedArea();
    }
    platform::Canvas& canvas = Image->canvas();
    if (glide_->Running()) {
        static const QImage kNoBackground;
        const QImage& background = PitchBackground ? *PitchBackground : kNoBackground;
        if (!renderer_.ReferenceOnly())  // only what moved since the last frame
            return glideFrames_.Draw(canvas, background, CurrentScene(), glide_->PlacesNow(), BallPlace());
        pitch::DrawGlideFrame(canvas, background, CurrentScene(), glide_->PlacesNow());
        pitch::DrawBall(canvas.Surface(), BallPlace());
        return pitch::ChangedArea(canvas.Surface().rect());
    }
    // Over a finished redraw, kept track of so that the next one restores only the ball.
    return renderer_.DrawOver(canvas, [this](platform::Canvas& c) { return pitch::DrawBall(c.Surface(), BallPlace()); });
}

void TMainForm::StartGlide(const pitch::GlidePlaces& from) {
    const pitch::GlidePlaces to =
        pitch::PlacesOf(CurrentScene(), Image->canvas().Width(), Image->canvas().Height());
    glide_->Start(from, to);
    UpdateFields();
}

bool TMainForm::BallPress(Qt::MouseButton button, int x, int y) {
    play_->Stop();  // a press takes the pitch back from Play
    if (glide_->Running()) {
        glide_->Stop();  // the press acts on the picture as it stands still
        UpdateFields();
    }
    if (button != Qt::LeftButton || !BallShown() || DragActive ||
        !ball_glide::TakesBall(BallPlace(), x, y))
        return false;
    ballDrag_ = true;
    ballPointer_ = ball_glide::OnPicture(x, y, Image->canvas().Width(), Image->canvas().Height());
    UpdateFields();
    return true;
}

bool TMainForm::BallMove(int x, int y) {
    if (!ballDrag_) return false;
    if (!BallShown()) {
        ballDrag_ = false;
        return true;
    }
    const pitch::GlidePlaces shown =
        glide_->Running() ? glide_->PlacesNow()
                          : pitch::PlacesOf(CurrentScene(), Image->canvas().Width(), Image->canvas().Height());
    ballPointer_ = ball_glide::OnPicture(x, y, Image->canvas().Width(), Image->canvas().Height());
    const int zone = pitch::ZoneAtPixel(ballPointer_.x, ballPointer_.y);
    if (zone != CurrentZone) {
        CurrentZone = zone;  // as a right click makes it
        StartGlide(shown);
    } else if (glide_->Running()) {
        Image->UpdateArea(DrawBallAndGlide());
    } else {
        UpdateFields();
    }
    return true;
}

bool TMainForm::BallRelease() {
    if (!ballDrag_) return false;
    ballDrag_ = false;  // the ball goes back to its zone's centre
    if (glide_->Running()) {
        Image->UpdateArea(DrawBallAndGlide());
    } else {
        UpdateFields();
    }
    return true;
}

}  // namespace pitchwright
