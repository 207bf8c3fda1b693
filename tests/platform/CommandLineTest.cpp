// The programs' command line: files, --help, --version, unknown options and
// too many files, as a table of argument lists.
#include <QtTest>

#include "platform/CommandLine.h"

using platform::CommandLineResult;
using platform::CommandLineSyntax;
using platform::ParseCommandLine;

namespace {

CommandLineSyntax Syntax() {
    return {QStringLiteral("pitchboard"), QStringLiteral("1.1"), QStringLiteral("[FILE [SECOND]]"),
            QStringLiteral("Shows the position sets of a tactic."), 2};
}

const QString kUsage = QStringLiteral("Usage: pitchboard [FILE [SECOND]]");

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void filesToRun_data();
    void filesToRun();
    void exits_data();
    void exits();
    void helpNamesTheUsageAndTheOptions();
    void syntaxIsTakenFromTheCaller();
};

void CommandLineTest::filesToRun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("one file") << QStringList{"a.tct"} << QStringList{"a.tct"};
    QTest::newRow("two files in order") << QStringList{"b.tct", "a.pct"}
                                        << QStringList{"b.tct", "a.pct"};
    QTest::newRow("path with spaces") << QStringList{"/x/my tactic.tct"}
                                      << QStringList{"/x/my tactic.tct"};
    QTest::newRow("lone dash is a file") << QStringList{"-"} << QStringList{"-"};
    QTest::newRow("after -- a dash name is a file") << QStringList{"--", "-h", "--version"}
                                                    << QStringList{"-h", "--version"};
    QTest::newRow("-- between files") << QStringList{"a", "--", "-b"} << QStringList{"a", "-b"};
    QTest::newRow("empty argument is a file") << QStringList{""} << QStringList{""};
}

void CommandLineTest::filesToRun() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    const CommandLineResult result = ParseCommandLine(arguments, Syntax());
    QVERIFY(result.action == CommandLineResult::Action::Run);
    QCOMPARE(result.files, files);
    QCOMPARE(result.text, QString());
}

void CommandLineTest::exits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("toStandardError");
    QTest::addColumn<QString>("firstLine");
    const QString help = kUsage;
    const QString version = QStringLiteral("pitchboard 1.1");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << false << help;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << false << help;
    QTest::newRow("--help after files") << QStringList{"a", "b", "c", "--help"} << 0 << false << help;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << false << version;
    QTest::newRow("--version before --help") << QStringList{"--version", "--help"} << 0 << false
                                             << version;
    QTest::newRow("--help before --bogus") << QStringList{"--help", "--bogus"} << 0 << false << help;
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << 2 << true
                                         << QStringLiteral("pitchboard: unknown option '--bogus'");
    QTest::newRow("unknown short option") << QStringList{"a.tct", "-x"} << 2 << true
                                          << QStringLiteral("pitchboard: unknown option '-x'");
    QTest::newRow("unknown before --help") << QStringList{"-v", "--help"} << 2 << true
                                           << QStringLiteral("pitchboard: unknown option '-v'");
    QTest::newRow("--help= is not --help") << QStringList{"--help=x"} << 2 << true
                                           << QStringLiteral("pitchboard: unknown option '--help=x'");
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << 2 << true
                                     << QStringLiteral("pitchboard: unknown option '-platform'");
    QTest::newRow("three files") << QStringList{"a", "b", "c"} << 2 << true
                                 << QStringLiteral("pitchboard: too many files");
    QTest::newRow("three files after --") << QStringList{"--", "a", "b", "-c"} << 2 << true
                                          << QStringLiteral("pitchboard: too many files");
}

void CommandLineTest::exits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, toStandardError);
    QFETCH(QString, firstLine);
    const CommandLineResult result = ParseCommandLine(arguments, Syntax());
    QVERIFY(result.action == CommandLineResult::Action::Exit);
    QCOMPARE(result.exitStatus, status);
    QCOMPARE(result.toStandardError, toStandardError);
    QCOMPARE(result.files, QStringList{});
    QVERIFY2(result.text.endsWith(QLatin1Char('\n')), qPrintable(result.text));
    QCOMPARE(result.text.split(QLatin1Char('\n')).front(), firstLine);
    // A usage error names the usage on its second line.
    if (status == 2) QCOMPARE(result.text.split(QLatin1Char('\n')).at(1), kUsage);
}

void CommandLineTest::helpNamesTheUsageAndTheOptions() {
    const CommandLineResult result = ParseCommandLine({QStringLiteral("--help")}, Syntax());
    QCOMPARE(result.text.split(QLatin1Char('\n')).at(1),
             QStringLiteral("Shows the position sets of a tactic."));
    QVERIFY(result.text.contains(QStringLiteral("-h, --help")));
    QVERIFY(result.text.contains(QStringLiteral("--version")));
}

void CommandLineTest::syntaxIsTakenFromTheCaller() {
    const CommandLineSyntax editor{QStringLiteral("pitchwright"), QStringLiteral("2.0"),
                                   QStringLiteral("[FILE]"), QString(), 1};
    QCOMPARE(ParseCommandLine({QStringLiteral("--version")}, editor).text,
             QStringLiteral("pitchwright 2.0\n"));
    const CommandLineResult help = ParseCommandLine({QStringLiteral("-h")}, editor);
    QVERIFY(help.text.startsWith(QStringLiteral("Usage: pitchwright [FILE]\n\nOptions:")));
    QCOMPARE(platform::UsageLine(editor), QStringLiteral("Usage: pitchwright [FILE]"));
    QVERIFY(ParseCommandLine({QStringLiteral("a")}, editor).action ==
            CommandLineResult::Action::Run);
    const CommandLineResult two = ParseCommandLine({QStringLiteral("a"), QStringLiteral("b")}, editor);
    QCOMPARE(two.exitStatus, 2);
    QVERIFY(two.text.startsWith(QStringLiteral("pitchwright: too many files\n")));
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
