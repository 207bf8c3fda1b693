// The editor's command line as its table reads it: the window's files, the
// exports' requests, and every text, stream and status it ends with, as the
// program has always printed them (help, version, usage errors, the export
// problems and the order in which the first of them decides).
#include <QtTest>

#include "editor/PitchwrightCommandLine.h"

using command_line_export::ExportKind;
using platform::CommandLineResult;

namespace {

// The full help: the window's usage and options, then the exports', share codes' and catalogue's
// blocks, each closing with its own exit status line. The rows compare it character by character,
// so a changed space or line break fails them. The exports' and share codes' blocks stand again in
// kExportsHelp and kShareCodesHelp, and their usage lines once more in ExportProblem and
// ShareCodeProblem, so a new option has to be entered in each of those places.
const QString kHelp = QStringLiteral(
    "Usage: pitchwright [MAIN.tct [SECOND.tct]]\n"
    "Edit a Championship Manager tactic (MAIN.tct), optionally beside a second one: the\n"
    "tactic files of the 00-01 edition (1461 bytes) and of the 01-02 edition (1476 bytes,\n"
    "the same 1461 bytes and a trailer, kept as it is).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Usage: pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct\n"
    "       pitchwright --export-picture OUT.png [--zone N] [--without-ball] [--ball] [--second SECOND.tct "
    "[--opponent]] MAIN.tct\n"
    "       pitchwright --export-animation OUT.gif [--route N] [--possession] [--second SECOND.tct [--opponent]] "
    "[--step-ms M] [--hold-ms H] MAIN.tct\n"
    "       pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct\n"
    "\n"
    "Exports, without a window (the tactic files are only read):\n"
    "  --export-sheet OUT.pdf|OUT.png   the tactic sheet: one page with the whole tactic\n"
    "  --export-picture OUT.png         the pitch of one zone as the editor draws it\n"
    "  --export-animation OUT.gif       the players following the ball along a route, an animated GIF\n"
    "  --text                           the tactic as text on standard output\n"
    "  --forum                          with --text: laid out for forum posts\n"
    "  --zone N                         the zone 1-12 (default 6)\n"
    "  --without-ball                   the positions without the ball\n"
    "  --ball                           with --export-picture: draw the ball in the zone\n"
    "  --route N                        the route 1-8 as in View > Play Route (default 1)\n"
    "  --possession                     each zone with the ball, then without it\n"
    "  --step-ms M                      the glide's time in ms, 0-10000 (default 250)\n"
    "  --hold-ms H                      the pause on each zone in ms, 20-60000 (default 1000)\n"
    "  --second SECOND.tct              draw a second tactic over the main one\n"
    "  --opponent                       with --second: draw it as the opponent\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong options.\n"
    "\n"
    "Usage: pitchwright --share-code MAIN.tct\n"
    "       pitchwright --from-share-code OUT.tct [--replace] [CODE]\n"
    "\n"
    "Share codes, without a window (a code left out is read from standard input):\n"
    "  --share-code                     the tactic's share code on standard output\n"
    "  --from-share-code OUT.tct        the tactic a share code carries, written to OUT.tct\n"
    "  --replace                        with --from-share-code: replace OUT.tct if it exists\n"
    "Exit status: 0 done, 1 a file or the code could not be read or written, 2 wrong options.\n"
    "\n"
    "Usage: pitchwright --catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR\n"
    "\n"
    "A folder's catalogue, without a window (the folder is only read):\n"
    "  --catalogue OUT.pdf|OUT.png|OUT.csv   thumbnails 12 to a page, or a CSV row per file\n"
    "  --zone N                              the thumbnails' zone 1-12 (default 6)\n"
    "  --without-ball                        the thumbnails' positions without the ball\n"
    "Exit status: 0 done, 1 the folder could not be read or a file written, 2 wrong options.\n");

// --help among the share codes' options.
const QString kShareCodesHelp = QStringLiteral(
    "Usage: pitchwright [MAIN.tct [SECOND.tct]]\n"
    "Usage: pitchwright --share-code MAIN.tct\n"
    "       pitchwright --from-share-code OUT.tct [--replace] [CODE]\n"
    "\n"
    "Share codes, without a window (a code left out is read from standard input):\n"
    "  --share-code                     the tactic's share code on standard output\n"
    "  --from-share-code OUT.tct        the tactic a share code carries, written to OUT.tct\n"
    "  --replace                        with --from-share-code: replace OUT.tct if it exists\n"
    "Exit status: 0 done, 1 a file or the code could not be read or written, 2 wrong options.\n");

// Wraps the bare problem in what the program prints around it: its name in front, then the share
// codes' two usage lines and the hint at --help. A row that expects this wrapper, and not
// WindowProblem or ExportProblem, also pins which command the arguments were taken for.
QString ShareCodeProblem(const QString& problem) {
    return QStringLiteral("pitchwright: ") + problem +
           QStringLiteral("\n"
                          "Usage: pitchwright --share-code MAIN.tct\n"
                          "       pitchwright --from-share-code OUT.tct [--replace] [CODE]\n"
                          "Try 'pitchwright --help' for more information.\n");
}

// --help among export options.
const QString kExportsHelp = QStringLiteral(
    "Usage: pitchwright [MAIN.tct [SECOND.tct]]\n"
    "Usage: pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct\n"
    "       pitchwright --export-picture OUT.png [--zone N] [--without-ball] [--ball] [--second SECOND.tct "
    "[--opponent]] MAIN.tct\n"
    "       pitchwright --export-animation OUT.gif [--route N] [--possession] [--second SECOND.tct [--opponent]] "
    "[--step-ms M] [--hold-ms H] MAIN.tct\n"
    "       pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct\n"
    "\n"
    "Exports, without a window (the tactic files are only read):\n"
    "  --export-sheet OUT.pdf|OUT.png   the tactic sheet: one page with the whole tactic\n"
    "  --export-picture OUT.png         the pitch of one zone as the editor draws it\n"
    "  --export-animation OUT.gif       the players following the ball along a route, an animated GIF\n"
    "  --text                           the tactic as text on standard output\n"
    "  --forum                          with --text: laid out for forum posts\n"
    "  --zone N                         the zone 1-12 (default 6)\n"
    "  --without-ball                   the positions without the ball\n"
    "  --ball                           with --export-picture: draw the ball in the zone\n"
    "  --route N                        the route 1-8 as in View > Play Route (default 1)\n"
    "  --possession                     each zone with the ball, then without it\n"
    "  --step-ms M                      the glide's time in ms, 0-10000 (default 250)\n"
    "  --hold-ms H                      the pause on each zone in ms, 20-60000 (default 1000)\n"
    "  --second SECOND.tct              draw a second tactic over the main one\n"
    "  --opponent                       with --second: draw it as the opponent\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong options.\n");

// PITCHWRIGHT_VERSION_TEXT has to expand to a string literal, because it is joined here with its
// neighbours at compile time. The expected text then follows the build's version without an edit
// in this test.
const QString kVersion = QStringLiteral("pitchwright " PITCHWRIGHT_VERSION_TEXT "\n");

// The same frame with the window's single usage line. It is expected where no export or share code
// option was recognised as choosing a command, even if the arguments hold options that belong to
// one, such as a lone --zone.
QString WindowProblem(const QString& problem) {
    return QStringLiteral("pitchwright: ") + problem +
           QStringLiteral("\n"
                          "Usage: pitchwright [MAIN.tct [SECOND.tct]]\n"
                          "Try 'pitchwright --help' for more information.\n");
}

// The same frame with the exports' four usage lines. They are broken at other places in the source
// than in kHelp, but the joined text is the same line for line.
QString ExportProblem(const QString& problem) {
    return QStringLiteral("pitchwright: ") + problem +
           QStringLiteral(
               "\n"
               "Usage: pitchwright --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct\n"
               "       pitchwright --export-picture OUT.png [--zone N] [--without-ball] [--ball] "
               "[--second SECOND.tct [--opponent]] MAIN.tct\n"
               "       pitchwright --export-animation OUT.gif [--route N] [--possession] "
               "[--second SECOND.tct [--opponent]] [--step-ms M] [--hold-ms H] MAIN.tct\n"
               "       pitchwright --text [--forum] [--zone N] [--without-ball] MAIN.tct\n"
               "Try 'pitchwright --help' for more information.\n");
}

// Runs the general parser with the editor's own table, so a row tests the two together. The list
// starts at the first real argument: the program's name is not part of it, and {"--text",
// "Main.tct"} stands for a command line with two words after the name.
CommandLineResult Parse(const QStringList& arguments) {
    return platform::ParseCommandLine(arguments, pitchwright_command_line::PitchwrightSyntax());
}

}  // namespace

// QtTest finds the private slots through the meta-object and runs each test once per row of the
// slot with the same name and the ending _data. Three of the pairs cover command lines that lead
// to a request, one those that open the window, and exits those that end at once with a text.
class PitchwrightCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Rows that open the window: up to two files and no command. The expected list holds the files
    // in the order given, with the separator -- left out.
    void windowFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("nothing") << QStringList{} << QStringList{};
        QTest::newRow("main and second") << QStringList{"a.tct", "b.tct"} << QStringList{"a.tct", "b.tct"};
        // A single dash counts as a file name and not as an option, so it must not end in an
        // unknown option.
        QTest::newRow("a file named -") << QStringList{"-"} << QStringList{"-"};
        // After -- a word is a file whatever it looks like. Here --text neither chooses the
        // exports nor raises a problem; it becomes the main file and Main.tct the second.
        QTest::newRow("an export after -- is a file")
            << QStringList{"--", "--text", "Main.tct"} << QStringList{"--text", "Main.tct"};
        // Files before and after -- go into one list: "a" comes first, the separator is dropped,
        // and "--text" follows as the second file.
        QTest::newRow("an export after a file and --") << QStringList{"a", "--", "--text"}
                                                       << QStringList{"a", "--text"};
    }

    // The table is checked by its plain result, with no request built from it, since the window
    // takes just the list of files.
    void windowFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        const CommandLineResult result = Parse(arguments);
        // On a failure the message is the text the parser wanted to print, which names the problem
        // it saw. QVERIFY2 also leaves the function at that point, so the comparisons below don't
        // run on a result that is not meant to be run.
        QVERIFY2(result.action == CommandLineResult::Action::Run, qPrintable(result.text));
        // An empty command is the mark of the window. The exports and the share codes each put
        // their own name there, as the tests below expect.
        QCOMPARE(result.command, QString());
        QCOMPARE(result.files, files);
    }

    // Rows for exports that are accepted. None of the tests creates the files it names, so parsing
    // has to succeed on the names alone, without opening a tactic.
    void exportRequests_data() {
        QTest::addColumn<QStringList>("arguments");
        // The kind travels as an int, which QtTest can store and print without being told about
        // ExportKind. exportRequests casts the request's kind the same way before it compares.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("mainFile");
        QTest::addColumn<QString>("secondFile");
        QTest::addColumn<int>("zone");
        // The values of a row go to the columns by position. QtTest checks their types, but the
        // three flags from here on are all bool, so two of them swapped in a row would not be
        // noticed: the order is with the ball, opponent, forum.
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<bool>("opponent");
        QTest::addColumn<bool>("forum");
        const int text = int(ExportKind::Text);
        const int picture = int(ExportKind::Picture);
        const int sheet = int(ExportKind::Sheet);
        // The defaults with nothing but the export and its file: zone 6, the positions with the
        // ball, no opponent, no forum layout, and empty strings for the output and the second
        // file, since text goes to standard output.
        QTest::newRow("text") << QStringList{"--text", "Main.tct"} << text << "" << "Main.tct" << "" << 6 << true
                              << false << false;
        // --without-ball turns withBall from its default true to false, so the third value from
        // the end is the option's opposite. The zone is passed on as typed, 3 for 3, unlike the
        // route, which is shifted by one.
        QTest::newRow("forum, zone 3, without ball")
            << QStringList{"--text", "--forum", "--zone", "3", "--without-ball", "Main.tct"} << text << ""
            << "Main.tct" << "" << 3 << false << false << true;
        // Options may follow the file, and --forum may stand before the --text it depends on. That
        // works only if the dependency is judged after the whole line has been read.
        QTest::newRow("options after the file") << QStringList{"Main.tct", "--forum", "--text"} << text << ""
                                                << "Main.tct" << "" << 6 << true << false << true;
        // This row and the two below fix how loosely a number is read: a plus sign, a leading
        // space and a leading zero are accepted and give 5, 5 and 7. The hexadecimal 0x5 is
        // refused in exits_data.
        QTest::newRow("zone +5") << QStringList{"--text", "--zone", "+5", "Main.tct"} << text << "" << "Main.tct"
                                 << "" << 5 << true << false << false;
        QTest::newRow("zone with a space") << QStringList{"--text", "--zone", " 5", "Main.tct"} << text << ""
                                           << "Main.tct" << "" << 5 << true << false << false;
        QTest::newRow("zone 07") << QStringList{"--text", "--zone", "07", "Main.tct"} << text << "" << "Main.tct"
                                 << "" << 7 << true << false << false;
        // An option given twice is no error, and the later value replaces the earlier: 2, then 9,
        // gives zone 9. The export options themselves are different, as a second one of those is
        // refused.
        QTest::newRow("the last zone counts")
            << QStringList{"--export-picture", "p.png", "--zone", "2", "--zone", "9", "Main.tct"} << picture
            << "p.png" << "Main.tct" << "" << 9 << true << false << false;
        // The ending is compared without regard to case, so x.PNG passes as a picture. The output
        // name must still come through with its capitals, as it is the name to be written.
        QTest::newRow("picture with the opponent")
            << QStringList{"--export-picture", "x.PNG", "--zone", "1", "--second", "Rival.tct", "--opponent",
                           "Main.tct"}
            << picture << "x.PNG" << "Main.tct" << "Rival.tct" << 1 << true << true << false;
        // --second follows the same rule as --zone: Missing.tct is replaced by Rival.tct, and
        // secondFile holds one name, not a list.
        QTest::newRow("the last second counts")
            << QStringList{"--export-picture", "p.png", "--second", "Missing.tct", "--second", "Rival.tct",
                           "Main.tct"}
            << picture << "p.png" << "Main.tct" << "Rival.tct" << 6 << true << false << false;
        // The separator may come after the options that take part, and the file behind it is the
        // main tactic just as if the separator were not there.
        QTest::newRow("sheet, the file after --") << QStringList{"--export-sheet", "s.pdf", "--", "Main.tct"}
                                                  << sheet << "s.pdf" << "Main.tct" << "" << 6 << true << false
                                                  << false;
        QTest::newRow("sheet with the opponent")
            << QStringList{"--export-sheet", "x.Png", "--second", "Rival.tct", "--opponent", "Main.tct"} << sheet
            << "x.Png" << "Main.tct" << "Rival.tct" << 6 << true << true << false;
        QTest::newRow("a dash name after --") << QStringList{"--text", "--", "-x"} << text << "" << "-x" << ""
                                              << 6 << true << false << false;
        QTest::newRow("a file named -") << QStringList{"-", "--text"} << text << "" << "-" << "" << 6 << true
                                        << false << false;
        // Once -- has been read, --forum is the name of the main file. The forum flag therefore
        // stays false, while --zone 3 in front of the separator still counts.
        QTest::newRow("an option name after --") << QStringList{"--text", "--zone", "3", "--", "--forum"} << text
                                                 << "" << "--forum" << "" << 3 << true << false << false;
    }

    // Two steps are tested together: the parser's general result, then its translation by
    // ExportRequestFrom into the exports' own fields.
    void exportRequests() {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, output);
        QFETCH(QString, mainFile);
        QFETCH(QString, secondFile);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        QFETCH(bool, opponent);
        QFETCH(bool, forum);
        const CommandLineResult result = Parse(arguments);
        QVERIFY2(result.action == CommandLineResult::Action::Run, qPrintable(result.text));
        // The command is checked before the result is handed to ExportRequestFrom. QCOMPARE
        // returns on a mismatch, so a result of another command does not get as far as the
        // translation.
        QCOMPARE(result.command, pitchwright_command_line::kExportCommand);
        const command_line_export::ExportRequest request = pitchwright_command_line::ExportRequestFrom(result);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.output, output);
        QCOMPARE(request.mainFile, mainFile);
        QCOMPARE(request.secondFile, secondFile);
        QCOMPARE(request.zone, zone);
        QCOMPARE(request.withBall, withBall);
        QCOMPARE(request.opponent, opponent);
        QCOMPARE(request.forum, forum);
    }

    // Rows for both directions of the share codes. The meaning of tacticFile depends on toCode:
    // with true it is the tactic to be read, with false the file to be written.
    void shareCodeRequests_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toCode");
        QTest::addColumn<QString>("tacticFile");
        // Tells a code on the command line from one that is left out. The code is an empty string
        // when it is left out, so codeGiven is what sends the command to standard input.
        QTest::addColumn<bool>("codeGiven");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("replace");
        QTest::newRow("the code of a tactic") << QStringList{"--share-code", "Main.tct"} << true << "Main.tct" << false
                                              << "" << false;
        QTest::newRow("the file after the option") << QStringList{"Main.tct", "--share-code"} << true << "Main.tct"
                                                   << false << "" << false;
        // The first word after --from-share-code is the option's value, the output file. The next
        // free word is the code, not a tactic.
        QTest::newRow("from a code given") << QStringList{"--from-share-code", "Out.tct", "PW1.abc"} << false
                                           << "Out.tct" << true << "PW1.abc" << false;
        // With no free word left the code is not given, and that is no error here. --share-code
        // without its free word is one, as exits_data shows.
        QTest::newRow("from standard input, replacing")
            << QStringList{"--from-share-code", "Out.tct", "--replace"} << false << "Out.tct" << false << "" << true;
        // Without the separator a code that begins with a dash would be read as an option. After
        // -- it is taken unchanged, dash included.
        QTest::newRow("a code that starts with a dash, after --")
            << QStringList{"--from-share-code", "Out.tct", "--", "-PW1.x"} << false << "Out.tct" << true << "-PW1.x"
            << false;
    }

    void shareCodeRequests() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toCode);
        QFETCH(QString, tacticFile);
        QFETCH(bool, codeGiven);
        QFETCH(QString, code);
        QFETCH(bool, replace);
        const CommandLineResult result = Parse(arguments);
        QVERIFY2(result.action == CommandLineResult::Action::Run, qPrintable(result.text));
        QCOMPARE(result.command, pitchwright_command_line::kShareCodeCommand);
        const share_code_command::ShareCodeRequest request = pitchwright_command_line::ShareCodeRequestFrom(result);
        // The direction is turned into a bool on the spot, so the column needs no type of its own.
        // Any direction other than ToCode counts as false.
        QCOMPARE(request.direction == share_code_command::Direction::ToCode, toCode);
        QCOMPARE(request.tacticFile, tacticFile);
        QCOMPARE(request.codeGiven, codeGiven);
        QCOMPARE(request.code, code);
        QCOMPARE(request.replace, replace);
    }

    // The animation's and the ball's options.
    void animationRequests_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        // The command line counts routes from 1 and the request from 0: the default 1 is expected
        // as 0, and --route 8, the highest, as 7.
        QTest::addColumn<int>("route");  // 0-based, as ball_glide::PlayRoute
        QTest::addColumn<bool>("possession");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("ball");
        const int animation = int(ExportKind::Animation);
        // With no options given the request must carry the defaults that the help promises: route
        // 1, a glide of 250 ms, a pause of 1000 ms, and neither possession nor the ball.
        QTest::newRow("animation, defaults") << QStringList{"--export-animation", "a.gif", "Main.tct"} << animation
                                             << 0 << false << 250 << 1000 << false;
        // 0 and 20 are the lowest values that --step-ms and --hold-ms allow, and 8 is the highest
        // route, so the row sits on three limits at once. The second tactic and --opponent merely
        // have to be accepted beside them, since this table has no columns for them.
        QTest::newRow("animation, every option")
            << QStringList{"--export-animation", "a.GIF", "--route", "8", "--possession", "--step-ms", "0",
                           "--hold-ms", "20", "--second", "Rival.tct", "--opponent", "Main.tct"}
            << animation << 7 << true << 0 << 20 << false;
        // A picture takes no animation options, yet its request still holds the animation's
        // defaults. The row expects them so that the fields are not left unset for other kinds of
        // export.
        QTest::newRow("picture with the ball")
            << QStringList{"--export-picture", "p.png", "--ball", "Main.tct"} << int(ExportKind::Picture) << 0
            << false << 250 << 1000 << true;
    }

    void animationRequests() {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(int, route);
        QFETCH(bool, possession);
        QFETCH(int, stepMs);
        QFETCH(int, holdMs);
        QFETCH(bool, ball);
        const CommandLineResult result = Parse(arguments);
        QVERIFY2(result.action == CommandLineResult::Action::Run, qPrintable(result.text));
        const command_line_export::ExportRequest request = pitchwright_command_line::ExportRequestFrom(result);
        QCOMPARE(int(request.kind), kind);
        // The output has no column here. It is read from the second argument, so a new row must
        // begin with the export option and its file name.
        QCOMPARE(request.output, arguments[1]);
        QCOMPARE(int(request.animation.route), route);
        QCOMPARE(request.animation.possession, possession);
        QCOMPARE(request.animation.stepMilliseconds, stepMs);
        QCOMPARE(request.animation.holdMilliseconds, holdMs);
        QCOMPARE(request.ball, ball);
    }

    // Rows that end the program at once. The statuses here are 0 for help and version and 2 for
    // wrong options; the 1 of the help text belongs to reading and writing files, which parsing
    // doesn't reach. Many rows hold two or more mistakes, and the expected text shows which of
    // them is reported.
    void exits_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // The window's command line.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << kHelp;
        QTest::newRow("-h") << QStringList{"-h"} << 0 << kHelp;
        QTest::newRow("--version") << QStringList{"--version"} << 0 << kVersion;
        // Of --help and --version the one that comes first decides, and the next row has them the
        // other way round.
        QTest::newRow("--help before --version") << QStringList{"--help", "--version"} << 0 << kHelp;
        QTest::newRow("--version before --help") << QStringList{"--version", "--help"} << 0 << kVersion;
        // Arguments are judged from left to right, so an unknown option in front of --help wins
        // and the help is not shown.
        QTest::newRow("unknown before --help") << QStringList{"--bogus", "--help"} << 2
                                               << WindowProblem("unknown option '--bogus'");
        // Options are matched in full. A long name with one dash, a shortened one or one with
        // =value attached is unknown and is quoted back just as it was typed.
        QTest::newRow("-help") << QStringList{"-help"} << 2 << WindowProblem("unknown option '-help'");
        QTest::newRow("--h") << QStringList{"--h"} << 2 << WindowProblem("unknown option '--h'");
        QTest::newRow("--help=x") << QStringList{"--help=x"} << 2 << WindowProblem("unknown option '--help=x'");
        // Qt's own options are not let through to the toolkit but refused like any other unknown
        // option, and xcb is not taken for a file.
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb"} << 2
                                     << WindowProblem("unknown option '-platform'");
        QTest::newRow("three files") << QStringList{"a", "b", "c"} << 2 << WindowProblem("too many files");
        // The number of files is judged after the options have been read, so a --help behind three
        // files still shows the help. In the next row --help stands after --, counts as a fourth
        // file, and the count decides.
        QTest::newRow("--help after three files") << QStringList{"a", "b", "c", "--help"} << 0 << kHelp;
        QTest::newRow("--help after -- is a file") << QStringList{"--", "a", "b", "c", "--help"} << 2
                                                   << WindowProblem("too many files");
        // --zone belongs to a command and doesn't choose one. Without an export beside it the
        // window's table applies, where it is unknown.
        QTest::newRow("an export option alone") << QStringList{"--zone", "3", "Main.tct"} << 2
                                                << WindowProblem("unknown option '--zone'");
        QTest::newRow("an export written with =") << QStringList{"--text=x", "Main.tct"} << 2
                                                  << WindowProblem("unknown option '--text=x'");
        // The search for a command stops at the separator. --text behind it is a file, so the
        // window's table applies and --second is the first thing unknown to it.
        QTest::newRow("an export after -- chooses nothing") << QStringList{"--second", "--", "--text", "Main.tct"}
                                                            << 2 << WindowProblem("unknown option '--second'");
        // The help shown is the full one and not the exports' part, because --text behind the
        // separator has not chosen the exports.
        QTest::newRow("--help, an export after --") << QStringList{"--help", "--", "--text"} << 0 << kHelp;

        // The exports' command line.
        QTest::newRow("--help among exports") << QStringList{"--text", "--help"} << 0 << kExportsHelp;
        // The export comes after --help and yet decides which help is shown. The command must
        // therefore be found by looking ahead over the arguments before they are judged one by
        // one.
        QTest::newRow("--help before an export") << QStringList{"--help", "--text"} << 0 << kExportsHelp;
        QTest::newRow("-h among exports") << QStringList{"--text", "-h"} << 0 << kExportsHelp;
        QTest::newRow("--help before --version among exports") << QStringList{"--text", "--help", "--version"} << 0
                                                               << kExportsHelp;
        QTest::newRow("--help after two files") << QStringList{"--text", "a", "b", "--help"} << 0 << kExportsHelp;
        // --version is an option of the window alone. Among exports it is unknown, and the row
        // below shows that placing it first changes nothing.
        QTest::newRow("--version among exports") << QStringList{"--text", "--version"} << 2
                                                 << ExportProblem("unknown option '--version'");
        QTest::newRow("--version before an export") << QStringList{"--version", "--text"} << 2
                                                    << ExportProblem("unknown option '--version'");
        QTest::newRow("unknown before an export") << QStringList{"--bogus", "--text"} << 2
                                                  << ExportProblem("unknown option '--bogus'");
        QTest::newRow("unknown before --help") << QStringList{"--text", "--bogus", "--help"} << 2
                                               << ExportProblem("unknown option '--bogus'");
        // A second export is refused at the place where it stands, before the --help behind it is
        // reached. It makes no difference that it repeats the first.
        QTest::newRow("a second export before --help") << QStringList{"--text", "--text", "--help"} << 2
                                                       << ExportProblem("only one export at a time");
        QTest::newRow("two exports") << QStringList{"--text", "--export-picture", "x.png", "Main.tct"} << 2
                                     << ExportProblem("only one export at a time");
        // The repeated --export-sheet has no value either. That it is a second export is reported
        // before its missing file name.
        QTest::newRow("a second export without its value") << QStringList{"--export-sheet", "x.pdf", "--export-sheet"}
                                                           << 2 << ExportProblem("only one export at a time");
        QTest::newRow("sheet without its file") << QStringList{"--export-sheet"} << 2
                                                << ExportProblem("--export-sheet needs the file to write");
        // An empty value is treated like a missing one and refused on the spot, so --help comes
        // too late.
        QTest::newRow("sheet with an empty name before --help") << QStringList{"--export-sheet", "", "--help"} << 2
                                                                << ExportProblem("--export-sheet needs the file to write");
        QTest::newRow("picture with an empty name") << QStringList{"--export-picture", "", "Main.tct"} << 2
                                                    << ExportProblem("--export-picture needs the file to write");
        QTest::newRow("zone 13") << QStringList{"--text", "--zone", "13", "Main.tct"} << 2
                                 << ExportProblem("--zone takes a number from 1 to 12, not '13'");
        QTest::newRow("zone 0") << QStringList{"--text", "--zone", "0", "Main.tct"} << 2
                                << ExportProblem("--zone takes a number from 1 to 12, not '0'");
        QTest::newRow("zone six") << QStringList{"--text", "--zone", "six", "Main.tct"} << 2
                                  << ExportProblem("--zone takes a number from 1 to 12, not 'six'");
        QTest::newRow("zone 0x5") << QStringList{"--text", "--zone", "0x5", "Main.tct"} << 2
                                  << ExportProblem("--zone takes a number from 1 to 12, not '0x5'");
        // Unlike an empty file name, an empty zone is reported as a wrong value, quoted as '', and
        // not as a missing one.
        QTest::newRow("empty zone") << QStringList{"--text", "--zone", "", "Main.tct"} << 2
                                    << ExportProblem("--zone takes a number from 1 to 12, not ''");
        // The word after an option that needs a value is its value, even the separator. Here -- is
        // consumed as the zone and refused as a number, so it doesn't end the options.
        QTest::newRow("zone --") << QStringList{"--text", "--zone", "--", "3", "Main.tct"} << 2
                                 << ExportProblem("--zone takes a number from 1 to 12, not '--'");
        QTest::newRow("zone without its number") << QStringList{"--text", "--zone"} << 2
                                                 << ExportProblem("--zone needs a number from 1 to 12");
        QTest::newRow("the second zone without its number") << QStringList{"--text", "--zone", "3", "--zone"} << 2
                                                            << ExportProblem("--zone needs a number from 1 to 12");
        // A value's range is checked as soon as it is read, so 13 is reported and not the unknown
        // option behind it. With a good zone, in the next row, the unknown option is reached.
        QTest::newRow("zone 13 before --help=x") << QStringList{"--text", "--zone", "13", "--help=x"} << 2
                                                 << ExportProblem("--zone takes a number from 1 to 12, not '13'");
        QTest::newRow("--help=x after a good zone") << QStringList{"--text", "--zone", "3", "--help=x"} << 2
                                                    << ExportProblem("unknown option '--help=x'");
        QTest::newRow("zone written with =") << QStringList{"--text", "--zone=3", "Main.tct"} << 2
                                             << ExportProblem("unknown option '--zone=3'");
        QTest::newRow("-hx") << QStringList{"--text", "--forum", "-hx", "Main.tct"} << 2
                             << ExportProblem("unknown option '-hx'");
        QTest::newRow("-zone") << QStringList{"--text", "-zone", "3", "Main.tct"} << 2
                               << ExportProblem("unknown option '-zone'");
        QTest::newRow("-z") << QStringList{"--text", "--forum", "-z", "3", "Main.tct"} << 2
                            << ExportProblem("unknown option '-z'");
        // --text is found in the look ahead and chooses the exports, hence the exports' usage
        // lines. While reading, --second then takes it as its file name, and at the end there is
        // no export left to run.
        QTest::newRow("the export is the value of --second") << QStringList{"--second", "--text", "Main.tct"} << 2
                                                             << ExportProblem("no export asked for");
        QTest::newRow("second without its file") << QStringList{"--text", "--second"} << 2
                                                 << ExportProblem("--second needs a tactic file");
        QTest::newRow("second with an empty name") << QStringList{"--text", "--second", ""} << 2
                                                   << ExportProblem("--second needs a tactic file");
        QTest::newRow("no tactic") << QStringList{"--text"} << 2 << ExportProblem("the main tactic file is missing");
        QTest::newRow("no tactic after --") << QStringList{"--text", "--"} << 2
                                            << ExportProblem("the main tactic file is missing");
        // Two things are wrong, the missing tactic and the ending .jpg. The missing file comes
        // first; the ending is checked later.
        QTest::newRow("no tactic, before the picture's name")
            << QStringList{"--export-picture", "x.jpg"} << 2 << ExportProblem("the main tactic file is missing");
        QTest::newRow("two tactics") << QStringList{"--text", "a", "b"} << 2 << ExportProblem("too many files");
        // --second takes --zone as its file name, so the 3 loses its option and becomes a file.
        // Together with Main.tct that makes two where one is allowed.
        QTest::newRow("--second takes --zone, 3 is a file")
            << QStringList{"--text", "--second", "--zone", "3", "Main.tct"} << 2 << ExportProblem("too many files");
        QTest::newRow("opponent without second") << QStringList{"--text", "--opponent", "Main.tct"} << 2
                                                 << ExportProblem("--opponent needs --second");
        // --opponent without --second and --forum without --text are both wrong here, and the one
        // about --opponent is reported.
        QTest::newRow("opponent before forum")
            << QStringList{"--export-picture", "x.png", "--opponent", "--forum", "Main.tct"} << 2
            << ExportProblem("--opponent needs --second");
        QTest::newRow("forum with a picture") << QStringList{"--export-picture", "x.png", "--forum", "Main.tct"} << 2
                                              << ExportProblem("--forum goes with --text");
        QTest::newRow("second with text") << QStringList{"--text", "--second", "Rival.tct", "Main.tct"} << 2
                                          << ExportProblem("--second goes with --export-sheet, --export-picture or --export-animation");
        // --zone is refused for being given at all, even with a number in range. The request's
        // zone alone could not show this, since it is 6 by default; whether the option was given
        // has to be known.
        QTest::newRow("zone with the sheet") << QStringList{"--export-sheet", "x.pdf", "--zone", "3", "Main.tct"}
                                             << 2
                                             << ExportProblem("the sheet shows every zone: --zone and "
                                                              "--without-ball do not apply");
        QTest::newRow("without ball with the sheet")
            << QStringList{"--export-sheet", "x.pdf", "--without-ball", "Main.tct"} << 2
            << ExportProblem("the sheet shows every zone: --zone and --without-ball do not apply");
        // With both misplaced, --forum is reported before the sheet's objection to --zone. The row
        // after the next puts that objection before the wrong ending of the file name.
        QTest::newRow("forum before zone with the sheet")
            << QStringList{"--export-sheet", "x.pdf", "--forum", "--zone", "3", "Main.tct"} << 2
            << ExportProblem("--forum goes with --text");
        QTest::newRow("zone before the sheet's name")
            << QStringList{"--export-sheet", "x.jpg", "--zone", "3", "Main.tct"} << 2
            << ExportProblem("the sheet shows every zone: --zone and --without-ball do not apply");
        QTest::newRow("picture not PNG") << QStringList{"--export-picture", "x.jpg", "Main.tct"} << 2
                                         << ExportProblem("the picture is a PNG file: its name ends in .png");
        // As a value -- is an ordinary name. It doesn't end the options, and it fails just because
        // it lacks the ending .png.
        QTest::newRow("picture named --") << QStringList{"--export-picture", "--", "Main.tct"} << 2
                                          << ExportProblem("the picture is a PNG file: its name ends in .png");
        QTest::newRow("sheet neither PDF nor PNG") << QStringList{"--export-sheet", "x.txt", "Main.tct"} << 2
                                                   << ExportProblem("the sheet is a PDF or PNG file: its name ends "
                                                                    "in .pdf or .png");
        // --text is the value of --export-sheet here, not a second export. The complaint is
        // therefore about the ending of the name, not about two exports at a time.
        QTest::newRow("sheet named --text") << QStringList{"--export-sheet", "--text", "Main.tct"} << 2
                                            << ExportProblem("the sheet is a PDF or PNG file: its name ends in "
                                                             ".pdf or .png");

        // The share codes' command line.
        QTest::newRow("--help among share codes") << QStringList{"--share-code", "--help"} << 0 << kShareCodesHelp;
        QTest::newRow("share code without its tactic") << QStringList{"--share-code"} << 2
                                                       << ShareCodeProblem("the main tactic file is missing");
        QTest::newRow("share code of two tactics") << QStringList{"--share-code", "a.tct", "b.tct"} << 2
                                                   << ShareCodeProblem("too many files");
        QTest::newRow("from a share code without the file") << QStringList{"--from-share-code"} << 2
                                                            << ShareCodeProblem("--from-share-code needs the file to write");
        QTest::newRow("from a share code, an empty name") << QStringList{"--from-share-code", "", "PW1.x"} << 2
                                                          << ShareCodeProblem("--from-share-code needs the file to write");
        // The two share code options exclude each other as two exports do, but with a wording of
        // their own.
        QTest::newRow("both share codes") << QStringList{"--share-code", "--from-share-code", "x.tct"} << 2
                                          << ShareCodeProblem("only one share code at a time");
        QTest::newRow("--replace with --share-code") << QStringList{"--share-code", "--replace", "Main.tct"} << 2
                                                     << ShareCodeProblem("--replace goes with --from-share-code");
        // Like --zone, --replace doesn't choose its command. Alone it falls to the window's table
        // and is unknown there.
        QTest::newRow("--replace alone") << QStringList{"--replace", "Main.tct"} << 2
                                         << WindowProblem("unknown option '--replace'");
        QTest::newRow("an export's option with a share code") << QStringList{"--share-code", "--zone", "3", "Main.tct"}
                                                              << 2 << ShareCodeProblem("unknown option '--zone'");
        // With an export and a share code on one line the exports' table applies, and --share-code
        // is unknown to it. The usage lines shown are the exports' for that reason.
        QTest::newRow("a share code with an export") << QStringList{"--text", "--share-code", "Main.tct"} << 2
                                                     << ExportProblem("unknown option '--share-code'");
    }

    // Checks the four things a caller needs to end the program: that it should exit, with which
    // status, on which stream, and with what text.
    void exits() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, text);
        const CommandLineResult result = Parse(arguments);
        QVERIFY(result.action == CommandLineResult::Action::Exit);
        QCOMPARE(result.exitStatus, status);
        // The stream follows from the status and needs no column: help and version, with 0, go to
        // standard output, and usage errors, with 2, to standard error.
        QCOMPARE(result.toStandardError, status != 0);
        QCOMPARE(result.text, text);
    }
};

// This main creates no application object, so the parser and its table have to work without one.
// The include below brings in the meta-object code that Q_OBJECT calls for; it must come after the
// class, because the class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(PitchwrightCommandLineTest)
#include "PitchwrightCommandLineTest.moc"
