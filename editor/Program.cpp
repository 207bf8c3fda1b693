#include "editor/Program.h"

#include <QApplication>
#include <exception>

#include "editor/Mainunit.h"
#include "editor/OpenFromOutside.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/ProgramStart.h"

CommandLineStart ReadCommandLine(int argc, char** argv) {
    const platform::CommandLineSyntax syntax = open_from_outside::PitchwrightSyntax();
    const platform::CommandLineResult result =
        platform::ParseCommandLine(platform::ProgramArguments(argc, argv), syntax);
    CommandLineStart start;
    if (result.action == platform::CommandLineResult::Action::Exit) {
        platform::PrintCommandLineText(result, syntax.programName);
        start.exitStatus = result.exitStatus;
        return start;
    }
    start.files = result.files;
    return start;
}

int RunPitchwright(QApplication& app, const QStringList& files) {
    QApplication::setApplicationName(QStringLiteral("Pitchwright"));
    try {
        pitchwright::TMainForm form;
        form.show();
        form.OpenFiles(files);
        app.exec();
    } catch (const std::exception& error) {
        // Failing to build the window is reported, and the program ends as usual.
        platform::MessageBoxRequest request;
        request.caption = QStringLiteral("Pitchwright");
        request.text = QString::fromLocal8Bit(error.what());
        request.buttons = platform::MessageButtons::Ok;
        request.icon = platform::MessageIcon::Stop;
        platform::ShowMessageBox(nullptr, request);
    }
    return 0;
}

int PitchwrightMain(int argc, char** argv) {
    // Qt sees none of the command line: no argument but the files changes
    // what the program does.
    const CommandLineStart start = ReadCommandLine(argc, argv);
    if (start.exitStatus) return *start.exitStatus;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RunPitchwright(app, start.files);
}
