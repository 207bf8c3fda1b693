/*
 * Runs a 0-to-1 clock for the players' glide and turns its ticks into Frame and its end into
 * Finished. The places themselves are computed only on request, by PlacesNow. The running_ flag
 * gates both animation signals, so a tick or end that arrives after Stop goes unheard.
 */
#include "editor/PlayerGlide.h"

#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "editor/pitch/BallGlide.h"

PlayerGlide::PlayerGlide(QObject* parent) : QObject(parent), animation_(new QVariantAnimation(this)) {
    // Linear time: the easing is ball_glide's, on each marker's way.
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(ball_glide::kGlideMilliseconds);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (!running_) return;
        fraction_ = value.toDouble();
        emit Frame();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (!running_) return;
        running_ = false;
        fraction_ = 1.0;
        emit Finished();
    });
}

void PlayerGlide::Start(const pitch::GlidePlaces& from, const pitch::GlidePlaces& to) {
    // Lowered before stop(), so that nothing the old run still sends counts for the new one.
    running_ = false;
    animation_->stop();
    from_ = from;
    to_ = to;
    fraction_ = 0.0;
    running_ = true;
    animation_->start();
}

void PlayerGlide::Stop() {
    running_ = false;
    animation_->stop();
}

pitch::GlidePlaces PlayerGlide::PlacesNow() const {
    return pitch::PlacesBetween(from_, to_, fraction_);
}

void PlayerGlide::JumpTo(double fraction) {
    if (!running_) return;
    const int ms = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * animation_->duration()));
    // setCurrentTime sends no new value when the time is already there, so Frame is emitted by
    // hand. With a duration of 250 ms, 0.5 gives 125 ms.
    if (ms == animation_->currentTime()) {
        fraction_ = static_cast<double>(ms) / animation_->duration();
        emit Frame();
    }
    animation_->setCurrentTime(ms);
}

// At least 1 ms, because JumpTo divides by the duration.
void PlayerGlide::SetMilliseconds(int milliseconds) { animation_->setDuration(std::max(1, milliseconds)); }
