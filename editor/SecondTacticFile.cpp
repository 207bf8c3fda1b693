#include "editor/SecondTacticFile.h"

#include "platform/FileSystemPath.h"

bool SecondTacticFile::Load(const QString& path) {
    // The tactic's own load is all or nothing.
    if (!tactic_.Load(platform::FileSystemPath(path))) {
        errorText_ = QString::fromStdString(tactic_.ErrorString());
        return false;
    }
    fileName_ = path;
    loaded_ = true;
    errorText_.clear();
    return true;
}
