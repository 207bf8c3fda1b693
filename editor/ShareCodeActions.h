// The share code in the window: Edit > Copy Share Code puts the main
// tactic's code on the clipboard, as the tactic stands (unsaved edits
// included); File > Import Share Code… opens the import dialog, prefilled
// from the clipboard when it holds a code, and so does a code pasted or
// dropped onto the window (ShareCodeArrivals). The tactic the dialog saved
// is then opened as the main tactic (after the question about unsaved
// changes) or as the second one, through the window's own load.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "editor/OpenFromOutside.h"

struct MainFormControls;
class ShareCodeArrivals;
class TacticDocument;
class QWidget;

class ShareCodeActions : public QObject {
    Q_OBJECT

public:
    // Opens a saved tactic as the window opens a file from outside; true when loaded.
    using OpenTactic = std::function<bool(open_from_outside::TacticSide side, const QString& path)>;

    // `tacticsFolder` is where the save dialog starts (the game's tactics
    // folder, or empty). Binds the two menu items and `window`'s pastes and drops.
    ShareCodeActions(TacticDocument& document, MainFormControls& controls, QWidget* window,
                     const QString& tacticsFolder, OpenTactic openTactic);

    // Copy Share Code is enabled with the main tactic.
    void UpdateEnabled();

    // The main tactic's code onto the clipboard; false (with the reason shown)
    // when the file has none.
    bool CopyShareCodeClick();
    // The dialog, prefilled from the clipboard when it holds a code.
    void ImportShareCodeClick();
    // The dialog with `text`; the tactic it saved opened.
    void ImportText(const QString& text);

    ShareCodeArrivals& Arrivals() { return *arrivals_; }

private:
    TacticDocument& document_;
    MainFormControls& controls_;
    QWidget* window_;
    QString tacticsFolder_;
    OpenTactic openTactic_;
    ShareCodeArrivals* arrivals_;
};
