/*
 * Keeps one tactic's bytes together with a copy of what is on disk and an undo history. A drag
 * writes mainBuffer_ first and pushes its step at the end, whereas a key step, an undo and a redo
 * leave the writing to the history's commands. ReportPosition runs after the write in each case,
 * so listeners read the new bytes.
 */
#include "viewer/ViewerDocument.h"

#include "platform/FileSystemPath.h"
#include "viewer/LargeViewEdits.h"
#include "viewer/LargeViewKeys.h"

namespace pitchboard {

ViewerDocument::ViewerDocument(QObject* parent) : QObject(parent) {}

bool ViewerDocument::HasUnsavedChanges() const {
    // Bytes are compared, not the history's clean state, so a player dragged back to his saved
    // cell by hand also counts as no change.
    return !mainPath_.isEmpty() && mainBuffer_ != mainBufferOnDisk_;
}

bool ViewerDocument::Load(const QString& path, std::string& reason) {
    if (!viewer::LoadBuffer(platform::FileSystemPath(path), mainBuffer_, reason)) return false;
    mainBufferOnDisk_ = mainBuffer_;
    mainPath_ = path;
    history_.clear();  // the changes of the file before are not this file's
    // Emitted last, so directly connected slots already see the new path, disk copy and empty
    // history.
    emit Changed(ViewerChange{ViewerChange::What::Tactic, 0, 0});
    return true;
}

bool ViewerDocument::Save(std::string& reason) {
    // No question, no reserve copy.
    if (!viewer::SaveBuffer(platform::FileSystemPath(mainPath_), mainBuffer_, reason)) return false;
    mainBufferOnDisk_ = mainBuffer_;
    // Steps after a save start anew rather than merge into one made before.
    history_.setClean();
    return true;
}

void ViewerDocument::DragMove(int slot, int tag, viewer::BufferPosition at) {
    viewer::WritePosition(mainBuffer_, slot, tag, at.x, at.y);
    ReportPosition(slot, tag);
}

void ViewerDocument::FinishDrag(int slot, int tag, viewer::BufferPosition before) {
    // DragMove has already overwritten the starting place, so the caller must supply `before`.
    const viewer::BufferPosition after = viewer::ReadPosition(mainBuffer_, slot, tag);
    if (after == before) return;
    // Already in the buffer: the step's first redo writes what is there.
    history_.push(new viewer::PositionEdit(mainBuffer_, slot, tag, before, after,
                                           QStringLiteral("Drag player %1").arg(slot)));
}

bool ViewerDocument::StepPlayer(int slot, int tag, int columns, int rows) {
    const viewer::BufferPosition before = viewer::ReadPosition(mainBuffer_, slot, tag);
    const viewer::BufferPosition after = viewer::SteppedPosition(before, columns, rows);
    if (after == before) return false;
    // push() calls the step's redo at once, and that writes `after`; the report must therefore
    // come after it.
    history_.push(new viewer::KeyMoveEdit(mainBuffer_, slot, tag, before, after,
                                          QStringLiteral("Move player %1").arg(slot)));
    ReportPosition(slot, tag);
    return true;
}

std::optional<int> ViewerDocument::Undo() {
    if (!history_.canUndo()) return std::nullopt;
    // Every step in the history is a PositionEdit: only this document pushes.
    const auto* step = static_cast<const viewer::PositionEdit*>(history_.command(history_.index() - 1));
    // Copied before undo() lowers index(), after which the same expression would name an earlier
    // step.
    const int slot = step->Slot(), tag = step->Tag();
    history_.undo();
    ReportPosition(slot, tag);
    return tag;
}

std::optional<int> ViewerDocument::Redo() {
    if (!history_.canRedo()) return std::nullopt;
    // With three steps and index() at 2, command(2) is made again here, while Undo would take back
    // command(1).
    const auto* step = static_cast<const viewer::PositionEdit*>(history_.command(history_.index()));
    const int slot = step->Slot(), tag = step->Tag();
    history_.redo();
    ReportPosition(slot, tag);
    return tag;
}

void ViewerDocument::ReportPosition(int slot, int tag) {
    emit Changed(ViewerChange{ViewerChange::What::Position, tag, slot});
}

}  // namespace pitchboard
