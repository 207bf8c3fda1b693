#include "editor/library/LibraryModel.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFuture>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QMutex>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/qtconcurrenttask.h>
#include <algorithm>

#include "editor/library/LibraryThumbnail.h"
#include "editor/tactic/TacticDifferences.h"

namespace tactic_library {
namespace {

// Files read by one task: few while thumbnails are wanted, so that a
// thumbnail asked for (a row scrolled or shifted into view) never waits long
// behind a block; more when none is.
constexpr int kSmallReadBlock = 8;
constexpr int kReadBlock = 32;
constexpr int kThumbnailPriority = 10;
constexpr int kMostWanted = 200;
// When no view asks for a thumbnail, the folder is read after this long.
constexpr int kUnaskedReadDelayMs = 250;
// The rest of the folder is read once no thumbnail has been wanted for this
// long: rows that the first rows' grouping brings into view are asked for
// by the view's next layout and paint, and are drawn first.
constexpr int kQuietReadDelayMs = 20;

// The library's threads, kept for the program's life: a window opened again
// finds them started, each with the fonts its thumbnails have loaded.
Q_GLOBAL_STATIC(QThreadPool, libraryPool)

QThreadPool* LibraryPool() {
    QThreadPool* pool = libraryPool();
    static const bool sized = [pool] {
        pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        // Its threads end with the application, as those of Qt's own pool do.
        qAddPostRoutine([] { libraryPool()->waitForDone(); });
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

// The problem count on the thumbnail's top right corner, as a red disc.
void DrawProblemBadge(QImage& image, int problems) {
    if (problems <= 0) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(image.width() - 26, 3, 23, 23);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(disc, Qt::AlignCenter, problems > 99 ? QStringLiteral("99+") : QString::number(problems));
}

QImage Placeholder(QSize size, const QColor& color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

}  // namespace

LibraryModel::LibraryModel(QObject* parent)
    : QAbstractListModel(parent),
      readingTimer_(new QTimer(this)),
      fontFamily_(QGuiApplication::font().family()),
      pool_(LibraryPool()),
      watcher_(new QFileSystemWatcher(this)),
      rescanTimer_(new QTimer(this)),
      pollTimer_(new QTimer(this)),
      placeholder_(Placeholder(kIconSize, QColor(60, 120, 60))) {
    readingTimer_->setSingleShot(true);
    connect(readingTimer_, &QTimer::timeout, this, &LibraryModel::StartReading);
    // A burst of changes (a pack unzipped) is looked at once it settles.
    rescanTimer_->setSingleShot(true);
    rescanTimer_->setInterval(150);
    connect(rescanTimer_, &QTimer::timeout, this, &LibraryModel::Rescan);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, rescanTimer_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, rescanTimer_, qOverload<>(&QTimer::start));
    pollTimer_->setInterval(1000);
    connect(pollTimer_, &QTimer::timeout, this, &LibraryModel::Rescan);
}

LibraryModel::~LibraryModel() {
    // Tasks still queued are skipped; those running finish here.
    liveGeneration_->store(++generation_);
    WaitForTasks();
}

void LibraryModel::WaitForTasks() {
    // The model's own tasks: waiting for the pool itself would also end its
    // threads, and with them the fonts they have loaded.
    for (QFuture<void>& task : tasks_) task.waitForFinished();
    tasks_.clear();
}

void LibraryModel::Track(const QFuture<void>& task) {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const QFuture<void>& t) { return t.isFinished(); }),
                 tasks_.end());
    tasks_.push_back(task);
}

int LibraryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

Qt::ItemFlags LibraryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Row& row = rows_[static_cast<size_t>(index.row())];
    if (!row.read || row.file.IsTactic()) flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList LibraryModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* LibraryModel::mimeData(const QModelIndexList& indexes) const {
    QList<QUrl> urls;
    for (const QModelIndex& index : indexes)
        if (index.isValid()) urls << QUrl::fromLocalFile(rows_[static_cast<size_t>(index.row())].file.path);
    if (urls.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setUrls(urls.mid(0, 1));  // the editor opens one tactic
    return data;
}

QVariant LibraryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    const LibraryFile& file = row.file;
    const bool tactic = row.read && file.IsTactic();
    const QString edition = tactic ? QString::fromLatin1(tactic_file::EditionName(file.edition)) : QString();
    switch (role) {
        case Qt::DisplayRole: {
            QStringList lines{LibraryDisplayName(file.fileName)};
            if (row.read && !tactic) {
                lines << file.reason;
                return lines.join(QLatin1Char('\n'));
            }
            lines << QStringLiteral("%1 · %2").arg(edition.isEmpty() ? QStringLiteral("…") : edition,
                                                   QLocale::c().toString(file.modified.date(), QStringLiteral("yyyy-MM-dd")));
            QString last = tactic ? file.fingerprint : QString();
            if (row.copies > 1) last += QStringLiteral(" · ") + CopiesText(row.copies);
            if (row.similarity >= 0) last += QStringLiteral(" · Δ %1").arg(row.similarity);
            lines << last;
            return lines.join(QLatin1Char('\n'));
        }
        case Qt::DecorationRole: {
            if (row.read && !tactic) return Placeholder(kIconSize, QColor(150, 150, 150));
            const auto found = thumbnails_.constFind(file.path);
            if (found != thumbnails_.constEnd()) {
                used_.removeOne(file.path);
                used_.append(file.path);
                return found.value();
            }
            RequestThumbnail(index.row());
            return placeholder_;
        }
        case Qt::ToolTipRole: {
            if (row.read && !tactic) return file.fileName + QStringLiteral(": ") + file.reason;
            QString tip = file.fileName;
            if (tactic) {
                tip += QStringLiteral("\nEdition %1, %2 bytes\nFingerprint %3\n%4")
                           .arg(edition)
                           .arg(file.size)
                           .arg(file.fingerprint)
                           .arg(file.problems == 1 ? QStringLiteral("1 problem")
                                                   : QStringLiteral("%1 problems").arg(file.problems));
                if (row.copies > 1) tip += QStringLiteral("\n") + CopiesText(row.copies);
                if (row.similarity >= 0) tip += QStringLiteral("\nDifference from the chosen tactic: %1").arg(row.similarity);
            }
            return tip;
        }
        case Qt::SizeHintRole:
            // Every item one size (the view lays 5,000 rows out without
            // asking each), wide enough for "K7Q2MZ4D · 3 copies · Δ 120".
            return QSize(kIconSize.width() + 70, kIconSize.height() + 58);
        case PathRole: return file.path;
        case FileNameRole: return file.fileName;
        case NameRole: return LibraryDisplayName(file.fileName);
        case EditionRole: return edition;
        case ModifiedRole: return file.modified;
        case SizeRole: return file.size;
        case FingerprintRole: return tactic ? file.fingerprint : QString();
        case ProblemsRole: return tactic ? file.problems : -1;
        case CopiesRole: return row.copies;
        case FirstCopyRole: return row.copies <= 1 || row.firstCopy == index.row();
        case SimilarityRole: return row.similarity;
        case ReasonRole: return row.read ? file.reason : QString();
        case ReadRole: return row.read;
        case IsTacticRole: return tactic;
        default: return {};
    }
}

LibraryFile LibraryModel::Listed(const QString& fileName) const {
    // Size and date come with the read: listing looks at no file.
    LibraryFile file;
    file.fileName = fileName;
    file.path = folderPrefix_ + fileName;
    return file;
}

int LibraryModel::RowOfPath(const QString& path) const { return rowOfPath_.value(path, -1); }

void LibraryModel::ReindexFrom(int row) {
    for (int i = row; i < static_cast<int>(rows_.size()); ++i) rowOfPath_[rows_[static_cast<size_t>(i)].file.path] = i;
    // The groups' first rows are row numbers: worked out again.
    for (auto it = groups_.cbegin(); it != groups_.cend(); ++it)
        if (it.value().size() > 1) {
            int first = -1;
            for (const QString& path : it.value()) {
                const int r = rowOfPath_.value(path, -1);
                if (r >= 0 && (first < 0 || r < first)) first = r;
            }
            for (const QString& path : it.value())
                if (const int r = rowOfPath_.value(path, -1); r >= 0) rows_[static_cast<size_t>(r)].firstCopy = first;
        }
}

void LibraryModel::SetFolder(const QString& folder, FirstScreen firstScreen) {
    beginResetModel();
    liveGeneration_->store(++generation_);
    readingStarted_ = false;
    readingTimer_->stop();
    folder_ = folder;
    folderPrefix_ = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    watching_ = false;
    drawnBytes_ = std::make_shared<DrawnBytes>();
    waiting_.clear();
    rows_.clear();
    rowOfPath_.clear();
    groups_.clear();
    thumbnails_.clear();
    used_.clear();
    wanted_.clear();
    drawing_.clear();
    similarTo_.clear();
    readCount_ = 0;
    nextToRead_ = 0;
    blocksInFlight_ = 0;
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    pollTimer_->stop();
    firstScreen_ = firstScreen;
    // The first screen's files are read and drawn while the rest of the
    // names are put in order and made rows.
    const QStringList names =
        folder.isEmpty() ? QStringList()
                         : TacticFileNames(folder, 2 * firstScreen.rows, [this](const QStringList& first) { DrawFirstNames(first); });
    rows_.reserve(static_cast<size_t>(names.size()));
    rowOfPath_.reserve(names.size());
    for (const QString& name : names) {
        Row row;
        row.file = Listed(name);
        rowOfPath_.insert(row.file.path, static_cast<int>(rows_.size()));
        rows_.push_back(std::move(row));
    }
    // The first screen's thumbnails start now, while the views lay the rows
    // out, and before they paint and ask for them.
    DrawFirstScreen();
    endResetModel();
    // An empty folder is watched at once; any other once its first screen is
    // drawn (StartReading), as watching costs about as much as listing.
    if (rows_.empty()) Watch();
    emit ReadProgress(0, static_cast<int>(rows_.size()));
    if (rows_.empty()) emit AllFilesRead();
    // The first screen's thumbnails first: the rest is read once they are
    // drawn, or soon when no view asks for any.
    else readingTimer_->start(kUnaskedReadDelayMs);
}

void LibraryModel::StartReading() {
    if (readingStarted_) return;
    // Thumbnails asked for meanwhile go first; asked again when they are done.
    if (!wanted_.isEmpty() || !drawing_.isEmpty()) return;
    readingStarted_ = true;
    readingTimer_->stop();
    firstScreen_ = {};
    Watch();
    ReadNextBlock();
    ReadNextBlock();
}

void LibraryModel::ReadNextBlock() {
    // As many blocks in flight as the pool has threads: every core reads.
    if (!readingStarted_ || blocksInFlight_ >= pool_->maxThreadCount()) return;
    QStringList names;
    const int block = wanted_.isEmpty() && drawing_.isEmpty() ? kReadBlock : kSmallReadBlock;
    while (nextToRead_ < static_cast<int>(rows_.size()) && names.size() < block) {
        Row& row = rows_[static_cast<size_t>(nextToRead_++)];
        if (row.read || row.reading) continue;
        row.reading = true;
        names << row.file.fileName;
    }
    if (names.isEmpty()) return;
    ++blocksInFlight_;
    const quint64 generation = generation_;
    QFuture<std::vector<LibraryFile>> task = QtConcurrent::task([folder = folder_, names, live = liveGeneration_, generation] {
        std::vector<LibraryFile> files;
        if (live->load() != generation) return files;  // another folder shown since
        files.reserve(static_cast<size_t>(names.size()));
        for (const QString& name : names) files.push_back(ReadLibraryFile(folder, name));
        return files;
    })
        .onThreadPool(*pool_)
        .spawn();
    Track(QFuture<void>(task));
    task.then(this, [this, generation](const std::vector<LibraryFile>& files) {
            if (generation != generation_) return;
            --blocksInFlight_;
            Delivered(generation, files);
            ReadNextBlock();
        });
}

void LibraryModel::Delivered(quint64 generation, const std::vector<LibraryFile>& files) {
    if (generation != generation_) return;
    int low = -1;
    int high = -1;
    for (const LibraryFile& file : files) {
        const int r = RowOfPath(file.path);
        if (r < 0) continue;
        Row& row = rows_[static_cast<size_t>(r)];
        row.reading = false;
        if (row.read) continue;  // read with its thumbnail meanwhile
        TakeRead(r, file);
        low = low < 0 ? r : std::min(low, r);
        high = std::max(high, r);
    }
    if (low >= 0) emit dataChanged(index(low), index(high));
    emit ReadProgress(readCount_, static_cast<int>(rows_.size()));
    if (AllRead()) {
        if (!similarTo_.isEmpty()) Rerank();
        emit AllFilesRead();
    }
}

void LibraryModel::TakeRead(int r, const LibraryFile& file) {
    Row& row = rows_[static_cast<size_t>(r)];
    row.file = file;
    row.read = true;
    row.listedSize = file.stampSize;
    row.listedModified = file.modified;
    ++readCount_;
    AddToGroup(r);
}

void LibraryModel::AddToGroup(int r) {
    const Row& row = rows_[static_cast<size_t>(r)];
    if (!row.file.IsTactic()) return;
    QStringList& group = groups_[row.file.bytes];
    group << row.file.path;
    UpdateGroup(row.file.bytes);
}

void LibraryModel::RemoveFromGroup(int r) {
    Row& row = rows_[static_cast<size_t>(r)];
    if (!row.read || !row.file.IsTactic()) return;
    auto it = groups_.find(row.file.bytes);
    if (it == groups_.end()) return;
    it.value().removeAll(row.file.path);
    row.copies = 0;
    row.firstCopy = -1;
    if (it.value().isEmpty()) {
        groups_.erase(it);
        return;
    }
    UpdateGroup(row.file.bytes);
}

void LibraryModel::UpdateGroup(const QByteArray& bytes) {
    const QStringList& group = groups_.value(bytes);
    int first = -1;
    for (const QString& path : group) {
        const int r = RowOfPath(path);
        if (r >= 0 && (first < 0 || r < first)) first = r;
    }
    for (const QString& path : group) {
        const int r = RowOfPath(path);
        if (r < 0) continue;
        Row& row = rows_[static_cast<size_t>(r)];
        const bool changed = row.copies != group.size() || row.firstCopy != first;
        row.copies = static_cast<int>(group.size());
        row.firstCopy = first;
        if (changed && group.size() > 1) EmitRow(r, {Qt::DisplayRole, CopiesRole, FirstCopyRole, Qt::ToolTipRole});
        else if (changed) EmitRow(r, {CopiesRole, FirstCopyRole});
    }
}

void LibraryModel::EmitRow(int row, const QList<int>& roles) { emit dataChanged(index(row), index(row), roles); }

void LibraryModel::RequestThumbnail(int r) const {
    const QString& path = rows_[static_cast<size_t>(r)].file.path;
    if (drawing_.contains(path)) return;
    wanted_.removeOne(path);
    wanted_.append(path);
    // Rows asked for long ago were scrolled past: asked again when shown.
    while (wanted_.size() > kMostWanted) wanted_.removeFirst();
    if (!thumbnailsQueued_) {
        const_cast<LibraryModel*>(this)->thumbnailsQueued_ = true;
        QMetaObject::invokeMethod(const_cast<LibraryModel*>(this), &LibraryModel::StartThumbnails, Qt::QueuedConnection);
    }
}

void LibraryModel::StartThumbnails() {
    thumbnailsQueued_ = false;
    // A few at a time, so that the last asked for (the rows on screen now)
    // start next rather than wait behind rows scrolled past.
    while (!wanted_.isEmpty() && drawing_.size() < pool_->maxThreadCount() * 6) {
        const QString path = wanted_.takeLast();
        const int r = RowOfPath(path);
        if (r < 0 || thumbnails_.contains(path)) continue;
        SpawnThumbnail(r, kThumbnailPriority);
    }
}

void LibraryModel::DrawFirstScreen() {
    // The rows a view shows first, in order (the pool runs tasks of one
    // priority in the order they came); a copy hidden behind the first of
    // its group brings the next row into view.
    int shown = 0;
    for (int r = 0; r < static_cast<int>(rows_.size()) && shown < firstScreen_.rows; ++r) {
        const Row& row = rows_[static_cast<size_t>(r)];
        if (firstScreen_.copiesGrouped && row.read && row.copies > 1 && row.firstCopy != r) continue;
        ++shown;
        SpawnThumbnail(r, kThumbnailPriority);
    }
}

LibraryModel::Thumbnail LibraryModel::DrawOne(const ThumbnailJob& job, const LibraryFile& listed, bool read) {
    Thumbnail result;
    result.file = read ? listed : ReadLibraryFile(job.folder, listed.fileName);
    if (!result.file.IsTactic()) return result;
    if (job.drawn) {
        // The same bytes draw the same thumbnail: drawn once.
        QMutexLocker lock(&job.drawn->mutex);
        const auto found = job.drawn->drawer.constFind(result.file.bytes);
        if (found == job.drawn->drawer.constEnd()) job.drawn->drawer.insert(result.file.bytes, result.file.path);
        else if (found.value() != result.file.path) result.drawnBy = found.value();
    }
    if (result.drawnBy.isEmpty()) {
        result.image = DrawThumbnail(*result.file.tactic, job.zone, job.withBall, job.fontFamily, kIconSize);
        DrawProblemBadge(result.image, result.file.problems);
    }
    return result;
}

LibraryModel::ThumbnailJob LibraryModel::Job(bool share) const {
    return ThumbnailJob{folder_, zone_, withBall_, fontFamily_, liveGeneration_, generation_, share ? drawnBytes_ : nullptr};
}

void LibraryModel::Post(const ThumbnailJob& job, const QString& path, Thumbnail result) {
    // Always queued, also when the task ends before this returns.
    QMetaObject::invokeMethod(
        this,
        [this, generation = job.generation, path, zone = job.zone, withBall = job.withBall, result = std::move(result)] {
            ThumbnailDone(generation, path, zone, withBall, result);
        },
        Qt::QueuedConnection);
}

void LibraryModel::DrawFirstNames(const QStringList& names) {
    // One task per thread, each taking the next name in order: the threads
    // are woken once, not once a file. The names go past the first screen:
    // a file of the same bytes as another one taken (a copy hidden behind
    // the first of its group) lets the tasks take one name more.
    struct Names {
        QList<LibraryFile> files;
        std::atomic<int> next{0};
        std::atomic<int> limit{0};
        std::atomic<int> running{0};
        QMutex mutex;
        QSet<QByteArray> bytesTaken;
    };
    auto first = std::make_shared<Names>();
    for (const QString& name : names) {
        LibraryFile listed = Listed(name);
        drawing_.insert(listed.path);
        first->files << std::move(listed);
    }
    first->limit = std::min(static_cast<int>(first->files.size()), firstScreen_.rows);
    const bool grouped = firstScreen_.copiesGrouped;
    const ThumbnailJob job = Job(true);
    const int tasks = std::min(first->limit.load(), pool_->maxThreadCount());
    first->running = tasks;
    for (int t = 0; t < tasks; ++t)
        Track(QtConcurrent::task([this, job, first, grouped] {
                  const int count = static_cast<int>(first->files.size());
                  for (;;) {
                      int i = first->next.load();
                      do {
                          if (i >= std::min(first->limit.load(), count)) i = -1;
                      } while (i >= 0 && !first->next.compare_exchange_weak(i, i + 1));
                      if (i < 0 || job.live->load() != job.generation) break;
                      const LibraryFile& listed = first->files.at(i);
                      Thumbnail result = DrawOne(job, listed, false);
                      if (grouped && result.file.IsTactic()) {
                          QMutexLocker lock(&first->mutex);
                          // This task looks at the new limit before it ends.
                          if (first->bytesTaken.contains(result.file.bytes)) ++first->limit;
                          else first->bytesTaken.insert(result.file.bytes);
                      }
                      Post(job, listed.path, std::move(result));
                  }
                  if (--first->running > 0) return;
                  // The last task: names not taken are left to the views.
                  QStringList untaken;
                  for (int i = std::min(first->next.load(), count); i < count; ++i) untaken << first->files.at(i).path;
                  QMetaObject::invokeMethod(
                      this, [this, generation = job.generation, untaken] { Untaken(generation, untaken); },
                      Qt::QueuedConnection);
              })
                  .onThreadPool(*pool_)
                  .withPriority(kThumbnailPriority)
                  .spawn());
}

void LibraryModel::Untaken(quint64 generation, const QStringList& paths) {
    if (generation != generation_) return;
    for (const QString& path : paths) {
        if (!drawing_.remove(path)) continue;
        // Asked for again by a view that shows the row.
        if (const int r = RowOfPath(path); r >= 0) EmitRow(r, {Qt::DecorationRole});
    }
    DrawFirstScreen();
    if (!readingStarted_ && wanted_.isEmpty() && drawing_.isEmpty()) readingTimer_->start(kQuietReadDelayMs);
}

void LibraryModel::SpawnThumbnail(int r, int priority, bool share) {
    const Row& row = rows_[static_cast<size_t>(r)];
    const QString& path = row.file.path;
    if (drawing_.contains(path) || thumbnails_.contains(path) || (row.read && !row.file.IsTactic())) return;
    drawing_.insert(path);
    Track(QtConcurrent::task([this, job = Job(share), file = row.file, read = row.read] {
              if (job.live->load() != job.generation) return;  // another folder shown since
              Post(job, file.path, DrawOne(job, file, read));
          })
              .onThreadPool(*pool_)
              .withPriority(priority)
              .spawn());
}

void LibraryModel::Watch() {
    if (watching_ || folder_.isEmpty()) return;
    watching_ = true;
    watcher_->addPath(folder_);
    if (rows_.size() <= static_cast<size_t>(kMostWatchedFiles)) {
        QStringList paths;
        for (const Row& row : rows_) paths << row.file.path;
        if (!paths.isEmpty()) watcher_->addPaths(paths);
    } else {
        pollTimer_->start();
    }
    // Whatever changed between the listing and now is looked at once.
    if (!rows_.empty()) rescanTimer_->start();
}

void LibraryModel::ThumbnailDone(quint64 generation, const QString& path, int zone, bool withBall,
                                 const Thumbnail& result) {
    if (generation != generation_) return;
    drawing_.remove(path);
    const bool current = zone == zone_ && withBall == withBall_;
    // Rows waiting for this file's thumbnail, their bytes being the same.
    const QStringList waiting = current ? waiting_.take(path) : QStringList();
    const int r = RowOfPath(path);
    // A copy read hides a row of the first screen: the next row comes in.
    bool hidesARow = false;
    if (r >= 0) {
        Row& row = rows_[static_cast<size_t>(r)];
        if (!row.read) {
            // Read on the way: the row is complete now.
            TakeRead(r, result.file);
            EmitRow(r);
            emit ReadProgress(readCount_, static_cast<int>(rows_.size()));
            if (AllRead()) {
                if (!similarTo_.isEmpty()) Rerank();
                emit AllFilesRead();
            }
            hidesARow = firstScreen_.rows > 0 && row.copies > 1;
        }
        if (current && result.image.isNull() && !result.drawnBy.isEmpty() && row.read && row.file.IsTactic())
            TakeDrawnBy(r, result.drawnBy);
        else if (current && !result.image.isNull()) {
            KeepThumbnail(r, result.image);
        } else if (!result.image.isNull()) {
            // Drawn for a zone or mode no longer shown: asked again by the
            // view's next paint of the row.
            EmitRow(r, {Qt::DecorationRole});
        }
    }
    for (const QString& other : waiting) {
        drawing_.remove(other);
        const int o = RowOfPath(other);
        if (o < 0) continue;
        if (r >= 0 && !result.image.isNull() && rows_[static_cast<size_t>(o)].file.bytes == rows_[static_cast<size_t>(r)].file.bytes)
            KeepThumbnail(o, result.image);
        else
            SpawnThumbnail(o, kThumbnailPriority, false);
    }
    // Only now, with this row's thumbnail kept or awaited, so that it is
    // not started again.
    if (hidesARow) DrawFirstScreen();
    StartThumbnails();
    if (!readingStarted_ && wanted_.isEmpty() && drawing_.isEmpty()) readingTimer_->start(kQuietReadDelayMs);
}

void LibraryModel::TakeDrawnBy(int r, const QString& drawer) {
    // Another file of the same bytes was drawn, or is being drawn: its
    // thumbnail is this one's. Should it have changed since, or be gone,
    // this row's own is drawn.
    const QString& path = rows_[static_cast<size_t>(r)].file.path;
    const int d = RowOfPath(drawer);
    const Row* drawerRow = d >= 0 ? &rows_[static_cast<size_t>(d)] : nullptr;
    if (drawerRow && drawerRow->read && drawerRow->file.bytes == rows_[static_cast<size_t>(r)].file.bytes &&
        thumbnails_.contains(drawer)) {
        KeepThumbnail(r, thumbnails_.value(drawer));
    } else if (drawerRow && drawing_.contains(drawer)) {
        drawing_.insert(path);
        waiting_[drawer] << path;
    } else {
        SpawnThumbnail(r, kThumbnailPriority, false);
    }
}

void LibraryModel::KeepThumbnail(int r, const QImage& image) {
    const QString& path = rows_[static_cast<size_t>(r)].file.path;
    thumbnails_.insert(path, image);
    used_.removeOne(path);
    used_.append(path);
    // Kept for the rows shown last and near them; the oldest go.
    while (thumbnails_.size() > kKeptThumbnails && !used_.isEmpty()) thumbnails_.remove(used_.takeFirst());
    EmitRow(r, {Qt::DecorationRole});
    emit ThumbnailReady(r);
}

void LibraryModel::SetView(int zone, bool withBall) {
    if (zone == zone_ && withBall == withBall_) return;
    zone_ = zone;
    withBall_ = withBall;
    firstScreen_ = {};
    drawnBytes_ = std::make_shared<DrawnBytes>();
    // Rows waiting for another's thumbnail are asked again by the view.
    for (const QStringList& paths : std::as_const(waiting_))
        for (const QString& path : paths) drawing_.remove(path);
    waiting_.clear();
    thumbnails_.clear();
    used_.clear();
    wanted_.clear();
    if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::DecorationRole});
}

void LibraryModel::FindSimilar(int r) {
    const bool ranked = r >= 0 && r < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(r)].read &&
                        rows_[static_cast<size_t>(r)].file.IsTactic();
    similarTo_ = ranked ? rows_[static_cast<size_t>(r)].file.path : QString();
    if (!ranked || AllRead()) Rerank();
}

int LibraryModel::SimilarTo() const { return similarTo_.isEmpty() ? -1 : RowOfPath(similarTo_); }

void LibraryModel::Rerank() {
    const int target = SimilarTo();
    const TCmTactic* chosen = target >= 0 ? rows_[static_cast<size_t>(target)].file.tactic.get() : nullptr;
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.similarity = chosen && row.read && row.file.tactic && static_cast<int>(i) != target
                             ? tactic_differences::DifferenceCount(*chosen, *row.file.tactic)
                             : -1;
    }
    if (!rows_.empty())
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1),
                         {SimilarityRole, Qt::DisplayRole, Qt::ToolTipRole});
}

void LibraryModel::RemoveRow(int r) {
    RemoveFromGroup(r);
    const QString path = rows_[static_cast<size_t>(r)].file.path;
    beginRemoveRows({}, r, r);
    if (rows_[static_cast<size_t>(r)].read) --readCount_;
    rows_.erase(rows_.begin() + r);
    rowOfPath_.remove(path);
    thumbnails_.remove(path);
    used_.removeOne(path);
    wanted_.removeOne(path);
    ReindexFrom(r);
    endRemoveRows();
    if (nextToRead_ > r) --nextToRead_;
}

void LibraryModel::Rescan() {
    if (folder_.isEmpty()) return;
    const QStringList names = QFileInfo(folder_).isDir() ? TacticFileNames(folder_) : QStringList();
    const QSet<QString> present(names.begin(), names.end());
    bool changedAny = false;
    for (int r = static_cast<int>(rows_.size()) - 1; r >= 0; --r)
        if (!present.contains(rows_[static_cast<size_t>(r)].file.fileName)) {
            RemoveRow(r);
            changedAny = true;
        }
    for (const QString& name : names) {
        const QString path = folderPrefix_ + name;
        const int existing = RowOfPath(path);
        const LibraryFile listed = Listed(name);
        if (existing >= 0) {
            Row& row = rows_[static_cast<size_t>(existing)];
            // A row not read yet is read as it is now anyway.
            if (!row.read) continue;
            const QFileInfo now(path);
            if (row.listedSize == now.size() && row.listedModified == now.lastModified()) continue;
            // Changed: read again.
            RemoveFromGroup(existing);
            --readCount_;
            row = Row{};
            row.file = listed;
            thumbnails_.remove(path);
            used_.removeOne(path);
            nextToRead_ = std::min(nextToRead_, existing);
            EmitRow(existing);
            changedAny = true;
            continue;
        }
        // New: in its place by name.
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), name,
                                         [](const Row& row, const QString& n) { return LessByName(row.file.fileName, n); });
        const int r = static_cast<int>(at - rows_.begin());
        beginInsertRows({}, r, r);
        Row row;
        row.file = listed;
        rows_.insert(rows_.begin() + r, std::move(row));
        ReindexFrom(r);
        endInsertRows();
        nextToRead_ = std::min(nextToRead_, r);
        changedAny = true;
    }
    if (!changedAny) return;
    // Watch what is there now.
    if (!pollTimer_->isActive()) {
        if (rows_.size() <= static_cast<size_t>(kMostWatchedFiles)) {
            const QStringList watched = watcher_->files();
            QStringList paths;
            for (const Row& row : rows_)
                if (!watched.contains(row.file.path)) paths << row.file.path;
            if (!paths.isEmpty()) watcher_->addPaths(paths);
        } else {
            if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
            pollTimer_->start();
        }
    }
    emit ReadProgress(readCount_, static_cast<int>(rows_.size()));
    ReadNextBlock();
    ReadNextBlock();
    if (AllRead()) emit AllFilesRead();
}

}  // namespace tactic_library
