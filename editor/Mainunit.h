// The editor's one window, TMainForm. It builds its controls
// (MainFormControls, whose members it inherits under their described
// names), creates the objects that own the program's state and features,
// connects them, and keeps the described handlers, each a few lines that
// call into them:
//
//   TacticDocument    the main tactic (MainTactic), its file, history, edits,
//                     load and save
//   SecondTacticFile  the second tactic (SecondTactic)
//   PitchViewState    the zone and mode shown (CurrentZone), colours,
//                     selection, drag (DragSlot, DragActive) and ball
//   PitchController   presses, moves, releases and keys on the pitch
//   BallAndPlay       the ball, the players' glide and Play
//   ReportViews       the tactic report and the views over the markers
//   ShareActions      Save As, the picture, text, sheet and printing
//   ShareCodeActions  the share code: copied, imported, pasted and dropped
//   HintsSwitch       the hints, on or off
//   TacticLibraryWindow  File > Tactic Library: a folder's tactics (made on
//                     first use); it asks the window to open a file
//
// The window draws the pitch picture (UpdateFields), the logo over it on the
// Options tab, and fills the instruction panels and the comparison bars.
//
// The window opens up in three states and never moves back: Empty (only the
// Options tab, Browse1), Main loaded (General tab, pitch, Browse2 and BtnSave)
// and Both loaded (Compare and Anti tabs too). Above the 790 x 482 client
// area a menu bar offers the buttons' work again and everything added; the
// title's [*] shows unsaved changes, and closing or loading over them asks
// first. Tactic files also come from the command line and from drops.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "editor/MainFormUi.h"
#include "editor/PitchViewState.h"
#include "editor/SecondTacticFile.h"
#include "editor/TacticDocument.h"
#include "editor/pitch/PitchRenderer.h"
#include "editor/tactic/Captions.h"
#include "editor/tactic/Cm_info.h"
#include "editor/tactic/LineTools.h"

class BallAndPlay;
class HintsSwitch;
class PitchController;
class QMimeData;
class ReportViews;
class ShareActions;
class ShareCodeActions;
namespace tactic_library {
class TacticLibraryWindow;
}

// The tag of a control (1: main tactic or Russian, 2: second tactic or
// English); 0 for a control without one.
int ControlTag(const QObject* control);

// The warning shown when the game is not found: true when the user answers
// Yes and the program goes on, false on No.
bool ConfirmStartWithoutGame(QWidget* parent);

namespace pitchwright {

// The logo that scrolls over the pitch on the Options tab.
struct ScrollingLogo {
    // Lines 1..6 (index 0 is unused); the language switch writes 2, 3 and 6.
    std::array<QString, 7> LogoLines;
    int32_t LogoTop = 410;  // y of the title line
    int32_t LogoLeft = 10;  // x of lines 2 to 6
};

class TMainForm : public QMainWindow, public MainFormControls {
    Q_OBJECT

public:
    // Builds the window in the fixed order of its start-up. When the game is
    // not in the registry and the user answers No to the warning, the process
    // ends here with status -1, before any window is shown.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- The owners -------------------------------------------------------------
    // The main tactic: edited and saved; never replaced.
    TCmTactic& MainTactic() { return document_->Tactic(); }
    // Shown beside the main tactic and compared with it.
    TCmTactic& SecondTactic() { return second_.Tactic(); }
    // The game installation found at start-up.
    const TCmInfo& GameInfo() const { return gameInfo_; }
    TacticDocument& Document() { return *document_; }
    const SecondTacticFile& Second() const { return second_; }
    PitchViewState& View() { return *view_; }
    // The ball zone index shown, 0..11.
    int32_t CurrentZone() const { return view_->CurrentZone(); }
    PitchController& Pitch() { return *pitch_; }
    BallAndPlay& Ball() { return *ball_; }
    ReportViews& Reports() { return *reports_; }
    ShareActions& Share() { return *share_; }
    ShareCodeActions& ShareCodes() { return *shareCodes_; }
    // The pitch's renderer (tests switch it to reference mode).
    pitch::PitchRenderer& Renderer() { return renderer_; }
    // The empty pitch, 331 x 401, drawn at the start of every redraw.
    const QImage& PitchBackground() const { return pitchBackground_; }
    // A copy of the last complete redraw, the logo's background.
    const QImage& PitchSnapshot() const { return pitchSnapshot_; }
    // The logo and where it stands.
    ScrollingLogo& Logo() { return logo_; }

    // ---- Handlers -------------------------------------------------------------
    void FormDestroy();
    void CheckHintsClick();
    void BrowseClick(QObject* sender);
    void BtnSaveClick();
    void UpdateTeamInstructions();
    void UpdatePlayersInstructions();
    void PlayersGridSelectCell(int col, int row);
    void ComboValueChange(int index);
    void ChangeLanguage(QObject* sender);
    // The only redraw: background, zone rectangle, second tactic as the active
    // tab wants it, main tactic, comparison bars, then the snapshot. Stops the
    // logo timer first and starts it again only on the Options tab.
    void UpdateFields();
    // UpdateFields without asking for the repaint: returns the area of the
    // picture that changed, for a caller that draws more over it.
    pitch::ChangedArea RedrawFields();
    void CheckColorClick(QObject* sender);
    void CalculateBias();
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void TimerTimer();
    void HideLogoClick();

    // ---- Menu items -------------------------------------------------------------
    // Undo and redo one change; nothing while a player is being dragged.
    void UndoClick();
    void RedoClick();
    // The zone tools, each one undo step: the current zone's positions into
    // the zones chosen in the "Copy Zone To" dialog; the current zone and
    // mode turned left to right; the zones between two zones of a third or a
    // quarter evenly spaced.
    void CopyZoneClick();
    void MirrorZoneClick();
    void FillBetweenClick();
    // Edit > Line Tools: the tool on the selection, or on all eleven when
    // nothing is selected, in the shown zone and mode or, with askZones, in
    // the zones and modes chosen in the zone chooser; one undo step.
    void LineToolClick(line_tools::LineTool tool, bool askZones);
    void AboutClick();

    // ---- Opening and saving ------------------------------------------------------
    // Loads a file as the open dialog's choice would be loaded: the main
    // tactic (clearing the undo history) or the second one. A failed load shows
    // its error and changes nothing. No question about unsaved changes here.
    bool LoadTacticFile(bool main, const QString& path);
    // The files of the command line, in order: the main tactic, then the second
    // one (only when the main one loaded, as the second button needs it). A
    // main tactic opened from outside the Options tab's buttons (the command
    // line, the file manager, a drop, the library) brings the General tab to
    // the front.
    void OpenFiles(const QStringList& files);
    // When the main tactic has unsaved changes, asks Save / Discard / Cancel;
    // true when the caller may go on (saved, discarded or nothing to lose).
    bool MaybeSaveChanges(const QString& before);
    // The reserve copy, then the main tactic into its file; errors are shown.
    bool SaveMainTactic();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BindEvents();
    // Menu items enabled as the buttons they mirror and as the history allows.
    void UpdateActions();
    // A change of the main tactic: an undo or redo shows its zone and mode;
    // the grid and the picture follow the tactic.
    void ShowChange(const TacticChange& change);
    // The tactic file a drag offers at a point of the window, if it can be
    // loaded there; main is set to the side it loads.
    std::optional<QString> DropAt(const QMimeData* data, QPoint point, bool& main) const;
    void ShowTab(QWidget* page, bool visible);
    // The active page as the pitch picture sees it.
    pitch::PitchTab ActiveTab() const;
    // The zone and mode named on the mode panel, or, while a dragged player is
    // over no grid cell, that releasing leaves him where he was.
    void ShowZoneName();

    Language language_ = Language::English;  // for the dialogs that follow the captions
    TCmInfo gameInfo_;
    TacticDocument* document_ = nullptr;
    SecondTacticFile second_;
    PitchViewState* view_ = nullptr;
    // Draws the pitch picture and the drag feedback, reusing what did not change.
    pitch::PitchRenderer renderer_;
    QImage pitchBackground_;
    QImage pitchSnapshot_;
    ScrollingLogo logo_;
    PitchController* pitch_ = nullptr;
    BallAndPlay* ball_ = nullptr;
    ReportViews* reports_ = nullptr;
    ShareActions* share_ = nullptr;
    ShareCodeActions* shareCodes_ = nullptr;
    HintsSwitch* hints_ = nullptr;
    tactic_library::TacticLibraryWindow* library_ = nullptr;
};

}  // namespace pitchwright
