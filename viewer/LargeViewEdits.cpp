/*
 * Applies and reverts stored-position changes by writing absolute coordinates, so neither
 * direction depends on what the buffer holds at that moment.
 */
#include "viewer/LargeViewEdits.h"

namespace viewer {

PositionEdit::PositionEdit(TacticBuffer& buffer, int slot, int tag, BufferPosition before,
                           BufferPosition after, const QString& text)
    : QUndoCommand(text), buffer_(buffer), slot_(slot), tag_(tag), before_(before), after_(after) {}

void PositionEdit::redo() { WritePosition(buffer_, slot_, tag_, after_.x, after_.y); }

void PositionEdit::undo() { WritePosition(buffer_, slot_, tag_, before_.x, before_.y); }

bool KeyMoveEdit::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const KeyMoveEdit*>(other);
    if (next == nullptr || next->Slot() != Slot() || next->Tag() != Tag()) return false;
    // The older command keeps its own before_: steps 3 to 4 and 4 to 5 undo straight to 3.
    SetAfter(next->After());
    return true;
}

}  // namespace viewer
