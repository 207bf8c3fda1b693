// The viewer's document without a window: every edit and every load reports
// one change naming what it touched (the whole tactic, or one player's
// position in one set), and nothing that leaves the bytes alone is reported.
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "tests/viewer/ViewerFixtures.h"
#include "viewer/ViewerDocument.h"

using pitchboard::ViewerChange;
using pitchboard::ViewerDocument;
using testing_support::TacticBytes;

namespace {

// Slot 4 stands on (10, 20) in tag 7 (zone 7 without the ball), slot 9 on
// the right edge, (26, 12), in tag 18 (zone 6 with the ball).
TacticBytes PlacedTactic() {
    TacticBytes file = viewer_testing::FormationTactic();
    file.SetPosition(4, 7, false, 10, 20);
    // SetPosition takes the zone and the mode separately, so zone 6 with the ball becomes tag 12 +
    // 6 = 18.
    file.SetPosition(9, 6, true, 26, 12);
    return file;
}

}  // namespace

// The table test takes a new document through each row's actions and compares the reports, the
// undo steps and the bytes. The second test follows how the buffer differs from the file. Qt Test
// finds the private slots through the meta-object, so Q_OBJECT and the moc include at the end are
// both needed.
class ViewerDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void eachEditReportsWhatAndWhere_data() {
        // The action's parts, done in order after the fixture is loaded (a
        // row whose action starts with "load" begins without it).
        QTest::addColumn<QString>("action");
        // How many changes are reported; every one names what, tag and slot.
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("what");  // ViewerChange::What
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("steps");        // undo steps afterwards
        QTest::addColumn<int>("returnedTag");  // of Undo or Redo; 0: not called
        // Where slot `slot` of `tag` stands afterwards; without a tag, slot 4 of tag 7.
        QTest::addColumn<QPoint>("at");
        const int tactic = int(ViewerChange::What::Tactic), position = int(ViewerChange::What::Position);
        // A load concerns the whole tactic, so its report carries tag 0 and slot 0.
        QTest::newRow("load") << "load"
                              << 1 << tactic << 0 << 0 << 0 << 0 << QPoint(10, 20);
        // With no report expected, what, tag and slot go unchecked. No file was loaded before, so
        // the buffer still reads as (0, 0).
        QTest::newRow("a load that fails") << "load missing"
                                           << 0 << tactic << 0 << 0 << 0 << 0 << QPoint(0, 0);
        QTest::newRow("a drag's move") << "drag"
                                       << 1 << position << 7 << 4 << 0 << 0 << QPoint(3, 5);
        // DragMove reports even when the target is the cell he already stands on. No undo step
        // appears until FinishDrag.
        QTest::newRow("a drag's move onto his own cell") << "drag in place"
                                                         << 1 << position << 7 << 4 << 0 << 0 << QPoint(10, 20);
        QTest::newRow("a finished drag") << "drag, finish"
                                         << 1 << position << 7 << 4 << 1 << 0 << QPoint(3, 5);
        // Two moves give two reports, but FinishDrag finds him back on the starting cell and adds
        // no undo step.
        QTest::newRow("a drag back where it began") << "drag, back, finish"
                                                    << 2 << position << 7 << 4 << 0 << 0 << QPoint(10, 20);
        QTest::newRow("a key step up") << "step up"
                                       << 1 << position << 18 << 9 << 1 << 0 << QPoint(26, 13);
        // Columns run from 0 to 26, so there is no cell to the right of x = 26. StepPlayer returns
        // false, and neither a report nor an undo step follows.
        QTest::newRow("a key step against the edge") << "step right"
                                                     << 0 << position << 18 << 9 << 0 << 0 << QPoint(26, 12);
        // The count stays at 1 because the undone step is kept for Redo. Undo returns the tag it
        // changed, here 18.
        QTest::newRow("undo") << "step up, undo"
                              << 2 << position << 18 << 9 << 1 << 18 << QPoint(26, 12);
        QTest::newRow("redo") << "step up, undo, redo"
                              << 3 << position << 18 << 9 << 1 << 18 << QPoint(26, 13);
        QTest::newRow("undo of a drag") << "drag, finish, undo"
                                        << 2 << position << 7 << 4 << 1 << 7 << QPoint(10, 20);
        QTest::newRow("undo with nothing to undo") << "undo"
                                                   << 0 << position << 7 << 4 << 0 << 0 << QPoint(10, 20);
        QTest::newRow("save") << "drag, finish, save"
                              << 1 << position << 7 << 4 << 1 << 0 << QPoint(3, 5);
    }
    void eachEditReportsWhatAndWhere() {
        QFETCH(QString, action);
        QFETCH(int, reports);
        QFETCH(int, what);
        QFETCH(int, tag);
        QFETCH(int, slot);
        QFETCH(int, steps);
        QFETCH(int, returnedTag);
        QFETCH(QPoint, at);
        testing_support::TempDir folder;
        const std::string path = folder.File("placed.tct");
        PlacedTactic().WriteTo(path);
        ViewerDocument document;
        std::string reason;
        const bool loads = action.startsWith(QLatin1String("load"));
        if (!loads) QVERIFY(document.Load(QString::fromStdString(path), reason));
        // Attached after the fixture's load, so that load's report is not counted.
        QSignalSpy changes(&document, &ViewerDocument::Changed);

        std::optional<int> returned;
        // Each part is compared as a whole, so "load missing" does not run the "load" line as
        // well.
        for (const QString& part : action.split(QStringLiteral(", "))) {
            if (part == QLatin1String("load")) QVERIFY(document.Load(QString::fromStdString(path), reason));
            if (part == QLatin1String("load missing"))
                QVERIFY(!document.Load(QString::fromStdString(folder.File("missing.tct")), reason));
            if (part == QLatin1String("drag")) document.DragMove(4, 7, {3, 5});
            if (part == QLatin1String("drag in place") || part == QLatin1String("back"))
                document.DragMove(4, 7, {10, 20});
            // The last argument is the cell where the drag began. The buffer already holds the new
            // place by now, so the old one has to be passed in for the undo step.
            if (part == QLatin1String("finish")) document.FinishDrag(4, 7, {10, 20});
            if (part == QLatin1String("step up")) QVERIFY(document.StepPlayer(9, 18, 0, 1));
            if (part == QLatin1String("step right")) QVERIFY(!document.StepPlayer(9, 18, 1, 0));
            if (part == QLatin1String("undo")) returned = document.Undo();
            if (part == QLatin1String("redo")) returned = document.Redo();
            if (part == QLatin1String("save")) QVERIFY(document.Save(reason));
        }

        QCOMPARE(changes.size(), reports);
        for (const QList<QVariant>& report : changes) {
            const auto change = report.at(0).value<ViewerChange>();
            QCOMPARE(int(change.what), what);
            QCOMPARE(change.tag, tag);
            QCOMPARE(change.slot, slot);
        }
        QCOMPARE(document.History().count(), steps);
        // If neither Undo nor Redo ran, the optional is empty and counts as 0, which is not the
        // number of any set.
        QCOMPARE(returned.value_or(0), returnedTag);
        const viewer::BufferPosition stands =
            viewer::ReadPosition(document.MainBuffer(), tag != 0 ? slot : 4, tag != 0 ? tag : 7);
        QCOMPARE(QPoint(stands.x, stands.y), at);
    }

    void unsavedChangesAreTheBytesAgainstTheFile() {
        testing_support::TempDir folder;
        const std::string path = folder.File("placed.tct");
        PlacedTactic().WriteTo(path);
        ViewerDocument document;
        std::string reason;
        // Edits a document that has no file yet, where a changed buffer does not count as unsaved.
        document.DragMove(4, 7, {3, 5});
        QVERIFY2(!document.HasUnsavedChanges(), "no file yet: nothing to lose");
        QVERIFY(document.Load(QString::fromStdString(path), reason));
        QCOMPARE(document.MainPath(), QString::fromStdString(path));
        QVERIFY(!document.HasUnsavedChanges());
        document.DragMove(4, 7, {3, 5});
        QVERIFY(document.HasUnsavedChanges());
        // The state comes from comparing bytes and not from a flag set by each edit, so going back
        // to (10, 20) clears it without a save.
        document.DragMove(4, 7, {10, 20});
        QVERIFY2(!document.HasUnsavedChanges(), "back as in the file");
        QVERIFY(document.StepPlayer(4, 7, -1, 0));
        QVERIFY(document.Save(reason));
        QVERIFY(!document.HasUnsavedChanges());
        // Saving also brings the copy of the file's bytes up to date. The step to the left took x
        // from 10 to 9.
        QCOMPARE(viewer::ReadPosition(document.MainBufferOnDisk(), 4, 7), (viewer::BufferPosition{9, 20}));
    }
};

// Expands to main(), so this file becomes a test program of its own.
QTEST_MAIN(ViewerDocumentTest)
#include "ViewerDocumentTest.moc"
