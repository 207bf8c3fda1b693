/*
 * Moves one player slot between its display texts and positions and the packed words of a tactic
 * file. Load and Save work on an open file, ReadWords and WriteWords on the file's bytes in
 * memory; both pairs take their offsets from Slot and their packing from the cm functions. A
 * change to the layout must therefore be made in both pairs.
 */
#include "editor/Cm_player.h"

#include "editor/Cm_codes.h"
#include "editor/Cm_layout.h"
#include "platform/BinaryFile.h"

// Slot and Number are set together so that the number shown matches the slot whose offsets are
// used.
void TCmPlayer::SetNumber(int32_t n) {
    Slot = n;
    Number = std::to_string(n);
}

namespace {

bool ReadPositions(platform::BinaryFile& file, int offset, std::array<TPitchPos, 12>& positions) {
    // One seek is enough: the twelve words lie one after another and each read moves the file on
    // by one. A failure part way leaves the array partly filled, which is why Load passes local
    // arrays.
    if (!file.Seek(offset)) return false;
    for (TPitchPos& position : positions) {
        uint32_t word = 0;
        if (!file.ReadWord(word)) return false;
        position.x = cm::PositionX(word);
        position.y = cm::PositionY(word);
    }
    return true;
}

bool WritePositions(platform::BinaryFile& file, int offset,
                    const std::array<TPitchPos, 12>& positions) {
    if (!file.Seek(offset)) return false;
    for (const TPitchPos& position : positions)
        if (!file.WriteWord(cm::PositionWord(position.x, position.y))) return false;
    return true;
}

}  // namespace

bool TCmPlayer::Load(platform::BinaryFile& file) {
    uint32_t wordA = 0;
    uint32_t wordB = 0;
    std::array<TPitchPos, 12> withBall;
    std::array<TPitchPos, 12> withoutBall;
    if (!file.Seek(cm::PlayerWordAOffset(Slot)) || !file.ReadWord(wordA)) return false;
    if (!file.Seek(cm::PlayerWordBOffset(Slot)) || !file.ReadWord(wordB)) return false;
    if (!ReadPositions(file, cm::WithBallOffset(Slot), withBall)) return false;
    if (!ReadPositions(file, cm::WithoutBallOffset(Slot), withoutBall)) return false;

    // Members change only from here on, when every read has succeeded.
    const cm::PlayerATexts textsA = cm::ReadPlayerWordA(wordA);
    // Entry 0 of the texts goes to Instructions[1], as index 0 is unused; word B's two texts go to
    // 12 and 13.
    for (size_t i = 0; i < textsA.size(); ++i) Instructions[1 + i] = textsA[i];
    const cm::PlayerBTexts textsB = cm::ReadPlayerWordB(wordB);
    Instructions[12] = textsB[0];
    Instructions[13] = textsB[1];
    PosWithBall = withBall;
    PosWithoutBall = withoutBall;
    return true;
}

bool TCmPlayer::Save(platform::BinaryFile& file) const {
    cm::PlayerATexts textsA;
    for (size_t i = 0; i < textsA.size(); ++i) textsA[i] = Instructions[1 + i];
    if (!file.Seek(cm::PlayerWordAOffset(Slot)) || !file.WriteWord(cm::WritePlayerWordA(textsA)))
        return false;

    // Word B is read first because the new word is built from the old one, which supplies the bits
    // the two texts do not cover.
    uint32_t wordB = 0;
    if (!file.Seek(cm::PlayerWordBOffset(Slot)) || !file.ReadWord(wordB)) return false;
    const uint32_t newWordB = cm::WritePlayerWordB({Instructions[12], Instructions[13]}, wordB);
    // The read moved the file past word B, so a second seek is needed to write over it.
    if (!file.Seek(cm::PlayerWordBOffset(Slot)) || !file.WriteWord(newWordB)) return false;

    return WritePositions(file, cm::WithBallOffset(Slot), PosWithBall) &&
           WritePositions(file, cm::WithoutBallOffset(Slot), PosWithoutBall);
}

void TCmPlayer::ReadWords(const uint8_t* fileBytes) {
    cm::ReadPlayerWords(cm::WordAt(fileBytes, cm::PlayerWordAOffset(Slot)),
                        cm::WordAt(fileBytes, cm::PlayerWordBOffset(Slot)), &Instructions[1]);
    for (int k = 0; k < 12; ++k) {
        // Words are four bytes apart: zone 1 (k = 0) is at the offset itself, zone 12 (k = 11) 44
        // bytes further on.
        const uint32_t with = cm::WordAt(fileBytes, cm::WithBallOffset(Slot) + 4 * k);
        const uint32_t without = cm::WordAt(fileBytes, cm::WithoutBallOffset(Slot) + 4 * k);
        PosWithBall[k] = {cm::PositionX(with), cm::PositionY(with)};
        PosWithoutBall[k] = {cm::PositionX(without), cm::PositionY(without)};
    }
}

void TCmPlayer::WriteWords(uint8_t* fileBytes) const {
    cm::PutWordAt(fileBytes, cm::PlayerWordAOffset(Slot), cm::WritePlayerWordA(&Instructions[1]));
    // The old word B is taken from the same buffer, so fileBytes must already hold the file's
    // contents, not an empty block.
    const uint32_t wordB = cm::WordAt(fileBytes, cm::PlayerWordBOffset(Slot));
    cm::PutWordAt(fileBytes, cm::PlayerWordBOffset(Slot), cm::WritePlayerWordB(&Instructions[1], wordB));
    for (int k = 0; k < 12; ++k) {
        cm::PutWordAt(fileBytes, cm::WithBallOffset(Slot) + 4 * k,
                      cm::PositionWord(PosWithBall[k].x, PosWithBall[k].y));
        cm::PutWordAt(fileBytes, cm::WithoutBallOffset(Slot) + 4 * k,
                      cm::PositionWord(PosWithoutBall[k].x, PosWithoutBall[k].y));
    }
}
