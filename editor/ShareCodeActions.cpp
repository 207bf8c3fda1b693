/*
 * Connects the two share-code menu items, and the codes pasted or dropped onto the window, to one
 * way out and one way in. Going out, the document's current bytes are encoded and the code is put
 * on the clipboard. Coming in, the menu and the arrivals object both end in ImportText, which runs
 * the dialog and passes the chosen side and path to the callback given at construction.
 */
#include "editor/ShareCodeActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include "editor/ImportShareCodeDialog.h"
#include "editor/MainFormUi.h"
#include "editor/ShareCodeArrivals.h"
#include "editor/TacticDocument.h"
#include "editor/tactic/ShareCode.h"
#include "platform/Dialogs.h"

ShareCodeActions::ShareCodeActions(TacticDocument& document, MainFormControls& controls, QWidget* window,
                                   const QString& tacticsFolder, OpenTactic openTactic)
    : QObject(window),
      document_(document),
      controls_(controls),
      window_(window),
      tacticsFolder_(tacticsFolder),
      openTactic_(std::move(openTactic)),
      arrivals_(new ShareCodeArrivals(window)) {
    connect(controls.ActionCopyShareCode, &QAction::triggered, this, [this] { CopyShareCodeClick(); });
    connect(controls.ActionImportShareCode, &QAction::triggered, this, [this] { ImportShareCodeClick(); });
    connect(arrivals_, &ShareCodeArrivals::CodeArrived, this, &ShareCodeActions::ImportText);
}

void ShareCodeActions::UpdateEnabled() { controls_.ActionCopyShareCode->setEnabled(document_.IsLoaded()); }

bool ShareCodeActions::CopyShareCodeClick() {
    // The menu item is greyed without a tactic, but this method is public and can be called
    // without it.
    if (!document_.IsLoaded()) return false;
    std::string code, reason;
    // The clipboard is written only after Encode succeeds, so a refusal leaves its content alone.
    if (!share_code::Encode(document_.CurrentBytes().toStdString(), code, reason)) {
        platform::ShowStopMessage(window_, QStringLiteral("Copy Share Code"),
                                  QStringLiteral("The tactic has no share code.\n\r") + QString::fromStdString(reason));
        return false;
    }
    QApplication::clipboard()->setText(QString::fromLatin1(code));
    return true;
}

void ShareCodeActions::ImportShareCodeClick() {
    const QString clipboard = QApplication::clipboard()->text();
    // Clipboard text without a code is replaced by an empty string, so unrelated text does not end
    // up in the dialog.
    ImportText(share_code::LooksLikeCode(clipboard.toStdString()) ? clipboard : QString());
}

void ShareCodeActions::ImportText(const QString& text) {
    ImportShareCodeRequest request;
    request.text = text;
    request.tacticsFolder = tacticsFolder_;
    // The second tactic is opened beside a main one, as its button allows.
    request.secondAllowed = document_.IsLoaded();
    request.fontName = window_->font().family();
    const std::optional<ImportedTactic> imported = AskImportShareCode(window_, request);
    // No value means there is no tactic to open. The callback is tested too, because calling an
    // empty std::function throws.
    if (imported && openTactic_) openTactic_(imported->side, imported->path);
}
