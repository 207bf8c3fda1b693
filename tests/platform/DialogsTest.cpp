// The real dialogs behind the replaceable dialog functions: the Save /
// Discard / Cancel question shows those three buttons and returns the one
// pressed, Escape answering Cancel; the save dialog with several file types
// gives a name typed without an extension the chosen type's, and says which
// type was chosen.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/Dialogs.h"

// Drives two dialog functions from inside the modal loop they run. Each test queues a zero-delay
// timer before making the blocking call; once the dialog is up, the callback finds it as the
// active modal widget, acts on it as a user would and closes it, which lets the call return. What
// the callback saw comes back through variables captured by reference, and the test body compares
// them with the current data row after the call.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void saveDiscardCancelReturnsThePressedButton_data();
    void saveDiscardCancelReturnsThePressedButton();
    void saveDialogSuffixFollowsTheChosenType_data();
    void saveDialogSuffixFollowsTheChosenType();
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
    // QVERIFY leaves only this lambda when it fails, so the values are just gathered here and
    // compared in the test body once the call has returned.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->standardButtons();
        shownText = box->text();
        // Mapped back to the enum, because a pointer to the button would not outlive the box; a
        // missing default button would give NoButton.
        defaultButton = box->standardButton(box->defaultButton());
        // No standard button has the value 0 (it is NoButton), so 0 is free to stand for the key.
        if (press == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(static_cast<QMessageBox::StandardButton>(press))->click();
    });
    platform::MessageBoxRequest request;
    // The "\n\r" pair has to reach the box as a single line break, which the last comparison below
    // checks.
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

void DialogsTest::saveDialogSuffixFollowsTheChosenType_data() {
    QTest::addColumn<QString>("type");  // the filter entry chosen; empty: the one offered first
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG chosen") << "PNG pictures (*.png)" << "sheet.png";
    QTest::newRow("PDF chosen again") << "PDF documents (*.pdf)" << "sheet.pdf";
    QTest::newRow("the first type as offered") << "" << "sheet.pdf";
}

void DialogsTest::saveDialogSuffixFollowsTheChosenType() {
    QFETCH(QString, type);
    QFETCH(QString, name);
    QTemporaryDir folder;
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // With an empty type the list is left alone, so that row tests the entry the dialog starts
        // with.
        if (!type.isEmpty()) {
            // As the user picks it from the list of types: PNG, then back to
            // PDF when that is the one asked for.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            // From the first entry, PDF, Down goes to PNG and Up goes back, so the PDF row changes
            // the type twice and ends where it began.
            QTest::keyClick(types, Qt::Key_Down);
            if (type.contains(QLatin1String("*.pdf"))) QTest::keyClick(types, Qt::Key_Up);
            QCOMPARE(types->currentText(), type);
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // Replaces the proposed "start.pdf" with a bare name, so an extension in the answer must
        // have been added by the dialog.
        edit->setText(QStringLiteral("sheet"));
        typed = true;
        // Called by name through the meta-object, since accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("test");
    request.folder = folder.path();
    request.fileName = QStringLiteral("start.pdf");
    request.filter = QStringLiteral("PDF documents (*.pdf);;PNG pictures (*.png)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<platform::SaveFileAnswer> answer = platform::ShowSaveFileDialog(nullptr, request);
    // Stays false when the callback gave up early, which tells a dialog that was never filled in
    // from a wrong answer.
    QVERIFY(typed);
    QVERIFY(answer);
    QCOMPARE(QFileInfo(answer->path).fileName(), name);
    // The filter comes back as the whole entry, description and pattern together, not just the
    // suffix.
    QCOMPARE(answer->filter, type.isEmpty() ? QStringLiteral("PDF documents (*.pdf)") : type);
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
