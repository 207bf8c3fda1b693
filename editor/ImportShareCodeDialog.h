// File > Import Share Code…: a small dialog that reads a share code pasted
// into it (or brought by a paste or a drop onto the window), shows what it
// holds — the pitch of zone 6 with the ball as Export Picture draws it, the
// fingerprint, the edition by size — or why the code is refused, and saves
// the tactic through a save dialog that starts in the game's tactics folder
// with a proposed name. One button then opens it as the main tactic, the
// other as the second tactic; which one, and where it was saved, is the
// dialog's answer. Nothing is written from a code that is refused.
//
// The window asks through AskImportShareCode, a replaceable function as the
// platform's dialogs are, so tests answer it without a window.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "editor/OpenFromOutside.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

struct ImportShareCodeRequest {
    QString text;            // prefilled into the code field; may be empty
    QString tacticsFolder;   // where the save dialog starts; empty: the home folder
    bool secondAllowed = false;  // whether a second tactic can be opened now
    QString fontName;        // the window's font, for the preview's numbers; empty: the dialog's
};

// A tactic read from a code and saved: where, and as which tactic to open it.
struct ImportedTactic {
    QString path;
    open_from_outside::TacticSide side = open_from_outside::TacticSide::Main;
};

class ImportShareCodeDialog : public QDialog {
    Q_OBJECT

public:
    ImportShareCodeDialog(const ImportShareCodeRequest& request, QWidget* parent = nullptr);

    // The file the code in the field carries; empty while it holds none.
    const QByteArray& FileBytes() const { return fileBytes_; }
    // The tactic's pitch in zone 6 with the ball, as Export Picture draws it
    // (the preview shows it at half size); null while no code reads.
    const QImage& Picture() const { return picture_; }
    // Set once a button has saved the tactic.
    const std::optional<ImportedTactic>& Imported() const { return imported_; }

    // The name the save dialog offers for a file: "shared-<FINGERPRINT>.tct".
    static QString ProposedName(const QByteArray& fileBytes);

    QPlainTextEdit* CodeEdit = nullptr;
    QLabel* StatusLabel = nullptr;   // the fingerprint, edition and size, or why the code is refused
    QLabel* PreviewLabel = nullptr;  // the pitch of zone 6 with the ball
    QPushButton* OpenMainButton = nullptr;
    QPushButton* OpenSecondButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void ReadCode();
    void SaveAndOpen(open_from_outside::TacticSide side);

    ImportShareCodeRequest request_;
    QByteArray fileBytes_;
    QImage picture_;
    std::optional<ImportedTactic> imported_;
};

using ImportShareCodeFunction =
    std::function<std::optional<ImportedTactic>(QWidget* parent, const ImportShareCodeRequest& request)>;

// Runs the dialog: the tactic saved and the side to open it as, or nothing
// when the user cancels.
std::optional<ImportedTactic> AskImportShareCode(QWidget* parent, const ImportShareCodeRequest& request);
// Installs another answerer and returns the previous one.
ImportShareCodeFunction ReplaceImportShareCodeDialog(ImportShareCodeFunction function);
