// New files through platform::WriteNewFile: written whole, or not at all with
// whatever the path held before kept as it was and the reason after
// `Cannot write "<path>": `; and the question before a name made longer after
// the save dialog replaces a file, answered through the dialog seam.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/SaveFile.h"
#include "tests/support/DialogQueues.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class SaveFileTest : public QObject {
    Q_OBJECT

private slots:
    void newFileIsWholeOrNotThere_data() {
        QTest::addColumn<QByteArray>("before");  // "<no file>": nothing at the path
        QTest::addColumn<bool>("writeSucceeds");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("reason");  // what follows "Cannot write \"<path>\": "; empty: no error
        const QByteArray none("<no file>");
        QTest::newRow("new file") << none << true << true << QByteArray("the new bytes") << QString();
        QTest::newRow("replaced file") << QByteArray("what was there") << true << true << QByteArray("the new bytes")
                                       << QString();
        QTest::newRow("failed write, no file before")
            << none << false << false << none << QStringLiteral("the picture could not be written.");
        QTest::newRow("failed write, the file before kept")
            << QByteArray("what was there") << false << false << QByteArray("what was there")
            << QStringLiteral("the page could not be made.");
    }

    void newFileIsWholeOrNotThere() {
        QFETCH(QByteArray, before);
        QFETCH(bool, writeSucceeds);
        QFETCH(bool, written);
        QFETCH(QByteArray, after);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.png"));
        if (before != "<no file>") Put(path, before);
        QString error = QStringLiteral("left from before");
        int calls = 0;
        const bool result = platform::WriteNewFile(
            path,
            [&](QIODevice& out, QString& why) {
                ++calls;
                // Part of the file is written before a failure, as a writer
                // that stops half-way writes it.
                if (out.write("the new ") != 8) return false;
                if (!writeSucceeds) {
                    why = reason;
                    return false;
                }
                return out.write("bytes") == 5;
            },
            error);
        QCOMPARE(result, written);
        QCOMPARE(calls, 1);
        QCOMPARE(Contents(path), after);
        QCOMPARE(error, written ? QString() : QStringLiteral("Cannot write \"") + path + QStringLiteral("\": ") + reason);
        // Nothing else is left in the folder (no half-written file beside it).
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, after == "<no file>" ? QStringList() : QStringList{QStringLiteral("out.png")});
    }

    // A file that cannot be made at all (its folder is not there): the
    // system's reason, the writer never asked, nothing made.
    void unwritablePathGivesTheSystemsReason() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("no/such/folder/out.pdf"));
        QString error;
        bool asked = false;
        QVERIFY(!platform::WriteNewFile(
            path, [&](QIODevice&, QString&) { return asked = true; }, error));
        QVERIFY(!asked);
        const QString start = QStringLiteral("Cannot write \"") + path + QStringLiteral("\": ");
        QVERIFY2(error.startsWith(start) && error.size() > start.size(), qPrintable(error));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("no"))));
    }

    void addedNameAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("sameName");    // the dialog's name is the one written
        QTest::addColumn<bool>("fileExists");  // a file has the longer name
        QTest::addColumn<int>("answer");       // a platform::MessageAnswer
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("the dialog's own name") << true << true << int(platform::MessageAnswer::No) << false << true;
        QTest::newRow("added name, no such file") << false << false << int(platform::MessageAnswer::No) << false << true;
        QTest::newRow("added name, file there, Yes") << false << true << int(platform::MessageAnswer::Yes) << true << true;
        QTest::newRow("added name, file there, No") << false << true << int(platform::MessageAnswer::No) << true << false;
    }

    void addedNameAsksBeforeReplacing() {
        QFETCH(bool, sameName);
        QFETCH(bool, fileExists);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, mayWrite);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sheet.png"));
        const QString chosen = sameName ? path : folder.filePath(QStringLiteral("sheet"));
        if (fileExists) Put(path, "kept");
        std::vector<platform::MessageBoxRequest> shown;
        std::deque<platform::MessageAnswer> answers{platform::MessageAnswer(answer)};
        const platform::MessageBoxFunction previous =
            platform::ReplaceMessageBox(testing_support::QueuedMessageBox(shown, answers));
        const bool result = platform::MayWriteAddedName(nullptr, QStringLiteral("Export Picture"), chosen, path);
        platform::ReplaceMessageBox(previous);
        QCOMPARE(result, mayWrite);
        QCOMPARE(shown.size(), size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(shown[0].caption, QStringLiteral("Export Picture"));
            QCOMPARE(shown[0].text, QStringLiteral("\"") + path + QStringLiteral("\" already exists.\n\rReplace it?"));
            QCOMPARE(int(shown[0].buttons), int(platform::MessageButtons::YesNo));
            QCOMPARE(int(shown[0].icon), int(platform::MessageIcon::Question));
        }
        // The question only asks: the file is as it was.
        if (fileExists) QCOMPARE(Contents(path), QByteArray("kept"));
    }
};

QTEST_MAIN(SaveFileTest)
#include "SaveFileTest.moc"
