// The undo steps of the large view: one command per change of one player's
// stored position in one set, made by a drag or by the arrow keys. A command
// holds the buffer it changes and the values (slot, tag, position before and
// after), never a control of the window; redo writes the position after,
// undo the position before. The window redraws itself when the history
// moves.
#pragma once

#include <QUndoCommand>

#include "viewer/ViewerBuffer.h"

namespace viewer {

// A player put on another cell of one set.
class PositionEdit : public QUndoCommand {
public:
    // Slot 1..11, tag 1..24.
    PositionEdit(TacticBuffer& buffer, int slot, int tag, BufferPosition before, BufferPosition after,
                 const QString& text);

    void redo() override;
    void undo() override;

    int Slot() const { return slot_; }
    // The set the change is seen in.
    int Tag() const { return tag_; }
    BufferPosition Before() const { return before_; }
    BufferPosition After() const { return after_; }

protected:
    void SetAfter(BufferPosition after) { after_ = after; }

private:
    TacticBuffer& buffer_;
    int slot_;
    int tag_;
    BufferPosition before_;
    BufferPosition after_;
};

// A player stepped by the arrow keys. Steps of the same player in the same
// set, one after another, make one undo step: the first step's position
// before, the last step's after.
class KeyMoveEdit : public PositionEdit {
public:
    using PositionEdit::PositionEdit;

    static constexpr int kId = 0x564b;  // "VK"
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
};

}  // namespace viewer
