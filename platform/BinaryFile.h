// Binary file access for both programs: open an existing file (never create or
// truncate it), seek, read and write little-endian 32-bit words or blocks,
// flush, copy a file over another, and set attributes.
//
// Every operation returns a success flag; the reason for the last failure is a
// FileError that callers turn into a sentence with DescribeFileError().
//
// Exclusive opens are share mode none on Windows and an advisory
// flock(LOCK_EX | LOCK_NB) on POSIX; shared opens take flock(LOCK_SH | LOCK_NB),
// so a file held exclusively by one program cannot be opened by the other,
// as on Windows.
//
// On POSIX a file whose mode has no write bit at all counts as read-only: a
// read-write open of it fails with PermissionDenied even for root, matching the
// read-only attribute on Windows.
//
// Test seam: the functions that open and copy files go through replaceable
// function objects (ReplaceBinaryFileOpener, ReplaceFileCopier), so tests can
// wrap real files in ones that fail on purpose.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class FileError {
    None,
    NotFound,          // no file at that path
    NotAFile,          // a directory or other non-regular file
    PermissionDenied,  // no read or write right, or a read-only file opened for writing
    Locked,            // another program holds the file open
    TooShort,          // shorter than the caller needs
    ReadError,         // a read failed or returned fewer bytes than asked
    WriteError,        // a write failed or wrote fewer bytes than asked
    SeekError,         // setting the position failed
    FlushError,        // the data could not be forced to disk
    Other,
};

// A short English sentence fragment: "the file does not exist".
std::string DescribeFileError(FileError error);

enum class FileAccess { Read, ReadWrite };
enum class FileShare { Exclusive, Shared };

// An open file. Closing happens in the destructor.
class BinaryFile {
public:
    virtual ~BinaryFile() = default;

    // Sets the position to an absolute offset from the start of the file.
    virtual bool Seek(int64_t offset) = 0;
    // Reads 4 bytes at the position as a little-endian word; fails (ReadError)
    // when fewer than 4 bytes are there. The position advances by what was read.
    virtual bool ReadWord(uint32_t& word) = 0;
    // Writes the word as 4 little-endian bytes; fails (WriteError) when fewer
    // than 4 bytes were written.
    virtual bool WriteWord(uint32_t word) = 0;
    // Reads up to size bytes; returns the count read, or -1 on error.
    virtual int64_t ReadBlock(uint8_t* data, int64_t size) = 0;
    // Writes size bytes; returns the count written, or -1 on error.
    virtual int64_t WriteBlock(const uint8_t* data, int64_t size) = 0;
    // The file's length in bytes, or -1 on error.
    virtual int64_t Size() = 0;
    // Forces written data to the disk.
    virtual bool Flush() = 0;
    // The reason for the last failed operation.
    virtual FileError LastError() const = 0;
};

// Opens an existing regular file. On failure returns null and sets error.
std::unique_ptr<BinaryFile> OpenBinaryFile(const std::string& path, FileAccess access,
                                           FileShare share, FileError& error);

// Copies the file at from to the path to, replacing an existing file there.
// The target is written whole and flushed before this returns true.
bool CopyFileReplacing(const std::string& from, const std::string& to, FileError& error);

// Clears read-only (and, on Windows, hidden and system): the archive attribute
// alone on Windows; on POSIX the owner's write bit is added and nothing else
// changes. Returns false when the attributes could not be changed.
bool MakeFileWritable(const std::string& path);

// The test seam. Each Replace function installs a new implementation and
// returns the one it replaced; pass the returned value back to restore it.
using BinaryFileOpener = std::function<std::unique_ptr<BinaryFile>(
    const std::string& path, FileAccess access, FileShare share, FileError& error)>;
using FileCopier =
    std::function<bool(const std::string& from, const std::string& to, FileError& error)>;

BinaryFileOpener ReplaceBinaryFileOpener(BinaryFileOpener opener);
FileCopier ReplaceFileCopier(FileCopier copier);

// The real implementations, for seams that wrap them.
std::unique_ptr<BinaryFile> OpenRealBinaryFile(const std::string& path, FileAccess access,
                                               FileShare share, FileError& error);
bool CopyRealFile(const std::string& from, const std::string& to, FileError& error);

}  // namespace platform
