// Read-only files and a file held open by someone else, as each system has
// them: POSIX mode bits and flock, Windows attributes and share modes. Paths
// are UTF-8, as everywhere in the programs.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/Utf8Path.h"

#ifdef _WIN32
#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace testing_support {

// POSIX: r--r--r--; Windows: the read-only attribute.
inline void MakeReadOnly(const std::string& path) {
    namespace fs = std::filesystem;
    fs::permissions(Utf8Path(path),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

#ifdef _WIN32
inline DWORD FileAttributes(const std::string& path) {
    return GetFileAttributesW(Utf8Path(path).c_str());
}
#endif

// The file held open by another opener for reading while this lives: a shared
// flock on its own open file on POSIX, a handle sharing reading and writing
// on Windows. Either way an exclusive open of the file is refused meanwhile.
class FileHeldElsewhere {
public:
    explicit FileHeldElsewhere(const std::string& path) {
#ifdef _WIN32
        handle_ = CreateFileW(Utf8Path(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        held_ = handle_ != INVALID_HANDLE_VALUE;
#else
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) == 0;
#endif
    }
    ~FileHeldElsewhere() { Release(); }
    FileHeldElsewhere(const FileHeldElsewhere&) = delete;
    FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;

    bool held() const { return held_; }
    void Release() {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
#else
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
#endif
        held_ = false;
    }

private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

}  // namespace testing_support
