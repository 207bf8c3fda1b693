// The editor's one window, TMainForm, and the program-wide objects it shares
// with its handlers.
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

#include "editor/Captions.h"
#include "editor/Cm_info.h"
#include "editor/PitchGeometry.h"
#include "editor/ValueList.h"
#include "editor/PitchRenderer.h"
#include "platform/Dialogs.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMimeData;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QUndoStack;
class PitchImage;
class RadioGroup;
class TCmTactic;
class TacticEdit;

// ---- Program-wide objects -------------------------------------------------
// Created by the window's construction and freed by FormDestroy, or alive for
// the whole program; see TMainForm.
extern TCmTactic* MainTactic;     // edited and saved; never replaced by another object
extern TCmTactic* SecondTactic;   // shown beside the main tactic and compared with it
extern QString MainFileName;      // path MainTactic was last loaded from, as the dialog gave it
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
extern int DragSlot;      // slot index of the player being dragged
extern bool DragActive;   // a drag is in progress

// The tag of a control (1: main tactic or Russian, 2: second tactic or
// English); 0 for a control without one.
int ControlTag(const QObject* control);

// The warning shown when the game is not found: true when the user answers
// Yes and the program goes on, false on No.
bool ConfirmStartWithoutGame(QWidget* parent);

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window in the fixed order of its start-up. When the game is
    // not in the registry and the user answers No to the warning, the process
    // ends here with status -1, before any window is shown.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- Controls (objectName = member name) --------------------------------
    // Menu bar: File, Edit, Help.
    QMenu* MenuFile = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* ActionOpenMain = nullptr;    // as Browse1
    QAction* ActionOpenSecond = nullptr;  // as Browse2
    QAction* ActionSave = nullptr;        // as BtnSave
    QAction* ActionExportPicture = nullptr;
    QAction* ActionQuit = nullptr;
    QAction* ActionUndo = nullptr;
    QAction* ActionRedo = nullptr;
    QAction* ActionCopyZone = nullptr;
    QAction* ActionMirrorZone = nullptr;
    QAction* ActionAbout = nullptr;

    // The changes to the main tactic since it was loaded; its clean point is
    // the last save.
    QUndoStack* UndoStack = nullptr;

    QTabWidget* PageControl = nullptr;
    QWidget* TabGeneral = nullptr;
    QWidget* TabCompare = nullptr;
    QWidget* TabAnti = nullptr;
    QWidget* TabOptions = nullptr;

    // General tab.
    QWidget* GeneralPanel = nullptr;
    QLabel* LabelTT = nullptr;
    std::array<QLabel*, 8> LabelTi{};  // 1..7
    std::array<QLabel*, 8> Ti{};       // 1..7
    QLabel* LabelPT = nullptr;
    QCheckBox* HideNo = nullptr;
    QCheckBox* HideTeam = nullptr;
    ValueList* ComboValue = nullptr;  // a QComboBox that stores only picks
    QTableWidget* PlayersGrid = nullptr;

    // Compare tab.
    QLabel* AttackLab = nullptr;
    QLabel* T1Att = nullptr;
    QLabel* T2Att = nullptr;
    QProgressBar* AttackMain = nullptr;
    QProgressBar* AttackSecond = nullptr;
    QLabel* PoorA = nullptr;
    QLabel* NormalA = nullptr;
    QLabel* SuperA = nullptr;
    QLabel* DefenceLab = nullptr;
    QLabel* T1Def = nullptr;
    QLabel* T2Def = nullptr;
    QProgressBar* DefenceMain = nullptr;
    QProgressBar* DefenceSecond = nullptr;
    QLabel* PoorD = nullptr;
    QLabel* NormalD = nullptr;
    QLabel* SuperD = nullptr;

    // Anti tab.
    QPushButton* BtnOffSide = nullptr;
    QPushButton* BtnMarking = nullptr;
    QLabel* Warning = nullptr;
    QLabel* LabelDone = nullptr;

    // Options tab.
    QGroupBox* GeneralOptions = nullptr;
    QCheckBox* CheckHints = nullptr;
    QCheckBox* ReserveCopy = nullptr;  // shown and translated; every save makes the copy
    QPushButton* BtnRussian = nullptr;
    QPushButton* BtnEnglish = nullptr;
    QGroupBox* ImageOptions = nullptr;
    RadioGroup* CheckMainColor = nullptr;
    RadioGroup* CheckSecondColor = nullptr;
    QCheckBox* SmoothMove = nullptr;
    QCheckBox* ClearBack = nullptr;
    QCheckBox* HideLogo = nullptr;

    // Pitch panel.
    QFrame* ImagePanel = nullptr;
    QFrame* ModePanel = nullptr;
    QRadioButton* WithBall = nullptr;
    QRadioButton* WithoutBall = nullptr;
    PitchImage* Image = nullptr;

    // Load panel.
    QFrame* LoadPanel = nullptr;
    QLabel* LabelT1 = nullptr;
    QLabel* LabelTN1 = nullptr;
    QPushButton* Browse1 = nullptr;
    QPushButton* BtnSave = nullptr;
    QLabel* LabelT2 = nullptr;
    QLabel* LabelTN2 = nullptr;
    QPushButton* Browse2 = nullptr;

    // The open dialog's settings (filter, default extension, start folder);
    // run through platform::ShowOpenFileDialog. The colour dialog is
    // platform::ShowColorDialog.
    platform::OpenFileRequest OpenDialog;
    QTimer* Timer = nullptr;  // 50 ms, stopped; drives the logo

    // ---- The players grid by its own cells ----------------------------------
    // Column 0 holds the slot numbers and row 0 the headers; cells (1..14, 1..11)
    // hold the instruction words.
    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    // The current cell, (-1, -1) when there is none yet.
    int GridCol() const;
    int GridRow() const;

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

    // ---- The pitch view ---------------------------------------------------------
    // The only redraw: background, zone rectangle, second tactic as the active
    // tab wants it, main tactic, comparison bars, then the snapshot. Stops the
    // logo timer first and starts it again only on the Options tab.
    void UpdateFields();
    void CheckColorClick(QObject* sender);
    void CalculateBias();
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void TimerTimer();
    void HideLogoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void BuildGeneralTab();
    void BuildCompareTab();
    void BuildAntiTab();
    void BuildOptionsTab();
    void BuildImagePanel();
    void BuildLoadPanel();
    void BuildMenus();
    void BindEvents();
    // Menu items enabled as the buttons they mirror and as the history allows.
    void UpdateActions();
    // One change to the main tactic: applied, and kept as one undo step.
    void PushEdit(TacticEdit* edit);
    // The undo history moved: show the change undone or redone.
    void UndoIndexChanged(int index);
    // The tactic file a drag offers at a point of the window, if it can be
    // loaded there; main is set to the side it loads.
    std::optional<QString> DropAt(const QMimeData* data, QPoint point, bool& main) const;
    void ShowTab(QWidget* page, bool visible);
    void ShowError(const QString& caption, const QString& text);

    // The active page as the pitch picture sees it.
    pitch::PitchTab ActiveTab() const;
    // The dotted rectangle of a ball zone.
    void DrawZoneMarker(int zone);
    // A tactic's eleven markers for a zone and mode. Main colours and a
    // two-pixel outline for MainTactic itself; for any other tactic the second
    // colours, shifted by (+2, +2), and turned round unless Compare is active.
    void DrawTactic(const TCmTactic& tactic, int zone, bool withBall);
    // The application-wide pointer during a drag: hidden or back to default.
    // Hiding twice stays one hide, so a release always brings the pointer back.
    void SetPointerHidden(bool hidden);

    bool hintsShown_ = true;
    bool pointerHidden_ = false;
    Language language_ = Language::English;  // for the dialogs that follow the captions
    bool pushingEdit_ = false;   // the history moves because of a new change
    bool clearingUndo_ = false;  // the history is dropped by a load
    int undoIndexShown_ = 0;     // the history's index the window shows
    // Draws the pitch picture and the drag feedback, reusing what did not change.
    pitch::PitchRenderer renderer_;
};
