// The real program's exports from the command line: the files and texts they
// make, their exit statuses and messages, with no display, no game and no
// QT_QPA_PLATFORM given; the tactic files are only read.
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include "editor/pitch/Canvas.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/TacticSheet.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ShareCode.h"
#include "editor/tactic/TacticText.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/GifFrames.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/TacticBytes.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using testing_support::BuiltProgram;
using testing_support::TacticBytes;

namespace {

// What one run of the program left behind. The exit code starts at -99 and keeps that value when
// the program didn't end in time, or didn't start at all, so a test that compares it with 0, 1 or
// 2 fails. Standard output stays raw bytes because the tests compare it byte for byte; standard
// error is decoded to text, as only parts of it are looked for.
struct Run {
    int exitCode = -99;
    QByteArray out;
    QString err;
};

}  // namespace

// Each test starts the built program through Start in one shared temporary folder, then checks the
// exit status, the two output streams and the files it left. Expected texts and pictures are made
// in this process from the same tactic files, by the editor's own text, share code, pitch and
// sheet functions. Because the folder is shared, file names carry meaning: initTestCase writes the
// tactics the tests read, successful exports have names of their own, and x.png, x.pdf, x.gif and
// x.tct belong to failing commands and must not exist at any time.
class CommandLineExportTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, and its contents are deleted with it. Files of one test
    // are still there for the next, so a new test needs output names that no other uses.
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Gives an empty array when the file can't be opened, so a caller that compares two files has
    // to know by other means that they exist.
    QByteArray Bytes(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `input` is the program's standard input; `locale`, when given, the
    // locale the program runs in; `asOther`: as a user who is not the owner
    // of the files (root writes into a read-only folder, so the program runs
    // as nobody then).
    Run Start(QStringList arguments, const QByteArray& input = {}, const QString& locale = QString(),
              bool asOther = false) {
        // The "@" in an argument becomes the folder's path and a slash: "@no/x.png" turns into
        // "<folder>/no/x.png". It is replaced wherever it occurs, not just at the start, so no
        // argument may hold an "@" meant literally. The list is a copy, and the caller's own keeps
        // its "@".
        for (QString& argument : arguments) argument.replace(QStringLiteral("@"), dir_.path() + QLatin1Char('/'));
        QProcess program;
        QProcessEnvironment env = testing_support::EnvironmentWithoutDisplayOrGame(dir_.path());
        if (!locale.isEmpty()) {
            // The locale the page size follows (LC_ALL outranks every other).
            env.insert("LC_ALL", locale);
            env.insert("LANG", locale);
        }
        program.setProcessEnvironment(env);
        QString executable = BuiltProgram(PITCHWRIGHT_PROGRAM);
#ifndef Q_OS_WIN
        // Only a test run by root needs another user: for anyone else the folder's permissions
        // already apply, and the program is started directly.
        if (asOther && ::geteuid() == 0) {
            // A copy beside the files, where that user can reach it wherever the build lies.
            const QString copy = dir_.filePath(QStringLiteral("pitchwright-copy"));
            // QFile::copy refuses to overwrite, so a copy from an earlier call has to go first.
            QFile::remove(copy);
            QFile::copy(executable, copy);
            // The copy takes over the permissions of the built file, and user 65534 is neither its
            // owner nor in its group, so the bits for others decide whether it can be run.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOther | QFile::ReadOther);
            // The "--" ends setpriv's own options; without it "--export-animation" and the like
            // would be taken as setpriv's. Clearing the groups drops the supplementary ones of
            // root, which could still open the folder.
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", copy} + arguments;
            executable = QStringLiteral("setpriv");
        }
#else
        Q_UNUSED(asOther);
#endif
        program.start(executable, arguments);
        // The input is buffered and sent while the program runs. Closing the channel then gives
        // the program an end of file once everything is written, so a command that reads standard
        // input comes to an end, with empty input at once. Whether all of it was taken isn't
        // checked, since a program may stop reading early.
        program.write(input);
        program.closeWriteChannel();
        Run run;
        // Waiting also moves the data of the three streams, so a large input or output can't block
        // the two processes against each other. After 60 seconds the program is killed, and the
        // second wait collects it before the QProcess is destroyed.
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        // A crash has no exit code of its own and is reported as -98, which tells it from the -99
        // of a timeout and from the statuses the tests expect.
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -98;
        run.out = program.readAllStandardOutput();
        run.err = QString::fromLocal8Bit(program.readAllStandardError());
#ifdef Q_OS_WIN
        // Text written on Windows may end its lines with "\r\n"; the expected texts and the line
        // counts know just "\n".
        run.out.replace("\r\n", "\n");
        run.err.remove(QLatin1Char('\r'));
#endif
        return run;
    }

    // A failed load only warns, since a function that returns a value can't use QVERIFY; the
    // comparison made with the tactic is what has to fail then.
    TCmTactic Loaded(const QString& name) {
        TCmTactic t;
        if (!t.Load(Path(name).toStdString())) qWarning("cannot load %s", qPrintable(name));
        return t;
    }

private slots:
    // Qt Test calls this before the other slots, and when a check here fails it runs none of them,
    // so the tests can take these four files for granted.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        TacticBytes::WellFormed().WriteTo(Path(QStringLiteral("Main.tct")).toStdString());
        TacticBytes::Random(5).WriteTo(Path(QStringLiteral("Rival.tct")).toStdString());
        // A second tactic with known places: the main one's turned half round,
        // and slot 11 in the corner cell (0, 0) in zone 1 with the ball (what
        // Compare overlays in zone 1 with the ball) and in zone 12 without it
        // (what Anti shows of the opponent there).
        TacticBytes known = TacticBytes::WellFormed();
        // Reads each place as a 32-bit word, x in its lowest byte and y in its third, and puts it
        // back turned: x becomes 26 - x and y becomes 35 - y, so (10, 20) moves to (16, 15). A
        // slot takes 96 bytes, 48 for its twelve zones without the ball and then 48 with it: slot
        // 1 in zone 1 is at 217 + 96 = 313 without and 265 + 96 = 361 with the ball. Each word is
        // read just before its own place is set, so none is turned twice.
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone)
                for (const bool withBall : {false, true}) {
                    const uint32_t word = known.Word((withBall ? 265 : 217) + 96 * slot + 4 * (zone - 1));
                    known.SetPosition(slot, zone, withBall, 26 - int(word & 0xFF), 35 - int((word >> 16) & 0xFF));
                }
        // Has to follow the loop, which would otherwise overwrite both corner places with turned
        // ones.
        known.SetPosition(11, 1, true, 0, 0);
        known.SetPosition(11, 12, false, 0, 0);
        known.WriteTo(Path(QStringLiteral("Known.tct")).toStdString());
        // At 1000 bytes it is shorter than the 1461 that a share code asks for, and too short for
        // the sheet export to load.
        TacticBytes(1000).WriteTo(Path(QStringLiteral("Short.tct")).toStdString());
    }

    // The zone and the ball are what the output should show, not what is passed. Where the
    // arguments name neither, 6 and true are the program's defaults; the plain text depends on
    // neither, so there the two columns have no effect.
    void textGoesToStandardOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("forum");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("withBall");
        QTest::newRow("plain") << QStringList{"--text", "@Main.tct"} << false << 6 << true;
        QTest::newRow("forum, zone 3 without ball")
            << QStringList{"--text", "--forum", "--zone", "3", "--without-ball", "@Main.tct"} << true << 3 << false;
        // Options are accepted on both sides of the file name, and the order of "--text" and
        // "--forum" is free.
        QTest::newRow("forum, options after the file") << QStringList{"@Main.tct", "--forum", "--text"} << true << 6 << true;
    }

    void textGoesToStandardOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, forum);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        // Read before the program runs, so that the last comparison shows the run left the file
        // unchanged.
        const QByteArray before = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const TCmTactic t = Loaded(QStringLiteral("Main.tct"));
        // Command line zones count from 1, those of the code from 0: "--zone 3" is index 2 here.
        std::string expected = forum ? tactic_text::ForumText(t, "MAIN", zone - 1, withBall, Language::English)
                                     : tactic_text::PlainText(t, "MAIN", Language::English);
        // The file closes the text: the forum's with its share code, which
        // reads back as the file; then its fingerprint and edition.
        if (forum) {
            const QByteArray heading = "\n[b]Share code[/b]\n[code]\n";
            // The code is the single line that follows the heading. It is cut from the output,
            // decoded and compared with the file, and then put into the expected text as it was
            // printed. The exact comparison below therefore says nothing about the code itself;
            // the decoding does.
            const qsizetype at = run.out.indexOf(heading);
            QVERIFY(at > 0);
            const QByteArray code = run.out.mid(at + heading.size()).split('\n').value(0);
            QVERIFY(QByteArray::fromStdString(share_code::Decode(code.toStdString()).bytes) == before);
            expected += "\n[b]Share code[/b]\n[code]\n" + code.toStdString() + "\n[/code]\n";
        } else {
            expected += "\n";
        }
        // The fingerprint is that of the raw file bytes, not of the loaded tactic. The dot between
        // the two parts is UTF-8 in the source, one more reason to compare bytes instead of
        // decoded text.
        expected += "Fingerprint: " + platform::TacticFingerprint(before).toStdString() + " · edition 00-01\n";
        QCOMPARE(run.out, QByteArray::fromStdString(expected));
        QFile after(Path("Main.tct"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY2(after.readAll() == before, "the tactic file is only read");
        QVERIFY(!QFile::exists(Path("MAIN.old")));
    }

    // The picture is the full redraw of the view asked for (the reference the
    // editor's own pictures are compared with), over the stored pitch picture:
    // pixel for pixel, the second tactic included where it is asked for.
    void pictureIsThePitchOfTheViewAskedFor_data() {
        // In each row the output file has to be the second argument, as the test finds the picture
        // there. The view is a PitchTab passed as an int, which leaves room for -1.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<int>("view");  // -1: no second tactic
        QTest::addColumn<QPoint>("secondOutline");  // a pixel of Known's slot 11 outline, worked out by hand
        QTest::newRow("default zone") << QStringList{"--export-picture", "@p1.png", "@Main.tct"} << 6 << true << -1
                                      << QPoint();
        QTest::newRow("zone 11 without ball")
            << QStringList{"--export-picture", "@p2.png", "--zone", "11", "--without-ball", "@Main.tct"} << 11 << false
            << -1 << QPoint();
        // Slot 11 of Known at (0, 0): drawn at (13, 386) moved by (+2, +2) to
        // (15, 388), its 22-pixel disc from x = 4 to 25: the outline at (4, 388).
        QTest::newRow("second tactic overlaid")
            << QStringList{"--export-picture", "@p3.png", "--zone", "1", "--second", "@Known.tct", "@Main.tct"} << 1
            << true << int(pitch::PitchTab::Compare) << QPoint(4, 388);
        // As the opponent (his zone 12 without the ball), turned round:
        // (331 - 13 + 2, 13 + 2) = (320, 15), the disc from x = 309 to 330:
        // the outline at (309, 15).
        QTest::newRow("second tactic as the opponent")
            << QStringList{"--export-picture", "@p4.png", "--zone", "1", "--second", "@Known.tct", "--opponent",
                           "@Main.tct"}
            << 1 << true << int(pitch::PitchTab::Anti) << QPoint(309, 15);
    }

    // Checks the picture twice: against a drawing made here with the same pitch code, and against
    // single pixels worked out by hand, which would also catch a mistake that the program and this
    // drawing share.
    void pictureIsThePitchOfTheViewAskedFor() {
        QFETCH(QStringList, arguments);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        QFETCH(int, view);
        QFETCH(QPoint, secondOutline);
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // The row's own list still has its "@", so it is replaced again here. Both pictures are
        // brought to RGB32, because QImage's comparison also depends on the format.
        const QImage picture =
            QImage(QString(arguments[1]).replace("@", dir_.path() + "/")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(331, 401));

        const TCmTactic main = Loaded(QStringLiteral("Main.tct"));
        const TCmTactic second = Loaded(QStringLiteral("Known.tct"));
        const QImage background = pitch::StoredPitchPicture();
        // Starts as the whole stored picture; the drawn surface is then copied over its top left
        // part. Any pixel outside the surface must therefore be the stored picture's own.
        QImage expected = background.convertToFormat(QImage::Format_RGB32);
        QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
        pitch::Canvas canvas(&surface);
        // The players' numbers are set in the default family of the test's application. The pixels
        // can match only where the program's default is the same face.
        canvas.SetFontName(QGuiApplication::font().family());
        pitch::PitchScene scene;
        scene.mainTactic = &main;
        // Without a second tactic the scene has a null pointer and the General tab; with one, the
        // tab alone decides between the overlay and the opponent's view.
        scene.secondTactic = view < 0 ? nullptr : &second;
        scene.currentZone = zone - 1;
        scene.withBall = withBall;
        scene.tab = view < 0 ? pitch::PitchTab::General : pitch::PitchTab(view);
        pitch::DrawPitch(canvas, background, scene);
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) expected.setPixel(x, y, surface.pixel(x, y));
#ifndef Q_OS_WIN
        // On Windows the program's platform gives its numbers another
        // default face than the test's; the outlines below still hold.
        QVERIFY2(picture == expected, qPrintable(testing_support::DescribeDifference(picture, expected)));
#endif

        // And by hand: the second tactic's red outline where it was worked out
        // above, and neither it nor its mirror image in the other view.
        const QRgb red = qRgb(255, 0, 0);
        // With no second tactic both spots must be free of red. With one, the outline has to be at
        // the spot of the view asked for and not at the other's, so a program that mixed up the
        // two views fails even if its picture looks plausible.
        if (view < 0) {
            QVERIFY(picture.pixel(4, 388) != red && picture.pixel(309, 15) != red);
        } else {
            QCOMPARE(picture.pixel(secondOutline), red);
            const QPoint other = view == int(pitch::PitchTab::Compare) ? QPoint(309, 15) : QPoint(4, 388);
            QVERIFY(picture.pixel(other) != red);
        }
    }

    // Exports the same zone without and with the ball and compares the two pictures, so the test
    // needs no reference drawing. Zone 3 of the command line is index 2 for BallCentre.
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
        // Without this the loop would also pass if "--ball" changed nothing at all.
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
        // In a GIF a loop count of 0 means that it repeats without end.
        QCOMPARE(gif.loopCount, 0);
        // Up the middle: zones 5-8, 500 ms each, three glides of 200 ms in
        // five frames each (the first the rest's).
        QCOMPARE(int(gif.frames.size()), 4 + 3 * 4);
        // GIF delays are in hundredths of a second: 4 * 50 + 3 * 20 = 260, or 2.6 seconds. Only
        // the sum is checked, as the rest's frame also carries the first part of its glide.
        QCOMPARE(std::accumulate(gif.delays.begin(), gif.delays.end(), 0), 4 * 50 + 3 * 20);
        int frame = 0;
        // The rests are five frames apart: zones 5, 6, 7 and 8 at frames 0, 5, 10 and 15, the last
        // being the final frame. Each must equal the exported PNG exactly, so the GIF's palette
        // may not change a single colour of a rest.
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
        // The first file was decoded above, so two unreadable files can't pass as equal here.
        QVERIFY(Bytes("up.gif") == Bytes("up2.gif"));
    }

    void animationIntoReadOnlyFolderFails() {
#ifdef Q_OS_WIN
        QSKIP("a folder's read-only attribute does not keep new files out on Windows");
#endif
        QDir(dir_.path()).mkdir("locked");
        // A temporary folder is open to its owner alone. The other user must be able to enter it,
        // or the program would fail on reading the tactic and never get as far as writing.
        QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadOther | QFile::ExeOther |
                                               QFile::ReadGroup | QFile::ExeGroup);
        // Everyone may list and enter the folder and nobody may write, the owner included, which
        // is what keeps out a test run that isn't root's.
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
#ifndef Q_OS_WIN
        QFile::setPermissions(Path("Main.tct"), QFile::permissions(Path("Main.tct")) | QFile::ReadOther);
#endif
        const Run run = Start({"--export-animation", "@locked/x.gif", "@Main.tct"}, {}, QString(), true);
        // Write permission comes back before the first check, because a failing check leaves the
        // function at once and the folder would stay locked.
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("pitchwright: Cannot write")), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        // A failed export may not leave a half-written or temporary file behind either.
        QVERIFY(QDir(Path("locked")).isEmpty());
    }

    // The paper follows the system's locale: Letter in the countries that use
    // it (the United States and Canada among them), A4 everywhere else. Landscape, 150 dpi for the PNG:
    // A4 297 x 210 mm = 11.69 x 8.27 in -> 1754 x 1240 pixels; Letter
    // 11 x 8.5 in -> 1650 x 1275; in the PDF, in points (1/72 in), A4 842 x 595
    // and Letter 792 x 612.
    void sheetIsWrittenOnThePaperOfTheLocale_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("size");  // pixels of the PNG, points of the PDF
        QTest::newRow("PDF, United States: Letter")
            << QStringList{"--export-sheet", "@s1.pdf", "@Main.tct"} << "s1.pdf" << "en_US.UTF-8" << QSize(792, 612);
        QTest::newRow("PDF, Germany: A4")
            << QStringList{"--export-sheet", "@s2.pdf", "@Main.tct"} << "s2.pdf" << "de_DE.UTF-8" << QSize(842, 595);
        QTest::newRow("PNG with a second tactic, Britain: A4")
            << QStringList{"--export-sheet", "@s3.png", "--second", "@Rival.tct", "@Main.tct"} << "s3.png"
            << "en_GB.UTF-8" << QSize(1754, 1240);
        // Canada is the row that tells paper from units: a program that chose A4 wherever lengths
        // are metric would pass the others in English and fail here.
        QTest::newRow("PDF, Canada (measures metric): Letter")
            << QStringList{"--export-sheet", "@s4.pdf", "@Main.tct"} << "s4.pdf" << "en_CA.UTF-8" << QSize(792, 612);
        QTest::newRow("PDF, French Canada: Letter")
            << QStringList{"--export-sheet", "@s6.pdf", "@Main.tct"} << "s6.pdf" << "fr_CA.UTF-8" << QSize(792, 612);
        QTest::newRow("PNG, United States: Letter")
            << QStringList{"--export-sheet", "@s5.png", "@Main.tct"} << "s5.png" << "en_US.UTF-8" << QSize(1650, 1275);
    }

    void sheetIsWrittenOnThePaperOfTheLocale() {
#ifdef Q_OS_WIN
        QSKIP("Windows takes the locale from the user's settings, not from the environment");
#endif
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, locale);
        QFETCH(QSize, size);
        // The locale reaches the program through its environment alone; the test's own locale
        // plays no part.
        const Run run = Start(arguments, {}, locale);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QFile written(Path(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        if (file.endsWith(".pdf")) {
            const QByteArray pdf = written.readAll();
            QVERIFY(pdf.startsWith("%PDF-"));
            // Reads the page size from the PDF's page dictionary, which is plain text: two zeros
            // for the corner, then width and height in points. Latin-1 turns each byte into one
            // character, so the binary parts of the file can't upset the search.
            const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
            const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
            QVERIFY2(box.hasMatch(), "no page size in the PDF");
            // The box may hold fractions: A4 is 841.89 x 595.28 points and rounds to 842 x 595.
            QCOMPARE(QSize(qRound(box.captured(1).toDouble()), qRound(box.captured(2).toDouble())), size);
        } else {
            QCOMPARE(QImage(Path(file)).size(), size);
        }
    }

    // The sheet with a second tactic, overlaid or as the opponent, is the
    // page the sheet's own drawing makes of that view: pixel for pixel, on
    // A4 (a British locale) at 150 dpi; and the two views differ.
    void sheetShowsTheSecondTacticAsAsked() {
        // Indexed by the loop's bool: 0 is the overlay, 1 the opponent's view.
        QImage pages[2];
        for (const bool opponent : {false, true}) {
            QStringList arguments{"--export-sheet", opponent ? "@v2.png" : "@v1.png", "--second", "@Known.tct"};
            if (opponent) arguments << "--opponent";
            arguments << "@Main.tct";
            const Run run = Start(arguments, {}, QStringLiteral("en_GB.UTF-8"));
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            const QImage page = QImage(Path(opponent ? "v2.png" : "v1.png")).convertToFormat(QImage::Format_RGB32);
#ifdef Q_OS_WIN
            // Windows takes the locale from the user's settings, not from the
            // environment: the paper is the one the program found there.
            const QPageSize::PageSizeId kPaper = page.width() == 1754 ? QPageSize::A4 : QPageSize::Letter;
#else
            const QPageSize::PageSizeId kPaper = QPageSize::A4;
#endif
            const TCmTactic main = Loaded(QStringLiteral("Main.tct"));
            const TCmTactic second = Loaded(QStringLiteral("Known.tct"));
            // The content points to the two tactics, so they have to stay alive until SheetPicture
            // has returned. The names are the file names in capitals without their ending, and the
            // identity line has the same wording as the end of the text export.
            tactic_sheet::SheetContent content;
            content.mainTactic = &main;
            content.mainName = QStringLiteral("MAIN");
            content.secondTactic = &second;
            content.secondName = QStringLiteral("KNOWN");
            content.secondView = opponent ? pitch::PitchTab::Anti : pitch::PitchTab::Compare;
            content.background = pitch::StoredPitchPicture();
            const QByteArray mainBytes = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
            content.mainIdentity = QStringLiteral("Fingerprint: %1 · edition 00-01").arg(platform::TacticFingerprint(mainBytes));
            const QImage expected =
                tactic_sheet::SheetPicture(content, kPaper, 150).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(page.size(), kPaper == QPageSize::A4 ? QSize(1754, 1240) : QSize(1650, 1275));
#ifndef Q_OS_WIN
            // On Windows the program's platform sets its texts in another
            // default face than the test's.
            QVERIFY2(page == expected, qPrintable(testing_support::DescribeDifference(page, expected)));
#endif
            pages[opponent] = page;
        }
        // Shows that "--opponent" really changes the page. On Windows, where the pixels aren't
        // compared with the expected page, this is the check that tells the two views apart.
        QVERIFY(pages[0] != pages[1]);
    }

    // Status 1 is for a sound command that fails on its files: a tactic missing or too short, or a
    // folder that isn't there. Status 2 is for a command line that is wrong in itself. The text is
    // only a part of the message, chosen to show that the right reason or file is named.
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
        // 13 is the first number past the last zone; route 9 below is likewise just past 8, and a
        // hold of 5 ms lies under the minimum of 20.
        QTest::newRow("zone 13") << QStringList{"--export-picture", "@x.png", "--zone", "13", "@Main.tct"} << 2
                                 << "Usage: pitchwright --export-sheet";
        QTest::newRow("zone not a number") << QStringList{"--text", "--forum", "--zone", "six", "@Main.tct"} << 2
                                           << "--zone takes a number from 1 to 12";
        // The option comes last, so there is nothing left to take as its value.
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
        // Only status 1 promises a single line; the zone 13 row shows that status 2 also prints
        // the usage, which takes more.
        if (exitCode == 1) QCOMPARE(run.err.count(QLatin1Char('\n')), 1);  // one line
        // The folder is shared with the tests that succeed, so this holds only as long as none of
        // them exports to one of these names.
        QVERIFY(!QFile::exists(Path("x.png")) && !QFile::exists(Path("x.pdf")) && !QFile::exists(Path("x.gif")));
    }

    // ---- Share codes -----------------------------------------------------------------

    void shareCodeIsPrintedAndReadBack() {
        const QByteArray main = [&] { QFile f(Path("Main.tct")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run printed = Start({"--share-code", "@Main.tct"});
        QCOMPARE(printed.exitCode, 0);
        QVERIFY2(printed.err.isEmpty(), qPrintable(printed.err));
        QVERIFY(printed.out.startsWith("PW1.") && printed.out.endsWith("\n"));
        // Exactly one newline, so the code is a single line that can be copied or piped whole.
        QCOMPARE(printed.out.count('\n'), 1);
        const QByteArray code = printed.out.trimmed();
        QVERIFY(QByteArray::fromStdString(share_code::Decode(code.toStdString()).bytes) == main);

        // From the argument, then from standard input as a forum post holds it.
        const QString line = QStringLiteral("%1: 1461 bytes, edition 00-01, fingerprint %2\n");
        const Run fromArgument = Start({"--from-share-code", "@Copy.tct", QString::fromLatin1(code)});
        QCOMPARE(fromArgument.exitCode, 0);
        // Both values go into one call of arg, so a percent sign in the folder's path isn't taken
        // for a place to fill.
        QCOMPARE(QString::fromLocal8Bit(fromArgument.out),
                 line.arg(Path("Copy.tct"), platform::TacticFingerprint(main)));
        // The code is broken after 100 characters by a line end and a quote mark, and stands
        // between forum tags and ordinary words. The reader has to find its start, skip the break
        // and stop at the closing tag.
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
        // Encode hands back the code through its second argument and a reason for failure through
        // its third; here just the code is of use.
        const auto codeOf = [](const QByteArray& file) {
            std::string code, reason;
            share_code::Encode(file.toStdString(), code, reason);
            return QString::fromLatin1(code);
        };
        const TacticBytes random = TacticBytes::Random(9);
        const QString code =
            codeOf(QByteArray(reinterpret_cast<const char*>(random.bytes().data()), qsizetype(random.bytes().size())));
        // The code is a good one, so the existing file is the only ground for refusing. The row
        // for the missing folder uses it in the same way.
        QTest::newRow("a file that is there") << QStringList{"--from-share-code", "@Main.tct", code} << QByteArray() << 1
                                              << "exists: nothing was written (--replace replaces it)";
        QTest::newRow("a code cut short") << QStringList{"--from-share-code", "@x.tct", code.left(60)} << QByteArray()
                                          << 1 << "cut short";
        // Exchanges the four characters "PW1." for "PW2." and keeps the rest, so the prefix alone
        // must lead to the message.
        QTest::newRow("a newer code from input") << QStringList{"--from-share-code", "@x.tct"}
                                                 << ("PW2." + code.mid(4)).toLatin1() << 1
                                                 << "made by a newer version of pitchwright";
        // 4 * 1024 * 1024 + 1 = 4194305 bytes, one more than 4 MiB. The program may end before it
        // has read them all, which Start doesn't count as a failure.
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
        // Taken afresh for each row, so a row that damaged the tactic is the one that fails.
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

    // The new content is 1500 bytes of one value, which differs from the old tactic in both length
    // and content. It also shows that a code can carry a file longer than 1461 bytes, whose
    // edition is then given as "other". The option stands between the file and the code, where it
    // must not be mistaken for either.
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
        // "--text" without a tactic is an error with status 2, as the rows above show; together
        // with "--help" it has to print the help and end with 0.
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--text", "--help"}}) {
            const Run run = Start(arguments);
            QCOMPARE(run.exitCode, 0);
            const QString out = QString::fromUtf8(run.out);
            QVERIFY2(out.startsWith("Usage: pitchwright [MAIN.tct [SECOND.tct]]"), qPrintable(out));
            // Each option is looked for by itself, and the message of a failed check is the name
            // of the option that the help lacks.
            for (const char* option : {"--export-sheet", "--export-picture", "--text", "--forum", "--zone",
                                       "--without-ball", "--second", "--opponent", "--ball", "--export-animation",
                                       "--route", "--possession", "--step-ms", "--hold-ms"})
                QVERIFY2(out.contains(QLatin1String(option)), option);
        }
    }
};

// Makes the main function with a GUI application object, which the fonts and drawings made in this
// process need. The moc file is included after it because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(CommandLineExportTest)
#include "CommandLineExportTest.moc"
