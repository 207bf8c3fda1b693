/*
 * Loads and saves a whole tactic by letting each player slot read or write its own words and
 * handling the team word last. Both operations open the file exclusively, check its size first and
 * send every failure through Fail, which records the reason. Save patches a file that already
 * exists.
 */
#include "editor/Cm_tactic.h"

#include "editor/Cm_codes.h"
#include "editor/Cm_layout.h"

using platform::BinaryFile;
using platform::FileAccess;
using platform::FileError;
using platform::FileShare;

TCmTactic::TCmTactic() {
    // The slot number must be set before a player is loaded or saved, since its file offsets are
    // worked out from it.
    for (int i = 0; i < cm::kSlotCount; ++i) Players[i].SetNumber(i + 1);
}

bool TCmTactic::Fail(const std::string& fileName, FileError error) {
    // An error of None becomes Other, so a failure is not mistaken for success by a caller that
    // reads LastError. The result is false so that callers can return it directly.
    lastError_ = error == FileError::None ? FileError::Other : error;
    errorString_ = "\"" + fileName + "\": " + platform::DescribeFileError(lastError_) + ".";
    return false;
}

bool TCmTactic::Load(const std::string& fileName) {
    FileError error = FileError::None;
    auto file = platform::OpenBinaryFile(fileName, FileAccess::Read, FileShare::Exclusive, error);
    if (!file) return Fail(fileName, error);
    const int64_t size = file->Size();
    if (size < 0) return Fail(fileName, file->LastError());
    // The file itself reports no error here, so the reason is given explicitly.
    if (size < cm::kTacticFileSize) return Fail(fileName, FileError::TooShort);

    // Read into a copy so that a failure half-way leaves the tactic as it was.
    std::array<TCmPlayer, 11> players = Players;
    for (TCmPlayer& player : players)
        if (!player.Load(*file)) return Fail(fileName, file->LastError());
    uint32_t teamWord = 0;
    if (!file->Seek(cm::kTeamWordOffset) || !file->ReadWord(teamWord))
        return Fail(fileName, file->LastError());

    // The order of the seven texts must match the list Save builds: Mentality is entry 0 and
    // MenBehindBall entry 6.
    const cm::TeamTexts team = cm::ReadTeamWord(teamWord);
    Players = players;
    Mentality = team[0];
    Passing = team[1];
    Tackling = team[2];
    Pressing = team[3];
    OffsideTrap = team[4];
    CounterAttack = team[5];
    MenBehindBall = team[6];
    lastError_ = FileError::None;
    errorString_.clear();
    return true;
}

bool TCmTactic::Save(const std::string& fileName) {
    FileError error = FileError::None;
    // Read access is needed as well, because word B of each slot and the team word are read before
    // they are rewritten.
    auto file =
        platform::OpenBinaryFile(fileName, FileAccess::ReadWrite, FileShare::Exclusive, error);
    if (!file) return Fail(fileName, error);
    const int64_t size = file->Size();
    if (size < 0) return Fail(fileName, file->LastError());
    if (size < cm::kTacticFileSize) return Fail(fileName, FileError::TooShort);

    for (const TCmPlayer& player : Players)
        if (!player.Save(*file)) return Fail(fileName, file->LastError());

    uint32_t teamWord = 0;
    if (!file->Seek(cm::kTeamWordOffset) || !file->ReadWord(teamWord))
        return Fail(fileName, file->LastError());
    const cm::TeamTexts team{Mentality,   Passing,       Tackling,     Pressing,
                             OffsideTrap, CounterAttack, MenBehindBall};
    // The word just read is passed in so that its bits outside the seven texts survive; the seek
    // goes back over it.
    if (!file->Seek(cm::kTeamWordOffset) || !file->WriteWord(cm::WriteTeamWord(team, teamWord)))
        return Fail(fileName, file->LastError());
    // Buffered data may still fail to reach the file, so success is reported only after the flush.
    if (!file->Flush()) return Fail(fileName, file->LastError());

    lastError_ = FileError::None;
    errorString_.clear();
    return true;
}
