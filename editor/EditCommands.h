// The undo steps of the editor: one command per change to the main tactic.
// A command holds the values before and after (slot, zone, mode, positions or
// words) and the tactic it changes, never a control of the window; redo
// writes the values after, undo the values before. The window redraws and
// refills the grid itself when the undo stack moves.
#pragma once

#include <QUndoCommand>
#include <optional>
#include <string>

#include "editor/tactic/ZoneTools.h"

class TCmTactic;

// One change to a tactic.
class TacticEdit : public QUndoCommand {
public:
    // The ball zone and mode whose picture shows the change.
    struct Place {
        int zone = 0;
        bool withBall = true;
        bool operator==(const Place&) const = default;
    };

    using QUndoCommand::QUndoCommand;

    // Where the change is seen on the pitch; nothing for a change the pitch
    // does not show (a word) or shows in many zones (a copy).
    virtual std::optional<Place> ShownAt() const = 0;
    // True when the change is to instruction words (the players grid).
    virtual bool ChangesWords() const = 0;
};

// A change of the tactic as the document reports it: made (an edit), taken
// back (undo) or made again (redo); where the pitch shows it, if it shows it
// in one zone and mode; and whether it changed instruction words.
struct TacticChange {
    enum class Way { Made, Undone, Redone };
    Way way = Way::Made;
    std::optional<TacticEdit::Place> shownAt;
    bool words = false;
};

// Positions: a player dropped on the pitch, a zone copied, a zone mirrored.
class PositionsEdit : public TacticEdit {
public:
    PositionsEdit(TCmTactic& tactic, zone_tools::PositionChanges changes,
                  std::optional<Place> shownAt, const QString& text);

    void redo() override;
    void undo() override;
    std::optional<Place> ShownAt() const override { return shownAt_; }
    bool ChangesWords() const override { return false; }
    const zone_tools::PositionChanges& Changes() const { return changes_; }

protected:
    zone_tools::PositionChanges& MutableChanges() { return changes_; }

private:
    TCmTactic& tactic_;
    zone_tools::PositionChanges changes_;
    std::optional<Place> shownAt_;
};

// Players stepped by the keyboard. Steps of the same players in the same zone
// and mode, one after another, make one undo step: the first step's positions
// before, the last step's after.
class KeyMoveEdit : public PositionsEdit {
public:
    KeyMoveEdit(TCmTactic& tactic, zone_tools::PositionChanges changes, Place shownAt, const QString& text);

    static constexpr int kId = 0x4b4d;  // "KM"
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
};

// One player instruction word, picked in the value list.
class InstructionEdit : public TacticEdit {
public:
    // slot index 0..10, grid column 1..14.
    InstructionEdit(TCmTactic& tactic, int slot, int column, std::string before, std::string after);

    void redo() override;
    void undo() override;
    std::optional<Place> ShownAt() const override { return std::nullopt; }
    bool ChangesWords() const override { return true; }

private:
    void Write(const std::string& word);

    TCmTactic& tactic_;
    int slot_;
    int column_;
    std::string before_;
    std::string after_;
};
