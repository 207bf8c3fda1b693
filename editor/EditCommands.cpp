#include "editor/EditCommands.h"

#include <utility>

#include "editor/tactic/Cm_tactic.h"

PositionsEdit::PositionsEdit(TCmTactic& tactic, zone_tools::PositionChanges changes,
                             std::optional<Place> shownAt, const QString& text)
    : tactic_(tactic), changes_(std::move(changes)), shownAt_(shownAt) {
    setText(text);
}

void PositionsEdit::redo() { zone_tools::Apply(tactic_, changes_, true); }

void PositionsEdit::undo() { zone_tools::Apply(tactic_, changes_, false); }

InstructionEdit::InstructionEdit(TCmTactic& tactic, int slot, int column, std::string before,
                                 std::string after)
    : tactic_(tactic), slot_(slot), column_(column), before_(std::move(before)), after_(std::move(after)) {
    setText(QStringLiteral("Pick %1").arg(QString::fromStdString(after_)));
}

void InstructionEdit::redo() { Write(after_); }

void InstructionEdit::undo() { Write(before_); }

void InstructionEdit::Write(const std::string& word) {
    const bool valid = slot_ >= 0 && slot_ < static_cast<int>(tactic_.Players.size()) && column_ >= 1 &&
                       column_ < static_cast<int>(tactic_.Players[0].Instructions.size());
    if (valid) tactic_.Players[static_cast<size_t>(slot_)].Instructions[static_cast<size_t>(column_)] = word;
}
