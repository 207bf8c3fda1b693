// The tactic library's rows: one per listed entry of the shown folder
// (LibraryFiles), in name order (LessByName) always, read off the GUI thread
// and drawn as thumbnails off it too.
//
// SetFolder lists the folder's names at once; the files of the first screen
// (as many rows as the window says fit, in name order) are read and drawn
// while the rest of the names are still being sorted, one task per thread
// taking them in turn. The rest of the files are read in blocks on the
// library's thread pool, at low priority, once the thumbnails first asked
// for are drawn (or, when no view asks for any, after a moment), and the
// folder is watched from then on; a thumbnail asked for by the view (the
// decoration of a row it paints, so the visible rows) is read and drawn at
// high priority, the most recently asked first. Files of identical bytes
// are drawn once: a copy takes the thumbnail drawn for the first of them.
// The pool lives as long as the program, so its threads (and the fonts each
// has loaded) serve every library window. Thumbnails are kept for the rows
// last shown and near them, at most kKeptThumbnails. Results of a folder no
// longer shown are dropped. The model never writes a file.
#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <vector>

#include "editor/library/LibraryAnalysis.h"
#include "editor/library/LibraryFiles.h"

class QFileSystemWatcher;
class QTimer;

namespace tactic_library {

// The rows a view in the model's order shows first: that many, copies after
// the first of their group left out or not.
struct FirstScreen {
    int rows = 0;
    bool copiesGrouped = true;
};

class LibraryModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PathRole = Qt::UserRole + 1,  // QString
        FileNameRole,                 // QString
        NameRole,                     // QString: the display name
        EditionRole,                  // QString: "00-01", "01-02", "other"; empty until read or not a tactic
        ModifiedRole,                 // QDateTime
        SizeRole,                     // qint64
        FingerprintRole,              // QString
        ProblemsRole,                 // int; -1 until read or not a tactic
        CopiesRole,                   // int: files with the same bytes, itself included (0: not a tactic)
        FirstCopyRole,                // bool: the first of its group (or not a tactic)
        SimilarityRole,               // int: difference from the Find Similar tactic; -1 without one
        ReasonRole,                   // QString: why the file is not a tactic
        ReadRole,                     // bool: read yet
        IsTacticRole,                 // bool: read and a tactic
    };

    static constexpr int kKeptThumbnails = 400;
    static constexpr QSize kIconSize{116, 140};

    explicit LibraryModel(QObject* parent = nullptr);
    ~LibraryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // Shows `folder`: the rows listed at once, the reading started. The
    // first screen's thumbnails are started at once, before a view asks,
    // and the rows that grouped copies bring into it as they are read.
    void SetFolder(const QString& folder, FirstScreen firstScreen = {});
    const QString& Folder() const { return folder_; }
    // Lists the folder again: rows of removed names go, new names come in
    // their place by name, and changed files (size or date) are read again.
    void Rescan();

    // The thumbnails' zone index 0..11 and mode; every thumbnail is drawn again.
    void SetView(int zone, bool withBall);
    int Zone() const { return zone_; }
    bool WithBall() const { return withBall_; }

    // Ranks every tactic by its difference from the row's ("Find Similar");
    // a row that is not a read tactic clears the ranking. Reading the rest of
    // the folder first, when it is not read yet.
    void FindSimilar(int row);
    // The row Find Similar ranks from, or -1.
    int SimilarTo() const;

    // Files read so far, and listed.
    int ReadCount() const { return readCount_; }
    bool AllRead() const { return readCount_ == static_cast<int>(rows_.size()); }
    // Thumbnails held now, and whether one is held for a file.
    int ThumbnailCount() const { return static_cast<int>(thumbnails_.size()); }
    bool HasThumbnail(const QString& path) const { return thumbnails_.contains(path); }
    const LibraryFile& File(int row) const { return rows_[static_cast<size_t>(row)].file; }
    int RowOfPath(const QString& path) const;

    // Waits for every task of the model (tests, benchmarks).
    void WaitForTasks();
    // Folders with more files than this are looked at again every second
    // instead of each file being watched.
    static constexpr int kMostWatchedFiles = 1000;

signals:
    // Reading moved on: done of total files read.
    void ReadProgress(int done, int total);
    // Every file listed is read, checked and grouped.
    void AllFilesRead();
    void ThumbnailReady(int row);

private:
    // The files whose tasks draw each tactic's bytes, for one folder, zone
    // and mode: a copy takes their thumbnail instead of drawing it again.
    struct DrawnBytes {
        QMutex mutex;
        QHash<QByteArray, QString> drawer;
    };
    struct Thumbnail {
        LibraryFile file;
        QImage image;     // null when not a tactic, or drawn by another file
        QString drawnBy;  // the file of the same bytes whose task draws them
    };
    struct Row {
        LibraryFile file;  // name, path, size and date from the listing until read
        bool read = false;
        bool reading = false;
        int firstCopy = -1;
        int copies = 0;
        int similarity = -1;
        qint64 listedSize = -1;  // as last listed, to see a change
        QDateTime listedModified;
    };

    void ReadNextBlock();
    // Keeps a task spawned, to wait for it; drops those finished.
    void Track(const QFuture<void>& task);
    // Starts reading the folder in blocks, once per folder.
    void StartReading();
    void Delivered(quint64 generation, const std::vector<LibraryFile>& files);
    void RequestThumbnail(int row) const;
    void StartThumbnails();
    void DrawFirstScreen();
    // Reads and draws the first screen's files before their rows exist,
    // `names` being the first names in order, more than the screen holds.
    void DrawFirstNames(const QStringList& names);
    // The names of DrawFirstNames not needed after all.
    void Untaken(quint64 generation, const QStringList& paths);
    // Reads (when not read) and draws row `r`'s thumbnail on the pool; with
    // `share`, a file of bytes drawn already takes that thumbnail instead.
    void SpawnThumbnail(int r, int priority, bool share = true);
    void TakeDrawnBy(int r, const QString& drawer);
    // What one task needs to draw thumbnails of the shown folder, zone and mode.
    struct ThumbnailJob {
        QString folder;
        int zone;
        bool withBall;
        QString fontFamily;
        std::shared_ptr<std::atomic<quint64>> live;
        quint64 generation;
        std::shared_ptr<DrawnBytes> drawn;  // null: drawn even when a copy is
    };
    ThumbnailJob Job(bool share) const;
    // On a pool thread: the file read (unless `read`) and its thumbnail drawn,
    // or the file of the same bytes that draws it named.
    static Thumbnail DrawOne(const ThumbnailJob& job, const LibraryFile& listed, bool read);
    // Hands a task's result to the model on its own thread.
    void Post(const ThumbnailJob& job, const QString& path, Thumbnail result);
    void KeepThumbnail(int r, const QImage& image);
    // Watches the folder and its files (or polls a large folder).
    void Watch();

    void ThumbnailDone(quint64 generation, const QString& path, int zone, bool withBall, const Thumbnail& result);
    // Row `row` now holds the file read for it: counted and put in its group.
    void TakeRead(int row, const LibraryFile& file);
    void AddToGroup(int row);
    void RemoveFromGroup(int row);
    void UpdateGroup(const QByteArray& bytes);
    void Rerank();
    void RemoveRow(int row);
    void ReindexFrom(int row);
    void EmitRow(int row, const QList<int>& roles = {});
    LibraryFile Listed(const QString& fileName) const;

    QString folder_;
    QString folderPrefix_;  // folder_ ending in "/": a file's path is this and its name
    std::vector<Row> rows_;
    QHash<QString, int> rowOfPath_;
    quint64 generation_ = 0;
    // The shown folder's generation, for the tasks: a task of an older one
    // is skipped when its turn comes.
    std::shared_ptr<std::atomic<quint64>> liveGeneration_ = std::make_shared<std::atomic<quint64>>(0);
    bool readingStarted_ = false;
    bool watching_ = false;
    FirstScreen firstScreen_;  // until the rest of the folder is read
    std::shared_ptr<DrawnBytes> drawnBytes_ = std::make_shared<DrawnBytes>();
    // Rows waiting for the thumbnail being drawn for another file of their bytes.
    QHash<QString, QStringList> waiting_;
    QTimer* readingTimer_ = nullptr;
    int readCount_ = 0;
    int nextToRead_ = 0;
    int zone_ = 5;
    bool withBall_ = true;
    QString similarTo_;  // path of the Find Similar tactic
    QString fontFamily_;
    QThreadPool* pool_;  // the library's, shared by every model
    std::vector<QFuture<void>> tasks_;  // spawned by this model, maybe not finished
    // The rows of each set of identical bytes, by path.
    QHash<QByteArray, QStringList> groups_;
    int blocksInFlight_ = 0;
    bool thumbnailsQueued_ = false;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* rescanTimer_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    // Thumbnails by path, with their order of last use (front: oldest).
    mutable QHash<QString, QImage> thumbnails_;
    mutable QList<QString> used_;
    mutable QList<QString> wanted_;     // asked for, not started; last asked first
    mutable QSet<QString> drawing_;     // started
    QImage placeholder_;
};

}  // namespace tactic_library
