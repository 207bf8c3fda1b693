// The editor's one window, TMainForm, and the program-wide objects it shares
// with its handlers.
//
// The window opens up in three states and never moves back: Empty (only the
// Options tab, Browse1), Main loaded (General tab, pitch, Browse2 and BtnSave)
// and Both loaded (Compare and Anti tabs too).
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>

#include "editor/Cm_info.h"
#include "editor/PitchGeometry.h"
#include "editor/PitchRenderer.h"
#include "platform/Dialogs.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class PitchImage;
class RadioGroup;
class TCmTactic;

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
    QComboBox* ComboValue = nullptr;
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

private:
    void BuildControls();
    void BuildGeneralTab();
    void BuildCompareTab();
    void BuildAntiTab();
    void BuildOptionsTab();
    void BuildImagePanel();
    void BuildLoadPanel();
    void BindEvents();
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
    // Draws the pitch picture and the drag feedback, reusing what did not change.
    pitch::PitchRenderer renderer_;
};
