// The window's hints follow one switch: while it is off, tooltip requests
// for the window's controls are dropped. The hints themselves stay, and come
// back when it is on again.
#pragma once

#include <QObject>

class QWidget;

class HintsSwitch : public QObject {
    Q_OBJECT

public:
    // Watches the tooltip requests of every control of `window` now built.
    explicit HintsSwitch(QWidget* window);

    void SetShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown_ = true;
};
