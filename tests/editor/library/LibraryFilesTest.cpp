// The tactic library's pure parts on a generated folder: which entries are
// listed, how each is read (or why not), the groups of identical bytes, the
// difference measure and the nearest ranking; the folder is never changed.
#include <QTemporaryDir>
#include <QtTest>

#include "editor/library/LibraryAnalysis.h"
#include "editor/library/LibraryFiles.h"
#include "editor/library/LibraryThumbnail.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"
#include "platform/TacticFingerprint.h"
#include "tests/support/LibraryFolder.h"

using namespace tactic_library;
using testing_support::FolderState;
using testing_support::LibraryFolderPlan;
using testing_support::WriteLibraryFolder;

namespace {

// Rejected files get an entry too, so a position here is the file's place in the name order. The
// copy, signature and nearest lists below are looked up by that same position.
std::vector<LibraryFile> ReadAll(const QString& folder) {
    std::vector<LibraryFile> files;
    for (const QString& name : TacticFileNames(folder)) files.push_back(ReadLibraryFile(folder, name));
    return files;
}

// Gives -1 for a name that isn't there. Most callers use the result directly as an index, so ask
// only for names the folder holds.
int IndexOf(const std::vector<LibraryFile>& files, const QString& name) {
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].fileName == name) return static_cast<int>(i);
    return -1;
}

// Builds the tactic straight from bytes in memory, so a test can alter a word without writing a
// file to the shared folder.
TCmTactic TacticOf(const testing_support::TacticBytes& bytes) {
    TCmTactic tactic;
    tactic.ReadFrom(bytes.bytes().data(), bytes.bytes().size());
    return tactic;
}

}  // namespace

// All slots work on one folder that initTestCase writes and nobody may change, since
// cleanupTestCase compares it with its first state. A test that needs other files makes its own
// temporary folder, as sortsNamesByFoldedCaseThenAsWritten does.
class LibraryFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QMap<QString, QString> before_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        WriteLibraryFolder(dir_.path(), LibraryFolderPlan{.distinct = 12});
        // Has to follow the writing of the folder and come before any reading, or the final
        // comparison would prove nothing.
        before_ = FolderState(dir_.path());
    }

    void listsTacticNamesOnlyInNameOrder() {
        // The whole list is compared, so an extra entry fails as surely as a missing one. "Link to
        // pipe.tct" comes before "Link to Tactic0005.tct" only because case is folded: as written,
        // 'T' (0x54) would sort before 'p' (0x70).
        QStringList expected{
            "Broken link.tct", "Copy A.tct",   "Copy B.tct",   "Huge.tct",     "Later0003.tct", "Link to pipe.tct",
            "Link to Tactic0005.tct", "Locked.tct", "Odd0004.tct", "Pipe.tct", "Short.tct", "Tactic0001.tct",
            "Tactic0002.tct", "Tactic0003.tct", "Tactic0004.tct", "Tactic0005.tct", "Tactic0006.tct",
            "Tactic0007.tct", "Tactic0008.tct", "Tactic0009.tct", "Tactic0010.tct", "Tactic0011.tct",
            "Tactic0012.tct", "Variant0002.tct"};
#ifdef Q_OS_WIN
        // No FIFOs or links are made there.
        for (const char* name : {"Broken link.tct", "Link to pipe.tct", "Link to Tactic0005.tct", "Locked.tct", "Pipe.tct"})
            expected.removeAll(QString::fromLatin1(name));
#endif
        QCOMPARE(TacticFileNames(dir_.path()), expected);
    }

    // Case folded first, then the names as they are; names beyond ASCII
    // (folded past every ASCII letter) sorted with the rest.
    void sortsNamesByFoldedCaseThenAsWritten_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // "B.TCT" is here to show that the ending is matched whatever its case.
        const QStringList ascii{"b.tct", "A.tct", "Zed.tct", "a.tct", "B.TCT", "a b.tct", "a_b.tct"};
        // Folded: "a b.tct" (space 0x20) < "a.tct" (0x2E) < "a_b.tct" (0x5F); "A.tct" and "a.tct" fold
        // alike and go as written (0x41 before 0x61); likewise "B.TCT" before "b.tct".
        const QStringList asciiOrder{"a b.tct", "A.tct", "a.tct", "a_b.tct", "B.TCT", "b.tct", "Zed.tct"};
        QTest::newRow("ASCII") << ascii << asciiOrder;
        // U+00C4 folds to U+00E4, after 'z'; U+00E9 after that.
        QTest::newRow("beyond ASCII") << (ascii + QStringList{QString::fromUtf8("\u00c9mile.tct"), QString::fromUtf8("\u00c4rger.tct"),
                                                             QString::fromUtf8("zz\u00e4.tct")})
                                      << (QStringList{"a b.tct", "A.tct", "a.tct", "a_b.tct", "B.TCT", "b.tct", "Zed.tct"}
                                          << QString::fromUtf8("zz\u00e4.tct") << QString::fromUtf8("\u00c4rger.tct")
                                          << QString::fromUtf8("\u00c9mile.tct"));
    }

    void sortsNamesByFoldedCaseThenAsWritten() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        // A folder of its own keeps these names out of dir_. Two pairs differ only in case, so
        // both files of a pair exist only on a case-sensitive file system.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString& name : names) {
            QFile file(dir.filePath(name));
            // Opening for writing is enough to create the file. The files stay empty, which shows
            // that listing goes by name and not by content or length.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(TacticFileNames(dir.path()), expected);
    }

    // The reason column holds only the start of the expected text. A size of -1 is what the reader
    // must report for something that is no regular file, while -2 is a mark of this test's own,
    // meaning that the size isn't checked.
    void readsEachEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rejection");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<qint64>("size");
        const auto none = static_cast<int>(Rejection::None);
        QTest::newRow("1461 bytes") << "Tactic0001.tct" << none << "" << "00-01" << qint64(1461);
        QTest::newRow("2001-02 trailer") << "Later0003.tct" << none << "" << "01-02" << qint64(1476);
        QTest::newRow("other length") << "Odd0004.tct" << none << "" << "other" << qint64(1561);
        QTest::newRow("link to a file") << "Link to Tactic0005.tct" << none << "" << "00-01" << qint64(1461);
        QTest::newRow("short") << "Short.tct" << static_cast<int>(Rejection::TooShort) << "too short: 1000 bytes" << ""
                               << qint64(1000);
        // 64 KB is 65536 bytes, so 70000 is over the limit. The true size is still reported
        // although the bytes are not kept.
        QTest::newRow("over 64 KB") << "Huge.tct" << static_cast<int>(Rejection::TooLong) << "too long: over 64 KB"
                                    << "" << qint64(70000);
#ifndef Q_OS_WIN
        QTest::newRow("FIFO") << "Pipe.tct" << static_cast<int>(Rejection::NotRegularFile) << "not a regular file"
                              << "" << qint64(-1);
        QTest::newRow("link to a FIFO") << "Link to pipe.tct" << static_cast<int>(Rejection::NotRegularFile)
                                        << "not a regular file" << "" << qint64(-1);
        QTest::newRow("broken link") << "Broken link.tct" << static_cast<int>(Rejection::NotRegularFile)
                                     << "not a regular file" << "" << qint64(-1);
        QTest::newRow("unreadable") << "Locked.tct" << static_cast<int>(Rejection::Unreadable) << "cannot be read"
                                    << "" << qint64(-2);
#endif
    }

    void readsEachEntry() {
        QFETCH(QString, name);
        QFETCH(int, rejection);
        QFETCH(QString, reason);
        QFETCH(QString, edition);
        QFETCH(qint64, size);
        const LibraryFile file = ReadLibraryFile(dir_.path(), name);
        QCOMPARE(static_cast<int>(file.rejection), rejection);
        // The empty case needs its own branch: every string starts with the empty one, so
        // startsWith alone would let a readable file carry a reason.
        QVERIFY2(reason.isEmpty() ? file.reason.isEmpty() : file.reason.startsWith(reason), qPrintable(file.reason));
        if (size != -2) QCOMPARE(file.size, size);
        if (file.IsTactic()) {
            QCOMPARE(QString::fromLatin1(tactic_file::EditionName(file.edition)), edition);
            // For a tactic the size and the bytes held must agree, so files longer than 1461 bytes
            // are kept whole, with whatever follows the tactic.
            QCOMPARE(file.bytes.size(), size);
            QCOMPARE(file.fingerprint.size(), 8);
            QVERIFY(file.tactic);
            // The stored count must equal a fresh check of the same tactic; the generated tactics
            // need not be free of problems.
            QCOMPARE(file.problems, static_cast<int>(tactic_checks::CheckTactic(*file.tactic).size()));
        } else {
            // A rejected file carries neither bytes nor a tactic, so code must ask IsTactic()
            // before it uses either.
            QVERIFY(file.bytes.isEmpty());
            QVERIFY(!file.tactic);
        }
    }

    // Loads one file both by the editor's own way and by the library's, and expects no difference.
    // The file chosen is one with extra bytes after the tactic.
    void readsTheTacticTheEditorLoads() {
        TCmTactic loaded;
        QVERIFY(loaded.Load(QDir(dir_.path()).filePath("Later0003.tct").toStdString()));
        const LibraryFile file = ReadLibraryFile(dir_.path(), "Later0003.tct");
        QCOMPARE(tactic_differences::DifferenceCount(loaded, *file.tactic), 0);
        QCOMPARE(file.fingerprint, platform::TacticFingerprint(file.bytes));
    }

    void groupsIdenticalBytes() {
        const std::vector<LibraryFile> files = ReadAll(dir_.path());
        // For each file, FirstCopies gives the position of the first file with the same bytes,
        // which is its own position when no earlier one matches. CopyCounts turns that into the
        // size of the group, the same for every member. Here Copy A.tct is at 1, Copy B.tct at 2
        // and Tactic0001.tct at 11: all three get first 1 and count 3.
        const std::vector<int> first = FirstCopies(files);
        const std::vector<int> counts = CopyCounts(first);
        const int copyA = IndexOf(files, "Copy A.tct");
        for (const char* name : {"Copy A.tct", "Copy B.tct", "Tactic0001.tct"}) {
            QCOMPARE(first[IndexOf(files, name)], copyA);
            QCOMPARE(counts[IndexOf(files, name)], 3);
        }
        // The link reads the same bytes as its target: a copy too.
        QCOMPARE(first[IndexOf(files, "Link to Tactic0005.tct")], IndexOf(files, "Link to Tactic0005.tct"));
        // The link's name sorts before its target's, so the link counts as the first and the real
        // file as its copy.
        QCOMPARE(first[IndexOf(files, "Tactic0005.tct")], IndexOf(files, "Link to Tactic0005.tct"));
        QCOMPARE(counts[IndexOf(files, "Tactic0002.tct")], 1);
        // Rejected files belong to no group: -1 for the first copy and 0 for the count, so they
        // are never taken for copies of each other.
        QCOMPARE(first[IndexOf(files, "Short.tct")], -1);
        QCOMPARE(counts[IndexOf(files, "Short.tct")], 0);
        QCOMPARE(CopiesText(3), QStringLiteral("3 copies"));
        // A file without copies gets no text at all rather than "1 copies".
        QCOMPARE(CopiesText(1), QString());
    }

    // The distance can be had in three ways: by counting the entries of the full comparison,
    // directly from two tactics, and from two signatures. All three must agree, because the
    // ranking works from signatures while the report shows the list.
    void differenceCountIsTheReportsMeasure() {
        // One object serves both signatures of a pair, and all sixteen pairs.
        tactic_differences::WordNumbers words;
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b) {
                testing_support::TacticBytes second = testing_support::LibraryTactic(b);
                if (b == 4) second.SetWord(1369, 0x00015518);  // other team words
                const TCmTactic x = TacticOf(testing_support::LibraryTactic(a));
                const TCmTactic y = TacticOf(second);
                const int listed = tactic_differences::DifferenceCount(tactic_differences::Compare(x, y));
                QCOMPARE(tactic_differences::DifferenceCount(x, y), listed);
                QCOMPARE(tactic_differences::DifferenceCount(tactic_differences::SignatureOf(x, words),
                                                             tactic_differences::SignatureOf(y, words)),
                         listed);
                // The pair 4 and 4 is left out because its second tactic has had a word changed
                // above, so it is not compared with itself unaltered. For 1 to 3 the two sides are
                // the same tactic and must be 0 apart.
                if (a == b && b != 4) QCOMPARE(listed, 0);
                // Distinct generated tactics lie more than 200 apart, which is why a planted
                // variant at distance 1 is certain to be the nearest.
                if (a != b) QVERIFY(listed > 200);
            }
    }

    void ranksNearestFirst() {
        const std::vector<LibraryFile> files = ReadAll(dir_.path());
        // The signatures are made once for all files and serve every ranking below; they have to
        // come from the same list, since rows are found by position.
        const auto rows = Signatures(files);
        const std::vector<Neighbour> ranked = RankBySimilarity(files, rows, IndexOf(files, "Tactic0002.tct"));
        // Every other tactic: 12 distinct + 2 copies + variant + later + odd + link - itself.
        QCOMPARE(ranked.size(), size_t(17));
        QCOMPARE(ranked[0], (Neighbour{IndexOf(files, "Variant0002.tct"), 1}));
        // Only the order is checked, so equal distances may follow one another.
        for (size_t i = 1; i < ranked.size(); ++i) QVERIFY(ranked[i - 1].difference <= ranked[i].difference);
        // Copies first, at 0, in name order.
        const std::vector<Neighbour> ofCopy = RankBySimilarity(files, rows, IndexOf(files, "Tactic0001.tct"));
        // Exact copies do take part in this ranking, unlike in NearestOthers, and at equal
        // distance the earlier name comes first.
        QCOMPARE(ofCopy[0], (Neighbour{IndexOf(files, "Copy A.tct"), 0}));
        QCOMPARE(ofCopy[1], (Neighbour{IndexOf(files, "Copy B.tct"), 0}));
        QVERIFY(ofCopy[2].difference > 0);
        // The later edition's file is the same tactic as the first's: 0 apart, other bytes.
        const std::vector<Neighbour> ofLater = RankBySimilarity(files, rows, IndexOf(files, "Later0003.tct"));
        QCOMPARE(ofLater[0], (Neighbour{IndexOf(files, "Tactic0003.tct"), 0}));
        // A rejected file has no tactic to measure from, so its ranking is empty.
        QVERIFY(RankBySimilarity(files, rows, IndexOf(files, "Short.tct")).empty());
    }

    void nearestOtherSkipsCopies() {
        const std::vector<LibraryFile> files = ReadAll(dir_.path());
        const auto rows = Signatures(files);
        const std::vector<int> first = FirstCopies(files);
        // Takes the list of first copies so that it can pass over a file's whole group, not just
        // the file itself.
        const std::vector<Neighbour> nearest = NearestOthers(files, rows, first);
        QCOMPARE(nearest[IndexOf(files, "Tactic0002.tct")], (Neighbour{IndexOf(files, "Variant0002.tct"), 1}));
        QCOMPARE(nearest[IndexOf(files, "Variant0002.tct")], (Neighbour{IndexOf(files, "Tactic0002.tct"), 1}));
        // Identical tactics in files with different bytes are no copies, so 0 is a valid nearest
        // distance here.
        QCOMPARE(nearest[IndexOf(files, "Tactic0003.tct")], (Neighbour{IndexOf(files, "Later0003.tct"), 0}));
        const Neighbour ofCopy = nearest[IndexOf(files, "Copy B.tct")];
        // Members of one group hold the same tactic and leave out the same files, so they must
        // share one answer.
        QCOMPARE(ofCopy, nearest[IndexOf(files, "Copy A.tct")]);
        // The index is tested first because -1 means no neighbour and can't be used to look up
        // first. The second half proves that the neighbour lies outside the group of Copy A.tct.
        QVERIFY(ofCopy.index >= 0 && first[ofCopy.index] != IndexOf(files, "Copy A.tct"));
        QCOMPARE(nearest[IndexOf(files, "Pipe.tct")].index, -1);
    }

    void thumbnailIsThePitchScaledDown() {
        const LibraryFile file = ReadLibraryFile(dir_.path(), "Tactic0001.tct");
        const QImage full = DrawPitchPicture(*file.tactic, 5, true, QStringLiteral("DejaVu Sans"));
        QCOMPARE(full.size(), QSize(331, 399));
        const QImage small = DrawThumbnail(*file.tactic, 5, true, QStringLiteral("DejaVu Sans"));
        // Together these two checks say that the picture fits the box and touches it on at least
        // one side, as a scaling that keeps the proportions does. A fixed width and height would
        // be wrong to expect.
        QVERIFY(small.width() <= kThumbnailSize.width() && small.height() <= kThumbnailSize.height());
        QVERIFY(small.width() == kThumbnailSize.width() || small.height() == kThumbnailSize.height());
        // Changing the number and the flag together must change the picture, so a drawing that
        // ignored both would fail.
        QVERIFY(DrawPitchPicture(*file.tactic, 0, false, QStringLiteral("DejaVu Sans")) != full);
    }

    // Runs last, so a change made to the folder by any of the slots above is caught here, though
    // not which one made it.
    void cleanupTestCase() { QCOMPARE(FolderState(dir_.path()), before_); }
};

QTEST_MAIN(LibraryFilesTest)
#include "LibraryFilesTest.moc"
