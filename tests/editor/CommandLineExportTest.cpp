// The real program's exports from the command line: the files and texts they
// make, their exit statuses and messages, with no display, no game and no
// QT_QPA_PLATFORM given; the tactic files are only read.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/pitch/PitchGeometry.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ShareCode.h"
#include "editor/tactic/TacticText.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/TacticBytes.h"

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

    // `input` is the program's standard input.
    Run Start(QStringList arguments, const QByteArray& input = {}) {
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
        program.start(BuiltProgram(PITCHWRIGHT_PROGRAM), arguments);
        program.write(input);
        program.closeWriteChannel();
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
        std::string expected = forum ? tactic_text::ForumText(t, "MAIN", zone - 1, withBall, Language::English)
                                     : tactic_text::PlainText(t, "MAIN", Language::English);
        // The file closes the text: the forum's with its share code, which
        // reads back as the file; then its fingerprint and edition.
        if (forum) {
            const QByteArray heading = "\n[b]Share code[/b]\n[code]\n";
            const qsizetype at = run.out.indexOf(heading);
            QVERIFY(at > 0);
            const QByteArray code = run.out.mid(at + heading.size()).split('\n').value(0);
            QVERIFY(QByteArray::fromStdString(share_code::Decode(code.toStdString()).bytes) == before);
            expected += "\n[b]Share code[/b]\n[code]\n" + code.toStdString() + "\n[/code]\n";
        } else {
            expected += "\n";
        }
        expected += "Fingerprint: " + platform::TacticFingerprint(before).toStdString() + " · edition 00-01\n";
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
        QVERIFY(!QFile::exists(Path("x.png")) && !QFile::exists(Path("x.pdf")));
    }

    // ---- Share codes -----------------------------------------------------------------

    void shareCodeIsPrintedAndReadBack() {
        const QByteArray main = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run printed = Start({"--share-code", "@Main.tct"});
        QCOMPARE(printed.exitCode, 0);
        QVERIFY2(printed.err.isEmpty(), qPrintable(printed.err));
        QVERIFY(printed.out.startsWith("PW1.") && printed.out.endsWith("\n"));
        QCOMPARE(printed.out.count('\n'), 1);
        const QByteArray code = printed.out.trimmed();
        QVERIFY(QByteArray::fromStdString(share_code::Decode(code.toStdString()).bytes) == main);

        // From the argument, then from standard input as a forum post holds it.
        const QString line = QStringLiteral("%1: 1461 bytes, edition 00-01, fingerprint %2\n");
        const Run fromArgument = Start({"--from-share-code", "@Copy.tct", QString::fromLatin1(code)});
        QCOMPARE(fromArgument.exitCode, 0);
        QCOMPARE(QString::fromLocal8Bit(fromArgument.out),
                 line.arg(Path("Copy.tct"), platform::TacticFingerprint(main)));
        const QByteArray post = "[quote]my 4-4-2:\n[code]" + code.left(100) + "\n> " + code.mid(100) +
                                "[/code]\nthanks[/quote]\n";
        const Run fromInput = Start({"--from-share-code", "@Piped.tct"}, post);
        QCOMPARE(fromInput.exitCode, 0);
        QVERIFY2(fromInput.err.isEmpty(), qPrintable(fromInput.err));
        for (const char* name : {"Copy.tct", "Piped.tct"}) {
            QFile written(Path(name));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY2(written.readAll() == main, name);
        }
    }

    void shareCodeProblemsEndWithTheirStatus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");  // what standard error contains
        const auto codeOf = [](const QByteArray& file) {
            std::string code, reason;
            share_code::Encode(file.toStdString(), code, reason);
            return QString::fromLatin1(code);
        };
        const TacticBytes random = TacticBytes::Random(9);
        const QString code =
            codeOf(QByteArray(reinterpret_cast<const char*>(random.bytes().data()), qsizetype(random.bytes().size())));
        QTest::newRow("a file that is there") << QStringList{"--from-share-code", "@Main.tct", code} << QByteArray() << 1
                                              << "exists: nothing was written (--replace replaces it)";
        QTest::newRow("a code cut short") << QStringList{"--from-share-code", "@x.tct", code.left(60)} << QByteArray()
                                          << 1 << "cut short";
        QTest::newRow("a newer code from input") << QStringList{"--from-share-code", "@x.tct"}
                                                 << ("PW2." + code.mid(4)).toLatin1() << 1
                                                 << "made by a newer version of pitchwright";
        QTest::newRow("more input than a code needs") << QStringList{"--from-share-code", "@x.tct"}
                                                      << QByteArray(4 * 1024 * 1024 + 1, 'A') << 1
                                                      << "Standard input is too long for a share code.";
        QTest::newRow("no code in the input") << QStringList{"--from-share-code", "@x.tct"} << QByteArray("hello\n")
                                              << 1 << "No pitchwright share code was found";
        QTest::newRow("a short tactic has no code") << QStringList{"--share-code", "@Short.tct"} << QByteArray() << 1
                                                    << "at least 1461 bytes";
        QTest::newRow("a missing tactic") << QStringList{"--share-code", "@Missing.tct"} << QByteArray() << 1
                                          << "Missing.tct";
        QTest::newRow("into a missing folder") << QStringList{"--from-share-code", "@no/x.tct", code} << QByteArray()
                                               << 1 << "no/x.tct";
        QTest::newRow("--replace alone") << QStringList{"--share-code", "--replace", "@Main.tct"} << QByteArray() << 2
                                         << "--replace goes with --from-share-code";
        QTest::newRow("no file to write") << QStringList{"--from-share-code"} << QByteArray() << 2
                                          << "--from-share-code needs the file to write";
        QTest::newRow("both at once") << QStringList{"--share-code", "--from-share-code", "@x.tct"} << QByteArray()
                                      << 2 << "only one share code at a time";
    }

    void shareCodeProblemsEndWithTheirStatus() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const QByteArray main = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run run = Start(arguments, input);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY2(run.out.isEmpty(), run.out.constData());
        if (exitCode == 1) QCOMPARE(run.err.count(QLatin1Char('\n')), 1);  // one line
        QVERIFY(!QFile::exists(Path("x.tct")));
        QFile after(Path("Main.tct"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY2(after.readAll() == main, "nothing is written over a file without --replace");
    }

    void replaceWritesOverAFile() {
        const QByteArray file(1500, '\x2A');
        std::string code, reason;
        QVERIFY(share_code::Encode(file.toStdString(), code, reason));
        TacticBytes::WellFormed().WriteTo(Path(QStringLiteral("Old.tct")).toStdString());
        const Run run = Start({"--from-share-code", "@Old.tct", "--replace", QString::fromLatin1(code)});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("1500 bytes, edition other"));
        QFile written(Path("Old.tct"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() == file);
    }

    void helpListsTheExports() {
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--text", "--help"}}) {
            const Run run = Start(arguments);
            QCOMPARE(run.exitCode, 0);
            const QString out = QString::fromUtf8(run.out);
            QVERIFY2(out.startsWith("Usage: pitchwright [MAIN.tct [SECOND.tct]]"), qPrintable(out));
            for (const char* option : {"--export-sheet", "--export-picture", "--text", "--forum", "--zone",
                                       "--without-ball", "--second", "--opponent"})
                QVERIFY2(out.contains(QLatin1String(option)), option);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineExportTest)
#include "CommandLineExportTest.moc"
