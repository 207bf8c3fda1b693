// The ways to share the main tactic, each a menu item it binds: Save As,
// Export Picture, the tactic as text for chats and forums, the pitch's
// picture on the clipboard, the tactic sheet as a file or on paper, and the
// tactic moving as an animated GIF. Each
// reads the tactics and the view state as they are, asks a pure unit or the
// document for the result, and hands it to the user; every new file goes
// through the save-file helper (complete or not at all, and the replace
// question for a name made longer after the save dialog). Errors are shown.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include "editor/TacticSheet.h"
#include "editor/tactic/Captions.h"

struct MainFormControls;
class PitchViewState;
class SecondTacticFile;
class TacticDocument;
class QWidget;
class AnimationExportJob;

class ShareActions : public QObject {
    Q_OBJECT

public:
    // `snapshot` is the pitch's last complete redraw and `background` the
    // empty pitch; dialogs open over `window`.
    ShareActions(TacticDocument& document, const SecondTacticFile& second, const PitchViewState& view,
                 const QImage& snapshot, const QImage& background, MainFormControls& controls, QWidget* window);

    // Enabled with the main tactic.
    void UpdateEnabled();
    void SetLanguage(Language language) { language_ = language; }

    // Writes the main tactic as edited into a file chosen in a save dialog
    // (".tct" added when missing) and works on that file from then on; the
    // file it came from is not touched. True when written.
    bool SaveAsClick();
    // Saves the pitch as it is shown (no drag feedback, no logo) as a PNG file.
    void ExportPictureClick();
    // The main tactic as plain text, or laid out for a forum post with the
    // shown zone drawn in text, onto the clipboard, in the interface language;
    // both close with the file's fingerprint and edition (the tactic as it
    // stands), the forum's after the file's share code.
    void CopyAsTextClick();
    void CopyForumClick();
    // The pitch as Export Picture makes it, onto the clipboard.
    void CopyPictureClick();
    // The tactic sheet as a PDF or PNG file (the save dialog's file type).
    // True when written.
    bool ExportSheetClick();
    // File > Export Animation…: its dialog, the file's name, then the export
    // as an AnimationExportJob made here, with a progress bar whose Cancel
    // stops it (no file is left). Nothing while one runs.
    void ExportAnimationClick();
    // The export running now, if any.
    AnimationExportJob* AnimationJob() const;

    // The tactic sheet on paper, through Qt's print dialog or its preview.
    void PrintClick();
    void PrintPreviewClick();

    // The sheet's content as the window shows the tactics now; the second
    // tactic only when `drawSecond` and one is loaded.
    tactic_sheet::SheetContent SheetContentNow(bool drawSecond) const;

private:
    QString MainName() const;
    void ShowError(const QString& caption, const QString& text);

    TacticDocument& document_;
    const SecondTacticFile& second_;
    const PitchViewState& view_;
    const QImage& snapshot_;
    const QImage& background_;
    MainFormControls& controls_;
    QWidget* window_;
    Language language_ = Language::English;
    QPointer<AnimationExportJob> animationJob_;
};
