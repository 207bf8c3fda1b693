/*
 * Reads the program's arguments as Unicode text and prints command-line results where the user can
 * see them. Windows and other systems have separate versions of both functions. On Windows the
 * output goes to the standard stream if it leads somewhere, else to the parent's console, else to
 * a message box.
 */
#include "platform/ProgramStart.h"

#include <QFile>
#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <io.h>
#endif

namespace platform {

#ifdef _WIN32

QStringList ProgramArguments(int, char**) {
    QStringList arguments;
    int count = 0;
    // Read from the wide command line, since argv cannot hold every file name. Index 0, the
    // program itself, is skipped below.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    // The array and its strings are one block, freed once after the copies are made.
    LocalFree(wide);
    return arguments;
}

namespace {

// True when the standard handle leads somewhere: a console, a file or a pipe
// the caller set up.
bool HasStandardHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void PrintCommandLineText(const CommandLineResult& result, const QString& programName) {
    const DWORD which = result.toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (!HasStandardHandle(which)) {
        // Fails when the parent has no console; then, as when CONOUT$ cannot be opened, the
        // message box below is used.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            // Started from a command prompt: write to its console.
            HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
            if (console != INVALID_HANDLE_VALUE) {
                const std::wstring text = result.text.toStdWString();
                DWORD written = 0;
                // Takes UTF-16 directly, so the console's code page does not matter.
                WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
                CloseHandle(console);
                return;
            }
        }
        // Started from the desktop: nowhere to print, so the text is shown.
        const std::wstring text = result.text.toStdWString();
        const std::wstring caption = programName.toStdWString();
        MessageBoxW(nullptr, text.c_str(), caption.c_str(),
                    MB_OK | (result.toStandardError ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
    std::FILE* out = result.toStandardError ? stderr : stdout;
    const QByteArray bytes = result.text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fflush(out);
}

#else

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    // Decoded as file names are, so that a path argument still names the same file.
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    return arguments;
}

void PrintCommandLineText(const CommandLineResult& result, const QString&) {
    std::FILE* out = result.toStandardError ? stderr : stdout;
    std::fputs(result.text.toLocal8Bit().constData(), out);
    std::fflush(out);
}

#endif

}  // namespace platform
