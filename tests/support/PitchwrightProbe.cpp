// The editor's real start-up (RunPitchwright, as main() runs it) with the
// warning box answered from the command line: pitchwright_probe yes|no
// [FILE...], the files handed on as the editor's command line hands them.
// Prints "warning <caption>" for every message box asked, then what
// StartupWatcher sees; quits as soon as the window is mapped. Exit status as
// the editor's.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "editor/Program.h"
#include "platform/Dialogs.h"
#include "tests/support/StartupWatcher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool yes = argc > 1 && std::strcmp(argv[1], "yes") == 0;
    platform::ReplaceMessageBox([yes](QWidget*, const platform::MessageBoxRequest& request) {
        std::printf("warning %s\n", qPrintable(request.caption));
        std::fflush(stdout);
        return yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
    });
    testing_support::StartupWatcher watcher;
    app.installEventFilter(&watcher);
    QStringList files;
    for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    return RunPitchwright(app, files);
}
