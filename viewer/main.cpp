// pitchboard: the compact viewer of tactic files. One window; the program
// ends when it closes.
#include <QApplication>

#include "viewer/Main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(kProgramTitle);
    TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
