#include "editor/Program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "editor/CommandLineExport.h"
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

namespace {

// An export asked for on the command line: carried out without a window and
// without the game lookup, on the offscreen platform unless the user chose
// one. The exit status.
int RunCommandLineExport(char** argv, const QStringList& arguments) {
    const platform::CommandLineSyntax syntax = open_from_outside::PitchwrightSyntax();
    const command_line_export::ExportCommandLine parsed =
        command_line_export::ParseExportCommandLine(arguments, syntax);
    if (!parsed.request) {
        platform::PrintCommandLineText(parsed.exit, syntax.programName);
        return parsed.exit.exitStatus;
    }
#ifndef Q_OS_WIN
    // No display is needed: none is asked for. (Windows always has its
    // desktop, and the release ships only its own platform plug-in.)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Standard error carries one line, the export's own, for scripts to read:
    // Qt's notes about the session (no runtime folder, fonts) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            fprintf(stderr, "pitchwright: %s\n", qPrintable(message));
            abort();
        }
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return command_line_export::RunExport(*parsed.request, out, err);
}

}  // namespace

int PitchwrightMain(int argc, char** argv) {
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    if (command_line_export::AsksForExport(arguments)) return RunCommandLineExport(argv, arguments);
    // Qt sees none of the command line: no argument but the files changes
    // what the program does.
    const CommandLineStart start = ReadCommandLine(argc, argv);
    if (start.exitStatus) return *start.exitStatus;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RunPitchwright(app, start.files);
}
