// The viewer's main tactic as a document: its first 1461 bytes (MainBuffer,
// index = file offset), its file (MainPath), the bytes as last loaded or
// saved (MainBufferOnDisk), the large view's undo history, load and save.
//
// Every change of the bytes is made here, from values: a drag's moves
// written as the pointer goes and the finished drag kept as one undo step, a
// key step kept as one (runs of steps of one player in one set merged), undo
// and redo. Each change is reported by Changed, naming what it touched: the
// whole tactic (a load) or one player's position in one set. Whoever shows
// the tactic redraws from there.
//
// A new document holds zeros and no path, as the program starts.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <string>

#include "viewer/ViewerBuffer.h"

namespace pitchboard {

// What one change of the main tactic touched.
struct ViewerChange {
    enum class What {
        Tactic,    // the whole tactic: another file was loaded
        Position,  // one player's stored position in one set
    };
    What what = What::Tactic;
    int tag = 0;   // the set (1..24) of a Position change; 0 for the whole tactic
    int slot = 0;  // the player (1..11) of a Position change; 0 for the whole tactic
    friend bool operator==(const ViewerChange&, const ViewerChange&) = default;
};

class ViewerDocument : public QObject {
    Q_OBJECT

public:
    explicit ViewerDocument(QObject* parent = nullptr);

    const viewer::TacticBuffer& MainBuffer() const { return mainBuffer_; }
    // Empty until a main file has been loaded.
    const QString& MainPath() const { return mainPath_; }
    // The main file's first 1461 bytes as last loaded or saved.
    const viewer::TacticBuffer& MainBufferOnDisk() const { return mainBufferOnDisk_; }
    // The large view's changes, one step each; a new history with every main
    // file loaded, its clean point at the last save.
    const QUndoStack& History() const { return history_; }

    // True while a main file is loaded and MainBuffer differs from it.
    bool HasUnsavedChanges() const;

    // Load: the file's first 1461 bytes become MainBuffer and the file the
    // document's, the history starts anew, and Changed reports the whole
    // tactic. A file that cannot be loaded changes nothing: false, with the
    // text the user is shown in `reason` (viewer::LoadBuffer).
    bool Load(const QString& path, std::string& reason);
    // Save: MainBuffer into MainPath's first 1461 bytes (viewer::SaveBuffer);
    // on success it is the buffer on disk and the history's clean point, so
    // that steps after it start anew rather than merge into one before it.
    // On failure nothing changes: false, with the reason.
    bool Save(std::string& reason);

    // A drag's move: slot (1..11) of set `tag` (1..24) put on `at` at once,
    // with no undo step yet. Reported every time, also onto the cell he
    // stands on, so the view follows the pointer.
    void DragMove(int slot, int tag, viewer::BufferPosition at);
    // The drag's end: one undo step from `before` (where the press found the
    // player) to where he stands now, when that is another place. The bytes
    // are already as the step leaves them, so nothing is reported.
    void FinishDrag(int slot, int tag, viewer::BufferPosition before);
    // A key step: the player `columns` cells right and `rows` up from where
    // he stands (viewer::SteppedPosition), kept as an undo step that merges
    // with the step before of the same player in the same set. False, with
    // nothing changed, when the step leaves him where he is.
    bool StepPlayer(int slot, int tag, int columns, int rows);
    // Takes back or makes again one step: the set it changed, or nothing when
    // there is no step to take.
    std::optional<int> Undo();
    std::optional<int> Redo();

signals:
    void Changed(const pitchboard::ViewerChange& change);

private:
    void ReportPosition(int slot, int tag);

    viewer::TacticBuffer mainBuffer_{};
    QString mainPath_;
    viewer::TacticBuffer mainBufferOnDisk_{};
    QUndoStack history_;
};

}  // namespace pitchboard

Q_DECLARE_METATYPE(pitchboard::ViewerChange)
