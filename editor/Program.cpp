#include "editor/Program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <exception>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "editor/CommandLineExport.h"
#include "editor/LibraryCatalogue.h"
#include "editor/Mainunit.h"
#include "editor/PitchwrightCommandLine.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/ProgramStart.h"

int RunPitchwright(QApplication& app, const QStringList& files) {
    QApplication::setApplicationName(QStringLiteral("Pitchwright"));
    try {
        pitchwright::TMainForm form;
        form.show();
        form.OpenFiles(files);
        app.exec();
    } catch (const std::exception& error) {
        // Failing to build the window is reported, and the program ends as usual.
        platform::ShowStopMessage(nullptr, QStringLiteral("Pitchwright"), QString::fromLocal8Bit(error.what()));
    }
    return 0;
}

namespace {

// Progress is for a person watching, not for a script reading standard error.
bool StandardErrorIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// An export asked for on the command line: carried out without a window and
// without the game lookup, on the offscreen platform unless the user chose
// one. The exit status.
template <typename Run>
int RunWithoutWindow(char** argv, Run run) {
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
    return run(out, err);
}

// The share codes asked for on the command line: no window, no game lookup,
// no display. The exit status.
int RunShareCodeCommand(char** argv, const share_code_command::ShareCodeRequest& request) {
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return share_code_command::RunShareCode(request, input, out, err);
}

}  // namespace

int PitchwrightMain(int argc, char** argv) {
    const platform::CommandLineSyntax syntax = pitchwright_command_line::PitchwrightSyntax();
    const platform::CommandLineResult command =
        platform::ParseCommandLine(platform::ProgramArguments(argc, argv), syntax);
    if (command.action == platform::CommandLineResult::Action::Exit) {
        platform::PrintCommandLineText(command, syntax.programName);
        return command.exitStatus;
    }
    if (command.command == pitchwright_command_line::kExportCommand)
        return RunWithoutWindow(argv, [request = pitchwright_command_line::ExportRequestFrom(command)](
                                          QTextStream& out, QTextStream& err) {
            return command_line_export::RunExport(request, out, err);
        });
    if (command.command == pitchwright_command_line::kCatalogueCommand)
        return RunWithoutWindow(argv, [request = pitchwright_command_line::CatalogueRequestFrom(command)](
                                          QTextStream&, QTextStream& err) {
            return library_catalogue::RunCatalogue(request, err, StandardErrorIsTerminal());
        });
    if (command.command == pitchwright_command_line::kShareCodeCommand)
        return RunShareCodeCommand(argv, pitchwright_command_line::ShareCodeRequestFrom(command));
    // Qt sees none of the command line: no argument but the files changes
    // what the program does.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RunPitchwright(app, command.files);
}
