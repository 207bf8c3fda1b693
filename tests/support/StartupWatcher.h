// Watches a program's start-up from inside: prints "shown <name>" when a
// top-level widget is first shown and "exposed <ns>" (CLOCK_MONOTONIC, the
// clock a parent process can read too) when a window is first mapped, then
// quits the event loop. Used by the start-up probes of tests and benchmarks.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace testing_support {

inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

class StartupWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                shown_ = true;
                std::printf("shown %s\n", qPrintable(widget->objectName()));
                std::fflush(stdout);
            }
        }
        if (event->type() == QEvent::Expose && !exposed_) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                exposed_ = true;
                std::printf("exposed %lld\n", MonotonicNanoseconds());
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    bool shown_ = false;
    bool exposed_ = false;
};

}  // namespace testing_support
