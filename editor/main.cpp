// pitchwright, the tactic editor.
#include <QApplication>

#include "editor/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunPitchwright(app);
}
