/*
 * Shows the ball on the pitch, glides the players when the zone or the mode changes, plays a route
 * zone by zone and lets the user drag the ball. A zone change follows one order: take the places
 * now shown, change the zone in view_, then call StartGlide, which reads its target from the
 * changed view. DrawBallAndGlide does the drawing for glide frames and for the ball over a
 * finished redraw. Press, Move and Release return true when the ball has used the mouse event.
 */
#include "editor/BallAndPlay.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <algorithm>

#include "editor/MainFormUi.h"
#include "editor/PitchImage.h"
#include "editor/PitchViewState.h"
#include "editor/SecondTacticFile.h"
#include "editor/TacticDocument.h"
#include "editor/ViewSettings.h"
#include "editor/pitch/BallGlide.h"

BallAndPlay::BallAndPlay(const TacticDocument& document, const SecondTacticFile& second, PitchViewState& view,
                         PitchImage& image, pitch::PitchRenderer& renderer, const QImage& background,
                         MainFormControls& controls, QObject* parent)
    : QObject(parent),
      document_(document),
      second_(second),
      view_(view),
      image_(image),
      renderer_(renderer),
      background_(background),
      controls_(controls) {
    glide_ = new PlayerGlide(this);
    play_ = new BallPlay(this);
    const ViewSettings settings = LoadViewSettings();
    showBall_ = settings.showBall;
    // The stored number is used as an index just below, so one past the last route becomes the
    // last and a negative one becomes 0.
    playRoute_ = std::clamp(settings.playRoute, 0, ball_glide::kPlayRouteCount - 1);

    controls.ActionRoutes[playRoute_]->setChecked(true);
    // A route chosen during Play is only stored here; PlayClick reads it at the next start.
    for (int i = 0; i < ball_glide::kPlayRouteCount; ++i)
        connect(controls.ActionRoutes[i], &QAction::triggered, this, [this, i] {
            playRoute_ = i;
            StoreBallView(showBall_, playRoute_);
        });
    connect(controls.ActionPlay, &QAction::triggered, this, [this] { PlayClick(); });
    connect(controls.ActionStopPlay, &QAction::triggered, this, [this] { play_->Stop(); });
    connect(play_, &BallPlay::Step, this, &BallAndPlay::PlayStep);
    // Stopped where it is: the zone stays; the ball goes unless shown.
    connect(play_, &BallPlay::Stopped, this, [this] {
        // The redraw is needed because the ball may have been shown only on account of Play.
        controls_.ActionStopPlay->setEnabled(false);
        if (document_.IsLoaded()) emit RedrawNeeded();
    });
    // Set before the signal is connected, so restoring the stored setting does not run the
    // handler, which would store it again and ask for a redraw.
    controls.ActionShowBall->setChecked(showBall_);
    connect(controls.ActionShowBall, &QAction::toggled, this, [this](bool on) {
        showBall_ = on;
        StoreBallView(showBall_, playRoute_);
        play_->Stop();
        glide_->Stop();
        // A ball drag must not outlive the switch, or the view would still hold a dragged ball
        // that is no longer shown.
        view_.DropBall();
        if (document_.IsLoaded()) emit RedrawNeeded();
    });
    connect(glide_, &PlayerGlide::Frame, this, [this] { image_.RepaintArea(DrawBallAndGlide()); });
    // The end is the picture of a redraw: same pixels, snapshot and bars.
    connect(glide_, &PlayerGlide::Finished, this, [this] { emit RedrawNeeded(); });
    // The other mode: the players glide from the set just left (the second
    // tactic, as the opponent, the other way, as it is drawn).
    connect(&view_, &PitchViewState::ModeChanged, this, [this] {
        // The view is already in the new mode here, so the scene left behind is rebuilt by
        // flipping withBall back. If a glide is under way, the new one starts from its present
        // places instead, so the players do not jump.
        if (!BallShown()) return;
        pitch::PitchScene before = Scene();
        before.withBall = !before.withBall;
        StartGlide(glide_->Running() ? glide_->PlacesNow()
                                     : pitch::PlacesOf(before, image_.canvas().Width(), image_.canvas().Height()));
    });

    // Space plays (View menu) but keeps its own meaning in a focused control
    // of the window that has one: a button, check box, radio button, list or
    // grid takes it first.
    for (QWidget* widget : controls.PageControl->window()->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractItemView*>(widget))
            widget->installEventFilter(this);
}

// Accepting a ShortcutOverride tells Qt to deliver the key to the focused widget as an ordinary
// key press and not to trigger the shortcut. Only Space without modifiers is claimed. The filter
// sits on the widgets that existed at construction; controls added later are not covered.
bool BallAndPlay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

pitch::PitchScene BallAndPlay::Scene() const { return view_.Scene(&document_.Tactic(), &second_.Tactic()); }

// Play shows the ball even when the setting is off; on the Options tab it is never shown.
bool BallAndPlay::BallShown() const {
    return (showBall_ || play_->Active()) && document_.IsLoaded() && view_.Tab() != pitch::PitchTab::Options;
}

// Starts Play, or toggles its pause when it is already active. It does nothing while a drag is
// going on, as both would move the same view.
void BallAndPlay::PlayClick() {
    if (!document_.IsLoaded() || view_.DragActive() || view_.BallDragged()) return;
    if (play_->Active()) {
        play_->TogglePause();
        return;
    }
    // BallShown is false on the Options tab, so Play moves to a pitch tab before it starts.
    if (controls_.PageControl->currentWidget() == controls_.TabOptions)
        controls_.PageControl->setCurrentWidget(controls_.TabGeneral);
    controls_.ActionStopPlay->setEnabled(true);
    play_->Start(static_cast<ball_glide::PlayRoute>(playRoute_));
}

// Where the players stand at this moment: partway along a running glide, otherwise at the places
// of the current scene.
pitch::GlidePlaces BallAndPlay::PlacesShown() const {
    return glide_->Running() ? glide_->PlacesNow()
                             : pitch::PlacesOf(Scene(), image_.canvas().Width(), image_.canvas().Height());
}

// A step to the zone already shown has nothing to glide, so a plain redraw is enough to bring up
// the ball.
void BallAndPlay::PlayStep(int zone) {
    if (zone == view_.CurrentZone()) {
        emit RedrawNeeded();
        return;
    }
    // Taken before the zone changes: without a running glide the places come from the current
    // zone, and afterwards start and end would be the same.
    const pitch::GlidePlaces shown = PlacesShown();
    view_.SetCurrentZone(zone);
    StartGlide(shown);
}

pitch::PixelPoint BallAndPlay::BallPlace() const {
    return view_.BallDragged() ? view_.BallPointer() : ball_glide::BallCentre(view_.CurrentZone());
}

// Draws the glide frame, or just the ball over a still picture, and returns the area the caller
// has to bring to the screen. With the ball hidden it ends the glide and returns an empty area.
pitch::ChangedArea BallAndPlay::DrawBallAndGlide() {
    if (!BallShown()) {
        glide_->Stop();
        return pitch::ChangedArea();
    }
    pitch::Canvas& canvas = image_.canvas();
    if (glide_->Running()) {
        if (!renderer_.ReferenceOnly())  // only what moved since the last frame
            return glideFrames_.Draw(canvas, background_, Scene(), glide_->PlacesNow(), BallPlace());
        // In reference-only mode the entire frame is redrawn, so the whole surface is reported as
        // changed.
        pitch::DrawGlideFrame(canvas, background_, Scene(), glide_->PlacesNow());
        pitch::DrawBall(canvas.Surface(), BallPlace());
        return pitch::ChangedArea(canvas.Surface().rect());
    }
    // Over a finished redraw, kept track of so that the next one restores only the ball.
    return renderer_.DrawOver(canvas, [this](pitch::Canvas& c) { return pitch::DrawBall(c.Surface(), BallPlace()); });
}

// Call this after the view has its new zone or mode, because the target places are read from the
// current scene.
void BallAndPlay::StartGlide(const pitch::GlidePlaces& from) {
    glide_->Start(from, pitch::PlacesOf(Scene(), image_.canvas().Width(), image_.canvas().Height()));
    emit RedrawNeeded();
}

// Any button stops Play and a running glide, even when the ball is not taken and false leaves the
// press to the caller.
bool BallAndPlay::Press(Qt::MouseButton button, int x, int y) {
    play_->Stop();  // a press takes the pitch back from Play
    if (glide_->Running()) {
        glide_->Stop();  // the press acts on the picture as it stands still
        emit RedrawNeeded();
    }
    if (button != Qt::LeftButton || !BallShown() || view_.DragActive() || !ball_glide::TakesBall(BallPlace(), x, y))
        return false;
    view_.DragBall(ball_glide::OnPicture(x, y, image_.canvas().Width(), image_.canvas().Height()));
    emit RedrawNeeded();
    return true;
}

bool BallAndPlay::Move(int x, int y) {
    if (!view_.BallDragged()) return false;
    // If the ball has been hidden during the drag, the drag ends here, and the move still counts
    // as used.
    if (!BallShown()) {
        view_.DropBall();
        return true;
    }
    // Read before SetCurrentZone, for the same reason as in PlayStep.
    const pitch::GlidePlaces shown = PlacesShown();
    view_.DragBall(ball_glide::OnPicture(x, y, image_.canvas().Width(), image_.canvas().Height()));
    const pitch::PixelPoint at = view_.BallPointer();
    const int zone = pitch::ZoneAtPixel(at.x, at.y);
    if (zone != view_.CurrentZone()) {
        view_.SetCurrentZone(zone);  // as a right click makes it
        StartGlide(shown);
    } else if (glide_->Running()) {
        // The pointer moved within the same zone: the glide keeps its course and only the ball's
        // place is new.
        image_.UpdateArea(DrawBallAndGlide());
    } else {
        emit RedrawNeeded();
    }
    return true;
}

// Move has already set the zone, so letting go changes only where the ball is drawn. A running
// glide carries on to its end.
bool BallAndPlay::Release() {
    if (!view_.BallDragged()) return false;
    view_.DropBall();  // the ball goes back to its zone's centre
    if (glide_->Running()) {
        image_.UpdateArea(DrawBallAndGlide());
    } else {
        emit RedrawNeeded();
    }
    return true;
}
