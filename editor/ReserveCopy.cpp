/*
 * Copies the tactic file to its reserve path, after making sure that the two are not the same
 * file. Each failure leaves a full sentence in errorText.
 */
#include "editor/ReserveCopy.h"

#include <filesystem>
#include <system_error>

#include "editor/DisplayName.h"
#include "platform/BinaryFile.h"

namespace {

// Paths are UTF-8; on Windows a path made from a narrow string would be read
// in the ANSI code page instead.
std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

}  // namespace

bool MakeReserveCopy(const std::string& tacticPath, std::string& errorText) {
    const std::string reserve = ReserveCopyPath(tacticPath);
    // Comparing the strings misses another spelling of the path or a link, which equivalent finds.
    // When no reserve copy exists yet, equivalent reports an error and false; the error is ignored
    // and the copy goes ahead.
    std::error_code ignored;
    if (reserve == tacticPath ||
        std::filesystem::equivalent(Utf8Path(tacticPath), Utf8Path(reserve), ignored)) {
        errorText = "The reserve copy \"" + reserve +
                    "\" would be the tactic file itself, so it cannot keep the previous tactic.";
        return false;
    }
    platform::FileError error = platform::FileError::None;
    if (!platform::CopyFileReplacing(tacticPath, reserve, error)) {
        errorText = "The reserve copy \"" + reserve + "\" of \"" + tacticPath +
                    "\" could not be made: " + platform::DescribeFileError(error) + ".";
        return false;
    }
    errorText.clear();
    return true;
}
