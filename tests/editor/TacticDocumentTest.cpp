// The main tactic's document makes every edit from values: each edit is one
// undo step with its text, changes the positions or words worked out by hand
// here, and is reported once (Changed) with what it changed and where the
// pitch shows it; an edit that would change nothing makes no step and no report.
#include <QSignalSpy>
#include <QtTest>

#include "editor/TacticDocument.h"
#include "tests/support/TacticBytes.h"

using testing_support::TacticBytes;
using testing_support::TempDir;

// Each test starts from a small tactic file built in code and loaded from disk, so the expected
// cells can be worked out by hand. A table-driven test makes one edit per row through the
// document, then reads the tactic, the undo history and the recorded Changed signals to see that
// all three agree. A second test takes one move back and makes it again. The builder counts slots
// and zones from 1 while the document's calls and arrays count from 0, so zone 6 in the setup is
// index 5 in the edits. The metatype lets a TacticChange travel in a QVariant, which is how the
// spies hand it back.
Q_DECLARE_METATYPE(TacticChange)

namespace {

enum class Edit { Drop, DropOfTwo, DropOfOneOfTwo, KeyStep, KeyStepAtTheEdge, Word, SameWord, Mirror, Copy };

QPoint At(const TPitchPos& p) { return {p.x, p.y}; }

}  // namespace

class TacticDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Registered before any spy exists, as QSignalSpy stores signal arguments by their registered
    // type.
    void initTestCase() { qRegisterMetaType<TacticChange>(); }

    // Runs before every test and every data row, so an edit made by one row is never seen by the
    // next.
    void init() {
        dir_ = std::make_unique<TempDir>();
        TacticBytes bytes = TacticBytes::WellFormed();
        // Slots 1 and 2 in zone 6 with the ball, slot 3 in zone 4 without it.
        bytes.SetPosition(1, 6, true, 10, 10);
        bytes.SetPosition(2, 6, true, 20, 5);
        // x 26 is the last column, so this one slot serves both key steps: left goes to 25, right
        // has nowhere to go.
        bytes.SetPosition(3, 4, false, 26, 7);
        // Zone 3 with the ball: slot 1 at x 4, mirrored to 22.
        bytes.SetPosition(1, 3, true, 4, 9);
        path_ = dir_->File("Main.tct");
        bytes.WriteTo(path_);
        document_ = std::make_unique<TacticDocument>();
        QVERIFY(document_->Load(QString::fromStdString(path_)));
        QVERIFY(document_->IsLoaded());
        QCOMPARE(document_->FileName(), QString::fromStdString(path_));
    }

    void eachEditIsOneReportedUndoStep_data() {
        // Edit travels as an int, so the enum needs no metatype of its own; the switch casts it
        // back.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");       // the undo step's text; empty: no step
        QTest::addColumn<int>("zone");           // where the pitch shows it; -1: nowhere alone
        QTest::addColumn<bool>("withBall");
        QTest::addColumn<bool>("words");
        QTest::newRow("a player dropped") << int(Edit::Drop) << "Move player 1" << 5 << true << false;
        QTest::newRow("two selected, dropped together") << int(Edit::DropOfTwo) << "Move 2 players" << 5 << true
                                                        << false;
        QTest::newRow("a player not in the selection") << int(Edit::DropOfOneOfTwo) << "Move player 3" << 3
                                                       << false << false;
        QTest::newRow("a key step") << int(Edit::KeyStep) << "Move player 3" << 3 << false << false;
        // Rows that expect no step return before the zone, mode and words columns are compared.
        QTest::newRow("a key step at the edge") << int(Edit::KeyStepAtTheEdge) << "" << -1 << true << false;
        QTest::newRow("a word picked") << int(Edit::Word) << "" << -1 << true << true;
        QTest::newRow("the word it has") << int(Edit::SameWord) << "" << -1 << true << true;
        QTest::newRow("a zone mirrored") << int(Edit::Mirror) << "Mirror zone 3" << 2 << true << false;
        QTest::newRow("a zone copied") << int(Edit::Copy) << "Copy zone 6" << -1 << true << false;
    }
    void eachEditIsOneReportedUndoStep() {
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(int, zone);
        QFETCH(bool, withBall);
        QFETCH(bool, words);
        // A reference to the document's own tactic, so the reads after each edit see the new
        // values.
        TCmTactic& t = document_->Tactic();
        const std::string wordBefore = t.Players[4].Instructions[3];
        // Differs from the present word whatever the file holds, so the Word case is always a real
        // change.
        const std::string otherWord = wordBefore == "Hard" ? "Easy" : "Hard";
        // Made after init has loaded the file, so only reports of the edit itself are counted.
        QSignalSpy changed(document_.get(), &TacticDocument::Changed);
        bool expectStep = true;
        switch (Edit(edit)) {
        case Edit::Drop:
            QVERIFY(document_->MovePlayer({0, 5, true, {10, 10}, {3, 4}}, {}));
            QCOMPARE(At(t.Players[0].PosWithBall[5]), QPoint(3, 4));
            QCOMPARE(At(t.Players[1].PosWithBall[5]), QPoint(20, 5));
            break;
        case Edit::DropOfTwo:
            // Slot 1 two cells right and one up: slot 2 goes the same way.
            QVERIFY(document_->MovePlayer({0, 5, true, {10, 10}, {12, 11}}, {0, 1}));
            // The move is (12 - 10, 11 - 10) = (2, 1); slot 2 goes from (20, 5) to (22, 6).
            QCOMPARE(At(t.Players[0].PosWithBall[5]), QPoint(12, 11));
            QCOMPARE(At(t.Players[1].PosWithBall[5]), QPoint(22, 6));
            break;
        case Edit::DropOfOneOfTwo:
            // Slot index 2 is dropped while 0 and 1 are selected; the step's text then names
            // player 3 alone.
            QVERIFY(document_->MovePlayer({2, 3, false, {26, 7}, {25, 7}}, {0, 1}));
            QCOMPARE(At(t.Players[2].PosWithoutBall[3]), QPoint(25, 7));
            break;
        case Edit::KeyStep:
            QVERIFY(document_->StepPlayers({2}, 2, 3, false, -1, 0));
            QCOMPARE(At(t.Players[2].PosWithoutBall[3]), QPoint(25, 7));
            break;
        case Edit::KeyStepAtTheEdge:
            expectStep = false;
            QVERIFY(!document_->StepPlayers({2}, 2, 3, false, 1, 0));  // x 26 is the last column
            QCOMPARE(At(t.Players[2].PosWithoutBall[3]), QPoint(26, 7));
            break;
        case Edit::Word:
            document_->SetInstruction(4, 3, otherWord);
            QCOMPARE(t.Players[4].Instructions[3], otherWord);
            break;
        case Edit::SameWord:
            expectStep = false;
            document_->SetInstruction(4, 3, wordBefore);
            break;
        case Edit::Mirror:
            QVERIFY(document_->MirrorZone(2, true));
            // Columns run from 0 to 26, so mirroring gives 26 - 4 = 22; the row, 9, stays.
            QCOMPARE(At(t.Players[0].PosWithBall[2]), QPoint(22, 9));
            break;
        case Edit::Copy: {
            // Starts with every target false; only zone index 0 receives the copy.
            std::array<bool, zone_tools::kZoneCount> targets{};
            targets[0] = true;
            QVERIFY(document_->CopyZone(5, targets, zone_tools::ModeChoice::WithBall));
            QCOMPARE(At(t.Players[0].PosWithBall[0]), QPoint(10, 10));
            QCOMPARE(At(t.Players[1].PosWithBall[0]), QPoint(20, 5));
            break;
        }
        }
        if (!expectStep) {
            // Returns below before the spy's first entry is read, as the list is empty here.
            QCOMPARE(changed.count(), 0);
            QCOMPARE(document_->History().count(), 0);
            QVERIFY(!document_->IsModified());
            return;
        }
        // One report and one step even when two players moved together.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(document_->History().count(), 1);
        // The picked word's row leaves the text empty yet expects a step, so its undo text is not
        // compared.
        if (!text.isEmpty()) QCOMPARE(document_->History().undoText(), text);
        const TacticChange change = changed.at(0).at(0).value<TacticChange>();
        QVERIFY(change.way == TacticChange::Way::Made);
        QCOMPARE(change.words, words);
        QCOMPARE(change.shownAt.has_value(), zone >= 0);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        if (zone >= 0) QVERIFY((change.shownAt == TacticEdit::Place{zone, withBall}));
        QVERIFY(document_->IsModified());
    }

    // Taken back and made again: reported with the same place, each once,
    // and the positions as before and after.
    void undoAndRedoReportWhereTheChangeIs() {
        QVERIFY(document_->MovePlayer({0, 5, true, {10, 10}, {3, 4}}, {}));
        // Made after the move, so the two reports counted below are the undo and the redo, in that
        // order.
        QSignalSpy changed(document_.get(), &TacticDocument::Changed);
        document_->Undo();
        QCOMPARE(At(document_->Tactic().Players[0].PosWithBall[5]), QPoint(10, 10));
        document_->Redo();
        QCOMPARE(At(document_->Tactic().Players[0].PosWithBall[5]), QPoint(3, 4));
        QCOMPARE(changed.count(), 2);
        const TacticChange undone = changed.at(0).at(0).value<TacticChange>();
        const TacticChange redone = changed.at(1).at(0).value<TacticChange>();
        QVERIFY(undone.way == TacticChange::Way::Undone);
        QVERIFY(redone.way == TacticChange::Way::Redone);
        QVERIFY((undone.shownAt == TacticEdit::Place{5, true}));
        QVERIFY((redone.shownAt == TacticEdit::Place{5, true}));
    }

private:
    // Members are destroyed in reverse order, so the document goes before the folder holding its
    // file.
    std::unique_ptr<TempDir> dir_;
    std::string path_;
    std::unique_ptr<TacticDocument> document_;
};

QTEST_GUILESS_MAIN(TacticDocumentTest)
#include "TacticDocumentTest.moc"
