#include "platform/BinaryFile.h"

#include <cerrno>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::string DescribeFileError(FileError error) {
    switch (error) {
    case FileError::None: return "no error";
    case FileError::NotFound: return "the file does not exist";
    case FileError::NotAFile: return "the path names a folder or a device, not a file";
    case FileError::PermissionDenied: return "the file is read-only or access to it is denied";
    case FileError::Locked: return "another program has the file open";
    case FileError::TooShort: return "the file is shorter than a tactic file (1461 bytes)";
    case FileError::ReadError: return "the file could not be read";
    case FileError::WriteError: return "the file could not be written";
    case FileError::SeekError: return "a position in the file could not be reached";
    case FileError::FlushError: return "the file could not be written to the disk";
    case FileError::Other: return "the file could not be opened";
    }
    return "unknown error";
}

namespace {

void PutWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}

uint32_t GetWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}


// ReadWord, WriteWord and the error state, over the block operations of each
// system's file.
class WordFile : public BinaryFile {
public:
    bool ReadWord(uint32_t& word) override {
        uint8_t bytes[4];
        if (ReadBlock(bytes, 4) != 4) return Fail(FileError::ReadError);
        word = GetWord(bytes);
        return true;
    }
    bool WriteWord(uint32_t word) override {
        uint8_t bytes[4];
        PutWord(bytes, word);
        if (WriteBlock(bytes, 4) != 4) return Fail(FileError::WriteError);
        return true;
    }
    FileError LastError() const override { return error_; }

protected:
    bool Fail(FileError error) {
        error_ = error;
        return false;
    }

private:
    FileError error_ = FileError::None;
};

#ifdef _WIN32

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        count);
    return wide;
}

FileError FromSystemError(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return FileError::NotFound;
    case ERROR_ACCESS_DENIED: return FileError::PermissionDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileError::Locked;
    default: return FileError::Other;
    }
}

class SystemFile final : public WordFile {
public:
    explicit SystemFile(HANDLE handle) : handle_(handle) {}
    ~SystemFile() override { CloseHandle(handle_); }

    bool Seek(int64_t offset) override {
        LARGE_INTEGER to;
        to.QuadPart = offset;
        if (offset < 0 || !SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN))
            return Fail(FileError::SeekError);
        return true;
    }
    int64_t ReadBlock(uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            DWORD got = 0;
            if (!ReadFile(handle_, data + total, static_cast<DWORD>(size - total), &got, nullptr)) {
                Fail(FileError::ReadError);
                return -1;
            }
            if (got == 0) break;
            total += got;
        }
        return total;
    }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            DWORD put = 0;
            if (!WriteFile(handle_, data + total, static_cast<DWORD>(size - total), &put,
                           nullptr)) {
                Fail(FileError::WriteError);
                return -1;
            }
            if (put == 0) break;
            total += put;
        }
        return total;
    }
    int64_t Size() override {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(handle_, &size)) {
            Fail(FileError::ReadError);
            return -1;
        }
        return size.QuadPart;
    }
    bool Flush() override {
        if (!FlushFileBuffers(handle_)) return Fail(FileError::FlushError);
        return true;
    }

private:
    HANDLE handle_;
};

#else  // POSIX

FileError FromErrno(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::PermissionDenied;
    case EISDIR: return FileError::NotAFile;
    case EWOULDBLOCK: return FileError::Locked;
    default: return FileError::Other;
    }
}

class SystemFile final : public WordFile {
public:
    explicit SystemFile(int fd) : fd_(fd) {}
    ~SystemFile() override { ::close(fd_); }  // closing also drops the flock

    bool Seek(int64_t offset) override {
        if (offset < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
            return Fail(FileError::SeekError);
        return true;
    }
    int64_t ReadBlock(uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            ssize_t got = ::read(fd_, data + total, static_cast<size_t>(size - total));
            if (got < 0) {
                if (errno == EINTR) continue;
                Fail(FileError::ReadError);
                return -1;
            }
            if (got == 0) break;
            total += got;
        }
        return total;
    }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            ssize_t put = ::write(fd_, data + total, static_cast<size_t>(size - total));
            if (put < 0) {
                if (errno == EINTR) continue;
                Fail(FileError::WriteError);
                return -1;
            }
            if (put == 0) break;
            total += put;
        }
        return total;
    }
    int64_t Size() override {
        struct stat info;
        if (::fstat(fd_, &info) != 0) {
            Fail(FileError::ReadError);
            return -1;
        }
        return static_cast<int64_t>(info.st_size);
    }
    bool Flush() override {
        if (::fsync(fd_) != 0) return Fail(FileError::FlushError);
        return true;
    }

private:
    int fd_;
};

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

#endif

BinaryFileOpener& CurrentOpener() {
    static BinaryFileOpener opener = OpenRealBinaryFile;
    return opener;
}

FileCopier& CurrentCopier() {
    static FileCopier copier = CopyRealFile;
    return copier;
}

}  // namespace

std::unique_ptr<BinaryFile> OpenRealBinaryFile(const std::string& path, FileAccess access,
                                               FileShare share, FileError& error) {
    error = FileError::None;
    if (path.empty()) {
        error = FileError::NotFound;
        return nullptr;
    }
#ifdef _WIN32
    std::wstring wide = Widen(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = FromSystemError(GetLastError());
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        error = FileError::NotAFile;
        return nullptr;
    }
    // Refused here as well as by the system: Wine run as root would write it.
    if (access == FileAccess::ReadWrite && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = FileError::PermissionDenied;
        return nullptr;
    }
    DWORD desired = access == FileAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD shareMode =
        share == FileShare::Exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE handle = CreateFileW(wide.c_str(), desired, shareMode, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = FromSystemError(GetLastError());
        return nullptr;
    }
    return std::make_unique<SystemFile>(handle);
#else
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        error = FromErrno(errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = FileError::NotAFile;
        return nullptr;
    }
    if (access == FileAccess::ReadWrite && (info.st_mode & kAnyWriteBit) == 0) {
        error = FileError::PermissionDenied;
        return nullptr;
    }
    int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = FromErrno(errno);
        return nullptr;
    }
    int lockKind = share == FileShare::Exclusive ? LOCK_EX : LOCK_SH;
    if (::flock(fd, lockKind | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? FileError::Locked : FileError::Other;
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SystemFile>(fd);
#endif
}

bool CopyRealFile(const std::string& from, const std::string& to, FileError& error) {
    auto source = OpenBinaryFile(from, FileAccess::Read, FileShare::Shared, error);
    if (!source) return false;
    int64_t size = source->Size();
    if (size < 0) {
        error = FileError::ReadError;
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (source->ReadBlock(bytes.data(), size) != size) {
        error = FileError::ReadError;
        return false;
    }
#ifdef _WIN32
    std::wstring wide = Widen(to);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = FileError::NotAFile;
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = FileError::PermissionDenied;
        return false;
    }
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = FromSystemError(GetLastError());
        return false;
    }
    SystemFile target(handle);
#else
    struct stat info;
    if (::stat(to.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = FileError::NotAFile;
            return false;
        }
        if ((info.st_mode & kAnyWriteBit) == 0) {
            error = FileError::PermissionDenied;
            return false;
        }
    }
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = FromErrno(errno);
        return false;
    }
    SystemFile target(fd);
#endif
    if (target.WriteBlock(bytes.data(), size) != size) {
        error = FileError::WriteError;
        return false;
    }
    if (!target.Flush()) {
        error = FileError::FlushError;
        return false;
    }
    error = FileError::None;
    return true;
}

std::unique_ptr<BinaryFile> OpenBinaryFile(const std::string& path, FileAccess access,
                                           FileShare share, FileError& error) {
    return CurrentOpener()(path, access, share, error);
}

bool CopyFileReplacing(const std::string& from, const std::string& to, FileError& error) {
    return CurrentCopier()(from, to, error);
}

bool MakeFileWritable(const std::string& path) {
#ifdef _WIN32
    return SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_ARCHIVE) != 0;
#else
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_mode & S_IWUSR) return true;
    return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
#endif
}

BinaryFileOpener ReplaceBinaryFileOpener(BinaryFileOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

FileCopier ReplaceFileCopier(FileCopier copier) {
    return std::exchange(CurrentCopier(), std::move(copier));
}

}  // namespace platform
