// The editor's start-up as a separate process, with no game in the Wine
// prefix: No ends it with status -1 before any window is shown; Yes shows the
// main window. The real program's command line: --help, --version and wrong
// arguments end it at once; files load after the game lookup's warning.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/BuiltProgram.h"

namespace {

using testing_support::BuiltProgram;

#ifdef Q_OS_WIN
constexpr int kExitMinusOne = -1;   // the whole 32-bit status
#else
constexpr int kExitMinusOne = 255;  // exit(-1) as a POSIX shell sees it
#endif

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QString RunProbe(const QString& answer, int& exitCode, QProcess::ExitStatus& status,
                     const QStringList& files = {}) {
        QTemporaryDir emptyPrefix;
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WINEPREFIX", emptyPrefix.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(BuiltProgram(PITCHWRIGHT_PROBE), QStringList{answer} + files);
        if (!probe.waitForFinished(30000)) {
            probe.kill();
            probe.waitForFinished();
        }
        exitCode = probe.exitCode();
        status = probe.exitStatus();
        return QString::fromLocal8Bit(probe.readAllStandardOutput());
    }

private slots:
    void noEndsTheProgramWithStatusMinusOneBeforeAnyWindow() {
        int code = 0;
        QProcess::ExitStatus status{};
        const QString out = RunProbe("no", code, status);
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(code, kExitMinusOne);
        QVERIFY2(out.contains("warning Warning!"), qPrintable(out));
        QVERIFY2(!out.contains("shown"), qPrintable(out));
        QVERIFY2(!out.contains("exposed"), qPrintable(out));
    }

    void yesShowsTheMainWindow() {
        int code = -5;
        QProcess::ExitStatus status{};
        const QString out = RunProbe("yes", code, status);
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(code, 0);
        QVERIFY2(out.contains("warning Warning!"), qPrintable(out));
        QVERIFY2(out.contains("shown MainForm"), qPrintable(out));
        QVERIFY2(out.indexOf("warning") < out.indexOf("shown"), qPrintable(out));
    }

    // Files of the command line load after the game lookup and its warning,
    // once the window is built; a file that fails shows the load error and the
    // window goes on.
    void commandLineFilesLoadAfterTheWarning() {
        int code = -5;
        QProcess::ExitStatus status{};
        const QString out = RunProbe("yes", code, status, {"/nonexistent/Missing.tct"});
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(code, 0);
        const qsizetype warning = out.indexOf("warning Warning!");
        const qsizetype shown = out.indexOf("shown MainForm");
        const qsizetype loadError = out.indexOf("warning Load failed");
        QVERIFY2(warning >= 0 && shown > warning && loadError > warning, qPrintable(out));
    }

    // The real program: options end it at once, whatever the display.
    void optionsEndTheProgramAtOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // what standard output starts with
        QTest::addColumn<QString>("err");  // what standard error contains
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: pitchwright [MAIN.tct [SECOND.tct]]" << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "pitchwright 1.1\n" << "";
        QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                           << "Usage: pitchwright [MAIN.tct [SECOND.tct]]";
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb"} << 2 << ""
                                     << "unknown option '-platform'";
        QTest::newRow("three files") << QStringList{"a.tct", "b.tct", "c.tct"} << 2 << "" << "too many files";
    }
    void optionsEndTheProgramAtOnce() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");  // no display is needed to answer
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.start(BuiltProgram(PITCHWRIGHT_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QString stdoutText = QString::fromLocal8Bit(program.readAllStandardOutput());
        QString stderrText = QString::fromLocal8Bit(program.readAllStandardError());
#ifdef Q_OS_WIN  // text output ends its lines with CR LF there
        stdoutText.remove(QLatin1Char('\r'));
        stderrText.remove(QLatin1Char('\r'));
#endif
        QVERIFY2(out.isEmpty() ? stdoutText.isEmpty() : stdoutText.startsWith(out), qPrintable(stdoutText));
        QVERIFY2(err.isEmpty() ? stderrText.isEmpty() : stderrText.contains(err), qPrintable(stderrText));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
