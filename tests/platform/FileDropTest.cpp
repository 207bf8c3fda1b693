// What a drop offers as a file to load: exactly one local regular file.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "platform/FileDrop.h"

using platform::DroppedFilePath;

// Checks which dropped data yields a path, using real files in a temporary folder that lives as
// long as the test object. The files and links are made once, before any data function runs,
// because the rows are built from the paths stored in the members. One pair of functions covers
// drops that give a path, the other those that give nullopt, and a null pointer has a test of its
// own.
class FileDropTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder;
    QString tactic, other, empty, linkToTactic, linkToFolder;

private slots:
    void initTestCase();
    void oneLocalFileIsTaken_data();
    void oneLocalFileIsTaken();
    void everythingElseIsRefused_data();
    void everythingElseIsRefused();
    void noDataIsRefused();
};

namespace {

// Gives a null string when the file can't be opened, which the caller detects with isEmpty.
// Opening for writing creates the file, so size 0 still leaves an empty one on disk.
QString MakeFile(const QString& path, qsizetype size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(QByteArray(size, '\x07'));
    return path;
}

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

}  // namespace

void FileDropTest::initTestCase() {
    QVERIFY(folder.isValid());
    tactic = MakeFile(folder.filePath(QStringLiteral("main.tct")), 1461);
    other = MakeFile(folder.filePath(QStringLiteral("notes with space.txt")), 10);
    empty = MakeFile(folder.filePath(QStringLiteral("empty.tct")), 0);
    QVERIFY(!tactic.isEmpty() && !other.isEmpty() && !empty.isEmpty());
    linkToTactic = folder.filePath(QStringLiteral("link.tct"));
    // The target comes first and the new link second; the target must already exist for the link
    // to count as a regular file.
    QVERIFY(QFile::link(tactic, linkToTactic));
    linkToFolder = folder.filePath(QStringLiteral("folder-link"));
    // Points at the temporary folder itself, so following the link ends at a directory.
    QVERIFY(QFile::link(folder.path(), linkToFolder));
}

void FileDropTest::oneLocalFileIsTaken_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a tactic") << tactic;
    // The path is taken whatever the extension or content; the space in the name also checks that
    // URL encoding is undone.
    QTest::newRow("any other regular file; the load refuses it") << other;
    QTest::newRow("an empty file") << empty;
#ifndef Q_OS_WIN  // QFile::link makes a shortcut (.lnk) there, not a link
    QTest::newRow("a link to a file") << linkToTactic;
#endif
}

void FileDropTest::oneLocalFileIsTaken() {
    QFETCH(QString, path);
    const auto data = Urls({QUrl::fromLocalFile(path)});
    // In the system's own form: backslashes on Windows.
    QCOMPARE(DroppedFilePath(data.get()), std::optional<QString>(QDir::toNativeSeparators(path)));
}

void FileDropTest::everythingElseIsRefused_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::newRow("no URL") << QList<QUrl>{} << QString();
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(tactic), QUrl::fromLocalFile(other)}
                               << QString();
    // Entries are counted as they come: a repeated file makes two URLs and is refused like two
    // different ones.
    QTest::newRow("the same file twice")
        << QList<QUrl>{QUrl::fromLocalFile(tactic), QUrl::fromLocalFile(tactic)} << QString();
    QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(folder.path())} << QString();
#ifndef Q_OS_WIN  // QFile::link makes a shortcut (.lnk) there, not a link
    QTest::newRow("a link to a folder") << QList<QUrl>{QUrl::fromLocalFile(linkToFolder)} << QString();
#endif
    // Nothing creates gone.tct, so the URL is local and well formed but has no file behind it.
    QTest::newRow("a file that does not exist")
        << QList<QUrl>{QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.tct")))} << QString();
    QTest::newRow("a web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.tct"))}
                                   << QString();
    // The text is the path of a file that does exist, so the refusal can only come from its not
    // being given as a URL.
    QTest::newRow("text that names a file") << QList<QUrl>{} << tactic;
}

void FileDropTest::everythingElseIsRefused() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QMimeData data;
    // Each part is set only when the row has it, so the "no URL" row passes an object holding
    // neither URLs nor text.
    if (!urls.isEmpty()) data.setUrls(urls);
    if (!text.isEmpty()) data.setText(text);
    QCOMPARE(DroppedFilePath(&data), std::nullopt);
}

void FileDropTest::noDataIsRefused() { QCOMPARE(DroppedFilePath(nullptr), std::nullopt); }

// QMimeData and the file classes need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(FileDropTest)
#include "FileDropTest.moc"
