// What a key pressed on a pitch asks for, the same in both programs: a table
// of keys with and without Shift and Ctrl.
#include <QtTest>

#include "platform/PitchKeys.h"

using platform::PitchKey;
using Kind = PitchKey::Kind;

// Feeds key and modifier pairs to ReadPitchKey and compares the kind, slot, columns and rows it
// returns with a table row. The function gets plain values and no event or widget, so the whole
// mapping is tested without a window. Registering the enum with Qt's meta-type system lets it
// serve as a column type, stored by the data function and fetched again by the test.
Q_DECLARE_METATYPE(PitchKey::Kind)

class PitchKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysAskFor_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Kept as int because test data is checked against the column's exact type, which is also
        // why the keys are cast.
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, control = Qt::ControlModifier;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << Kind::NextSlot << 0 << 0 << 0;
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held; both must mean the
        // previous slot.
        QTest::newRow("shift+tab as backtab") << int(Qt::Key_Backtab) << shift << Kind::PreviousSlot << 0 << 0 << 0;
        QTest::newRow("shift+tab as tab") << int(Qt::Key_Tab) << shift << Kind::PreviousSlot << 0 << 0 << 0;
        QTest::newRow("ctrl+tab is the tab widget's") << int(Qt::Key_Tab) << control << Kind::Other << 0 << 0 << 0;
        // Slots count from 0 in keyboard order: 1 to 9 give 0 to 8, then 0 gives 9 and minus gives
        // 10.
        QTest::newRow("1") << int(Qt::Key_1) << none << Kind::Slot << 0 << 0 << 0;
        QTest::newRow("9") << int(Qt::Key_9) << none << Kind::Slot << 8 << 0 << 0;
        QTest::newRow("0") << int(Qt::Key_0) << none << Kind::Slot << 9 << 0 << 0;
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << Kind::Slot << 10 << 0 << 0;
        // The keypad flag must not count as a modifier like Ctrl: keypad 4 gives slot 3, as the
        // main row's 4 would.
        QTest::newRow("keypad 4") << int(Qt::Key_4) << int(Qt::KeypadModifier) << Kind::Slot << 3 << 0 << 0;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << Kind::Slot << 6 << 0 << 0;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << Kind::Slot << 10 << 0 << 0;
        QTest::newRow("q") << int(Qt::Key_Q) << none << Kind::Other << 0 << 0 << 0;
        QTest::newRow("ctrl+3") << int(Qt::Key_3) << control << Kind::Other << 0 << 0 << 0;
        QTest::newRow("equal") << int(Qt::Key_Equal) << none << Kind::Other << 0 << 0 << 0;
        // Rows grow upwards and columns to the right, so down and left are negative.
        QTest::newRow("up") << int(Qt::Key_Up) << none << Kind::Step << 0 << 0 << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << none << Kind::Step << 0 << 0 << -1;
        QTest::newRow("left") << int(Qt::Key_Left) << none << Kind::Step << 0 << -1 << 0;
        // Shift keeps the kind and makes the step three long: right becomes 3 columns, down -3
        // rows.
        QTest::newRow("shift+right") << int(Qt::Key_Right) << shift << Kind::Step << 0 << 3 << 0;
        QTest::newRow("shift+down") << int(Qt::Key_Down) << shift << Kind::Step << 0 << 0 << -3;
        // Ctrl changes the kind instead of the distance, so the 1 or -1 now counts zones. Page Up
        // and Page Down do the same along the rows without a modifier.
        QTest::newRow("ctrl+left") << int(Qt::Key_Left) << control << Kind::Zone << 0 << -1 << 0;
        QTest::newRow("ctrl+right") << int(Qt::Key_Right) << control << Kind::Zone << 0 << 1 << 0;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << Kind::Zone << 0 << 0 << 1;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << none << Kind::Zone << 0 << 0 << -1;
        QTest::newRow("b") << int(Qt::Key_B) << none << Kind::SwitchMode << 0 << 0 << 0;
        QTest::newRow("ctrl+b") << int(Qt::Key_B) << control << Kind::Other << 0 << 0 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << Kind::Escape << 0 << 0 << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << none << Kind::Other << 0 << 0 << 0;
    }
    void keysAskFor() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Kind, kind);
        QFETCH(int, slot);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const PitchKey got = platform::ReadPitchKey(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(got.kind, kind);
        // The slot matters only for this kind, so the 0 in other rows is a filler. Columns and
        // rows are compared every time, so their zeros are real expectations.
        if (kind == Kind::Slot) QCOMPARE(got.slot, slot);
        QCOMPARE(got.columns, columns);
        QCOMPARE(got.rows, rows);
    }
};

QTEST_GUILESS_MAIN(PitchKeysTest)
#include "PitchKeysTest.moc"
