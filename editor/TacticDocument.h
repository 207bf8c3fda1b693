// The main tactic as a document: what belongs to the edited file rather than
// to the window. It owns the tactic (MainTactic) and its path (FileName),
// whether one has been loaded, the undo history with its clean point, load
// and save with the reserve copy, and the tactic as last loaded or saved.
//
// It makes every edit: each edit function takes values (slots, zones, modes,
// words), builds the undo command and applies it as one undo step. Every
// change, made, taken back or made again, is reported once (Changed) with
// what it changed and where the pitch shows it. Every command in the history
// is a TacticEdit.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditCommands.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/LineTools.h"
#include "editor/tactic/ZoneTools.h"

// The name a tactic file is shown by: what follows the path's last separator.
QString FileDisplayName(const QString& path);

class TacticDocument : public QObject {
    Q_OBJECT

public:
    explicit TacticDocument(QObject* parent = nullptr);

    TCmTactic& Tactic() { return tactic_; }
    const TCmTactic& Tactic() const { return tactic_; }
    // The path the tactic was last loaded from or saved to, as the window
    // had it; empty until a load.
    const QString& FileName() const { return fileName_; }
    // True once a tactic has been loaded (the window then shows the pitch).
    bool IsLoaded() const { return loaded_; }
    // The tactic as the last load or save left it in the file.
    const TCmTactic& LastStored() const { return lastStored_; }
    // The changes since the load; its clean point is the last load or save.
    const QUndoStack& History() const { return history_; }
    // True when the tactic has changes that are not saved.
    bool IsModified() const { return !history_.isClean(); }

    // Loads the file at `path` (as the window has it) into the tactic, all or
    // nothing: on success the path becomes the document's and the history
    // starts anew; on failure nothing changes and ErrorText() says why.
    bool Load(const QString& path);
    // The reserve copy, then the tactic into its file. On success the
    // history's clean point moves here. On failure ErrorText() says why and
    // where the previous tactic is: in the file, put back as it was after a
    // failed write, or else in the reserve copy once it was made.
    bool Save();
    // The tactic as edited into another file, chosen by the user: the main
    // tactic's file as last loaded or saved, whole, with the edited words
    // patched in (so every byte the editor does not model travels along),
    // written through QSaveFile (complete or not at all; an existing file is
    // replaced only once the new one is written). An existing file there is
    // first kept in its reserve copy, as Save keeps the main file; without
    // the copy nothing is written. `path` naming the main tactic's own file
    // is a Save. On success the path becomes the document's and the
    // history's clean point moves here; the file the tactic came from is not
    // touched. On failure nothing changes and ErrorText() says why.
    bool SaveAs(const QString& path);
    // The main tactic's file, whole, as the last load or save left it.
    const QByteArray& FileBytes() const { return fileBytes_; }
    // The file as Save As would write it now: FileBytes with the edited words
    // patched in, unsaved edits included. Empty before a load.
    QByteArray CurrentBytes() const;

    // Why the last Load or Save failed, fit to show to the user.
    const QString& ErrorText() const { return errorText_; }

    // ---- Edits: each one undo step, none when it would change nothing ----------
    // A player dropped on another cell. When he is one of `together` (two or
    // more players selected), all of them move by the same cells. False when
    // no position changes.
    bool MovePlayer(const zone_tools::PositionChange& move, const std::vector<int>& together);
    // The players (slot indexes) stepped by cells from the keyboard in one zone and
    // mode; runs of steps of the same players there make one undo step.
    // `keySlot` names the step in the history when one player moves. False
    // when no player could move (all at the edge).
    bool StepPlayers(const std::vector<int>& players, int keySlot, int zone, bool withBall, int columns, int rows);
    // Slot index 0..10, grid column 1..14: the word picked for it.
    void SetInstruction(int slot, int column, const std::string& word);
    // Zone `from`'s positions copied into the zones chosen, in the modes chosen.
    bool CopyZone(int from, const std::array<bool, zone_tools::kZoneCount>& targets, zone_tools::ModeChoice modes);
    // A zone's positions of one mode turned left to right.
    bool MirrorZone(int zone, bool withBall);
    // A line tool on `players` in `zones` and `modes`; `shownAt` is where the
    // pitch shows the whole change, if it shows it in one zone and mode.
    bool ApplyLineTool(line_tools::LineTool tool, const std::vector<int>& players, const std::vector<int>& zones,
                       zone_tools::ModeChoice modes, std::optional<TacticEdit::Place> shownAt);
    // The zones strictly between `from` and `to` take evenly spaced positions.
    bool FillBetween(int from, int to, zone_tools::ModeChoice modes);

    // Take back or make again one change; nothing when there is none.
    void Undo();
    void Redo();

signals:
    // The tactic changed: an edit made, taken back or made again.
    void Changed(const TacticChange& change);
    // The tactic's file is another one now (a load, Save As).
    void FileNameChanged(const QString& path);
    // The tactic became changed since its last save, or unchanged again.
    void ModifiedChanged(bool modified);
    // Whether there is something to undo or to redo changed.
    void HistoryChanged();

private:
    // Applies the edit, keeps it as one undo step and reports it.
    void Push(TacticEdit* edit);
    // An edit of positions, unless there is nothing to change.
    bool PushPositions(zone_tools::PositionChanges changes, std::optional<TacticEdit::Place> shownAt,
                       const QString& text);
    const TacticEdit& EditAt(int index) const;
    void SetFileName(const QString& path);

    TCmTactic tactic_;
    TCmTactic lastStored_;
    QUndoStack history_;
    // What HistoryChanged last told.
    bool canUndo_ = false;
    bool canRedo_ = false;
    QString errorText_;
    QByteArray fileBytes_;
    QString fileName_;
    bool loaded_ = false;
};

