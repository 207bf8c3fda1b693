/*
 * Moves one slot between its texts and grid positions and the bytes of a tactic file in memory,
 * with Slot choosing every offset, so SetNumber has to run before ReadWords or WriteWords.
 */
#include "editor/tactic/Cm_player.h"

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"

void TCmPlayer::SetNumber(int32_t n) {
    Slot = n;
    Number = std::to_string(n);
}

void TCmPlayer::ReadWords(const uint8_t* fileBytes) {
    // Passing the address of element 1 lines columns 1..13 up with texts[0..12]; Instructions[14]
    // has no bits in either word and keeps its text.
    cm::ReadPlayerWords(cm::WordAt(fileBytes, cm::PlayerWordAOffset(Slot)),
                        cm::WordAt(fileBytes, cm::PlayerWordBOffset(Slot)), &Instructions[1]);
    for (int k = 0; k < tactic_file::kZoneCount; ++k) {
        const uint32_t with = cm::WordAt(fileBytes, cm::WithBallOffset(Slot) + 4 * k);
        const uint32_t without = cm::WordAt(fileBytes, cm::WithoutBallOffset(Slot) + 4 * k);
        PosWithBall[k] = {cm::PositionX(with), cm::PositionY(with)};
        PosWithoutBall[k] = {cm::PositionX(without), cm::PositionY(without)};
    }
}

void TCmPlayer::WriteWords(uint8_t* fileBytes) const {
    cm::PutWordAt(fileBytes, cm::PlayerWordAOffset(Slot), cm::WritePlayerWordA(&Instructions[1]));
    // Word B must be fetched before it is overwritten, because its bits 4-31 exist only in the
    // buffer.
    const uint32_t wordB = cm::WordAt(fileBytes, cm::PlayerWordBOffset(Slot));
    cm::PutWordAt(fileBytes, cm::PlayerWordBOffset(Slot), cm::WritePlayerWordB(&Instructions[1], wordB));
    for (int k = 0; k < tactic_file::kZoneCount; ++k) {
        cm::PutWordAt(fileBytes, cm::WithBallOffset(Slot) + 4 * k,
                      cm::PositionWord(PosWithBall[k].x, PosWithBall[k].y));
        cm::PutWordAt(fileBytes, cm::WithoutBallOffset(Slot) + 4 * k,
                      cm::PositionWord(PosWithoutBall[k].x, PosWithoutBall[k].y));
    }
}
