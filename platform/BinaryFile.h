// Binary file access for both programs: open an existing file for reading or
// reading and writing, or a file for writing that is created when missing
// (no open ever truncates a file); seek, read and write little-endian 32-bit
// words or blocks, cut a file to a length, flush, tell whether two names or
// open files are the same file, and set attributes.
//
// Every operation returns a success flag; the reason for the last failure is a
// FileError that callers turn into a sentence with DescribeFileError().
//
// Exclusive opens are share mode none on Windows and an advisory
// flock(LOCK_EX | LOCK_NB) on POSIX; shared opens take flock(LOCK_SH | LOCK_NB),
// so a file held exclusively by one program cannot be opened by the other,
// as on Windows.
//
// A file opened with WriteOrCreate takes no lock on POSIX: it is only ever
// the target of a copy, written whole with one write.
//
// On POSIX a file whose mode has no write bit at all counts as read-only: an
// open for writing fails with PermissionDenied even for root, matching the
// read-only attribute on Windows. Every check is made on the file that was
// opened (fstat of the open descriptor), so what is checked is what is used.
//
// Test seam: the function that opens files goes through a replaceable function
// object (ReplaceBinaryFileOpener), so tests can wrap real files in ones that
// fail on purpose.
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
    SameFile,          // the target of a copy is its source, under another name
    Other,
};

// A short English sentence fragment: "the file does not exist".
std::string DescribeFileError(FileError error);

// What tells one file from another: the device or volume and the file's
// number on it. Not known (for example when the system would not tell) is
// never the same as anything.
struct FileIdentity {
    bool known = false;
    uint64_t volume = 0;
    uint64_t index = 0;
};
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// WriteOrCreate: for writing only; a missing file is created empty (mode 0644
// less the umask on POSIX), an existing one is opened as it is.
enum class FileAccess { Read, ReadWrite, WriteOrCreate };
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
    // The file's length in bytes, or -1 on error. On POSIX it is the length
    // found when the file was opened, as this file's own writes and SetLength
    // have changed it since (the open checks the file with one fstat; a file
    // held exclusively changes through no one else).
    virtual int64_t Size() = 0;
    // Cuts or extends the file to size bytes; fails with WriteError.
    virtual bool SetLength(int64_t size) = 0;
    // Forces written data to the disk.
    virtual bool Flush() = 0;
    // Which file this is, whatever name it was opened by.
    virtual FileIdentity Identity() const = 0;
    // The reason for the last failed operation.
    virtual FileError LastError() const = 0;
};

// Opens an existing regular file. On failure returns null and sets error.
std::unique_ptr<BinaryFile> OpenBinaryFile(const std::string& path, FileAccess access,
                                           FileShare share, FileError& error);

// Opens the file at path with WriteOrCreate, as the target of a copy of
// `source`. When path names source's own file (a link to it, or its name in
// other letters where the file system ignores case) nothing is opened and the
// error is SameFile; nothing has been written or cut then.
std::unique_ptr<BinaryFile> OpenCopyTarget(const std::string& path, const BinaryFile& source,
                                           FileError& error);

// True when path names the file open in `file`. Asks the system about the
// path only; used where opening it is refused (a file held without sharing
// on Windows).
bool NamesFile(const std::string& path, const BinaryFile& file);

// Clears read-only (and, on Windows, hidden and system): the archive attribute
// alone on Windows; on POSIX the owner's write bit is added and nothing else
// changes. Returns false when the attributes could not be changed.
bool MakeFileWritable(const std::string& path);

// The test seam. Each Replace function installs a new implementation and
// returns the one it replaced; pass the returned value back to restore it.
using BinaryFileOpener = std::function<std::unique_ptr<BinaryFile>(
    const std::string& path, FileAccess access, FileShare share, FileError& error)>;

BinaryFileOpener ReplaceBinaryFileOpener(BinaryFileOpener opener);

// The real implementation, for seams that wrap it.
std::unique_ptr<BinaryFile> OpenRealBinaryFile(const std::string& path, FileAccess access,
                                               FileShare share, FileError& error);

}  // namespace platform
