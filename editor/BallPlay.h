// Play: the ball moved by itself along a route, one zone after another, with
// a stay of about a second in each (the players glide between). A timer
// drives it (never a busy loop); each step is reported (Step) for the window
// to show, and the end of the route as Stopped. Pause keeps the place in the
// route; Stop forgets it. Nothing here touches a tactic.
#pragma once

#include <QObject>
#include <vector>

#include "editor/pitch/BallGlide.h"

class QTimer;

class BallPlay : public QObject {
    Q_OBJECT

public:
    explicit BallPlay(QObject* parent = nullptr);

    // Starts the route from its first zone (reported at once).
    void Start(ball_glide::PlayRoute route);
    // Pause while playing; go on from the same place while paused.
    void TogglePause();
    void Stop();
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    bool Active() const { return playing_ || paused_; }
    // The time between two steps: the glide and the stay (tests lengthen it
    // and advance Play themselves).
    void SetStepMilliseconds(int milliseconds);
    // The step the timer gives when its time runs out, now (the timer starts
    // again from here); nothing unless playing.
    void Advance();

signals:
    void Step(int zone);
    void Stopped();

private:
    void Next();

    QTimer* timer_ = nullptr;
    std::vector<int> zones_;
    size_t next_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};
