#include "editor/TacticDocument.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/FillBetween.h"
#include "editor/tactic/KeyMoves.h"
#include "editor/tactic/DisplayName.h"
#include "platform/FileSystemPath.h"
#include "platform/SaveFile.h"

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
    loaded_ = true;
    SetFileName(path);
    return true;
}

bool TacticDocument::Save() {
    // The reserve copy is made first, of the bytes the save then patches;
    // without it the file is not overwritten.
    const std::string path = platform::FileSystemPath(fileName_);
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
    if (SameFile(path, fileName_)) return Save();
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
    history_.setClean();
    SetFileName(path);
    return true;
}

QByteArray TacticDocument::CurrentBytes() const {
    QByteArray bytes = fileBytes_;
    if (!tactic_.PatchInto(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size())))
        return {};
    return bytes;
}

QString FileDisplayName(const QString& path) {
    return QString::fromStdString(DisplayName(path.toStdString()));
}

void TacticDocument::SetFileName(const QString& path) {
    fileName_ = path;
    emit FileNameChanged(path);
}

namespace {

// The undo text of a keyboard step: "Move player 4", or "Move 3 players" for
// a selection. Most steps merge into the step before and their text is
// dropped, so the texts are made once and shared.
QString StepText(int players, int slot) {
    constexpr int kCount = cm::kSlotCount;
    static const std::array<QString, kCount> one = [] {
        std::array<QString, kCount> texts;
        for (int i = 0; i < kCount; ++i) texts[static_cast<size_t>(i)] = QStringLiteral("Move player %1").arg(i + 1);
        return texts;
    }();
    static const std::array<QString, kCount + 1> several = [] {
        std::array<QString, kCount + 1> texts;
        for (int n = 0; n <= kCount; ++n) texts[static_cast<size_t>(n)] = QStringLiteral("Move %1 players").arg(n);
        return texts;
    }();
    if (players == 1 && slot >= 0 && slot < kCount) return one[static_cast<size_t>(slot)];
    if (players == 1) return QStringLiteral("Move player %1").arg(slot + 1);
    if (players >= 0 && players <= kCount) return several[static_cast<size_t>(players)];
    return QStringLiteral("Move %1 players").arg(players);
}

}  // namespace

void TacticDocument::Push(TacticEdit* edit) {
    const TacticChange change{TacticChange::Way::Made, edit->ShownAt(), edit->ChangesWords()};
    history_.push(edit);  // may merge `edit` away
    emit Changed(change);
}

bool TacticDocument::PushPositions(zone_tools::PositionChanges changes, std::optional<TacticEdit::Place> shownAt,
                                   const QString& text) {
    if (changes.empty()) return false;  // the positions already stand so: no step
    Push(new PositionsEdit(tactic_, std::move(changes), shownAt, text));
    return true;
}

bool TacticDocument::MovePlayer(const zone_tools::PositionChange& move, const std::vector<int>& together) {
    const TacticEdit::Place place{move.zone, move.withBall};
    if (together.size() > 1 && std::find(together.begin(), together.end(), move.slot) != together.end()) {
        const TPitchPos from = key_moves::OnGrid(move.before);
        return PushPositions(key_moves::MoveSlots(tactic_, together, move.zone, move.withBall,
                                                  move.after.x - from.x, move.after.y - from.y),
                             place, QStringLiteral("Move %1 players").arg(together.size()));
    }
    return PushPositions({move}, place, QStringLiteral("Move player %1").arg(move.slot + 1));
}

bool TacticDocument::StepPlayers(const std::vector<int>& players, int keySlot, int zone, bool withBall, int columns,
                                 int rows) {
    zone_tools::PositionChanges changes = key_moves::MoveSlots(tactic_, players, zone, withBall, columns, rows);
    if (changes.empty()) return false;
    Push(new KeyMoveEdit(tactic_, std::move(changes), TacticEdit::Place{zone, withBall},
                         StepText(static_cast<int>(players.size()), keySlot)));
    return true;
}

void TacticDocument::SetInstruction(int slot, int column, const std::string& word) {
    if (slot < 0 || slot >= cm::kSlotCount) return;
    const std::string before = tactic_.Players[slot].Instructions[column];
    if (word != before) Push(new InstructionEdit(tactic_, slot, column, before, word));
}

bool TacticDocument::CopyZone(int from, const std::array<bool, zone_tools::kZoneCount>& targets,
                              zone_tools::ModeChoice modes) {
    return PushPositions(zone_tools::CopyZone(tactic_, from, targets, modes), std::nullopt,
                         QStringLiteral("Copy zone %1").arg(from + 1));
}

bool TacticDocument::MirrorZone(int zone, bool withBall) {
    return PushPositions(zone_tools::MirrorZone(tactic_, zone, withBall), TacticEdit::Place{zone, withBall},
                         QStringLiteral("Mirror zone %1").arg(zone + 1));
}

bool TacticDocument::ApplyLineTool(line_tools::LineTool tool, const std::vector<int>& players,
                                   const std::vector<int>& zones, zone_tools::ModeChoice modes,
                                   std::optional<TacticEdit::Place> shownAt) {
    return PushPositions(line_tools::ApplyLineTool(tactic_, tool, players, zones, modes), shownAt,
                         QStringLiteral("Line tool"));
}

bool TacticDocument::FillBetween(int from, int to, zone_tools::ModeChoice modes) {
    return PushPositions(fill_between::FillBetweenZones(tactic_, from, to, modes), std::nullopt,
                         QStringLiteral("Fill between zones %1 and %2").arg(from + 1).arg(to + 1));
}

const TacticEdit& TacticDocument::EditAt(int index) const {
    // Push is the only way into the history.
    return static_cast<const TacticEdit&>(*history_.command(index));
}

void TacticDocument::Undo() {
    if (!history_.canUndo()) return;
    const TacticEdit& edit = EditAt(history_.index() - 1);
    const TacticChange change{TacticChange::Way::Undone, edit.ShownAt(), edit.ChangesWords()};
    history_.undo();
    emit Changed(change);
}

void TacticDocument::Redo() {
    if (!history_.canRedo()) return;
    const TacticEdit& edit = EditAt(history_.index());
    const TacticChange change{TacticChange::Way::Redone, edit.ShownAt(), edit.ChangesWords()};
    history_.redo();
    emit Changed(change);
}
