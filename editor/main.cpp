// pitchwright, the tactic editor: pitchwright [MAIN.tct [SECOND.tct]].
#include <QApplication>

#include "editor/Program.h"

int main(int argc, char** argv) {
    // The command line is read before any window exists, so --help and
    // --version work without a display. Qt sees none of it: no argument but
    // the files changes what the program does.
    const CommandLineStart start = ReadCommandLine(argc, argv);
    if (start.exitStatus) return *start.exitStatus;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RunPitchwright(app, start.files);
}
