#include "editor/tactic/Cm_tactic.h"

#include <vector>

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/ReserveCopy.h"

using platform::BinaryFile;
using platform::FileAccess;
using platform::FileError;
using platform::FileShare;

TCmTactic::TCmTactic() {
    for (int i = 0; i < cm::kSlotCount; ++i) Players[i].SetNumber(i + 1);
}

bool TCmTactic::Fail(const std::string& fileName, FileError error) {
    lastError_ = error == FileError::None ? FileError::Other : error;
    errorString_ = "\"" + fileName + "\": " + platform::DescribeFileError(lastError_) + ".";
    return false;
}

namespace {

// Opens a tactic file held exclusively, and checks that it holds a whole
// tactic; on failure nothing is returned and `error` says why.
std::unique_ptr<platform::BinaryFile> OpenTacticFile(const std::string& fileName,
                                                     FileAccess access, FileError& error) {
    auto file = platform::OpenBinaryFile(fileName, access, FileShare::Exclusive, error);
    if (!file) return nullptr;
    const int64_t size = file->Size();
    if (size < 0) {
        error = file->LastError();
        return nullptr;
    }
    if (size < cm::kTacticFileSize) {
        error = FileError::TooShort;
        return nullptr;
    }
    return file;
}

// The reason an operation failed; `fallback` when the file gives none (a
// block that came back short).
FileError ReasonOr(const platform::BinaryFile& file, FileError fallback) {
    const FileError error = file.LastError();
    return error == FileError::None ? fallback : error;
}

// The file's bytes from the first modelled word to 1461, read with one read;
// the array is indexed by file offset, the bytes before that first word
// unused.
using TacticFileBytes = std::array<uint8_t, cm::kTacticFileSize>;

bool ReadModelledBytes(platform::BinaryFile& file, TacticFileBytes& bytes, FileError& error) {
    if (!file.Seek(cm::kFirstModelledOffset)) {
        error = ReasonOr(file, FileError::SeekError);
        return false;
    }
    if (file.ReadBlock(bytes.data() + cm::kFirstModelledOffset, cm::kModelledBytes) !=
        cm::kModelledBytes) {
        error = ReasonOr(file, FileError::ReadError);
        return false;
    }
    return true;
}

}  // namespace

bool TCmTactic::Load(const std::string& fileName) {
    FileError error = FileError::None;
    auto file = OpenTacticFile(fileName, FileAccess::Read, error);
    if (!file) return Fail(fileName, error);

    // One read of every modelled word; the members change only once it succeeded.
    TacticFileBytes bytes{};
    if (!ReadModelledBytes(*file, bytes, error)) return Fail(fileName, error);
    ReadFrom(bytes.data(), bytes.size());
    return Succeed();
}

bool TCmTactic::ReadFrom(const uint8_t* fileBytes, size_t size) {
    if (size < static_cast<size_t>(cm::kTacticFileSize)) return false;
    for (TCmPlayer& player : Players) player.ReadWords(fileBytes);
    const cm::TeamTexts team = cm::ReadTeamWord(cm::WordAt(fileBytes, cm::kTeamWordOffset));
    Mentality = team[0];
    Passing = team[1];
    Tackling = team[2];
    Pressing = team[3];
    OffsideTrap = team[4];
    CounterAttack = team[5];
    MenBehindBall = team[6];
    return true;
}

bool TCmTactic::Succeed() {
    lastError_ = FileError::None;
    errorString_.clear();
    return true;
}

void TCmTactic::PatchWords(uint8_t* bytes) const {
    for (const TCmPlayer& player : Players) player.WriteWords(bytes);
    const cm::TeamTexts team{Mentality,   Passing,       Tackling,     Pressing,
                             OffsideTrap, CounterAttack, MenBehindBall};
    cm::PutWordAt(bytes, cm::kTeamWordOffset,
                  cm::WriteTeamWord(team, cm::WordAt(bytes, cm::kTeamWordOffset)));
}

bool TCmTactic::PatchInto(uint8_t* fileBytes, size_t size) const {
    if (size < static_cast<size_t>(cm::kTacticFileSize)) return false;
    PatchWords(fileBytes);
    return true;
}

namespace {

// Writes bytes 313-1460 of the buffer (indexed by file offset) with one write
// and flushes the file.
bool WriteModelledBytes(platform::BinaryFile& file, const uint8_t* bytes, FileError& error) {
    if (!file.Seek(cm::kFirstModelledOffset)) {
        error = ReasonOr(file, FileError::SeekError);
        return false;
    }
    if (file.WriteBlock(bytes + cm::kFirstModelledOffset, cm::kModelledBytes) !=
        cm::kModelledBytes) {
        error = ReasonOr(file, FileError::WriteError);
        return false;
    }
    if (!file.Flush()) {
        error = ReasonOr(file, FileError::FlushError);
        return false;
    }
    return true;
}

}  // namespace

bool TCmTactic::WritePatched(platform::BinaryFile& file, const std::string& fileName,
                             const uint8_t* patched, const uint8_t* asRead) {
    FileError error = FileError::None;
    if (WriteModelledBytes(file, patched, error)) return Succeed();
    // A write that failed or fell short may have left part of the patch in
    // the file: the bytes as read go back, so the file is not half-patched.
    FileError restoreError = FileError::None;
    writeUndone_ = error == FileError::WriteError && WriteModelledBytes(file, asRead, restoreError);
    return Fail(fileName, error);
}

bool TCmTactic::Save(const std::string& fileName) {
    reserveCopyMade_ = false;
    writeUndone_ = false;
    FileError error = FileError::None;
    auto file = OpenTacticFile(fileName, FileAccess::ReadWrite, error);
    if (!file) return Fail(fileName, error);

    // One read of the words as they are, the 287 words patched in memory with
    // the kept bits of word B and the team word as read, one write back.
    TacticFileBytes bytes{};
    if (!ReadModelledBytes(*file, bytes, error)) return Fail(fileName, error);
    const TacticFileBytes asRead = bytes;
    PatchWords(bytes.data());
    return WritePatched(*file, fileName, bytes.data(), asRead.data());
}

bool TCmTactic::Save(const std::string& fileName, const std::string& reserveCopyPath) {
    reserveCopyMade_ = false;
    writeUndone_ = false;
    FileError error = FileError::None;
    auto file = OpenTacticFile(fileName, FileAccess::ReadWrite, error);
    if (!file) return Fail(fileName, error);

    // The whole file with one read: the reserve copy is made of these bytes,
    // and the words are patched into them. (Its length is known since the open.)
    const int64_t size = file->Size();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!file->Seek(0)) return Fail(fileName, ReasonOr(*file, FileError::SeekError));
    if (file->ReadBlock(bytes.data(), size) != size)
        return Fail(fileName, ReasonOr(*file, FileError::ReadError));

    std::string reason;
    if (!WriteReserveCopy(*file, fileName, reserveCopyPath, bytes.data(), size, error, reason)) {
        lastError_ = error;
        errorString_ = std::move(reason);
        return false;
    }
    reserveCopyMade_ = true;

    const std::vector<uint8_t> asRead = bytes;
    PatchWords(bytes.data());
    return WritePatched(*file, fileName, bytes.data(), asRead.data());
}
