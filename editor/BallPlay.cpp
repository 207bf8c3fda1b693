/*
 * Walks a route's zones on a repeating timer: Start, each timeout and Advance all go through Next,
 * which reports a zone or ends Play.
 */
#include "editor/BallPlay.h"

#include <QTimer>

BallPlay::BallPlay(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setInterval(ball_glide::kGlideMilliseconds + ball_glide::kPlayPauseMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { Next(); });
}

void BallPlay::SetStepMilliseconds(int milliseconds) { timer_->setInterval(milliseconds); }

void BallPlay::Advance() {
    if (!playing_) return;
    // Restarted before Next, because Next may stop the timer at the route's end.
    timer_->start();
    Next();
}

void BallPlay::Start(ball_glide::PlayRoute route) {
    zones_ = ball_glide::RouteZones(route);
    next_ = 0;
    playing_ = true;
    paused_ = false;
    timer_->start();
    Next();
}

void BallPlay::TogglePause() {
    if (playing_) {
        timer_->stop();
        playing_ = false;
        paused_ = true;
    } else if (paused_) {
        paused_ = false;
        playing_ = true;
        timer_->start();
    }
}

void BallPlay::Stop() {
    const bool wasActive = Active();
    timer_->stop();
    playing_ = paused_ = false;
    zones_.clear();
    next_ = 0;
    // Emitted last, so a slot finds Play already idle.
    if (wasActive) emit Stopped();
}

void BallPlay::Next() {
    if (!playing_) return;
    // With three zones, Start reports the first, two timeouts the others, and the third timeout
    // ends Play.
    if (next_ >= zones_.size()) {
        Stop();  // the ball stays in the route's last zone
        return;
    }
    emit Step(zones_[next_++]);
}
