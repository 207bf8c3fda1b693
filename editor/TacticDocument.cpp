#include "editor/TacticDocument.h"

#include "editor/tactic/DisplayName.h"
#include "platform/FileSystemPath.h"

QString MainFileName;

TacticDocument::TacticDocument(QObject* parent) : QObject(parent) {
    history_.setObjectName("UndoStack");
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
    connect(&history_, &QUndoStack::canUndoChanged, this, [this] { emit HistoryChanged(); });
    connect(&history_, &QUndoStack::canRedoChanged, this, [this] { emit HistoryChanged(); });
}

bool TacticDocument::Load(const QString& path) {
    if (!tactic_.Load(platform::FileSystemPath(path))) {
        errorText_ = QString::fromStdString(tactic_.ErrorString());
        return false;
    }
    errorText_.clear();
    // Another tactic: the history of the last one no longer applies.
    history_.clear();
    lastStored_ = tactic_;
    MainFileName = path;
    return true;
}

bool TacticDocument::Save() {
    // The reserve copy is made first, of the bytes the save then patches;
    // without it the file is not overwritten.
    const std::string path = platform::FileSystemPath(MainFileName);
    const std::string reserve = ReserveCopyPath(path);
    if (!tactic_.Save(path, reserve)) {
        errorText_ = QString::fromStdString(tactic_.ErrorString());
        if (tactic_.WriteUndone())
            errorText_ += QStringLiteral("\n\rThe file was kept as it was.");
        else if (tactic_.ReserveCopyMade())
            errorText_ += QStringLiteral("\n\rThe previous tactic is kept in its reserve copy \"") +
                          QString::fromStdString(reserve) + QStringLiteral("\".");
        return false;
    }
    errorText_.clear();
    lastStored_ = tactic_;
    history_.setClean();
    return true;
}

void TacticDocument::Push(TacticEdit* edit) { history_.push(edit); }

const TacticEdit& TacticDocument::EditAt(int index) const {
    // Push is the only way into the history.
    return static_cast<const TacticEdit&>(*history_.command(index));
}

void TacticDocument::Undo() {
    if (!history_.canUndo()) return;
    const TacticEdit& edit = EditAt(history_.index() - 1);
    history_.undo();
    emit Changed(edit.ShownAt(), edit.ChangesWords());
}

void TacticDocument::Redo() {
    if (!history_.canRedo()) return;
    const TacticEdit& edit = EditAt(history_.index());
    history_.redo();
    emit Changed(edit.ShownAt(), edit.ChangesWords());
}
