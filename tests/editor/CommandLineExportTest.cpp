// The real program's exports from the command line: the files and texts they
// make, their exit statuses and messages, with no display, no game and no
// QT_QPA_PLATFORM given; the tactic files are only read.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include "editor/pitch/BallGlide.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticText.h"
#include "tests/support/GifFrames.h"
#include "tests/support/TacticBytes.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using testing_support::TacticBytes;

namespace {

QString BuiltProgram(const char* path) {
    return QFileInfo(QString::fromLocal8Bit(path)).isAbsolute()
               ? QString::fromLocal8Bit(path)
               : QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLocal8Bit(path);
}

struct Run {
    int exitCode = -99;
    QByteArray out;
    QString err;
};

}  // namespace

class CommandLineExportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    QByteArray Bytes(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `asOther`: as a user who is not the owner of the files (root writes
    // into a read-only folder, so the program runs as nobody then).
    Run Start(QStringList arguments, bool asOther = false) {
        for (QString& argument : arguments) argument.replace(QStringLiteral("@"), dir_.path() + QLatin1Char('/'));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
#ifndef Q_OS_WIN
        // No display (Windows always has its desktop, and under Wine the
        // display is Wine's own), and no game anywhere: a lookup would warn
        // and wait for an answer.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("HOME", dir_.path());
        env.insert("WINEPREFIX", dir_.filePath(QStringLiteral("no-prefix")));
#endif
        program.setProcessEnvironment(env);
        QString executable = BuiltProgram(PITCHWRIGHT_PROGRAM);
#ifndef Q_OS_WIN
        if (asOther && ::geteuid() == 0) {
            // A copy beside the files, where that user can reach it wherever the build lies.
            const QString copy = dir_.filePath(QStringLiteral("pitchwright-copy"));
            QFile::remove(copy);
            QFile::copy(executable, copy);
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOther | QFile::ReadOther);
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", copy} + arguments;
            executable = QStringLiteral("setpriv");
        }
#else
        Q_UNUSED(asOther);
#endif
        program.start(executable, arguments);
        Run run;
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -98;
        run.out = program.readAllStandardOutput();
        run.err = QString::fromLocal8Bit(program.readAllStandardError());
#ifdef Q_OS_WIN
        run.out.replace("\r\n", "\n");
        run.err.remove(QLatin1Char('\r'));
#endif
        return run;
    }

    TCmTactic Loaded(const QString& name) {
        TCmTactic t;
        if (!t.Load(Path(name).toStdString())) qWarning("cannot load %s", qPrintable(name));
        return t;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        TacticBytes::WellFormed().WriteTo(Path(QStringLiteral("Main.tct")).toStdString());
        TacticBytes::Random(5).WriteTo(Path(QStringLiteral("Rival.tct")).toStdString());
        TacticBytes(1000).WriteTo(Path(QStringLiteral("Short.tct")).toStdString());
    }

    void textGoesToStandardOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("forum");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("withBall");
        QTest::newRow("plain") << QStringList{"--text", "@Main.tct"} << false << 6 << true;
        QTest::newRow("forum, zone 3 without ball")
            << QStringList{"--text", "--forum", "--zone", "3", "--without-ball", "@Main.tct"} << true << 3 << false;
        QTest::newRow("forum, options after the file") << QStringList{"@Main.tct", "--forum", "--text"} << true << 6 << true;
    }

    void textGoesToStandardOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, forum);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        const QByteArray before = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const TCmTactic t = Loaded(QStringLiteral("Main.tct"));
        const std::string expected = forum ? tactic_text::ForumText(t, "MAIN", zone - 1, withBall, Language::English)
                                           : tactic_text::PlainText(t, "MAIN", Language::English);
        QCOMPARE(run.out, QByteArray::fromStdString(expected));
        QFile after(Path("Main.tct"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY2(after.readAll() == before, "the tactic file is only read");
        QVERIFY(!QFile::exists(Path("MAIN.old")));
    }

    void pictureIsThePitchOfTheZone_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("withBall");
        QTest::newRow("default zone") << QStringList{"--export-picture", "@p1.png", "@Main.tct"} << 6 << true;
        QTest::newRow("zone 11 without ball")
            << QStringList{"--export-picture", "@p2.png", "--zone", "11", "--without-ball", "@Main.tct"} << 11 << false;
        QTest::newRow("second tactic as the opponent")
            << QStringList{"--export-picture", "@p3.png", "--zone", "1", "--second", "@Rival.tct", "--opponent",
                           "@Main.tct"}
            << 1 << true;
    }

    void pictureIsThePitchOfTheZone() {
        QFETCH(QStringList, arguments);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QImage picture(QString(arguments[1]).replace("@", dir_.path() + "/"));
        QCOMPARE(picture.size(), QSize(331, 401));
        // The main tactic's markers of that zone and mode, white discs in blue.
        const TCmTactic t = Loaded(QStringLiteral("Main.tct"));
        int white = 0;
        for (const TCmPlayer& player : t.Players) {
            const TPitchPos p = withBall ? player.PosWithBall[zone - 1] : player.PosWithoutBall[zone - 1];
            const pitch::PixelPoint c = pitch::GridToPixel(p.x, p.y, false);
            white += picture.pixel(c.x - 8, c.y) == qRgb(255, 255, 255);
        }
        QVERIFY2(white >= 9, qPrintable(QString::number(white)));  // two may lie under others
    }

    void pictureWithBallDrawsTheBallInTheZone() {
        const Run without = Start({"--export-picture", "@b0.png", "--zone", "3", "@Main.tct"});
        const Run with = Start({"--export-picture", "@b1.png", "--zone", "3", "--ball", "@Main.tct"});
        QCOMPARE(without.exitCode, 0);
        QCOMPARE(with.exitCode, 0);
        const QImage a(Path("b0.png")), b(Path("b1.png"));
        const pitch::PixelPoint centre = ball_glide::BallCentre(2);
        QCOMPARE(b.pixel(centre.x, centre.y), qRgb(255, 255, 255));  // the white disc
        // Only the ball's square differs.
        const QRect ball(centre.x - ball_glide::kBallRadius - 1, centre.y - ball_glide::kBallRadius - 1,
                         2 * ball_glide::kBallRadius + 3, 2 * ball_glide::kBallRadius + 3);
        QVERIFY(a != b);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!ball.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    void animationRestsAreThePicturesWithTheBall() {
        const Run run = Start({"--export-animation", "@up.gif", "--route", "2", "--second", "@Rival.tct",
                               "--opponent", "--step-ms", "200", "--hold-ms", "500", "@Main.tct"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        const testing_support::DecodedGif gif = testing_support::DecodeGif(Bytes("up.gif"));
        QVERIFY(gif.ok);
        QCOMPARE(gif.loopCount, 0);
        // Up the middle: zones 5-8, 500 ms each, three glides of 200 ms in
        // five frames each (the first the rest's).
        QCOMPARE(int(gif.frames.size()), 4 + 3 * 4);
        QCOMPARE(std::accumulate(gif.delays.begin(), gif.delays.end(), 0), 4 * 50 + 3 * 20);
        int frame = 0;
        for (int zone = 5; zone <= 8; ++zone, frame += 5) {
            const QString name = QStringLiteral("@z%1.png").arg(zone);
            const Run picture = Start({"--export-picture", name, "--zone", QString::number(zone), "--ball",
                                       "--second", "@Rival.tct", "--opponent", "@Main.tct"});
            QCOMPARE(picture.exitCode, 0);
            const QImage still = QImage(Path(name.mid(1))).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(gif.frames[frame] == still, qPrintable(QStringLiteral("zone %1").arg(zone)));
        }
        // The same command again: the same bytes.
        QCOMPARE(Start({"--export-animation", "@up2.gif", "--route", "2", "--second", "@Rival.tct", "--opponent",
                        "--step-ms", "200", "--hold-ms", "500", "@Main.tct"})
                     .exitCode,
                 0);
        QVERIFY(Bytes("up.gif") == Bytes("up2.gif"));
    }

    void animationIntoReadOnlyFolderFails() {
#ifdef Q_OS_WIN
        QSKIP("a folder's read-only attribute does not keep new files out on Windows");
#endif
        QDir(dir_.path()).mkdir("locked");
        QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadOther | QFile::ExeOther |
                                               QFile::ReadGroup | QFile::ExeGroup);
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
#ifndef Q_OS_WIN
        QFile::setPermissions(Path("Main.tct"), QFile::permissions(Path("Main.tct")) | QFile::ReadOther);
#endif
        const Run run = Start({"--export-animation", "@locked/x.gif", "@Main.tct"}, true);
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("pitchwright: Cannot write")), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(QDir(Path("locked")).isEmpty());
    }

    void sheetIsWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("PDF") << QStringList{"--export-sheet", "@s.pdf", "@Main.tct"} << "s.pdf";
        QTest::newRow("PNG with a second tactic")
            << QStringList{"--export-sheet", "@s.png", "--second", "@Rival.tct", "@Main.tct"} << "s.png";
    }

    void sheetIsWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QFile written(Path(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        if (file.endsWith(".pdf")) {
            QVERIFY(written.readAll().startsWith("%PDF-"));
        } else {
            const QImage page(Path(file));
            // A4 or Letter at 150 dpi, landscape, as the system's locale has it.
            QVERIFY2(page.size() == QSize(1754, 1240) || page.size() == QSize(1650, 1275),
                     qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        }
    }

    void problemsEndWithTheirStatusAndOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");  // what standard error contains
        QTest::newRow("missing tactic") << QStringList{"--text", "@Missing.tct"} << 1 << "Missing.tct";
        QTest::newRow("short tactic") << QStringList{"--export-sheet", "@x.pdf", "@Short.tct"} << 1 << "Short.tct";
        QTest::newRow("missing second") << QStringList{"--export-picture", "@x.png", "--second", "@None.tct", "@Main.tct"}
                                        << 1 << "None.tct";
        QTest::newRow("folder that does not exist")
            << QStringList{"--export-picture", "@no/x.png", "@Main.tct"} << 1 << "no/x.png";
        QTest::newRow("sheet into a missing folder")
            << QStringList{"--export-sheet", "@no/x.pdf", "@Main.tct"} << 1 << "no/x.pdf";
        QTest::newRow("zone 13") << QStringList{"--export-picture", "@x.png", "--zone", "13", "@Main.tct"} << 2
                                 << "Usage: pitchwright --export-sheet";
        QTest::newRow("zone not a number") << QStringList{"--text", "--forum", "--zone", "six", "@Main.tct"} << 2
                                           << "--zone takes a number from 1 to 12";
        QTest::newRow("missing value") << QStringList{"--text", "@Main.tct", "--zone"} << 2 << "--zone needs";
        QTest::newRow("missing output") << QStringList{"--export-sheet"} << 2 << "--export-sheet needs";
        QTest::newRow("no tactic") << QStringList{"--text"} << 2 << "main tactic file is missing";
        QTest::newRow("opponent without second") << QStringList{"--export-picture", "@x.png", "--opponent", "@Main.tct"}
                                                 << 2 << "--opponent needs --second";
        QTest::newRow("two exports") << QStringList{"--text", "--export-picture", "@x.png", "@Main.tct"} << 2
                                     << "only one export";
        QTest::newRow("picture not PNG") << QStringList{"--export-picture", "@x.jpg", "@Main.tct"} << 2 << ".png";
        QTest::newRow("animation into a missing folder")
            << QStringList{"--export-animation", "@no/x.gif", "@Main.tct"} << 1 << "no/x.gif";
        QTest::newRow("route 9") << QStringList{"--export-animation", "@x.gif", "--route", "9", "@Main.tct"} << 2
                                 << "--route takes a number from 1 to 8";
        QTest::newRow("animation not GIF") << QStringList{"--export-animation", "@x.png", "@Main.tct"} << 2 << ".gif";
        QTest::newRow("zone with the animation")
            << QStringList{"--export-animation", "@x.gif", "--zone", "3", "@Main.tct"} << 2 << "follows a route";
        QTest::newRow("hold too short") << QStringList{"--export-animation", "@x.gif", "--hold-ms", "5", "@Main.tct"}
                                        << 2 << "--hold-ms takes a number from 20 to 60000";
        QTest::newRow("possession without the animation")
            << QStringList{"--export-picture", "@x.png", "--possession", "@Main.tct"} << 2 << "go with --export-animation";
        QTest::newRow("ball with the text") << QStringList{"--text", "--ball", "@Main.tct"} << 2
                                            << "--ball goes with --export-picture";
        QTest::newRow("unknown option") << QStringList{"--text", "--bold", "@Main.tct"} << 2 << "unknown option '--bold'";
    }

    void problemsEndWithTheirStatusAndOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY2(run.out.isEmpty(), run.out.constData());
        if (exitCode == 1) QCOMPARE(run.err.count(QLatin1Char('\n')), 1);  // one line
        QVERIFY(!QFile::exists(Path("x.png")) && !QFile::exists(Path("x.pdf")) && !QFile::exists(Path("x.gif")));
    }

    void helpListsTheExports() {
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--text", "--help"}}) {
            const Run run = Start(arguments);
            QCOMPARE(run.exitCode, 0);
            const QString out = QString::fromUtf8(run.out);
            QVERIFY2(out.startsWith("Usage: pitchwright [MAIN.tct [SECOND.tct]]"), qPrintable(out));
            for (const char* option : {"--export-sheet", "--export-picture", "--text", "--forum", "--zone",
                                       "--without-ball", "--second", "--opponent", "--ball", "--export-animation",
                                       "--route", "--possession", "--step-ms", "--hold-ms"})
                QVERIFY2(out.contains(QLatin1String(option)), option);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineExportTest)
#include "CommandLineExportTest.moc"
