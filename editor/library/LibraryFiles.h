// The tactic library's reading of one folder: which entries are tactic files,
// and each one read safely from a folder that may hold anything (a pack
// downloaded from anywhere). Only regular files are read, a symbolic link
// only when it leads to a regular file; at most the first 64 KB of a file;
// every file is opened for reading only and never written. A file that is
// not read as a tactic keeps the reason, for the window and the catalogue.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "editor/tactic/Cm_tactic.h"
#include "platform/TacticEdition.h"

namespace tactic_library {

// The most of a file read; a longer file is not a tactic.
inline constexpr qint64 kMostBytesRead = 64 * 1024;

enum class Rejection {
    None,            // read as a tactic
    NotRegularFile,  // a FIFO, device, socket, folder, or a link to one (or a broken link)
    Unreadable,      // could not be opened or read
    TooShort,        // under 1461 bytes
    TooLong,         // over 64 KB
};

// The reason shown beside a file that was not read as a tactic: "not a
// regular file", "cannot be read: Permission denied", "too short: 1000
// bytes", "too long: over 64 KB"; empty for None.
QString RejectionText(Rejection rejection, const QString& detail, qint64 size);

struct LibraryFile {
    QString fileName;  // within the folder, "Attack442.tct"
    QString path;      // the folder joined with fileName
    qint64 size = -1;  // bytes; -1 when unknown
    // The date changed and size as QFileInfo gives them when the file is
    // read (a link's target's), to see later whether the file changed.
    QDateTime modified;
    qint64 stampSize = -1;
    Rejection rejection = Rejection::None;
    QString reason;     // RejectionText; empty for a tactic
    QByteArray bytes;   // the whole file, for a tactic
    tactic_file::TacticEdition edition = tactic_file::TacticEdition::TooShort;
    QString fingerprint;  // platform::TacticFingerprint of the bytes
    std::shared_ptr<const TCmTactic> tactic;
    int problems = 0;  // findings of the tactic check
    bool IsTactic() const { return rejection == Rejection::None; }
};

// The entries of `folder` the library lists: every name ending in ".tct" (any
// case) that is not a folder, FIFOs and links included (they are listed with
// their reason), in LessByName order. Hidden names are listed too. Reads the
// folder's names only: no file is looked at (a large folder lists at once).
// `first`, when given, is called with the first `firstCount` names in that
// order as soon as they are known, before the rest are put in order.
QStringList TacticFileNames(const QString& folder, int firstCount = 0,
                            const std::function<void(const QStringList&)>& first = {});

// The name order of the library and the catalogue: case-insensitive, then by
// the exact characters.
bool LessByName(const QString& a, const QString& b);

// One entry of `folder` read as above: a tactic (bytes, edition, fingerprint,
// the tactic and its problem count) or a rejection with its reason. Safe from
// any thread.
LibraryFile ReadLibraryFile(const QString& folder, const QString& fileName);

// The display name of a library file: its name without ".tct", in upper case,
// as the editor names a loaded tactic.
QString LibraryDisplayName(const QString& fileName);

}  // namespace tactic_library
