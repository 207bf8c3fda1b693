// The second tactic, drawn over the main one ("Load 2nd", "Draw 2nd"): its
// first 1461 bytes (SecondBuffer, index = file offset) and its file
// (SecondPath). It is only read: loaded whole or not at all, never edited or
// saved. A new one holds zeros and no path, as the program starts.
#pragma once

#include <QString>
#include <string>

#include "viewer/ViewerBuffer.h"

namespace pitchboard {

class SecondTactic {
public:
    const viewer::TacticBuffer& SecondBuffer() const { return secondBuffer_; }
    // Empty until a second file has been loaded.
    const QString& SecondPath() const { return secondPath_; }

    // The file's first 1461 bytes become SecondBuffer and the file the
    // second tactic's. A file that cannot be loaded changes nothing: false,
    // with the text the user is shown in `reason` (viewer::LoadBuffer).
    bool Load(const QString& path, std::string& reason);

private:
    viewer::TacticBuffer secondBuffer_{};
    QString secondPath_;
};

}  // namespace pitchboard
