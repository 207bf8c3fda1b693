// The main tactic as a document: what belongs to the edited file rather than
// to the window. It owns the tactic (MainTactic points at it) and its path
// (MainFileName), the undo history with its clean point, load and save with
// the reserve copy, and the tactic as last loaded or saved.
//
// Every change comes in as one undo command (Push) and is applied at once;
// whoever pushes shows its own change. Undo and Redo report the change they
// took back or made again (Changed), so the window can show it. Only Push
// adds to the history, so every command in it is a TacticEdit.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>

#include "editor/EditCommands.h"
#include "editor/tactic/Cm_tactic.h"

class TacticDocument : public QObject {
    Q_OBJECT

public:
    explicit TacticDocument(QObject* parent = nullptr);

    TCmTactic& Tactic() { return tactic_; }
    const TCmTactic& Tactic() const { return tactic_; }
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

    // Why the last Load or Save failed, fit to show to the user.
    const QString& ErrorText() const { return errorText_; }

    // Applies the change and keeps it as one undo step.
    void Push(TacticEdit* edit);
    // Take back or make again one change; nothing when there is none.
    void Undo();
    void Redo();

signals:
    // A change was taken back or made again: where the pitch shows it, if it
    // shows it in one zone and mode, and whether it changed instruction words.
    void Changed(std::optional<TacticEdit::Place> shownAt, bool changesWords);
    // The tactic became changed since its last save, or unchanged again.
    void ModifiedChanged(bool modified);
    // Whether there is something to undo or to redo changed.
    void HistoryChanged();

private:
    const TacticEdit& EditAt(int index) const;

    TCmTactic tactic_;
    TCmTactic lastStored_;
    QUndoStack history_;
    // What HistoryChanged last told.
    bool canUndo_ = false;
    bool canRedo_ = false;
    QString errorText_;
    QByteArray fileBytes_;
};

// The path the main tactic was last loaded from, as the window had it; empty
// until a load. Written only by TacticDocument::Load.
extern QString MainFileName;
