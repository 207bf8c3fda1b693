// The editor's one window, TMainForm, and the program-wide objects it shares
// with its handlers. The window builds its controls (MainFormControls, whose
// members it inherits under their described names) and handles what the user
// does; the main tactic's file, history, load and save are the document's
// (TacticDocument), the pitch's pointer work the pointer unit's (PitchPointer).
//
// The window opens up in three states and never moves back: Empty (only the
// Options tab, Browse1), Main loaded (General tab, pitch, Browse2 and BtnSave)
// and Both loaded (Compare and Anti tabs too).
//
// Above the 790 x 482 client area a menu bar offers the buttons' work again
// (open, save), undo and redo of every change to the main tactic, the zone
// tools and the picture export. The title's [*] shows unsaved changes, and
// closing or loading over them asks first. Tactic files also come from the
// command line and from drops on the window.
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "editor/EditCommands.h"
#include "editor/MainFormUi.h"
#include "editor/PitchPointer.h"
#include "editor/BallPlay.h"
#include "editor/PlayerGlide.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/TacticDocument.h"
#include "editor/TacticSheet.h"
#include "editor/TacticReport.h"
#include "editor/ViewSettings.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchRenderer.h"
#include "editor/tactic/Captions.h"
#include "editor/tactic/Cm_info.h"
#include "editor/tactic/LineTools.h"

class QMimeData;
class TCmTactic;

// ---- Program-wide objects -------------------------------------------------
// Created by the window's construction and freed by FormDestroy, or alive for
// the whole program; see TMainForm.
extern TCmTactic* MainTactic;     // the document's tactic: edited and saved; never replaced
extern TCmTactic* SecondTactic;   // shown beside the main tactic and compared with it
// MainFileName (TacticDocument.h): path MainTactic was last loaded from.
extern TCmInfo GameInfo;          // the game installation found at start-up
extern QImage* PitchBackground;   // the empty pitch, 331 x 401, drawn at the start of every redraw
extern QImage* PitchSnapshot;     // copy of the last complete redraw, the logo's background
// The logo's lines 1..6 (index 0 is unused). The language switch writes 2, 3 and 6.
extern std::array<QString, 7> LogoLines;

// ---- Drawing state of the pitch view ----------------------------------------
extern int32_t CurrentZone;  // ball zone index shown, 0..11
extern QColor MainBrushColor;
extern QColor MainPenColor;
extern QColor SecondBrushColor;
extern QColor SecondPenColor;
extern int32_t LogoTop;   // y of the logo's title line
extern int32_t LogoLeft;  // x of the logo's lines 2 to 6
// DragSlot and DragActive (PitchPointer.h): the drag in progress.

// The tag of a control (1: main tactic or Russian, 2: second tactic or
// English); 0 for a control without one.
int ControlTag(const QObject* control);

// The warning shown when the game is not found: true when the user answers
// Yes and the program goes on, false on No.
bool ConfirmStartWithoutGame(QWidget* parent);

namespace pitchwright {

class TMainForm : public QMainWindow, public MainFormControls {
    Q_OBJECT

public:
    // Builds the window in the fixed order of its start-up. When the game is
    // not in the registry and the user answers No to the warning, the process
    // ends here with status -1, before any window is shown.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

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

    // ---- Menu items -------------------------------------------------------------
    // Undo and redo one change; nothing while a player is being dragged.
    void UndoClick();
    void RedoClick();
    // Copies the current zone's positions into the zones chosen in the "Copy
    // Zone To" dialog; one undo step.
    void CopyZoneClick();
    // Turns the current zone's positions of the current mode left to right;
    // one undo step.
    void MirrorZoneClick();
    // Saves the pitch as it is shown (no drag feedback, no logo) as a PNG file.
    void ExportPictureClick();
    void AboutClick();
    // Writes the main tactic as edited into a file chosen in a save dialog
    // (".tct" added when missing) and works on that file from then on; the
    // file it came from is not touched. Errors are shown. True when written.
    bool SaveAsClick();
    // The main tactic as plain text, or laid out for a forum post with the
    // shown zone drawn in text, onto the clipboard, in the interface language.
    void CopyAsTextClick();
    void CopyForumClick();
    // The pitch as Export Picture makes it, onto the clipboard.
    void CopyPictureClick();
    // The tactic sheet as a PDF or PNG file (the save dialog's file type),
    // written complete or not at all; errors are shown. True when written.
    bool ExportSheetClick();
    // The tactic sheet on paper, through Qt's print dialog or its preview.
    void PrintClick();
    void PrintPreviewClick();

    // ---- The tactic report and the pitch's optional views (MainFormReport.cpp) --
    // Opens the report window on a page, filled for the tactics as they are.
    void ShowReport(TacticReport::Page page);
    // Shows a line's zone and mode (and the Compare tab for the second
    // tactic, or General from Options) and rings its players until the next
    // change of a tactic.
    void GoToReportPlace(const TacticReport::Place& place);
    // The report window, once opened; null before.
    TacticReport* Report() const { return report_; }

    // ---- The ball and the players' glide (MainFormBall.cpp) ---------------------
    // The glide in progress between two zones or modes, if any.
    PlayerGlide& Glide() { return *glide_; }
    // Play along the chosen route.
    BallPlay& Play() { return *play_; }
    // Where the ball is drawn while shown: the pointer's place during a ball
    // drag, else the current zone's centre.
    pitch::PixelPoint BallPlace() const;
    // The pitch's renderer (tests switch it to reference mode).
    pitch::PitchRenderer& Renderer() { return renderer_; }

    // ---- Opening and saving ------------------------------------------------------
    // Loads a file as the open dialog's choice would be loaded: the main
    // tactic (clearing the undo history) or the second one. A failed load shows
    // its error and changes nothing. No question about unsaved changes here.
    bool LoadTacticFile(bool main, const QString& path);
    // The files of the command line, in order: the main tactic, then the second
    // one (only when the main one loaded, as the second button needs it).
    void OpenFiles(const QStringList& files);
    // When the main tactic has unsaved changes, asks Save / Discard / Cancel;
    // true when the caller may go on (saved, discarded or nothing to lose).
    bool MaybeSaveChanges(const QString& before);
    // The reserve copy, then the main tactic into its file; errors are shown.
    // A save that worked marks the undo history's clean point.
    bool SaveMainTactic();
    // The main tactic as a document: its file, history, load and save.
    TacticDocument& Document() { return *document_; }

    // ---- The pitch view ---------------------------------------------------------
    // The only redraw: background, zone rectangle, second tactic as the active
    // tab wants it, main tactic, comparison bars, then the snapshot. Stops the
    // logo timer first and starts it again only on the Options tab.
    void UpdateFields();
    // UpdateFields without asking for the repaint: returns the area of the
    // picture that changed, for a caller that draws more over it and asks
    // for one repaint of all of it.
    pitch::ChangedArea RedrawFields();
    void CheckColorClick(QObject* sender);
    void CalculateBias();
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void TimerTimer();
    void HideLogoClick();

    // ---- The keyboard on the pitch (MainunitKeys.cpp) ---------------------------
    // A key pressed while the pitch has the keyboard: select a player (Tab,
    // Shift+Tab, 1..9, 0, -), move him (arrows; Shift: three cells), step the
    // zone (Page Up/Down, Ctrl+Left/Right) or the mode (B), Escape. True when
    // the key was used. During a drag every key but Escape is swallowed.
    bool ImageKeyPress(int key, Qt::KeyboardModifiers modifiers);
    // The pitch took or lost the keyboard: Tab and Shift+Tab bring the ring
    // of the first or last player; the keyboard going to another control
    // hides it (a menu or another window only while it has the keyboard).
    void ImageFocusChange(bool focusIn, Qt::FocusReason reason);
    // Escape during a drag: the player stays, nothing is stored, the
    // feedback goes. False when no drag ran.
    bool CancelDrag();
    // Edit > Fill Between Zones: the zones between two zones of a third or a
    // quarter take evenly spaced positions; one undo step.
    void FillBetweenClick();
    // The slot index the keyboard acts on, and whether the rings are shown.
    int KeySlot() const { return keySlot_; }
    bool SelectionShown() const;
    // The players selected, in the order they were selected (the keyboard's
    // player last); empty while no ring shows.
    std::vector<int> SelectedSlots() const;
    // A press on the pitch with the keys held: Ctrl+click adds or removes the
    // player under the pointer to or from the selection; a left press on no
    // player clears the selection; anything else is ImageMouseDown's.
    void ImagePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // Edit > Line Tools: the tool on the selection, or on all eleven when
    // nothing is selected, in the shown zone and mode or, with askZones, in
    // the zones and modes chosen in the zone chooser; one undo step.
    void LineToolClick(line_tools::LineTool tool, bool askZones);
    // Moves and releases on the pitch with the keys held: a Shift+drag that
    // began on no player draws a rectangle and selects the players whose
    // markers it holds; anything else is ImageMouseMove's and ImageMouseUp's.
    void ImagePointerMove(int x, int y);
    void ImagePointerRelease(Qt::MouseButton button, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BindEvents();
    // The share items (ShareActions.cpp): their signals, and their enabled
    // state, which follows the main tactic.
    void BindShareActions();
    void UpdateShareActions();
    // The sheet's content as the window shows the tactics now; the second
    // tactic only when `drawSecond` and one is loaded.
    tactic_sheet::SheetContent SheetContentNow(bool drawSecond) const;
    // Menu items enabled as the buttons they mirror and as the history allows.
    void UpdateActions();
    // An undo or redo: shows the change's zone and mode, when it has one, and
    // the tactic as it is now.
    void ShowChange(std::optional<TacticEdit::Place> shownAt, bool changesWords);
    // A player dropped on another cell: one undo step.
    void PushMove(const zone_tools::PositionChange& move);
    // The tactic file a drag offers at a point of the window, if it can be
    // loaded there; main is set to the side it loads.
    std::optional<QString> DropAt(const QMimeData* data, QPoint point, bool& main) const;
    void ShowTab(QWidget* page, bool visible);
    void ShowError(const QString& caption, const QString& text);
    // Whether the file `path` may be written after the save dialog returned
    // `chosen`: the dialog asked about the name it returned; a name made
    // longer after it (an extension added) is asked about here, when such a
    // file exists.
    bool MayWriteAddedName(const QString& caption, const QString& chosen, const QString& path);

    // The zone and mode named on the mode panel, or, while a dragged player is
    // over no grid cell, that releasing leaves him where he was.
    void ShowZoneName();
    // The selection rings (SelectionRings) over the picture just redrawn; the area drawn.
    pitch::ChangedArea DrawSelection(const pitch::PitchRenderer::RingSet& rings);
    // Where DrawSelection draws them.
    pitch::PitchRenderer::RingSet SelectionRings() const;
    // The keyboard's player stepped by cells on the screen; one undo step per
    // run of steps, with the drag's feedback text for the new cell.
    void StepKeySlot(int columns, int rows);
    void SelectKeySlot(int slot);

    // The active page as the pitch picture sees it.
    pitch::PitchTab ActiveTab() const;
    // The dotted rectangle of a ball zone.
    void DrawZoneMarker(int zone);
    // A tactic's eleven markers for a zone and mode. Main colours and a
    // two-pixel outline for MainTactic itself; for any other tactic the second
    // colours, shifted by (+2, +2), and turned round unless Compare is active.
    void DrawTactic(const TCmTactic& tactic, int zone, bool withBall);

    // The report's hooks: actions and settings at construction; after every
    // change of a tactic the open report is refilled and the rings go.
    void SetUpReport();
    void ReportChanged();
    void RefreshReport();
    // The switched-on views over a finished redraw; the rectangle drawn on.
    QRect DrawReportOverlays();
    // The scene UpdateFields draws.
    pitch::PitchScene CurrentScene() const;
    void SetUpBall();
    bool BallShown() const;
    // The glide's frame, or nothing, then the ball while shown, over a
    // finished redraw; the area drawn on.
    pitch::ChangedArea DrawBallAndGlide();
    // From these places to those of the picture now, beginning with a redraw.
    void StartGlide(const pitch::GlidePlaces& from);
    // Pointer hooks: true when the ball took the press, move or release.
    bool BallPress(Qt::MouseButton button, int x, int y);
    bool BallMove(int x, int y);
    bool BallRelease();
    void PlayClick();
    void PlayStep(int zone);

    bool hintsShown_ = true;
    Language language_ = Language::English;  // for the dialogs that follow the captions
    // The main tactic's file: its tactic, path, history, load and save.
    TacticDocument* document_ = nullptr;
    // Draws the pitch picture and the drag feedback, reusing what did not change.
    pitch::PitchRenderer renderer_;
    // Presses, drags and releases on the pitch.
    PitchPointer* pointer_ = nullptr;
    // The keyboard's player (slot index 0..10) and whether his ring shows.
    int keySlot_ = 0;
    bool selectionShown_ = false;
    std::vector<int> selection_{0};  // never empty; keySlot_ is one of its entries
    // A selection rectangle being drawn with Shift and the mouse.
    bool boxActive_ = false;
    QPoint boxFrom_, boxTo_;
    // A drag whose pointer is over no grid cell.
    bool dragOffGrid_ = false;
    // The tactic report, made when first opened.
    TacticReport* report_ = nullptr;
    ViewSettings viewSettings_;
    // The players a double click in the report went to; zone -1: any zone.
    struct MarkedPlayers {
        bool second = false;
        int zone = -1;
        bool withBall = true;
        std::array<bool, 11> players{};
    };
    std::optional<MarkedPlayers> marked_;
    PlayerGlide* glide_ = nullptr;
    BallPlay* play_ = nullptr;
    // Glide frames from pictures made once (DrawGlideFrame in reference mode).
    pitch::GlideFrameCache glideFrames_;
    bool ballDrag_ = false;             // the left press took the ball
    pitch::PixelPoint ballPointer_{};   // where the dragged ball is
};

}  // namespace pitchwright
