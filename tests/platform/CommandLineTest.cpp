// The programs' command line: files, --help, --version, unknown options and
// too many files, as a table of argument lists; the whole texts printed; and
// a further command declared by its table alone (choices, values, rules).
#include <QtTest>

#include "platform/CommandLine.h"

using platform::CommandLineResult;
using platform::CommandLineSyntax;
using platform::ParseCommandLine;

namespace {

// The syntax shared by the tests of the program's own command. The final 2 is the largest number
// of files, so a third one is an error.
CommandLineSyntax Syntax() {
    return platform::ProgramSyntax(QStringLiteral("pitchboard"), QStringLiteral("1.1"),
                                   QStringLiteral("[FILE [SECOND]]"),
                                   QStringLiteral("Shows the position sets of a tactic."), 2);
}

// Has no line break at its end, because it is compared with single lines cut out of the text.
const QString kUsage = QStringLiteral("Usage: pitchboard [FILE [SECOND]]");

using Role = platform::CommandLineOption::Role;

// The program's own command and a further one, as a future export would be
// declared: two choices, a checked number, a short and long name, rules.
CommandLineSyntax AnimationSyntax() {
    // Gives the program's own command, with --help, --version and at most one file; the further
    // command is appended to it.
    CommandLineSyntax syntax =
        platform::ProgramSyntax(QStringLiteral("demo"), QStringLiteral("3.0"), QStringLiteral("[MAIN.tct]"), QString(), 1);
    // The two options with Role::Choice are what select this command. A value is checked as soon
    // as it is read, the number of files after all arguments, and the rules last. Help texts start
    // at column 30: two spaces, then "--export-animation OUT.gif" with 26 characters, then two
    // more spaces. In the route's message %1 stands for the refused value. The designated
    // initializers must keep the order in which the fields are declared.
    syntax.commands << platform::CommandLineCommand{
        .name = QStringLiteral("animation"),
        .usage = {QStringLiteral("--export-animation OUT.gif [--route N] [--possession] [--step-ms M] MAIN.tct"),
                  QStringLiteral("--export-still OUT.png MAIN.tct")},
        .heading = QStringLiteral("Animations:"),
        .helpColumn = 30,
        .footer = QStringLiteral("Exit status: 0 done, 2 wrong options.\n"),
        .options =
            {
                {.names = {QStringLiteral("h"), QStringLiteral("help")}, .role = Role::Help},
                {.names = {QStringLiteral("export-animation")},
                 .valueName = QStringLiteral("OUT.gif"),
                 .help = QStringLiteral("the glide as a GIF"),
                 .role = Role::Choice,
                 .missingValue = QStringLiteral("--export-animation needs the file to write"),
                 .checkValue = platform::NotEmpty(QStringLiteral("--export-animation needs the file to write"))},
                {.names = {QStringLiteral("export-still")},
                 .valueName = QStringLiteral("OUT.png"),
                 .help = QStringLiteral("one frame"),
                 .role = Role::Choice,
                 .missingValue = QStringLiteral("--export-still needs the file to write")},
                {.names = {QStringLiteral("route")},
                 .valueName = QStringLiteral("N"),
                 .help = QStringLiteral("the route 1-9"),
                 .missingValue = QStringLiteral("--route needs a number from 1 to 9"),
                 .checkValue = platform::WholeNumberIn(1, 9, QStringLiteral("--route takes a number from 1 to 9, not '%1'"))},
                {.names = {QStringLiteral("possession")}, .help = QStringLiteral("with the ball")},
                {.names = {QStringLiteral("s"), QStringLiteral("step-ms")},
                 .valueName = QStringLiteral("M"),
                 .help = QStringLiteral("milliseconds per step")},
            },
        .minFiles = 1,
        .maxFiles = 1,
        .tooFewFiles = QStringLiteral("the main tactic file is missing"),
        .noChoice = QStringLiteral("no animation asked for"),
        .secondChoice = QStringLiteral("only one animation at a time"),
        .rules = {platform::Needs({QStringLiteral("route"), QStringLiteral("possession"), QStringLiteral("step-ms")},
                                  {QStringLiteral("export-animation")},
                                  QStringLiteral("--route, --possession and --step-ms go with --export-animation")),
                  platform::ValueEndsWith(QStringLiteral("export-animation"), {QStringLiteral(".gif")},
                                          QStringLiteral("the animation is a GIF file: its name ends in .gif"))},
    };
    return syntax;
}

// The texts from here on end in a line break, so that the tests can join them into whole outputs.
const QString kDemoUsage = QStringLiteral("Usage: demo [MAIN.tct]\n");
// The second line is indented by seven spaces, the length of "Usage: ", which puts both program
// names under each other.
const QString kAnimationUsage = QStringLiteral(
    "Usage: demo --export-animation OUT.gif [--route N] [--possession] [--step-ms M] MAIN.tct\n"
    "       demo --export-still OUT.png MAIN.tct\n");
// The command's help entry has no help text in the table and gets no line here. The footer follows
// the last option without a blank line.
const QString kAnimationOptions = QStringLiteral(
    "Animations:\n"
    "  --export-animation OUT.gif  the glide as a GIF\n"
    "  --export-still OUT.png      one frame\n"
    "  --route N                   the route 1-9\n"
    "  --possession                with the ball\n"
    "  -s, --step-ms M             milliseconds per step\n"
    "Exit status: 0 done, 2 wrong options.\n");
const QString kTryDemoHelp = QStringLiteral("Try 'demo --help' for more information.\n");

// Builds the whole output for a usage error within the animation command: the problem after the
// program's name, both usage lines of the command, and the hint, which names the program's --help
// and not the command's.
QString AnimationProblem(const QString& problem) {
    return QStringLiteral("demo: ") + problem + QLatin1Char('\n') + kAnimationUsage + kTryDemoHelp;
}

}  // namespace

// Qt Test calls each private slot as a test; a slot ending in _data is run first and fills the
// table for the slot of the same name, which then runs once per row. Renaming one of a pair
// without the other would cut the test off from its rows.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void filesToRun_data();
    void filesToRun();
    void exits_data();
    void exits();
    void helpNamesTheUsageAndTheOptions();
    void syntaxIsTakenFromTheCaller();
    void wholeTexts_data();
    void wholeTexts();
    void furtherCommandRuns_data();
    void furtherCommandRuns();
    void furtherCommandExits_data();
    void furtherCommandExits();
};

void CommandLineTest::filesToRun_data() {
    // Each row below must stream its values in the order and with the types of these columns; the
    // test fetches them by column name.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("one file") << QStringList{"a.tct"} << QStringList{"a.tct"};
    // The files are in reverse alphabetical order, so a parser that sorted them would fail.
    QTest::newRow("two files in order") << QStringList{"b.tct", "a.pct"}
                                        << QStringList{"b.tct", "a.pct"};
    QTest::newRow("path with spaces") << QStringList{"/x/my tactic.tct"}
                                      << QStringList{"/x/my tactic.tct"};
    QTest::newRow("lone dash is a file") << QStringList{"-"} << QStringList{"-"};
    // The first -- is dropped and ends the options, so even the names of real options after it
    // become files.
    QTest::newRow("after -- a dash name is a file") << QStringList{"--", "-h", "--version"}
                                                    << QStringList{"-h", "--version"};
    // Files before and after the -- end up in one list, without the -- itself.
    QTest::newRow("-- between files") << QStringList{"a", "--", "-b"} << QStringList{"a", "-b"};
    // An empty argument is kept and counts as a file; dropping it would shift the files after it.
    QTest::newRow("empty argument is a file") << QStringList{""} << QStringList{""};
    // Just the first -- separates; the second is an ordinary name by then.
    QTest::newRow("after -- a second -- is a file") << QStringList{"--", "--", "a"} << QStringList{"--", "a"};
    QTest::newRow("a name with = is a file") << QStringList{"a=b.tct"} << QStringList{"a=b.tct"};
    QTest::newRow("dashes after -- are files") << QStringList{"--", "-", "--bogus"} << QStringList{"-", "--bogus"};
}

// A list that can run carries its files and no text to print.
void CommandLineTest::filesToRun() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    const CommandLineResult result = ParseCommandLine(arguments, Syntax());
    QVERIFY(result.action == CommandLineResult::Action::Run);
    QCOMPARE(result.files, files);
    QCOMPARE(result.text, QString());
}

// Help and version end with status 0 on standard output, usage errors with status 2 on standard
// error. The last column holds the first line printed, without its line break.
void CommandLineTest::exits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("toStandardError");
    QTest::addColumn<QString>("firstLine");
    const QString help = kUsage;
    const QString version = QStringLiteral("pitchboard 1.1");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << false << help;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << false << help;
    // Three files are one too many for this syntax, yet help wins: the files are counted after all
    // options have been read.
    QTest::newRow("--help after files") << QStringList{"a", "b", "c", "--help"} << 0 << false << help;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << false << version;
    // Arguments are read from left to right, and the first one that ends the run decides.
    QTest::newRow("--version before --help") << QStringList{"--version", "--help"} << 0 << false
                                             << version;
    // The unknown option is never reached, because --help has already decided.
    QTest::newRow("--help before --bogus") << QStringList{"--help", "--bogus"} << 0 << false << help;
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << 2 << true
                                         << QStringLiteral("pitchboard: unknown option '--bogus'");
    QTest::newRow("unknown short option") << QStringList{"a.tct", "-x"} << 2 << true
                                          << QStringLiteral("pitchboard: unknown option '-x'");
    // The version has no short name, so -v is unknown and decides before the --help behind it.
    QTest::newRow("unknown before --help") << QStringList{"-v", "--help"} << 2 << true
                                           << QStringLiteral("pitchboard: unknown option '-v'");
    // The whole argument is compared with the declared names, so a part after = makes it a
    // different, unknown name.
    QTest::newRow("--help= is not --help") << QStringList{"--help=x"} << 2 << true
                                           << QStringLiteral("pitchboard: unknown option '--help=x'");
    // QGuiApplication would take this option for itself. This parser knows just the declared
    // options and stops here, before "offscreen" could count as a file.
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << 2 << true
                                     << QStringLiteral("pitchboard: unknown option '-platform'");
    QTest::newRow("three files") << QStringList{"a", "b", "c"} << 2 << true
                                 << QStringLiteral("pitchboard: too many files");
    // After the -- the name -c is a file, and the third one, so the complaint is about the number
    // of files and not about an option.
    QTest::newRow("three files after --") << QStringList{"--", "a", "b", "-c"} << 2 << true
                                          << QStringLiteral("pitchboard: too many files");
    // Options are written exactly as declared; no other spelling is taken.
    QTest::newRow("-help is not --help") << QStringList{"-help"} << 2 << true
                                         << QStringLiteral("pitchboard: unknown option '-help'");
    QTest::newRow("--h is not -h") << QStringList{"--h"} << 2 << true
                                   << QStringLiteral("pitchboard: unknown option '--h'");
    // Many command lines read -hh as -h twice; here it is one unknown name.
    QTest::newRow("letters are not grouped") << QStringList{"-hh"} << 2 << true
                                             << QStringLiteral("pitchboard: unknown option '-hh'");
    QTest::newRow("-vh is not --version") << QStringList{"-vh"} << 2 << true
                                          << QStringLiteral("pitchboard: unknown option '-vh'");
    // The --help behind it must not rescue the wrong spelling.
    QTest::newRow("--version= is not --version") << QStringList{"--version=1", "--help"} << 2 << true
                                                 << QStringLiteral("pitchboard: unknown option '--version=1'");
    QTest::newRow("three dashes") << QStringList{"---help"} << 2 << true
                                  << QStringLiteral("pitchboard: unknown option '---help'");
    QTest::newRow("a dash and a sign") << QStringList{"-="} << 2 << true
                                       << QStringLiteral("pitchboard: unknown option '-='");
    // Help has decided before the -- is reached, so nothing after it matters.
    QTest::newRow("--help before --") << QStringList{"--help", "--", "--bogus"} << 0 << false << kUsage;
    QTest::newRow("unknown before --") << QStringList{"--bogus", "--", "a"} << 2 << true
                                       << QStringLiteral("pitchboard: unknown option '--bogus'");
}

// Checks the status, the stream and the first line of every run that ends early; wholeTexts()
// compares complete outputs for a few of them.
void CommandLineTest::exits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, toStandardError);
    QFETCH(QString, firstLine);
    const CommandLineResult result = ParseCommandLine(arguments, Syntax());
    QVERIFY(result.action == CommandLineResult::Action::Exit);
    QCOMPARE(result.exitStatus, status);
    QCOMPARE(result.toStandardError, toStandardError);
    // Files read before the deciding argument are not handed out: the row with "a.tct" and then -x
    // must give an empty list too.
    QCOMPARE(result.files, QStringList{});
    QVERIFY2(result.text.endsWith(QLatin1Char('\n')), qPrintable(result.text));
    // Splitting at line breaks gives the text up to the first one. The check above makes sure that
    // the text has one.
    QCOMPARE(result.text.split(QLatin1Char('\n')).front(), firstLine);
    // A usage error names the usage on its second line.
    if (status == 2) QCOMPARE(result.text.split(QLatin1Char('\n')).at(1), kUsage);
}

// Looks for the description on the second line and for both options, without fixing their layout,
// which wholeTexts() does.
void CommandLineTest::helpNamesTheUsageAndTheOptions() {
    const CommandLineResult result = ParseCommandLine({QStringLiteral("--help")}, Syntax());
    QCOMPARE(result.text.split(QLatin1Char('\n')).at(1),
             QStringLiteral("Shows the position sets of a tactic."));
    QVERIFY(result.text.contains(QStringLiteral("-h, --help")));
    QVERIFY(result.text.contains(QStringLiteral("--version")));
}

// Uses a second program with another name, version and limit, so that anything fixed to pitchboard
// inside the parser would show up here.
void CommandLineTest::syntaxIsTakenFromTheCaller() {
    const CommandLineSyntax editor = platform::ProgramSyntax(
        QStringLiteral("pitchwright"), QStringLiteral("2.0"), QStringLiteral("[FILE]"), QString(), 1);
    QCOMPARE(ParseCommandLine({QStringLiteral("--version")}, editor).text,
             QStringLiteral("pitchwright 2.0\n"));
    const CommandLineResult help = ParseCommandLine({QStringLiteral("-h")}, editor);
    // This program is declared without a description, so the blank line comes straight after the
    // usage, where pitchboard's help has its sentence.
    QVERIFY(help.text.startsWith(QStringLiteral("Usage: pitchwright [FILE]\n\nOptions:")));
    QCOMPARE(platform::UsageLine(editor), QStringLiteral("Usage: pitchwright [FILE]"));
    QVERIFY(ParseCommandLine({QStringLiteral("a")}, editor).action ==
            CommandLineResult::Action::Run);
    // Two files are too many here because the limit is 1; the same two would run under Syntax().
    const CommandLineResult two = ParseCommandLine({QStringLiteral("a"), QStringLiteral("b")}, editor);
    QCOMPARE(two.exitStatus, 2);
    QVERIFY(two.text.startsWith(QStringLiteral("pitchwright: too many files\n")));
}

// Complete outputs, so that a changed space, line order or missing line break fails.
void CommandLineTest::wholeTexts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    // Both help texts start at column 17: "-h, --help" has ten characters and is followed by five
    // spaces, "--version" has nine and is followed by six.
    QTest::newRow("--help") << QStringList{"--help"}
                            << QStringLiteral("Usage: pitchboard [FILE [SECOND]]\n"
                                              "Shows the position sets of a tactic.\n"
                                              "\n"
                                              "Options:\n"
                                              "  -h, --help     show this help and exit\n"
                                              "  --version      show the version and exit\n");
    QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("pitchboard 1.1\n");
    // The problem, the usage and the hint make up the three lines of each usage error; the file
    // before the option does not appear in them.
    QTest::newRow("unknown option") << QStringList{"a", "-x"}
                                    << QStringLiteral("pitchboard: unknown option '-x'\n"
                                                      "Usage: pitchboard [FILE [SECOND]]\n"
                                                      "Try 'pitchboard --help' for more information.\n");
    QTest::newRow("too many files") << QStringList{"a", "b", "c"}
                                    << QStringLiteral("pitchboard: too many files\n"
                                                      "Usage: pitchboard [FILE [SECOND]]\n"
                                                      "Try 'pitchboard --help' for more information.\n");
}

void CommandLineTest::wholeTexts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QCOMPARE(ParseCommandLine(arguments, Syntax()).text, text);
}

// The lists that run under the two-command syntax. The last three columns hold what the options
// should report; an empty text stands for an option that was not given.
void CommandLineTest::furtherCommandRuns_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("route");      // the value of --route
    QTest::addColumn<bool>("possession");    // --possession given
    QTest::addColumn<QString>("step");       // the value of -s / --step-ms
    // No choice is given, so the program's own command runs, and its name and choice are empty.
    QTest::newRow("the program's own") << QStringList{"m.tct"} << QString() << QString() << QStringList{"m.tct"}
                                       << QString() << false << QString();
    // The choice makes --route and --possession known; without it the program's own command
    // refuses them. The choice is reported without its dashes.
    QTest::newRow("a choice chooses the command")
        << QStringList{"--export-animation", "a.gif", "--route", "3", "--possession", "m.tct"}
        << QStringLiteral("animation") << QStringLiteral("export-animation") << QStringList{"m.tct"}
        << QStringLiteral("3") << true << QString();
    // The file comes before the choice, so the command cannot be told from the first argument
    // alone.
    QTest::newRow("a choice after the file") << QStringList{"m.tct", "--export-still", "b.png"}
                                             << QStringLiteral("animation") << QStringLiteral("export-still")
                                             << QStringList{"m.tct"} << QString() << false << QString();
    // -s and --step-ms are two names of one option, so 50 replaces 40. The name a.GIF also shows
    // that the rule on the ending ignores the case of letters.
    QTest::newRow("the last value counts, by either name")
        << QStringList{"--export-animation", "a.GIF", "-s", "40", "--step-ms", "50", "m.tct"}
        << QStringLiteral("animation") << QStringLiteral("export-animation") << QStringList{"m.tct"} << QString()
        << false << QStringLiteral("50");
    // An option with a value takes the next argument as it stands, even with a leading dash. The
    // table gives --step-ms no check, so -5 passes.
    QTest::newRow("a value that looks like an option")
        << QStringList{"--export-animation", "a.gif", "-s", "-5", "m.tct"} << QStringLiteral("animation")
        << QStringLiteral("export-animation") << QStringList{"m.tct"} << QString() << false << QStringLiteral("-5");
    QTest::newRow("-- in a command") << QStringList{"--export-animation", "a.gif", "--", "-m.tct"}
                                     << QStringLiteral("animation") << QStringLiteral("export-animation")
                                     << QStringList{"-m.tct"} << QString() << false << QString();
    // Behind the -- even the name of a choice is a file. The program's own command runs and takes
    // it as its single file.
    QTest::newRow("a choice after -- does not choose") << QStringList{"--", "--export-still"} << QString()
                                                       << QString() << QStringList{"--export-still"} << QString()
                                                       << false << QString();
}

void CommandLineTest::furtherCommandRuns() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, command);
    QFETCH(QString, choice);
    QFETCH(QStringList, files);
    QFETCH(QString, route);
    QFETCH(bool, possession);
    QFETCH(QString, step);
    const CommandLineResult result = ParseCommandLine(arguments, AnimationSyntax());
    // Prints the parser's own message if the list was refused, which tells more than the failed
    // comparison would.
    QVERIFY2(result.action == CommandLineResult::Action::Run, qPrintable(result.text));
    QCOMPARE(result.command, command);
    QCOMPARE(result.choice, choice);
    QCOMPARE(result.files, files);
    // Asking for an option that was not given yields an empty text, also in the row where the
    // program's own command ran, whose table has no route.
    QCOMPARE(result.Value(QStringLiteral("route")), route);
    // No row gives --route an empty value, so a non-empty expected value is the same as the option
    // being set.
    QCOMPARE(result.IsSet(QStringLiteral("route")), !route.isEmpty());
    QCOMPARE(result.IsSet(QStringLiteral("possession")), possession);
    QCOMPARE(result.Value(QStringLiteral("step-ms")), step);
    // Either name must find the value, whichever one was written on the command line.
    QCOMPARE(result.Value(QStringLiteral("s")), step);
}

// Lists that end early under the two-command syntax, each with the complete text. Several rows
// hold two problems at once and so fix which of them is reported.
void CommandLineTest::furtherCommandExits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // The program's own options as they appear in its help; help asked for within the animation
    // command leaves this block out.
    const QString programOptions = QStringLiteral(
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n");
    // The program's usage and options come first, then the usage and options of the further
    // command, with blank lines between the four blocks.
    QTest::newRow("--help of the program names every command")
        << QStringList{"--help"} << 0
        << kDemoUsage + QStringLiteral("\n") + programOptions + QStringLiteral("\n") + kAnimationUsage +
               QStringLiteral("\n") + kAnimationOptions;
    // Within the command both usages stand together without a blank line, and just the command's
    // options follow. The main tactic file is missing here, but help decides before files are
    // counted.
    QTest::newRow("--help in the command")
        << QStringList{"--export-still", "x.png", "--help"} << 0
        << kDemoUsage + kAnimationUsage + QStringLiteral("\n") + kAnimationOptions;
    // The animation table declares help but no version, so --version is an unknown option there.
    QTest::newRow("--version is the program's own")
        << QStringList{"--export-still", "x.png", "--version"} << 2
        << AnimationProblem(QStringLiteral("unknown option '--version'"));
    // Without a choice the list belongs to the program's own command, so the error shows the
    // program's usage and not the command's.
    QTest::newRow("the command's options are unknown to the program")
        << QStringList{"--route", "3"} << 2
        << QStringLiteral("demo: unknown option '--route'\n") + kDemoUsage + kTryDemoHelp;
    // 10 lies outside 1 to 9 and is refused when it is read, before --bogus is looked at.
    QTest::newRow("a wrong value decides before a later unknown")
        << QStringList{"--export-animation", "a.gif", "--route", "10", "--bogus"} << 2
        << AnimationProblem(QStringLiteral("--route takes a number from 1 to 9, not '10'"));
    // The same two mistakes the other way round: whichever comes first is reported.
    QTest::newRow("an unknown decides before a later wrong value")
        << QStringList{"--export-animation", "a.gif", "--bogus", "--route", "10"} << 2
        << AnimationProblem(QStringLiteral("unknown option '--bogus'"));
    QTest::newRow("--help decides before a later wrong value")
        << QStringList{"--export-animation", "a.gif", "-h", "--route", "10"} << 0
        << kDemoUsage + kAnimationUsage + QStringLiteral("\n") + kAnimationOptions;
    // Values are given as a separate argument; --route=3 matches no declared name.
    QTest::newRow("no value written with =")
        << QStringList{"--export-animation", "a.gif", "--route=3", "m.tct"} << 2
        << AnimationProblem(QStringLiteral("unknown option '--route=3'"));
    QTest::newRow("no value joined to a short name")
        << QStringList{"--export-animation", "a.gif", "-s40", "m.tct"} << 2
        << AnimationProblem(QStringLiteral("unknown option '-s40'"));
    // Both choices belong to the same command, so the command is clear, but a run takes just one
    // of them.
    QTest::newRow("a second choice") << QStringList{"--export-still", "x.png", "--export-animation", "a.gif", "m.tct"}
                                     << 2 << AnimationProblem(QStringLiteral("only one animation at a time"));
    // --route is the last argument and has nothing to take, so its missingValue text is printed.
    QTest::newRow("a missing value") << QStringList{"m.tct", "--export-animation", "a.gif", "--route"} << 2
                                     << AnimationProblem(QStringLiteral("--route needs a number from 1 to 9"));
    // Here the value is present but empty, so it is NotEmpty that refuses it. The table gives both
    // cases the same text.
    QTest::newRow("an empty value") << QStringList{"--export-animation", "", "m.tct"} << 2
                                    << AnimationProblem(QStringLiteral("--export-animation needs the file to write"));
    // --step-ms takes --export-still as its value, so no choice is left when the list has been
    // read. The animation usage is expected all the same, so the name still selects the command
    // even though it ends up as a value.
    QTest::newRow("the choice was a value") << QStringList{"--possession", "--step-ms", "--export-still", "m.tct"}
                                            << 2 << AnimationProblem(QStringLiteral("no animation asked for"));
    // The name a.png would also break the rule on the ending, but the number of files is checked
    // first.
    QTest::newRow("no file, before the rules") << QStringList{"--export-animation", "a.png"} << 2
                                               << AnimationProblem(QStringLiteral("the main tactic file is missing"));
    QTest::newRow("two files") << QStringList{"--export-still", "x.png", "a", "b"} << 2
                               << AnimationProblem(QStringLiteral("too many files"));
    // --export-still alone is a valid choice, but --possession needs --export-animation. One
    // message covers the three options of the rule.
    QTest::newRow("an option without the choice it needs")
        << QStringList{"--export-still", "x.png", "--possession", "m.tct"} << 2
        << AnimationProblem(QStringLiteral("--route, --possession and --step-ms go with --export-animation"));
    // The rule names step-ms, and it must also hold when the option was written as -s.
    QTest::newRow("the same, by its short name")
        << QStringList{"--export-still", "x.png", "-s", "40", "m.tct"} << 2
        << AnimationProblem(QStringLiteral("--route, --possession and --step-ms go with --export-animation"));
    // The file is present this time, so the check gets as far as the rules and the ending is
    // refused.
    QTest::newRow("a name with the wrong ending") << QStringList{"--export-animation", "a.png", "m.tct"} << 2
                                                  << AnimationProblem(QStringLiteral(
                                                         "the animation is a GIF file: its name ends in .gif"));
}

void CommandLineTest::furtherCommandExits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, text);
    const CommandLineResult result = ParseCommandLine(arguments, AnimationSyntax());
    QVERIFY(result.action == CommandLineResult::Action::Exit);
    QCOMPARE(result.exitStatus, status);
    // The stream follows from the status, so the table needs no column for it: help goes to
    // standard output, errors to standard error.
    QCOMPARE(result.toStandardError, status != 0);
    QCOMPARE(result.text, text);
}

// Provides main() without creating an application object; the parser is handed its arguments as a
// list and needs none. The .moc file has to be included after this because the class with Q_OBJECT
// is declared in a source file, not a header.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
