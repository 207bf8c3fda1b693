// The real program's catalogue of a generated folder: the CSV's rows exactly
// (the nearest tactic checked against the differences report's own list),
// the PDF's page count, the PNG pages, the exit statuses; the folder is only
// read. No display, no game.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/LibraryFolder.h"

using testing_support::BuiltProgram;
using testing_support::FolderState;
using testing_support::LibraryFolderPlan;
using testing_support::TacticBytes;

namespace {

// The initial -99 survives only when the program did not finish in time, and a crash gives -98.
// Neither can equal the 0, 1 or 2 the tests compare with, so both show up as a failed comparison.
struct Run {
    int exitCode = -99;
    QString err;
};

// The CSV row the catalogue should write for a tactic, worked out here from
// the bytes and the report's own list of differences.
struct Expected {
    QString name;
    QByteArray bytes;
    TCmTactic tactic;
};

}  // namespace

// Qt Test runs initTestCase first, then the slots in the order declared, then cleanupTestCase. The
// slots share out_, so a file written by one is visible to the later ones: exitStatuses uses the
// pack.csv that csvHasOneExactRowPerFile leaves there. Keep new output names distinct.
class CatalogueTest : public QObject {
    Q_OBJECT

private:
    // Everything the program writes goes here, apart from the folder it lists, so that output
    // can't upset the before-and-after comparison of that folder.
    QTemporaryDir out_;
    QTemporaryDir pack_;
    QMap<QString, QString> before_;

    QString Pack() const { return pack_.path() + QStringLiteral("/pack"); }

    Run Start(const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(testing_support::EnvironmentWithoutDisplayOrGame(out_.path()));
        program.start(BuiltProgram(PITCHWRIGHT_PROGRAM), arguments);
        Run run;
        // Waits up to two minutes. On a timeout the process is killed and waited for again, so
        // that the QProcess isn't destroyed while its child still runs; the caller then gets -99
        // and an empty error text.
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        // QProcess::exitCode() means something only after a normal exit, so a crash is given its
        // own number.
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -98;
        run.err = QString::fromLocal8Bit(program.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase() {
        // A failed check in initTestCase makes Qt Test skip the other test slots, so none of them
        // runs without its folders.
        QVERIFY(out_.isValid() && pack_.isValid());
        QVERIFY(QDir(pack_.path()).mkdir(QStringLiteral("pack")));
        testing_support::WriteLibraryFolder(Pack(), LibraryFolderPlan{.distinct = 30});
        // Taken once the folder is complete and before the program first runs, so any difference
        // found in cleanupTestCase arose during the tests.
        before_ = FolderState(Pack());
    }

    void csvHasOneExactRowPerFile() {
        const QString csvPath = out_.filePath(QStringLiteral("pack.csv"));
        const Run run = Start({QStringLiteral("--catalogue"), csvPath, Pack()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());  // no progress: standard error is no terminal here
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each row, the last included, ends in CRLF, so the split leaves one empty string at the
        // end; the check on lines.last() relies on that.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("file,name,edition,size,fingerprint,problems,copy of,nearest,difference,reason"));
        QCOMPARE(lines.last(), QString());

        // The tactics, in name order, with their bytes; the oracle's nearest.
        QStringList tacticNames;
        for (int n = 1; n <= 30; ++n) tacticNames << testing_support::TacticName(n);
        tacticNames << "Copy A.tct" << "Copy B.tct" << "Variant0002.tct" << "Later0003.tct" << "Odd0004.tct"
                    << "Link to Tactic0005.tct";
        // The order matters beyond the final comparison: both searches below settle ties by taking
        // the earliest name, so this has to be the order the catalogue uses.
        std::sort(tacticNames.begin(), tacticNames.end(), [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        std::vector<Expected> tactics;
        for (const QString& name : tacticNames) {
            Expected e{name, {}, {}};
            const std::vector<uint8_t> bytes = TacticBytes::ReadFile(QDir(Pack()).filePath(name).toStdString());
            // QByteArray copies the data here, so it outlives the vector, which ends with this
            // pass of the loop.
            e.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
            QVERIFY(e.tactic.Load(QDir(Pack()).filePath(name).toStdString()));
            tactics.push_back(std::move(e));
        }
        QMap<QString, QString> rows;
        for (const Expected& e : tactics) {
            QString copyOf;
            // Stops at the first tactic with the same bytes. Each tactic matches at least itself,
            // and when it is its own first match the column stays empty. Copy A.tct, Copy B.tct
            // and Tactic0001.tct share their bytes: the first gets a blank, the other two get
            // "Copy A.tct".
            for (const Expected& other : tactics)
                if (other.bytes == e.bytes) {
                    if (other.name != e.name) copyOf = other.name;
                    break;
                }
            QString nearest;
            int nearestDifference = -1;
            for (const Expected& other : tactics) {
                // Skips the tactic itself and its exact copies. A distance of 0 is still possible,
                // because files with different bytes can hold the same tactic, as Tactic0003.tct
                // and Later0003.tct do.
                if (other.bytes == e.bytes) continue;
                const tactic_differences::Differences d = tactic_differences::Compare(e.tactic, other.tactic);
                // The distance is the number of differing words plus the number of moved entries
                // over all the zones.
                int count = static_cast<int>(d.words.size());
                for (const auto& zone : d.zones) count += static_cast<int>(zone.moved.size());
                // -1 means nothing has been compared yet. The strict less-than keeps the earlier
                // name when two tactics are equally near.
                if (nearestDifference < 0 || count < nearestDifference) {
                    nearestDifference = count;
                    nearest = other.name;
                }
            }
            const QString edition = e.bytes.size() == 1461 ? "00-01" : e.bytes.size() == 1476 ? "01-02" : "other";
            // Drops the four characters of ".tct" and raises the rest to capitals: "Copy A.tct"
            // becomes "COPY A".
            QString display = e.name.left(e.name.size() - 4).toUpper();
            // The ten fields follow the header's order. The reason is empty for a readable tactic,
            // so its row ends in a comma, which the endsWith checks further down include.
            rows.insert(e.name, QStringList{e.name.contains(',') ? '"' + e.name + '"' : e.name, display, edition,
                                            QString::number(e.bytes.size()), platform::TacticFingerprint(e.bytes),
                                            QString::number(tactic_checks::CheckTactic(e.tactic).size()),
                                            copyOf, nearest, QString::number(nearestDifference), ""}
                                    .join(','));
        }
        // Rejected files keep all ten columns. Short.tct and Huge.tct still report a size; the
        // pipe and the links that lead to no regular file leave even that blank.
        rows.insert("Short.tct", "Short.tct,SHORT,,1000,,,,,,too short: 1000 bytes");
        rows.insert("Huge.tct", "Huge.tct,HUGE,,70000,,,,,,too long: over 64 KB");
        rows.insert("Pipe.tct", "Pipe.tct,PIPE,,,,,,,,not a regular file");
        rows.insert("Link to pipe.tct", "Link to pipe.tct,LINK TO PIPE,,,,,,,,not a regular file");
        rows.insert("Broken link.tct", "Broken link.tct,BROKEN LINK,,,,,,,,not a regular file");

        // Drops the header and the empty string after the last CRLF. With 36 tactics and 6
        // rejected files there are 44 lines, of which 42 are rows; the map holds 41, as Locked.tct
        // is checked apart.
        const QStringList body = lines.mid(1, lines.size() - 2);
        QCOMPARE(body.size(), rows.size() + 1);  // and Locked.tct
        QStringList order;
        for (const QString& line : body) {
            // Cutting at the first comma yields the whole name only while no file name in the
            // folder contains a comma.
            const QString name = line.section(',', 0, 0);
            order << name;
            if (name == "Locked.tct") {
                // Only the start of the row and the fixed part of the reason are compared;
                // whatever follows "cannot be read: " is left open.
                QVERIFY2(line.startsWith("Locked.tct,LOCKED,,") && line.contains(",cannot be read: "), qPrintable(line));
                continue;
            }
            // A name the map doesn't know yields an empty string, so an unexpected row fails here
            // too.
            QCOMPARE(line, rows.value(name));
        }
        QStringList sorted = order;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        QCOMPARE(order, sorted);
        // The planted near-copy and copies, spelled out.
        QVERIFY(rows.value("Tactic0002.tct").endsWith(",Variant0002.tct,1,"));
        QVERIFY(rows.value("Tactic0001.tct").contains(",Copy A.tct,"));
        QVERIFY(rows.value("Tactic0003.tct").endsWith(",Later0003.tct,0,"));
    }

    void pdfHasTwelveTacticsToAPage() {
        // 36 tactics: 3 pages.
        const QString pdfPath = out_.filePath(QStringLiteral("pack.pdf"));
        const Run run = Start({QStringLiteral("--catalogue"), pdfPath, Pack()});
        QCOMPARE(run.exitCode, 0);
        QFile file(pdfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The [^s] keeps out the page tree's own "/Type /Pages" entry, leaving one match for each
        // page. Latin-1 maps every byte to one character, so the binary parts of the PDF do no
        // harm.
        const qsizetype pages = QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        // The 6 rejected files take no place on a page: 42 entries at twelve to a page would need
        // a fourth.
        QCOMPARE(pages, 3);
    }

    // The page number goes in before the ending, so pages.png yields pages-1.png to pages-3.png,
    // and no file is written under the plain name.
    void pngPagesAreNumbered() {
        const QString pngPath = out_.filePath(QStringLiteral("pages.png"));
        const Run run = Start({QStringLiteral("--catalogue"), pngPath, QStringLiteral("--zone"), QStringLiteral("3"),
                               QStringLiteral("--without-ball"), Pack()});
        QCOMPARE(run.exitCode, 0);
        for (int page = 1; page <= 3; ++page) {
            const QImage picture(out_.filePath(QStringLiteral("pages-%1.png").arg(page)));
            QVERIFY(!picture.isNull());
            QVERIFY(picture.height() > picture.width());
        }
        QVERIFY(!QFile::exists(out_.filePath(QStringLiteral("pages-4.png"))));
        QVERIFY(!QFile::exists(pngPath));
    }

    void emptyFolderHasOnePage() {
        QVERIFY(QDir(out_.path()).mkdir(QStringLiteral("empty")));
        const QString csvPath = out_.filePath(QStringLiteral("empty.csv"));
        QCOMPARE(Start({QStringLiteral("--catalogue"), csvPath, out_.filePath(QStringLiteral("empty"))}).exitCode, 0);
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One line ending means the header alone, with no rows.
        QCOMPARE(file.readAll().count("\r\n"), 1);
        QCOMPARE(Start({QStringLiteral("--catalogue"), out_.filePath("empty.pdf"), out_.filePath("empty")}).exitCode, 0);
    }

    // In the arguments "@" stands for the output folder and its slash, and "PACK" for the
    // generated folder; exitStatuses fills them in. Status 1 goes with a folder or output that
    // can't be used, 2 with a faulty command line. An empty message accepts any error text.
    void exitStatuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such folder") << QStringList{"--catalogue", "@x.csv", "@no-such-folder"} << 1 << "not a folder";
        QTest::newRow("a file, not a folder") << QStringList{"--catalogue", "@x.csv", "@pack.csv"} << 1 << "not a folder";
        QTest::newRow("unwritable output") << QStringList{"--catalogue", "@no-such-folder/x.csv", "PACK"} << 1 << "";
        QTest::newRow("wrong ending") << QStringList{"--catalogue", "@x.txt", "PACK"} << 2 << "ends in .pdf, .png or .csv";
        QTest::newRow("no folder") << QStringList{"--catalogue", "@x.csv"} << 2 << "the folder to list is missing";
        QTest::newRow("second tactic") << QStringList{"--catalogue", "@x.csv", "--second", "a.tct", "PACK"} << 2 << "";
        QTest::newRow("zone 13") << QStringList{"--catalogue", "@x.csv", "--zone", "13", "PACK"} << 2 << "--zone";
    }

    void exitStatuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // QFETCH makes a local copy, so filling in the paths leaves the data table as it was.
        for (QString& argument : arguments) {
            argument.replace(QStringLiteral("@"), out_.path() + QLatin1Char('/'));
            if (argument == QStringLiteral("PACK")) argument = Pack();
        }
        const Run run = Start(arguments);
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A failed run must leave no output behind. The rows share out_, so an x.csv left by one
        // would fail the later rows as well.
        QVERIFY(!QFile::exists(out_.filePath(QStringLiteral("x.csv"))));
    }

    void helpNamesBothEditions() {
        QProcess program;
        // Start() isn't used because it keeps only standard error, and the help is read from
        // standard output.
        program.start(BuiltProgram(PITCHWRIGHT_PROGRAM), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(30000));
        const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(help.contains(QStringLiteral("00-01 edition (1461 bytes)")), qPrintable(help));
        QVERIFY(help.contains(QStringLiteral("01-02 edition (1476 bytes")));
        QVERIFY(help.contains(QStringLiteral("--catalogue OUT.pdf|OUT.png|OUT.csv [--zone N] [--without-ball] DIR")));
    }

    // Runs after all the other slots, so it covers every run of the program on the folder at once.
    void cleanupTestCase() { QCOMPARE(FolderState(Pack()), before_); }
};

QTEST_MAIN(CatalogueTest)
#include "CatalogueTest.moc"
