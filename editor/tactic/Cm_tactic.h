// One tactic in the editor: the seven team instructions as display words and
// the eleven player slots it owns.
#pragma once

#include <cstddef>
#include <array>
#include <string>

#include "editor/tactic/Cm_player.h"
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
    std::array<TCmPlayer, tactic_file::kSlotCount> Players;  // index i holds slot i + 1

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

    // Fills the tactic from a whole tactic file already read into memory
    // (index = file offset), as Load does from the file: false, and nothing
    // changed, for fewer than 1461 bytes. Touches no file (the library reads
    // its folder itself).
    bool ReadFrom(const uint8_t* fileBytes, size_t size);

    // Patches the tactic into an existing tactic file, opened exclusively for
    // reading and writing; never creates, truncates or lengthens it. Bytes
    // 313-1460 (the 287 modelled words, nothing else) are read with one read,
    // patched in memory keeping team-word bits 18-31 and player-word-B bits
    // 4-31 as read, and written back with one write; bytes 0-312 and from 1461
    // on are not touched. Flushes the file before returning true. A file
    // shorter than 1461 bytes is refused before anything is written. A failed
    // or short seek, read, write or flush returns false with the reason in
    // LastError()/ErrorString(). When the write of the patched bytes fails or
    // falls short, the bytes as read are written back and flushed (see
    // WriteUndone()).
    bool Save(const std::string& fileName);

    // Save(fileName) with the reserve copy made on the way, from the very
    // bytes that are then patched: the file is opened once and held
    // exclusively throughout, and read whole with one read; those bytes are
    // written to reserveCopyPath (created, or replacing what it held) with one
    // write and flushed; then the 287 words are patched into the same bytes,
    // bytes 313-1460 written back with one write and the file flushed.
    // Nothing is written when the file cannot be opened, is shorter than 1461
    // bytes or cannot be read; the file is not written when the reserve copy
    // cannot be made, reserveCopyPath naming the file itself included.
    // ErrorString() then names the reserve copy and why it failed.
    bool Save(const std::string& fileName, const std::string& reserveCopyPath);

    // The tactic's 287 words patched into a whole tactic file held in memory,
    // as Save patches them: bits 18-31 of the team word and 4-31 of every
    // player word B kept as they are in `fileBytes`, every other byte
    // untouched. False, and nothing changed, for fewer than 1461 bytes.
    bool PatchInto(uint8_t* fileBytes, size_t size) const;

    // After a Save with a reserve copy: whether the copy was made (so after a
    // failure it holds the file as it was before the save).
    bool ReserveCopyMade() const { return reserveCopyMade_; }

    // After a failed Save: the patched bytes' write failed or fell short, and
    // the bytes as read were written back and flushed, so the file holds what
    // it held before the save.
    bool WriteUndone() const { return writeUndone_; }

    // Why the last Load or Save failed; None and "" after a success.
    platform::FileError LastError() const { return lastError_; }
    // A sentence naming the file and the reason, fit to show to the user.
    const std::string& ErrorString() const { return errorString_; }

private:
    bool Fail(const std::string& fileName, platform::FileError error);
    bool Succeed();
    // Writes the 287 words into a buffer indexed by file offset (1461 bytes
    // at least), with the kept bits of the words it holds.
    void PatchWords(uint8_t* bytes) const;
    // Writes the patched bytes (both buffers indexed by file offset); on a
    // failed or short write puts the bytes as read back.
    bool WritePatched(platform::BinaryFile& file, const std::string& fileName,
                      const uint8_t* patched, const uint8_t* asRead);

    platform::FileError lastError_ = platform::FileError::None;
    std::string errorString_;
    bool reserveCopyMade_ = false;
    bool writeUndone_ = false;
};
