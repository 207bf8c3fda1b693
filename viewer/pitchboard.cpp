// pitchboard: the compact viewer of tactic files. One window; the program
// ends when it closes.
//
//   pitchboard [FILE [SECOND]]
//
// FILE is loaded as "Load" loads it and SECOND as "Load 2nd" does, once the
// window is shown. The command line is read before the window system is
// reached, so --help, --version and usage errors work without a display; Qt's
// own options are therefore not taken (its QT_* environment variables are).
#include <QApplication>

#include "platform/CommandLine.h"
#include "platform/ProgramStart.h"
#include "viewer/Main.h"

using pitchboard::TMainForm;

namespace {

platform::CommandLineSyntax PitchboardSyntax() {
    return platform::ProgramSyntax(
        kProgramTitle, QStringLiteral(PITCHBOARD_VERSION), QStringLiteral("[FILE [SECOND]]"),
        QStringLiteral("Shows the twenty-four position sets of a Championship Manager 00-01 tactic "
                       "(FILE)\nand draws a second tactic (SECOND) over them."),
        2);
}

}  // namespace

int main(int argc, char* argv[]) {
    const platform::CommandLineSyntax syntax = PitchboardSyntax();
    const platform::CommandLineResult command =
        platform::ParseCommandLine(platform::ProgramArguments(argc, argv), syntax);
    if (command.action == platform::CommandLineResult::Action::Exit) {
        platform::PrintCommandLineText(command, syntax.programName);
        return command.exitStatus;
    }

    // Qt sees none of the command line: a file named like one of Qt's own
    // options (after "--") is still a file.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(kProgramTitle);
    TMainForm mainForm;
    mainForm.show();
    mainForm.OpenFiles(command.files);
    return QApplication::exec();
}
