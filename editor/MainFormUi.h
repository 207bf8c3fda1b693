// The editor window's controls, in the shape of Qt's generated Ui classes:
// one struct of every control under its name (member name = objectName),
// filled by SetupControls, which places them, sets their fixed texts, hints,
// fonts and states, and builds the menu bar. TMainForm inherits it, so the
// handlers reach each control by its name. Signals are bound by the window.
#pragma once

#include <QString>
#include <array>

#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/ValueList.h"
#include "platform/Dialogs.h"
#include "platform/TacticFileLayout.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QWidget;

// The players grid: column 0 holds the slot numbers and row 0 the headers.
inline constexpr int kPlayersTableColumns = 15;
inline constexpr int kPlayersTableRows = tactic_file::kSlotCount + 1;

struct MainFormControls {
    // Creates every control as a child of `window`, in the window's fixed
    // layout: the 790 x 482 client area below the menu bar, centred on the
    // desktop. The window is not resizable.
    void SetupControls(QMainWindow* window);

    // Menu bar: File, Edit, View, Tactic, Help.
    QMenu* MenuFile = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* ActionOpenMain = nullptr;    // as Browse1
    QAction* ActionOpenSecond = nullptr;  // as Browse2
    QAction* ActionTacticLibrary = nullptr;  // the library window, Ctrl+L
    QAction* ActionSave = nullptr;        // as BtnSave
    QAction* ActionExportPicture = nullptr;
    QAction* ActionQuit = nullptr;
    QAction* ActionUndo = nullptr;
    QAction* ActionRedo = nullptr;
    QAction* ActionCopyZone = nullptr;
    QAction* ActionMirrorZone = nullptr;
    QAction* ActionFillBetween = nullptr;
    // Edit > Line Tools: on the shown zone and mode; and in its submenu
    // Apply to Zones, the same tools on the zones and modes chosen.
    QMenu* MenuLineTools = nullptr;
    QAction* ActionPushUp = nullptr;
    QAction* ActionDropBack = nullptr;
    QAction* ActionNarrow = nullptr;
    QAction* ActionWiden = nullptr;
    QAction* ActionAlignAcross = nullptr;
    QMenu* MenuApplyToZones = nullptr;
    QAction* ActionPushUpZones = nullptr;
    QAction* ActionDropBackZones = nullptr;
    QAction* ActionNarrowZones = nullptr;
    QAction* ActionWidenZones = nullptr;
    QAction* ActionAlignAcrossZones = nullptr;
    QAction* ActionAbout = nullptr;
    // Sharing a tactic: Save As, Export Tactic Sheet, Export Animation, Print Preview and Print
    // (File), Copy as Text, Copy for Forum and Copy Picture (Edit); built by
    // BuildShareMenuItems.
    QAction* ActionSaveAs = nullptr;
    QAction* ActionExportSheet = nullptr;
    QAction* ActionExportAnimation = nullptr;
    QAction* ActionPrintPreview = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionCopyText = nullptr;
    QAction* ActionCopyForum = nullptr;
    QAction* ActionCopyPicture = nullptr;
    QAction* ActionCopyShareCode = nullptr;    // after Copy Picture
    QAction* ActionImportShareCode = nullptr;  // after Open Second Tactic
    // View and Tactic, between Edit and Help: the pitch's optional views and
    // the tactic report (MainFormReportMenus.cpp).
    QMenu* MenuView = nullptr;
    QMenu* MenuTactic = nullptr;
    QAction* ActionShowBall = nullptr;      // checkable, off by default
    QAction* ActionPlay = nullptr;          // Space: play, pause, go on
    QAction* ActionStopPlay = nullptr;      // Escape, while playing or paused
    QMenu* MenuPlayRoute = nullptr;         // the routes, one checked
    std::array<QAction*, 8> ActionRoutes{}; // index = ball_glide::PlayRoute
    QAction* ActionMarkProblems = nullptr;  // checkable, off by default
    QAction* ActionShowChanges = nullptr;   // checkable, off by default
    QAction* ActionCheckTactic = nullptr;
    QAction* ActionChangesSinceSaved = nullptr;
    QAction* ActionDifferences = nullptr;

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
    QLabel* ZoneName = nullptr;  // "Zone 7 · With ball": the zone and mode shown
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

private:
    void BuildGeneralTab();
    void BuildCompareTab();
    void BuildAntiTab();
    void BuildOptionsTab();
    void BuildImagePanel();
    void BuildLoadPanel();
    void BuildMenus(QMainWindow* window);
    void BuildShareMenuItems(QMainWindow* window);
    void BuildReportMenus(QMainWindow* window);
};
