#include "editor/library/LibraryFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

#include "editor/tactic/DisplayName.h"
#include "editor/tactic/TacticChecks.h"
#include "platform/TacticFileLayout.h"
#include "platform/TacticFingerprint.h"

#ifndef Q_OS_WIN
#include <cerrno>
#include <dirent.h>
#include <strings.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tactic_library {

QString RejectionText(Rejection rejection, const QString& detail, qint64 size) {
    switch (rejection) {
        case Rejection::None: return {};
        case Rejection::NotRegularFile: return QStringLiteral("not a regular file");
        case Rejection::Unreadable:
            return detail.isEmpty() ? QStringLiteral("cannot be read") : QStringLiteral("cannot be read: ") + detail;
        case Rejection::TooShort: return QStringLiteral("too short: %1 bytes").arg(size);
        case Rejection::TooLong: return QStringLiteral("too long: over 64 KB");
    }
    return {};
}

bool LessByName(const QString& a, const QString& b) {
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    return x != y ? x < y : a < b;
}

namespace {

// Names sorted as LessByName sorts them, each folded once; `first`, when
// given, told the first `firstCount` of them.
QStringList SortedByName(const QStringList& names, int firstCount,
                         const std::function<void(const QStringList&)>& first) {
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names) keyed.emplace_back(name.toCaseFolded(), name);
    std::sort(keyed.begin(), keyed.end());
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& [folded, name] : keyed) sorted << name;
    if (first && firstCount > 0 && !sorted.isEmpty()) first(sorted.mid(0, firstCount));
    return sorted;
}

}  // namespace

QStringList TacticFileNames(const QString& folder, int firstCount, const std::function<void(const QStringList&)>& first) {
    // No folders, but every other kind of entry: a FIFO or a broken link is
    // listed with its reason rather than hidden. The kind comes with the
    // names where the file system gives it; only links are looked up.
    QStringList names;
#ifndef Q_OS_WIN
    // Names of ASCII bytes alone (the usual ones) are folded and compared as
    // bytes: for them, folding is lowering A-Z, and bytes compare as the
    // UTF-16 units of the names do. Any other name sorts them all as text.
    // Each name's key is its folded bytes, a zero byte, then the name itself,
    // all kept in one buffer: one byte comparison orders the folded names
    // (a shorter one before those it begins, as its zero byte is the
    // lowest), then equal folded names as written.
    struct Key {
        size_t at;
        size_t length;
        size_t nameLength;
    };
    std::string keys;
    std::vector<Key> ascii;
    bool allAscii = true;
    const QByteArray native = QFile::encodeName(folder);
    if (DIR* dir = ::opendir(native.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            const size_t length = std::strlen(name);
            if (length < 4 || ::strncasecmp(name + length - 4, ".tct", 4) != 0) continue;
            if (entry->d_type == DT_DIR) continue;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat target {};
                if (::fstatat(::dirfd(dir), name, &target, 0) == 0 && S_ISDIR(target.st_mode)) continue;
            }
            if (allAscii) {
                const size_t at = keys.size();
                for (size_t i = 0; i < length && allAscii; ++i) {
                    const char c = name[i];
                    if (static_cast<unsigned char>(c) >= 0x80) allAscii = false;
                    keys += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                }
                if (allAscii) {
                    keys += '\0';
                    keys.append(name, length);
                    ascii.push_back(Key{at, 2 * length + 1, length});
                    continue;
                }
                // The first other name: every name so far goes the text way.
                for (const Key& earlier : ascii)
                    names << QString::fromLatin1(keys.data() + earlier.at + earlier.length - earlier.nameLength,
                                                 static_cast<qsizetype>(earlier.nameLength));
                ascii.clear();
            }
            names << QFile::decodeName(QByteArray(name, static_cast<qsizetype>(length)));
        }
        ::closedir(dir);
    }
    if (allAscii) {
        const char* base = keys.data();
        const auto less = [base](const Key& a, const Key& b) {
            const int order = std::memcmp(base + a.at, base + b.at, std::min(a.length, b.length));
            return order != 0 ? order < 0 : a.length < b.length;
        };
        const auto nameOf = [base](const Key& key) {
            return QString::fromLatin1(base + key.at + key.length - key.nameLength, static_cast<qsizetype>(key.nameLength));
        };
        // The first names in order, then the rest (none before them).
        const auto firstEnd = ascii.begin() + static_cast<std::ptrdiff_t>(std::min(ascii.size(), static_cast<size_t>(std::max(firstCount, 0))));
        if (first && firstEnd != ascii.begin()) {
            std::partial_sort(ascii.begin(), firstEnd, ascii.end(), less);
            QStringList firstNames;
            for (auto key = ascii.begin(); key != firstEnd; ++key) firstNames << nameOf(*key);
            first(firstNames);
            std::sort(firstEnd, ascii.end(), less);
        } else {
            std::sort(ascii.begin(), ascii.end(), less);
        }
        names.reserve(static_cast<qsizetype>(ascii.size()));
        for (const Key& key : ascii) names << nameOf(key);
        return names;
    }
    return SortedByName(names, firstCount, first);
#else
    QDirIterator entries(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (name.endsWith(QLatin1String(".tct"), Qt::CaseInsensitive)) names << name;
    }
    return SortedByName(names, firstCount, first);
#endif
}

QString LibraryDisplayName(const QString& fileName) {
    return QString::fromStdString(DisplayName(fileName.toStdString()));
}

namespace {

LibraryFile Rejected(LibraryFile file, Rejection rejection, const QString& detail = {}) {
    file.rejection = rejection;
    file.reason = RejectionText(rejection, detail, file.size);
    file.bytes.clear();
    return file;
}

// At most kMostBytesRead + 1 bytes of a regular file, so a longer one is
// seen as longer; the file's kind is checked before it is opened and again on
// the open file, so nothing that is not a regular file is ever opened for
// reading, or read when it changed kind in between.
LibraryFile ReadBytes(LibraryFile file) {
#ifndef Q_OS_WIN
    const QByteArray native = QFile::encodeName(file.path);
    struct stat before {};
    if (::stat(native.constData(), &before) != 0) {
        // A broken link, or a name gone since the folder was listed.
        struct stat link {};
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return Rejected(file, Rejection::NotRegularFile);
        return Rejected(file, Rejection::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(before.st_mode)) return Rejected(file, Rejection::NotRegularFile);
    file.size = before.st_size;
    if (file.size > kMostBytesRead) return Rejected(file, Rejection::TooLong);
    // Non-blocking: should the name have become a FIFO since, the open does
    // not wait for a writer; it is then refused below.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Rejected(file, Rejection::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Rejected(file, Rejection::NotRegularFile);
    }
    QByteArray bytes(kMostBytesRead + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Rejected(file, Rejection::Unreadable, reason);
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
#else
    const QFileInfo info(file.path);
    if (!info.exists() && info.isSymLink()) return Rejected(file, Rejection::NotRegularFile);
    if (!info.isFile()) return Rejected(file, Rejection::NotRegularFile);
    file.size = info.size();
    if (file.size > kMostBytesRead) return Rejected(file, Rejection::TooLong);
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly)) return Rejected(file, Rejection::Unreadable, in.errorString());
    QByteArray bytes = in.read(kMostBytesRead + 1);
#endif
    file.size = bytes.size();
    if (bytes.size() > kMostBytesRead) return Rejected(file, Rejection::TooLong);
    if (bytes.size() < tactic_file::kFileSize) return Rejected(file, Rejection::TooShort);
    file.bytes = std::move(bytes);
    return file;
}

}  // namespace

LibraryFile ReadLibraryFile(const QString& folder, const QString& fileName) {
    LibraryFile file;
    file.fileName = fileName;
    file.path = folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
    const QFileInfo stamp(file.path);
    file.stampSize = stamp.size();
    file.modified = stamp.lastModified();
    file = ReadBytes(std::move(file));
    if (!file.IsTactic()) return file;
    const auto* data = reinterpret_cast<const unsigned char*>(file.bytes.constData());
    const auto size = static_cast<std::size_t>(file.bytes.size());
    file.edition = tactic_file::EditionOf(data, size);
    file.fingerprint = platform::TacticFingerprint(file.bytes);
    auto tactic = std::make_shared<TCmTactic>();
    tactic->ReadFrom(data, size);
    file.problems = static_cast<int>(tactic_checks::CheckTactic(*tactic).size());
    file.tactic = std::move(tactic);
    return file;
}

}  // namespace tactic_library
