// Folders of tactic files for the library's tests and benchmarks, built by
// code: distinct tactics, planted identical copies, one-cell variants, files
// of the 2001-02 edition (1476 bytes with the trailer), and the hostile
// entries a downloaded pack may hold (a short file, an over-long one, a FIFO,
// an unreadable file, links).
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <cstdint>
#include <random>

#include "tests/support/TacticBytes.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testing_support {

// The distinct tactic number `n`: well formed, every position drawn from a
// generator seeded by n, so two distinct tactics differ in almost every cell.
inline TacticBytes LibraryTactic(int n) {
    TacticBytes t = TacticBytes::WellFormed();
    std::mt19937 generator(static_cast<uint32_t>(n) * 7919u + 17u);
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone)
            for (const bool withBall : {true, false})
                t.SetPosition(slot, zone, withBall, static_cast<int>(generator() % 27), static_cast<int>(generator() % 36));
    return t;
}

// The same tactic as the 2001-02 edition writes it: 15 more bytes ending F2 FF FF F2.
inline std::vector<uint8_t> WithLaterTrailer(std::vector<uint8_t> bytes) {
    bytes.resize(1461, 0);
    for (int i = 0; i < 11; ++i) bytes.push_back(static_cast<uint8_t>(i));
    for (const uint8_t b : {0xF2, 0xFF, 0xFF, 0xF2}) bytes.push_back(b);
    return bytes;
}

inline QString TacticName(int n) { return QStringLiteral("Tactic%1.tct").arg(n, 4, 10, QLatin1Char('0')); }

struct LibraryFolderPlan {
    int distinct = 20;        // Tactic0001.tct .. TacticNNNN.tct
    bool planted = true;      // the copies, variants and later-edition files below
    bool hostile = true;      // the short, long, FIFO, unreadable and link entries
};

// Writes the folder's files into `folder` (which must exist):
//   Tactic0001.tct .. distinct tactics (LibraryTactic 1..n)
//   planted: "Copy A.tct" and "Copy B.tct" with Tactic0001's bytes (3 copies);
//            "Variant0002.tct": Tactic0002 with slot 5's zone 6 with-ball cell moved (difference 1);
//            "Later0003.tct": Tactic0003 with the 2001-02 trailer (1476 bytes);
//            "Odd0004.tct": Tactic0004 with 100 more zero bytes (edition "other");
//            "Link to Tactic0005.tct": a symbolic link to Tactic0005.tct
//   hostile: "Short.tct" (1000 bytes), "Huge.tct" (70000 bytes), "Pipe.tct"
//            (a FIFO), "Locked.tct" (unreadable: no read permission, or for
//            root a link to /proc/self/mem, which cannot be read), "Broken
//            link.tct" (a link to nothing), "Link to pipe.tct", and a folder
//            "Folder.tct" (not listed), "notes.txt" (not listed)
inline void WriteLibraryFolder(const QString& folder, const LibraryFolderPlan& plan = {}) {
    const auto at = [&folder](const QString& name) { return QDir(folder).filePath(name).toStdString(); };
    for (int n = 1; n <= plan.distinct; ++n) LibraryTactic(n).WriteTo(at(TacticName(n)));
    if (plan.planted) {
        LibraryTactic(1).WriteTo(at(QStringLiteral("Copy A.tct")));
        LibraryTactic(1).WriteTo(at(QStringLiteral("Copy B.tct")));
        TacticBytes variant = LibraryTactic(2);
        const uint32_t cell = variant.Word(265 + 96 * 5 + 4 * 5);
        variant.SetWord(265 + 96 * 5 + 4 * 5, ((cell & 0xFFFF) + 1) % 27 | (cell & 0xFFFF0000u));
        variant.WriteTo(at(QStringLiteral("Variant0002.tct")));
        TacticBytes::WriteFile(at(QStringLiteral("Later0003.tct")), WithLaterTrailer(LibraryTactic(3).bytes()));
        std::vector<uint8_t> odd = LibraryTactic(4).bytes();
        odd.resize(odd.size() + 100, 0);
        TacticBytes::WriteFile(at(QStringLiteral("Odd0004.tct")), odd);
#ifndef _WIN32
        ::symlink(TacticName(5).toStdString().c_str(), at(QStringLiteral("Link to Tactic0005.tct")).c_str());
#endif
    }
    if (plan.hostile) {
        TacticBytes(1000).WriteTo(at(QStringLiteral("Short.tct")));
        TacticBytes(70000).WriteTo(at(QStringLiteral("Huge.tct")));
        QDir(folder).mkdir(QStringLiteral("Folder.tct"));
        TacticBytes(1461).WriteTo(at(QStringLiteral("notes.txt")));
#ifndef _WIN32
        ::mkfifo(at(QStringLiteral("Pipe.tct")).c_str(), 0644);
        ::symlink("Pipe.tct", at(QStringLiteral("Link to pipe.tct")).c_str());
        ::symlink("nothing-here.tct.missing", at(QStringLiteral("Broken link.tct")).c_str());
        if (::geteuid() == 0) {
            ::symlink("/proc/self/mem", at(QStringLiteral("Locked.tct")).c_str());
        } else {
            LibraryTactic(99).WriteTo(at(QStringLiteral("Locked.tct")));
            ::chmod(at(QStringLiteral("Locked.tct")).c_str(), 0);
        }
#endif
    }
}

// What every regular, readable entry of a folder holds, by name (size, time
// changed, SHA-256), and every other entry's kind: equal before and after
// means nothing in the folder was changed, added or removed.
inline QMap<QString, QString> FolderState(const QString& folder) {
    QMap<QString, QString> state;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QString text;
        if (info.isSymLink()) text = QStringLiteral("link to ") + info.symLinkTarget();
        else if (info.isDir()) text = QStringLiteral("folder");
        else if (!info.isFile()) text = QStringLiteral("special");
        else {
            text = QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                text += QLatin1Char(' ') + QString::fromLatin1(
                                               QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        state.insert(info.fileName(), text);
    }
    return state;
}

}  // namespace testing_support
