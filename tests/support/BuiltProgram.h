// Running one of the build's programs from a test: where it lies, and the
// environment of a run without a display and without the game.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QString>

namespace testing_support {

// A program of the build; a bare name is beside this test program (a build
// for another system runs its tests from a folder of their own).
inline QString BuiltProgram(const char* path) {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(path));
}

// This process's environment for a program that must not find a display or
// the game: on POSIX no display, and `home` as the home folder with no Wine
// prefix in it (a game lookup would warn and wait for an answer). Windows
// always has its desktop, and under Wine the display is Wine's own.
inline QProcessEnvironment EnvironmentWithoutDisplayOrGame(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
#ifndef Q_OS_WIN
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("HOME", home);
    env.insert("WINEPREFIX", QDir(home).filePath(QStringLiteral("no-prefix")));
#else
    Q_UNUSED(home);
#endif
    return env;
}

}  // namespace testing_support
