// A bare Qt main window of the editor's size showing one line of text,
// started the way the editor is, for comparison in the start-up benchmark: the
// text makes it build Qt's font database as any window with words does.
// Reports like pitchwright_probe.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "tests/support/StartupWatcher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing_support::StartupWatcher watcher;
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setObjectName("BareWindow");
    window.setFixedSize(790, 482);
    auto* line = new QLabel(QStringLiteral("Not load"), &window);
    line->setGeometry(8, 8, 300, 18);
    window.show();
    app.exec();
    return 0;
}
