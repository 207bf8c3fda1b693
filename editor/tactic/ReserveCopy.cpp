/*
 * Puts the given bytes into a second file and reports success or a reason. It refuses a target
 * that is the tactic itself, then sizes, writes, trims and flushes the copy; the first step that
 * fails ends the chain, and error alone decides the closing message.
 */
#include "editor/tactic/ReserveCopy.h"

using platform::FileError;

namespace {

// The reason an operation failed; `fallback` when the file gives none (a
// block that came back short).
FileError ReasonOr(const platform::BinaryFile& file, FileError fallback) {
    const FileError error = file.LastError();
    return error == FileError::None ? fallback : error;
}

}  // namespace

bool WriteReserveCopy(const platform::BinaryFile& source, const std::string& tacticPath,
                      const std::string& reservePath, const uint8_t* bytes, int64_t size,
                      FileError& error, std::string& errorText) {
    error = FileError::None;
    std::unique_ptr<platform::BinaryFile> copy;
    if (reservePath == tacticPath) {
        error = FileError::SameFile;
    } else {
        copy = platform::OpenCopyTarget(reservePath, source, error);
        // An open that fails without a reason still has to leave an error, or the checks at the
        // end would report success.
        if (!copy && error == FileError::None) error = FileError::Other;
    }
    if (copy) {
        // Written over what the copy held, then cut to the file's length
        // when the older copy was longer.
        const int64_t before = copy->Size();
        // The old length must be taken before writing. With 1500 bytes there and 1476 to write,
        // the last 24 old bytes would remain without the cut; a shorter old copy needs none.
        if (before < 0) {
            error = ReasonOr(*copy, FileError::Other);
        } else if (!copy->Seek(0)) {
            error = ReasonOr(*copy, FileError::SeekError);
        } else if (copy->WriteBlock(bytes, size) != size) {
            error = ReasonOr(*copy, FileError::WriteError);
        } else if (before > size && !copy->SetLength(size)) {
            error = ReasonOr(*copy, FileError::WriteError);
        } else if (!copy->Flush()) {
            error = ReasonOr(*copy, FileError::FlushError);
        }
    }
    if (error == FileError::SameFile) {
        errorText = "The reserve copy \"" + reservePath +
                    "\" would be the tactic file itself, so it cannot keep the previous tactic.";
        return false;
    }
    if (error != FileError::None) {
        errorText = "The reserve copy \"" + reservePath + "\" of \"" + tacticPath +
                    "\" could not be made: " + platform::DescribeFileError(error) + ".";
        return false;
    }
    errorText.clear();
    return true;
}
