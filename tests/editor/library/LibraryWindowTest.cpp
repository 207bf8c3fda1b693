// The tactic library through its window and the editor, offscreen, on a
// generated folder: the model's rows and groups, the order and filter, Find
// Similar, thumbnails drawn off the GUI thread, a file added, changed,
// renamed and removed while the window shows the folder, the first run
// without the game (the folder asked for once through the dialog functions
// and remembered), opening from it (General tab in front), and no file of the
// folder changed afterwards.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "editor/Mainunit.h"
#include "editor/library/LibraryModel.h"
#include "editor/library/LibraryProxy.h"
#include "editor/library/TacticLibraryWindow.h"
#include "platform/Dialogs.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/GameInstall.h"
#include "tests/support/LibraryFolder.h"

using namespace tactic_library;
using testing_support::FolderState;
using testing_support::LibraryFolderPlan;

namespace {

int SourceRowNamed(const LibraryModel& model, const QString& fileName) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row).data(LibraryModel::FileNameRole).toString() == fileName) return row;
    return -1;
}

QModelIndex ProxyIndexNamed(const LibraryProxy& proxy, const QString& fileName) {
    for (int row = 0; row < proxy.rowCount(); ++row)
        if (proxy.index(row, 0).data(LibraryModel::FileNameRole).toString() == fileName) return proxy.index(row, 0);
    return {};
}

QStringList ProxyNames(const LibraryProxy& proxy) {
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row) names << proxy.index(row, 0).data(LibraryModel::FileNameRole).toString();
    return names;
}

}  // namespace

class LibraryWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
    QMap<QString, QString> before_;
    std::vector<platform::MessageBoxRequest> boxes_;
    std::deque<platform::MessageAnswer> boxAnswers_;
    QStringList folderRequests_;
    std::deque<std::optional<QString>> folderAnswers_;

    static constexpr int kDistinct = 150;
    // Listed: the distinct tactics, 2 copies, variant, later, odd, link to a
    // file, short, huge, FIFO, link to the FIFO, broken link, unreadable.
    static constexpr int kListed = kDistinct + 6 + 6;

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        folder_ = dir_->filePath(QStringLiteral("pack"));
        QVERIFY(QDir().mkpath(folder_));
        testing_support::WriteLibraryFolder(folder_, LibraryFolderPlan{.distinct = kDistinct});
        before_ = FolderState(folder_);
        QSettings().remove(QLatin1String(kFolderSetting));
        folderRequests_.clear();
        folderAnswers_.clear();
        boxes_.clear();
        boxAnswers_.clear();
        platform::ReplaceFolderDialog([this](QWidget*, const QString& caption, const QString&) {
            folderRequests_ << caption;
            return testing_support::TakeAnswer(folderAnswers_);
        });
        platform::ReplaceMessageBox(testing_support::QueuedMessageBox(boxes_, boxAnswers_));
    }

    void cleanup() {
        dir_.reset();
    }

    void modelListsReadsAndGroups() {
        LibraryModel model;
        QSignalSpy done(&model, &LibraryModel::AllFilesRead);
        model.SetFolder(folder_);
        QCOMPARE(model.rowCount(), kListed);  // listed at once, before anything is read
        QTRY_VERIFY_WITH_TIMEOUT(model.AllRead(), 20000);
        QVERIFY(done.count() >= 1);
        const auto at = [&model](const char* name, int role) {
            return model.index(SourceRowNamed(model, QString::fromLatin1(name))).data(role);
        };
        QCOMPARE(at("Tactic0001.tct", LibraryModel::CopiesRole).toInt(), 3);
        QCOMPARE(at("Copy A.tct", LibraryModel::FirstCopyRole).toBool(), true);
        QCOMPARE(at("Copy B.tct", LibraryModel::FirstCopyRole).toBool(), false);
        QCOMPARE(at("Tactic0001.tct", LibraryModel::FirstCopyRole).toBool(), false);
        QVERIFY(at("Copy A.tct", Qt::DisplayRole).toString().contains(QStringLiteral("3 copies")));
        QCOMPARE(at("Later0003.tct", LibraryModel::EditionRole).toString(), QStringLiteral("01-02"));
        QCOMPARE(at("Odd0004.tct", LibraryModel::EditionRole).toString(), QStringLiteral("other"));
        QCOMPARE(at("Tactic0009.tct", LibraryModel::EditionRole).toString(), QStringLiteral("00-01"));
        QCOMPARE(at("Tactic0009.tct", LibraryModel::FingerprintRole).toString().size(), 8);
        QCOMPARE(at("Short.tct", LibraryModel::ReasonRole).toString(), QStringLiteral("too short: 1000 bytes"));
        QCOMPARE(at("Huge.tct", LibraryModel::ReasonRole).toString(), QStringLiteral("too long: over 64 KB"));
        QCOMPARE(at("Pipe.tct", LibraryModel::ReasonRole).toString(), QStringLiteral("not a regular file"));
        QVERIFY(at("Locked.tct", LibraryModel::ReasonRole).toString().startsWith(QStringLiteral("cannot be read")));
        QVERIFY(at("Pipe.tct", Qt::DisplayRole).toString().contains(QStringLiteral("not a regular file")));
        QCOMPARE(at("Pipe.tct", LibraryModel::IsTacticRole).toBool(), false);

        LibraryProxy proxy;
        proxy.setSourceModel(&model);
        QCOMPARE(proxy.rowCount(), kListed - 3);  // Copy B, Tactic0001 and the link's target are grouped
        proxy.SetGroupCopies(false);
        QCOMPARE(proxy.rowCount(), kListed);
        proxy.setFilterFixedString(QStringLiteral("variant"));
        QCOMPARE(ProxyNames(proxy), QStringList{QStringLiteral("Variant0002.tct")});
        proxy.setFilterFixedString(QString());
        proxy.SetSort(LibrarySort::Edition);
        QCOMPARE(proxy.index(kListed - 7, 0).data(LibraryModel::EditionRole).toString(), QStringLiteral("other"));
        proxy.SetSort(LibrarySort::Problems);
        for (int row = 1; row < proxy.rowCount(); ++row) {
            const int a = proxy.index(row - 1, 0).data(LibraryModel::ProblemsRole).toInt();
            const int b = proxy.index(row, 0).data(LibraryModel::ProblemsRole).toInt();
            QVERIFY(b < 0 || (a >= 0 && a <= b));
        }
        model.WaitForTasks();
    }

    // Shown in name order, the first screen is drawn before any view asks;
    // copies grouped behind their first file bring the next rows into it.
    // The folder's rows, in order: Broken link, Copy A, Copy B, Huge,
    // Later0003, Link to pipe, Link to Tactic0005, Locked, Odd0004, Pipe,
    // Short, Tactic0001, Tactic0002, Tactic0003, Tactic0004, ...
    void firstScreenIsDrawnBeforeAViewAsks_data() {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QStringList>("notDrawn");
        const QStringList firstTwelve{"Copy A.tct", "Copy B.tct", "Later0003.tct", "Link to Tactic0005.tct", "Odd0004.tct",
                                      "Tactic0001.tct"};
        // Copy B and Tactic0001 (Copy A's bytes) are hidden: two more rows shown.
        QTest::newRow("copies grouped") << true << firstTwelve + QStringList{"Tactic0002.tct", "Tactic0003.tct"}
                                        << QStringList{"Tactic0004.tct", "Tactic0005.tct"};
        QTest::newRow("every file") << false << firstTwelve << QStringList{"Tactic0002.tct", "Tactic0003.tct"};
    }

    void firstScreenIsDrawnBeforeAViewAsks() {
        QFETCH(bool, grouped);
        QFETCH(QStringList, drawn);
        QFETCH(QStringList, notDrawn);
        LibraryModel model;
        QSignalSpy ready(&model, &LibraryModel::ThumbnailReady);
        model.SetFolder(folder_, FirstScreen{12, grouped});
        const auto has = [&model, this](const QString& name) { return model.HasThumbnail(QDir(folder_).filePath(name)); };
        for (const QString& name : drawn) QTRY_VERIFY2_WITH_TIMEOUT(has(name), qPrintable(name), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(model.AllRead(), 20000);
        model.WaitForTasks();
        QCoreApplication::processEvents();
        for (const QString& name : notDrawn) QVERIFY2(!has(name), qPrintable(name));
        // Each drawn once.
        QCOMPARE(ready.count(), drawn.size());
        // Hostile entries of the first screen are read as such, with their reasons.
        QCOMPARE(model.index(SourceRowNamed(model, "Pipe.tct")).data(LibraryModel::ReasonRole).toString(),
                 QStringLiteral("not a regular file"));
        QCOMPARE(model.index(SourceRowNamed(model, "Short.tct")).data(LibraryModel::ReasonRole).toString(),
                 QStringLiteral("too short: 1000 bytes"));
        QVERIFY(!model.HasThumbnail(QDir(folder_).filePath(QStringLiteral("Pipe.tct"))));
    }

    // Files of the same bytes are drawn once and show the same thumbnail;
    // a file whose bytes were drawn for another that has changed since is
    // drawn for itself.
    void copiesShareOneThumbnail() {
        LibraryModel model;
        model.SetFolder(folder_);
        const auto path = [this](const char* name) { return QDir(folder_).filePath(QString::fromLatin1(name)); };
        const auto thumbnail = [&model](const char* name) {
            return model.index(SourceRowNamed(model, QString::fromLatin1(name))).data(Qt::DecorationRole).value<QImage>();
        };
        // Asked as a view asks, by painting the row.
        thumbnail("Copy A.tct");
        QTRY_VERIFY(model.HasThumbnail(path("Copy A.tct")));
        thumbnail("Copy B.tct");
        thumbnail("Tactic0002.tct");
        QTRY_VERIFY(model.HasThumbnail(path("Copy B.tct")) && model.HasThumbnail(path("Tactic0002.tct")));
        const QImage copyA = thumbnail("Copy A.tct");
        QCOMPARE(thumbnail("Copy B.tct"), copyA);
        QVERIFY2(thumbnail("Copy B.tct").cacheKey() == copyA.cacheKey(), "the copy's thumbnail was drawn again");
        QVERIFY(thumbnail("Tactic0002.tct") != copyA);

        // Copy A becomes another tactic; Tactic0001, of Copy A's old bytes, is
        // asked for only now.
        testing_support::LibraryTactic(777).WriteTo(path("Copy A.tct").toStdString());
        model.Rescan();
        thumbnail("Copy A.tct");
        QTRY_VERIFY(model.HasThumbnail(path("Copy A.tct")));
        QVERIFY(thumbnail("Copy A.tct") != copyA);
        thumbnail("Tactic0001.tct");
        QTRY_VERIFY(model.HasThumbnail(path("Tactic0001.tct")));
        QCOMPARE(thumbnail("Tactic0001.tct"), copyA);
        model.WaitForTasks();
        before_ = FolderState(folder_);
    }

    void findSimilarRanksNearestFirst() {
        TacticLibraryWindow window{QString()};
        window.ShowFolder(folder_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.Model().AllRead(), 20000);
        window.FindSimilar(ProxyIndexNamed(window.Proxy(), QStringLiteral("Tactic0002.tct")));
        QCOMPARE(window.Proxy().Sort(), LibrarySort::Similarity);
        const QModelIndex first = window.Proxy().index(0, 0);
        QCOMPARE(first.data(LibraryModel::FileNameRole).toString(), QStringLiteral("Variant0002.tct"));
        QCOMPARE(first.data(LibraryModel::SimilarityRole).toInt(), 1);
        QVERIFY(first.data(Qt::DisplayRole).toString().contains(QStringLiteral("Δ 1")));
        // The later edition's copy of Tactic0003 and the rest follow, nearest first.
        int last = 0;
        for (int row = 0; row < window.Proxy().rowCount(); ++row) {
            const int difference = window.Proxy().index(row, 0).data(LibraryModel::SimilarityRole).toInt();
            if (difference < 0) continue;
            QVERIFY(difference >= last);
            last = difference;
        }
        QVERIFY2(window.StatusText().contains(QStringLiteral("tactics ranked by difference from TACTIC0002")),
                 qPrintable(window.StatusText()));
        window.Model().WaitForTasks();
    }

    void thumbnailsOfTheShownRowsAreDrawn() {
        TacticLibraryWindow window{QString()};
        window.ShowFolder(folder_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy ready(&window.Model(), &LibraryModel::ThumbnailReady);
        QTRY_VERIFY_WITH_TIMEOUT(window.Model().ThumbnailCount() >= 6, 10000);
        const QModelIndex shown = window.View().indexAt(QPoint(40, 40));
        QVERIFY(shown.isValid());
        QTRY_VERIFY(shown.data(Qt::DecorationRole).value<QImage>().size() == LibraryModel::kIconSize ||
                    !shown.data(LibraryModel::IsTacticRole).toBool());
        // Only rows shown (and near them) are drawn, not the whole folder.
        QTRY_VERIFY_WITH_TIMEOUT(window.Model().AllRead(), 20000);
        window.Model().WaitForTasks();
        QCoreApplication::processEvents();
        QVERIFY2(window.Model().ThumbnailCount() < kDistinct, qPrintable(QString::number(window.Model().ThumbnailCount())));
        // Another zone draws them again.
        const int before = ready.count();
        window.findChild<QComboBox*>(QStringLiteral("LibraryZone"))->setCurrentIndex(0);
        QCOMPARE(window.Model().Zone(), 0);
        QTRY_VERIFY(ready.count() > before);
        window.Model().WaitForTasks();
    }

    void followsFilesAddedChangedRenamedAndRemoved() {
        TacticLibraryWindow window{QString()};
        window.ShowFolder(folder_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.Model().AllRead(), 20000);
        LibraryModel& model = window.Model();
        const auto path = [this](const char* name) { return QDir(folder_).filePath(QString::fromLatin1(name)); };

        testing_support::LibraryTactic(2).WriteTo(path("Added.tct").toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), kListed + 1, 3000);
        const int added = SourceRowNamed(model, QStringLiteral("Added.tct"));
        QVERIFY(added >= 0);
        // The window's rows stay in name order, the new one in its place.
        const QStringList shown = ProxyNames(window.Proxy());
        QVERIFY(shown.contains(QStringLiteral("Added.tct")));
        QVERIFY2(std::is_sorted(shown.begin(), shown.end(), LessByName), qPrintable(shown.join(QLatin1Char(','))));
        QTRY_VERIFY_WITH_TIMEOUT(model.index(SourceRowNamed(model, "Added.tct")).data(LibraryModel::ReadRole).toBool(), 3000);
        QCOMPARE(model.index(SourceRowNamed(model, "Added.tct")).data(LibraryModel::CopiesRole).toInt(), 2);

        // Changed in place: read again (now another tactic, no copy any more).
        testing_support::LibraryTactic(777).WriteTo(path("Added.tct").toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(model.index(SourceRowNamed(model, "Added.tct")).data(LibraryModel::CopiesRole).toInt(), 1,
                                  3000);
        QCOMPARE(model.index(SourceRowNamed(model, "Tactic0002.tct")).data(LibraryModel::CopiesRole).toInt(), 1);

        QVERIFY(QFile::rename(path("Added.tct"), path("Renamed.tct")));
        QTRY_VERIFY_WITH_TIMEOUT(SourceRowNamed(model, "Renamed.tct") >= 0 && SourceRowNamed(model, "Added.tct") < 0, 3000);
        QCOMPARE(model.rowCount(), kListed + 1);

        QVERIFY(QFile::remove(path("Renamed.tct")));
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), kListed, 3000);
        QVERIFY(window.StatusText().startsWith(QStringLiteral("%1 files").arg(kListed)));
        model.WaitForTasks();
        before_ = FolderState(folder_);
    }

    void editorOpensTheLibraryOnTheFolderAskedForOnce() {
        // No game: the start-up warning answered Yes, then the library asks
        // for a folder once.
        testing_support::UninstallGame((dir_->path() + QStringLiteral("/empty-prefix")).toStdString());
        boxAnswers_.push_back(platform::MessageAnswer::Yes);
        folderAnswers_.push_back(folder_);
        {
            pitchwright::TMainForm form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.Timer->stop();
            QVERIFY(form.ActionTacticLibrary->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_L)));
            QCOMPARE(form.ActionTacticLibrary->text(), QStringLiteral("Tactic Library…"));
            form.ActionTacticLibrary->trigger();
            TacticLibraryWindow* library = form.findChild<TacticLibraryWindow*>();
            QVERIFY(library && library->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(library));
            QVERIFY(!library->isModal());
            QCOMPARE(folderRequests_.size(), 1);
            QCOMPARE(library->Model().Folder(), folder_);
            QCOMPARE(QSettings().value(QLatin1String(kFolderSetting)).toString(), folder_);
            QTRY_VERIFY_WITH_TIMEOUT(library->Model().AllRead(), 20000);

            // Double-click opens the tactic as the main one, General tab in front.
            QCOMPARE(form.PageControl->currentWidget(), form.TabOptions);
            const QModelIndex index = ProxyIndexNamed(library->Proxy(), QStringLiteral("Tactic0007.tct"));
            library->View().scrollTo(index);
            const QRect rect = library->View().visualRect(index);
            QVERIFY2(library->View().viewport()->rect().contains(rect.center()), qPrintable(QStringLiteral("%1,%2").arg(rect.x()).arg(rect.y())));
            QSignalSpy opened(library, &TacticLibraryWindow::OpenMain);
            // A double-click as a mouse makes it: a click, then the second press.
            QTest::mouseClick(library->View().viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(library->View().viewport(), Qt::LeftButton, {}, rect.center());
            QCOMPARE(opened.count(), 1);
            QCOMPARE(boxes_.size(), size_t(1));  // only the start-up warning
            QVERIFY(form.Document().IsLoaded());
            QCOMPARE(form.LabelTN1->text(), QStringLiteral("TACTIC0007"));
            QCOMPARE(form.PageControl->currentWidget(), form.TabGeneral);

            // Compare with Main: the second tactic loaded.
            emit library->CompareWithMain(QDir(folder_).filePath(QStringLiteral("Variant0002.tct")));
            QCOMPARE(form.LabelTN2->text(), QStringLiteral("VARIANT0002"));

            // Return on a row opens it too.
            form.PageControl->setCurrentWidget(form.TabCompare);
            library->View().setCurrentIndex(ProxyIndexNamed(library->Proxy(), QStringLiteral("Tactic0008.tct")));
            QTest::keyClick(&library->View(), Qt::Key_Return);
            QCOMPARE(form.LabelTN1->text(), QStringLiteral("TACTIC0008"));
            QCOMPARE(form.PageControl->currentWidget(), form.TabGeneral);
            library->Model().WaitForTasks();
        }
        // The next run remembers the folder: nothing asked.
        boxAnswers_.push_back(platform::MessageAnswer::Yes);
        {
            pitchwright::TMainForm form;
            form.Timer->stop();
            form.ActionTacticLibrary->trigger();
            QCOMPARE(folderRequests_.size(), 1);
            QCOMPARE(form.findChild<TacticLibraryWindow*>()->Model().Folder(), folder_);
            form.findChild<TacticLibraryWindow*>()->Model().WaitForTasks();
        }
    }

    void commandLineFileBringsTheGeneralTab() {
        testing_support::UninstallGame((dir_->path() + QStringLiteral("/empty-prefix")).toStdString());
        boxAnswers_.push_back(platform::MessageAnswer::Yes);
        pitchwright::TMainForm form;
        form.show();
        form.Timer->stop();
        QCOMPARE(form.PageControl->currentWidget(), form.TabOptions);
        form.OpenFiles({QDir(folder_).filePath(QStringLiteral("Tactic0003.tct"))});
        QCOMPARE(form.PageControl->currentWidget(), form.TabGeneral);
    }

    void folderIsNeverChanged() {
        {
            TacticLibraryWindow window{QString()};
            window.ShowFolder(folder_);
            window.show();
            QTRY_VERIFY_WITH_TIMEOUT(window.Model().AllRead(), 20000);
            window.FindSimilar(ProxyIndexNamed(window.Proxy(), QStringLiteral("Tactic0004.tct")));
            window.Model().WaitForTasks();
        }
        QCOMPARE(FolderState(folder_), before_);
    }
};

QTEST_MAIN(LibraryWindowTest)
#include "LibraryWindowTest.moc"
