// A bare Qt main window of the editor's size, started the way the editor is,
// for comparison in the start-up benchmark. Reports like pitchwright_probe.
#include <QApplication>
#include <QMainWindow>

#include "tests/support/StartupWatcher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing_support::StartupWatcher watcher;
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setObjectName("BareWindow");
    window.setFixedSize(790, 482);
    window.show();
    app.exec();
    return 0;
}
