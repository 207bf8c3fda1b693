// The editor's start-up as a separate process, with no game in the Wine
// prefix: No ends it with status -1 before any window is shown; Yes shows the
// main window.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class StartupTest : public QObject {
    Q_OBJECT

    QString RunProbe(const QString& answer, int& exitCode, QProcess::ExitStatus& status) {
        QTemporaryDir emptyPrefix;
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WINEPREFIX", emptyPrefix.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(PITCHWRIGHT_PROBE), {answer});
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
        QCOMPARE(code, 255);  // exit(-1) as a POSIX shell sees it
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
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
