// A path from the window (a QString) as the binary-file layer takes it: UTF-8
// on Windows, where the layer opens files by their wide-character names; the
// file system's own bytes elsewhere.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace platform {

inline std::string FileSystemPath(const QString& path) {
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace platform
