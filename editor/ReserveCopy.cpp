#include "editor/ReserveCopy.h"

#include <filesystem>
#include <system_error>

#include "editor/DisplayName.h"
#include "platform/BinaryFile.h"

bool MakeReserveCopy(const std::string& tacticPath, std::string& errorText) {
    const std::string reserve = ReserveCopyPath(tacticPath);
    std::error_code ignored;
    if (reserve == tacticPath || std::filesystem::equivalent(tacticPath, reserve, ignored)) {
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
