// One tactic in the editor: the seven team instructions as display words and
// the eleven player slots it owns.
#pragma once

#include <array>
#include <string>

#include "editor/Cm_player.h"
#include "platform/BinaryFile.h"

class TCmTactic {
public:
    std::string Mentality;
    std::string Passing;
    std::string Tackling;
    std::string Pressing;       // "Yes" or "No"
    std::string OffsideTrap;    // "Yes" or "No"
    std::string CounterAttack;  // "Yes" or "No"
    std::string MenBehindBall;  // "Yes" or "No"
    std::array<TCmPlayer, 11> Players;  // index i holds slot i + 1

    // Team texts empty; Players[i] numbered i + 1.
    TCmTactic();

    // Fills the tactic from an existing tactic file, opened exclusively for
    // reading: the 287 words of every slot's word A, word B, 12 with-ball and
    // 12 without-ball positions and the team word, which fill bytes 313-1460,
    // come in with one read. All or nothing: on failure
    // (missing, not a file, no right, held by another program, shorter than
    // 1461 bytes, a failed read) it returns false, every member keeps its value
    // and LastError()/ErrorString() tell why.
    bool Load(const std::string& fileName);

    // Patches the tactic into an existing tactic file, opened exclusively for
    // reading and writing; never creates, truncates or lengthens it. Bytes
    // 313-1460 (the 287 modelled words, nothing else) are read with one read,
    // patched in memory keeping team-word bits 18-31 and player-word-B bits
    // 4-31 as read, and written back with one write; bytes 0-312 and from 1461
    // on are not touched. Flushes the file before returning true. A file
    // shorter than 1461 bytes is refused before anything is written. A failed
    // or short seek, read, write or flush returns false with the reason in
    // LastError()/ErrorString().
    bool Save(const std::string& fileName);

    // Why the last Load or Save failed; None and "" after a success.
    platform::FileError LastError() const { return lastError_; }
    // A sentence naming the file and the reason, fit to show to the user.
    const std::string& ErrorString() const { return errorString_; }

private:
    bool Fail(const std::string& fileName, platform::FileError error);

    platform::FileError lastError_ = platform::FileError::None;
    std::string errorString_;
};
