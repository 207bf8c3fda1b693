#include "editor/HintsSwitch.h"

#include <QEvent>
#include <QToolTip>
#include <QWidget>

HintsSwitch::HintsSwitch(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
    // Menus and dialogs are windows of their own, with hints of their own.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window) control->installEventFilter(this);
}

void HintsSwitch::SetShown(bool shown) {
    shown_ = shown;
    if (!shown_) QToolTip::hideText();
}

bool HintsSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !shown_) return true;
    return QObject::eventFilter(watched, event);
}
