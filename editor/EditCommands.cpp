/*
 * Carries out the editor's undo steps by writing stored values into the tactic. Position steps
 * hand their whole change list to zone_tools::Apply with a flag for the direction, while word
 * steps write one cell. Keyboard moves can also absorb the step that follows them. Commands keep a
 * reference to the tactic, so it must outlive the undo stack that holds them.
 */
#include "editor/EditCommands.h"

#include <utility>

#include "editor/tactic/Cm_tactic.h"

PositionsEdit::PositionsEdit(TCmTactic& tactic, zone_tools::PositionChanges changes,
                             std::optional<Place> shownAt, const QString& text)
    : tactic_(tactic), changes_(std::move(changes)), shownAt_(shownAt) {
    setText(text);
}

// QUndoStack::push calls redo(), so pushing the command is also what makes the edit the first
// time.
void PositionsEdit::redo() { zone_tools::Apply(tactic_, changes_, true); }

void PositionsEdit::undo() { zone_tools::Apply(tactic_, changes_, false); }

KeyMoveEdit::KeyMoveEdit(TCmTactic& tactic, zone_tools::PositionChanges changes, Place shownAt,
                         const QString& text)
    : PositionsEdit(tactic, std::move(changes), shownAt, text) {}

// QUndoStack calls this after the newer command's redo(), so the tactic already holds the new
// positions and only the stored values need joining. On true the stack drops the newer command.
bool KeyMoveEdit::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const KeyMoveEdit*>(other);
    if (!next || next->ShownAt() != ShownAt()) return false;
    // The same entries (slot, zone, mode), each once: every position is then
    // the first step's before and the last step's after.
    zone_tools::PositionChanges& mine = MutableChanges();
    const zone_tools::PositionChanges& theirs = next->Changes();
    const auto sameEntry = [](const zone_tools::PositionChange& a, const zone_tools::PositionChange& b) {
        return a.slot == b.slot && a.zone == b.zone && a.withBall == b.withBall;
    };
    // A step that moves fewer players (some stopped at the edge) still
    // merges when each of its entries is one of ours.
    std::vector<size_t> at;
    // Every entry is matched before any is written, so a refusal leaves this command unchanged.
    for (const zone_tools::PositionChange& change : theirs) {
        size_t found = mine.size();
        for (size_t i = 0; i < mine.size(); ++i)
            if (sameEntry(mine[i], change)) found = i;
        if (found == mine.size()) return false;
        at.push_back(found);
    }
    // If this step moved slots 3 and 5 and the next only slot 5, slot 5 takes the new after and
    // slot 3 keeps its own.
    for (size_t i = 0; i < theirs.size(); ++i) mine[at[i]].after = theirs[i].after;
    return true;
}

InstructionEdit::InstructionEdit(TCmTactic& tactic, int slot, int column, std::string before,
                                 std::string after)
    : tactic_(tactic), slot_(slot), column_(column), before_(std::move(before)), after_(std::move(after)) {
    // Uses the member after_, because the parameter has been moved from.
    setText(QStringLiteral("Pick %1").arg(QString::fromStdString(after_)));
}

void InstructionEdit::redo() { Write(after_); }

void InstructionEdit::undo() { Write(before_); }

void InstructionEdit::Write(const std::string& word) {
    // The slot test comes first, so Players[0] is read only when there is a player. Column 0 is
    // refused, and an index out of range makes redo and undo do nothing.
    const bool valid = slot_ >= 0 && slot_ < static_cast<int>(tactic_.Players.size()) && column_ >= 1 &&
                       column_ < static_cast<int>(tactic_.Players[0].Instructions.size());
    if (valid) tactic_.Players[static_cast<size_t>(slot_)].Instructions[static_cast<size_t>(column_)] = word;
}
