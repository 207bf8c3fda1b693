// The players' glide between two position sets as time passes: a Qt
// animation of about 250 ms whose frames come at the display's rate (never a
// busy loop). It only holds the two ends and the fraction reached; the window
// draws each frame (Frame) and the exact picture of the new set at the end
// (Finished). Nothing here touches a tactic.
#pragma once

#include <QObject>

#include "editor/pitch/GlideFrame.h"

class QVariantAnimation;

class PlayerGlide : public QObject {
    Q_OBJECT

public:
    explicit PlayerGlide(QObject* parent = nullptr);

    // Starts gliding from `from` to `to` at fraction 0 (a running glide is
    // replaced).
    void Start(const pitch::GlidePlaces& from, const pitch::GlidePlaces& to);
    // Stops where it is, without Finished.
    void Stop();
    bool Running() const { return running_; }
    // The places at the fraction reached.
    pitch::GlidePlaces PlacesNow() const;
    double Fraction() const { return fraction_; }
    // Moves the running glide's clock to the fraction (0..1) of its time, as
    // its frames would: Frame, and at 1 Finished.
    void JumpTo(double fraction);
    // The time a glide takes (ball_glide::kGlideMilliseconds unless set;
    // tests stretch it so that the clock stays where JumpTo put it).
    void SetMilliseconds(int milliseconds);

signals:
    void Frame();
    void Finished();

private:
    QVariantAnimation* animation_ = nullptr;
    pitch::GlidePlaces from_;
    pitch::GlidePlaces to_;
    double fraction_ = 0.0;
    bool running_ = false;
};
