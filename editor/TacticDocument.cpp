#include "editor/TacticDocument.h"

#include <QFile>
#include <QFileInfo>

#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/DisplayName.h"
#include "platform/FileSystemPath.h"
#include "platform/SaveFile.h"

QString MainFileName;

TacticDocument::TacticDocument(QObject* parent) : QObject(parent) {
    history_.setObjectName("UndoStack");
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
    // The history signals both on every push, changed or not (a keyboard
    // step merged into the last one changes neither): passed on only when
    // one of the two did change.
    const auto historyMoved = [this] {
        const bool canUndo = history_.canUndo(), canRedo = history_.canRedo();
        if (canUndo == canUndo_ && canRedo == canRedo_) return;
        canUndo_ = canUndo;
        canRedo_ = canRedo;
        emit HistoryChanged();
    };
    connect(&history_, &QUndoStack::canUndoChanged, this, historyMoved);
    connect(&history_, &QUndoStack::canRedoChanged, this, historyMoved);
}

namespace {

// A whole file, or nothing with the reason in `error`.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

// `bytes` as the whole new content of `path`, complete or not at all.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
    return platform::WriteNewFile(
        path,
        [&bytes](QIODevice& out, QString& reason) {
            if (out.write(bytes) == bytes.size()) return true;
            reason = out.errorString();
            return false;
        },
        error);
}

bool SameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace

bool TacticDocument::Load(const QString& path) {
    // The words come in through the tactic's own load; the whole file is kept
    // beside them for Save As, which writes the bytes the editor does not model
    // as they were read. Both or neither.
    TCmTactic loaded;
    if (!loaded.Load(platform::FileSystemPath(path))) {
        errorText_ = QString::fromStdString(loaded.ErrorString());
        return false;
    }
    QString readError;
    std::optional<QByteArray> bytes = ReadWholeFile(path, readError);
    if (!bytes || bytes->size() < cm::kTacticFileSize) {
        errorText_ = bytes ? QStringLiteral("\"%1\" changed while it was read.").arg(path) : readError;
        return false;
    }
    tactic_ = loaded;
    fileBytes_ = std::move(*bytes);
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
    // The file now holds the words as saved; the other bytes are as they were.
    tactic_.PatchInto(reinterpret_cast<uint8_t*>(fileBytes_.data()), static_cast<size_t>(fileBytes_.size()));
    return true;
}

bool TacticDocument::SaveAs(const QString& path) {
    if (SameFile(path, MainFileName)) return Save();
    QByteArray bytes = fileBytes_;
    if (!tactic_.PatchInto(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()))) {
        errorText_ = QStringLiteral("No tactic file has been loaded.");
        return false;
    }
    QString error;
    if (QFileInfo::exists(path)) {
        // What the file held is kept in its reserve copy before it is replaced.
        const QString reserve = QString::fromStdString(ReserveCopyPath(path.toStdString()));
        std::optional<QByteArray> old;
        if (SameFile(reserve, path))
            error = QStringLiteral("The reserve copy would be the file itself.");
        else
            old = ReadWholeFile(path, error);
        if (!old || !WriteWholeFile(reserve, *old, error)) {
            errorText_ = QStringLiteral("The reserve copy \"%1\" could not be made, so \"%2\" was not replaced.\n\r")
                             .arg(reserve, path) + error;
            return false;
        }
    }
    if (!WriteWholeFile(path, bytes, error)) {
        errorText_ = error;
        return false;
    }
    errorText_.clear();
    fileBytes_ = std::move(bytes);
    lastStored_ = tactic_;
    MainFileName = path;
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
