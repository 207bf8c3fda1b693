/*
 * Opens files and moves bytes and 32-bit words to and from them, with one implementation on the
 * Windows API and one on POSIX calls. A path goes through a replaceable opener, by default the
 * real one, which checks the file and hands back an object owning the open handle. The word
 * operations rest on the block operations, and both act at one current position that they move
 * along. A failed operation shows in its return value and leaves its reason in the object. A copy
 * is kept off its own source by comparing file identities, not paths.
 */
#include "platform/BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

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
    case FileError::SameFile: return "it is the file being copied, under another name";
    case FileError::Other: return "the file could not be opened";
    }
    return "unknown error";
}

// Volume and index count together, since an index is unique only within its volume. An identity
// that is not known matches nothing, not even another unknown one.
bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.known && b.known && a.volume == b.volume && a.index == b.index;
}

namespace {

// Lowest byte first on every host: 1461 is 0x5B5 and is stored as B5 05 00 00.
void PutWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}

uint32_t GetWord(const uint8_t* bytes) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}


// ReadWord, WriteWord and the error state, over the block operations of each
// system's file.
class WordFile : public BinaryFile {
public:
    bool ReadWord(uint32_t& word) override {
        uint8_t bytes[4];
        // A file that ends inside the word, say after 3 of its 4 bytes, counts as a read error,
        // and word keeps its old value.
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
    // Set by Fail and not cleared by a later success, so it tells something about an operation
    // only when that operation has reported a failure.
    FileError error_ = FileError::None;
};

#ifdef _WIN32

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    // The first call only counts the UTF-16 units; the second fills a string of exactly that size.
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

FileIdentity IdentityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return FileIdentity{};
    // The two halves make one 64-bit index: high 1 and low 2 give 0x100000002. The cast must come
    // first, because shifting a 32-bit DWORD by 32 is undefined.
    return FileIdentity{true, info.dwVolumeSerialNumber,
                        static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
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
    // ReadFile moves the handle's own position, so each round goes on where the last one ended.
    // The result is less than size when the file ends first, and -1 on an error even if earlier
    // rounds had read some bytes.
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
    bool SetLength(int64_t size) override {
        // Sets the end directly and leaves the file position alone, unlike SetEndOfFile, which
        // cuts at the position.
        FILE_END_OF_FILE_INFO end;
        end.EndOfFile.QuadPart = size;
        if (size < 0 ||
            !SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end))
            return Fail(FileError::WriteError);
        return true;
    }
    bool Flush() override {
        if (!FlushFileBuffers(handle_)) return Fail(FileError::FlushError);
        return true;
    }
    FileIdentity Identity() const override { return IdentityOf(handle_); }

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
    case EISDIR:
    case ENXIO: return FileError::NotAFile;  // ENXIO: a FIFO or socket opened without waiting
    case EWOULDBLOCK: return FileError::Locked;
    default: return FileError::Other;
    }
}

class SystemFile final : public WordFile {
public:
    // info: the fstat of fd made by the open.
    SystemFile(int fd, const struct stat& info)
        : fd_(fd),
          size_(static_cast<int64_t>(info.st_size)),
          identity_{true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)} {}
    ~SystemFile() override { ::close(fd_); }  // closing also drops the flock

    // The position is kept here and every read and write is positioned
    // (pread, pwrite): a seek costs no system call. Only the files of this
    // class use the descriptor.
    bool Seek(int64_t offset) override {
        // Positions past the end are accepted: a read there returns 0 bytes, and a write there
        // leaves a gap that reads as zeros. The upper limit keeps the later casts to off_t from
        // changing the value.
        if (offset < 0 || offset > std::numeric_limits<off_t>::max())
            return Fail(FileError::SeekError);
        position_ = offset;
        return true;
    }
    int64_t ReadBlock(uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            ssize_t got = ::pread(fd_, data + total, static_cast<size_t>(size - total),
                                  static_cast<off_t>(position_ + total));
            if (got < 0) {
                // A signal came before any byte of this piece was read; total is unchanged, so the
                // same piece is asked for again.
                if (errno == EINTR) continue;
                Fail(FileError::ReadError);
                return -1;
            }
            if (got == 0) break;
            total += got;
        }
        // Moved only after the whole loop: a read that fails leaves the position where it was.
        position_ += total;
        return total;
    }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        int64_t total = 0;
        while (total < size) {
            ssize_t put = ::pwrite(fd_, data + total, static_cast<size_t>(size - total),
                                   static_cast<off_t>(position_ + total));
            if (put < 0) {
                if (errno == EINTR) continue;
                Fail(FileError::WriteError);
                return -1;
            }
            if (put == 0) break;
            total += put;
        }
        position_ += total;
        // A write can only raise the size: in a file of 1461 bytes a word written at 0 leaves it
        // at 1461, one written at 1461 makes it 1465.
        size_ = std::max(size_, position_);
        return total;
    }
    // The length the open found, as this file has changed it since.
    int64_t Size() override { return size_; }
    bool SetLength(int64_t size) override {
        if (size < 0 || size > std::numeric_limits<off_t>::max() ||
            ::ftruncate(fd_, static_cast<off_t>(size)) != 0)
            return Fail(FileError::WriteError);
        size_ = size;
        return true;
    }
    bool Flush() override {
        if (::fsync(fd_) != 0) return Fail(FileError::FlushError);
        return true;
    }
    FileIdentity Identity() const override { return identity_; }

private:
    int fd_;
    int64_t position_ = 0;
    int64_t size_;
    FileIdentity identity_;
};

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

#endif

BinaryFileOpener& CurrentOpener() {
    static BinaryFileOpener opener = OpenRealBinaryFile;
    return opener;
}

}  // namespace

// Returns null exactly when error ends as something other than None. Neither translator of system
// codes can yield None, so a failed open carries a reason.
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
        const DWORD code = GetLastError();
        // Only a missing file in an existing folder may go on to be created; a missing folder
        // gives ERROR_PATH_NOT_FOUND and ends as NotFound.
        if (access != FileAccess::WriteOrCreate || code != ERROR_FILE_NOT_FOUND) {
            error = FromSystemError(code);
            return nullptr;
        }
    } else {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            error = FileError::NotAFile;
            return nullptr;
        }
        // Refused here as well as by the system: Wine run as root would write it.
        if (access != FileAccess::Read && (attributes & FILE_ATTRIBUTE_READONLY)) {
            error = FileError::PermissionDenied;
            return nullptr;
        }
    }
    DWORD desired = access == FileAccess::Read        ? GENERIC_READ
                    : access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                      : GENERIC_WRITE;
    // With 0, a further open of the file's data fails until this handle closes. FILE_SHARE_DELETE
    // is left out, so even the shared mode keeps others from deleting or renaming the file
    // meanwhile.
    DWORD shareMode =
        share == FileShare::Exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE handle = CreateFileW(wide.c_str(), desired, shareMode, nullptr,
                                access == FileAccess::WriteOrCreate ? OPEN_ALWAYS : OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = FromSystemError(GetLastError());
        return nullptr;
    }
    return std::make_unique<SystemFile>(handle);
#else
    // Opened first and checked after, on the descriptor: without waiting, so
    // that a FIFO named by mistake does not block the open (for a regular
    // file O_NONBLOCK changes nothing).
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    // There is no O_TRUNC, so an existing file keeps its old bytes: after writing shorter content,
    // SetLength must drop the tail. OpenCopyTarget depends on this, as it may open the source
    // itself.
    case FileAccess::WriteOrCreate: flags |= O_WRONLY | O_CREAT; break;
    }
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = FromErrno(errno);
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        error = FileError::Other;
    } else if (!S_ISREG(info.st_mode)) {
        error = FileError::NotAFile;
    } else if (access != FileAccess::Read && (info.st_mode & kAnyWriteBit) == 0) {
        // Root may open a file for writing whatever its mode bits, so one with no write bit at
        // all, such as 0444, is refused here.
        error = FileError::PermissionDenied;
    } else if (access != FileAccess::WriteOrCreate &&
               ::flock(fd, (share == FileShare::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // LOCK_NB makes a conflicting lock come back at once as EWOULDBLOCK. WriteOrCreate skips
        // the lock and so ignores share; a copy target that is the source itself therefore opens,
        // and OpenCopyTarget finds it by identity.
        error = errno == EWOULDBLOCK ? FileError::Locked : FileError::Other;
    }
    if (error != FileError::None) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SystemFile>(fd, info);
#endif
}

std::unique_ptr<BinaryFile> OpenBinaryFile(const std::string& path, FileAccess access,
                                           FileShare share, FileError& error) {
    return CurrentOpener()(path, access, share, error);
}

std::unique_ptr<BinaryFile> OpenCopyTarget(const std::string& path, const BinaryFile& source,
                                           FileError& error) {
    auto target = OpenBinaryFile(path, FileAccess::WriteOrCreate, FileShare::Exclusive, error);
    if (target) {
        // Compared before the caller gets anything to write to. On a match, target is closed on
        // return and the source's bytes are as they were.
        if (!SameFile(target->Identity(), source.Identity())) return target;
    } else if (error != FileError::Locked || !NamesFile(path, source)) {
        // Windows refuses a second open of a file held without sharing: the
        // source's own file is told apart from one held by another program.
        return nullptr;
    }
    error = FileError::SameFile;
    return nullptr;
}

// Asks the real file system even when the opener has been replaced. Links are followed, so a
// symbolic or hard link to the file names it, and a path that cannot be looked up names nothing.
bool NamesFile(const std::string& path, const BinaryFile& file) {
#ifdef _WIN32
    // An open that asks for no access to the data is allowed whatever sharing
    // the file was opened with.
    HANDLE handle = CreateFileW(Widen(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const FileIdentity named = IdentityOf(handle);
    CloseHandle(handle);
#else
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    const FileIdentity named{true, static_cast<uint64_t>(info.st_dev),
                             static_cast<uint64_t>(info.st_ino)};
#endif
    return SameFile(named, file.Identity());
}

bool MakeFileWritable(const std::string& path) {
#ifdef _WIN32
    // Replaces the whole attribute set: read-only goes, and hidden and system go with it.
    return SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_ARCHIVE) != 0;
#else
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_mode & S_IWUSR) return true;
    // The mask keeps the permission and special bits and drops the file type: 0100444 becomes
    // 0444, then 0644 with the owner's write bit.
    return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
#endif
}

// Gives back the opener that was in place, so that the caller can restore it afterwards.
BinaryFileOpener ReplaceBinaryFileOpener(BinaryFileOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

}  // namespace platform
