// The real message box behind the replaceable dialog function: the Save /
// Discard / Cancel question shows those three buttons and returns the one
// pressed; Escape answers Cancel.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/Dialogs.h"

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void saveDiscardCancelReturnsThePressedButton_data();
    void saveDiscardCancelReturnsThePressedButton();
};

void DialogsTest::saveDiscardCancelReturnsThePressedButton_data() {
    QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("Save") << int(QMessageBox::Save) << int(platform::MessageAnswer::Save);
    QTest::newRow("Discard") << int(QMessageBox::Discard) << int(platform::MessageAnswer::Discard);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(platform::MessageAnswer::Cancel);
    QTest::newRow("Escape") << 0 << int(platform::MessageAnswer::Cancel);
}

void DialogsTest::saveDiscardCancelReturnsThePressedButton() {
    QFETCH(int, press);
    QFETCH(int, answer);
    QMessageBox::StandardButtons shown;
    QString shownText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->standardButtons();
        shownText = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        if (press == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(static_cast<QMessageBox::StandardButton>(press))->click();
    });
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("Changed.\n\rSave?");
    request.caption = QStringLiteral("test");
    request.buttons = platform::MessageButtons::SaveDiscardCancel;
    request.icon = platform::MessageIcon::Warning;
    const platform::MessageAnswer got = platform::ShowMessageBox(nullptr, request);
    QCOMPARE(int(got), answer);
    QCOMPARE(shown, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(defaultButton, QMessageBox::Save);
    QCOMPARE(shownText, QStringLiteral("Changed.\nSave?"));
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
