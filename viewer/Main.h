// The viewer's one window, pitchboard::TMainForm ("MainForm"): the Load / Save / Load 2nd
// buttons and the "Draw 2nd" overlay choice on the top panel, the twenty-four
// thumbnails on the "With Ball" and "Without Ball" tabs, the large view for
// dragging positions with its three labels, and the player summary.
//
// Beyond that: a frame around the chosen thumbnail and a label beside the
// large view naming the set it shows; the large view redrawn for the new file
// after Load and when "Draw 2nd" changes; the title's [*] marking unsaved
// drags, with a Save / Discard / Cancel question before they would be lost
// (closing, loading another main file); files from the command line and from
// drops, loaded as Load and Load 2nd load them.
//
// The large view from the keyboard (MainKeys.cpp): it takes the keyboard
// focus; the player its keys act on is ringed while it has it; digits, Tab
// and minus select, the arrows step him, Page Up / Page Down, Ctrl+Left /
// Ctrl+Right and B show another set. Drags and key steps are undo steps
// (History, with Undo and Redo on the window), runs of arrow steps of one
// player in one set merged into one.
//
// The window only reads controls and shows results: the bytes, offsets,
// pictures, summary lines, set names, drop targets and what the large view's
// keys mean come from the pure units ViewerBuffer, ViewerDrawing, SetName,
// DropTarget and LargeViewKeys. Failures reach
// the standard error report: a modal message box with a stop icon and an OK
// button, titled with the program's title.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <cstdint>

#include "platform/Dialogs.h"
#include "viewer/DropTarget.h"
#include "viewer/PictureBox.h"
#include "viewer/ViewerBuffer.h"
#include "viewer/ViewerDrawing.h"

class QAction;
class QButtonGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QUndoStack;

// How long after the last arrow press of a run its thumbnail is drawn.
inline constexpr int kThumbnailDelayMs = 150;

// The title of the program, used for its error reports.
inline const QString kProgramTitle = QStringLiteral("pitchboard");

// The open dialogs' filter as the platform's dialog takes it:
// "description (pattern pattern)" from "description|pattern;pattern".
QString OpenDialogFilter(const QString& descriptionBarPatterns);

// The state shared by the window's handlers, alive for the whole run: the
// first 1461 bytes of the main and the second file (index = file offset) and
// the two paths, each taken over only when its load succeeded. A new window
// starts them at zero and empty.
extern viewer::TacticBuffer MainBuffer;
extern viewer::TacticBuffer SecondBuffer;
extern QString MainPath;
extern QString SecondPath;
// The main file's first 1461 bytes as last loaded or saved: MainBuffer holds
// unsaved changes while a main file is loaded and the two differ.
extern viewer::TacticBuffer MainBufferOnDisk;

// An open-file dialog's settings; it offers again the file chosen last.
struct TOpenDialog {
    platform::OpenFileRequest request;
    // The chosen path, or nothing when the user cancels.
    std::optional<QString> Execute(QWidget* parent);
};

namespace pitchboard {

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // Controls, in declaration order.
    QTabWidget* tePageControl = nullptr;
    QFrame* ButtonPanel = nullptr;
    QPushButton* teLoad = nullptr;
    TOpenDialog teOpenDialog2;
    QWidget* teWithBall = nullptr;
    QWidget* teWithoutBall = nullptr;
    PictureBox *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr,
               *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
               *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Image12 = nullptr,
               *Image13 = nullptr, *Image14 = nullptr, *Image15 = nullptr, *Image16 = nullptr,
               *Image17 = nullptr, *Image18 = nullptr, *Image19 = nullptr, *Image20 = nullptr,
               *Image21 = nullptr, *Image22 = nullptr, *Image23 = nullptr, *Image24 = nullptr;
    QPushButton* teLoad2 = nullptr;
    TOpenDialog teOpenDialog;
    QGroupBox* teRadio = nullptr;
    PictureBox* BigImage = nullptr;
    QPushButton* btSave = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* PlayersMemo = nullptr;

    // Beside the large view: the name of the set it shows, or the request to
    // choose one. Around the chosen thumbnail, outside its picture: ChosenFrame,
    // shown on the chosen thumbnail's tab sheet.
    QLabel* ChosenSetLabel = nullptr;
    QWidget* ChosenFrame = nullptr;

    // The selected item of "Draw 2nd": 0 "No", 1 "Versus", 2 "Modification".
    int teRadioItemIndex() const;
    void SetTeRadioItemIndex(int index);

    // Files named at start: the first as Load loads it, then the second as
    // Load 2nd does, if the first was loaded (as "Load 2nd" waits for it).
    // Errors are shown as the buttons show them.
    void OpenFiles(const QStringList& files);

    // True while a main file is loaded and MainBuffer differs from it.
    bool HasUnsavedChanges() const;

    // The large view's changes (drags and key steps), one step each; a new
    // history with every main file loaded. Undo and Redo are the window's
    // actions for it, with the standard keys.
    QUndoStack* History = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    // The slot (1..11) the large view's keys act on, and whether his ring is
    // shown (only while the large view has the keyboard and shows a set).
    int KeySlot() const { return keySlot_; }
    bool RingShown() const;

public slots:
    void FormShow();
    void teLoadClick();
    void teLoad2Click();
    void btSaveClick();
    void teRadioClick();
    void SmallImageClick(PictureBox* sender);
    void BigImageMouseDown(PictureBox* sender, Qt::MouseButton button,
                           Qt::KeyboardModifiers shift, int x, int y);
    void BigImageMouseMove(PictureBox* sender, Qt::KeyboardModifiers shift, int x, int y);
    void BigImageMouseUp(PictureBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class SetAside { Closing, LoadingAnother };
    // Load and Load 2nd after their dialogs: true when the file was loaded.
    bool LoadMainFile(const QString& path);
    bool LoadSecondFile(const QString& path);
    // The Save button's work: true when written.
    bool SaveMainFile();
    // Asks Save / Discard / Cancel when unsaved changes would be lost; true
    // when the caller may go on (saved, discarded, or nothing to lose).
    bool MaySetMainBufferAside(SetAside why);
    void UpdateModified();
    void ShowChosenSet();
    // The tactic a drag over the window would load from `data` at `at`, with
    // its path; Refused when it is no single local file or has no place.
    struct DropDecision {
        viewer::DropTarget target = viewer::DropTarget::Refused;
        QString path;
    };
    DropDecision DecideDrop(const QMimeData* data, QPoint at, Qt::KeyboardModifiers modifiers) const;

    // The large view's keyboard (MainKeys.cpp): true when the key was used.
    bool BigImageKeyPress(int key, Qt::KeyboardModifiers modifiers);
    void BigImageFocusChange(bool focusIn, Qt::FocusReason reason);
    void SelectKeySlot(int slot);
    void StepKeySlot(int columns, int rows);
    // Shows set `tag` in the large view as a click on its thumbnail does, its
    // tab brought to the front.
    void ShowSet(int tag);
    // The ring where the key slot stands in the set shown, when it is shown.
    void PlaceRing();
    void ShowDragLabels(int slot, int x, int y);
    void HideDragLabels();
    // Escape during a drag: the player back where the press found him.
    void CancelDrag();
    // The drag's undo step, when it moved the player.
    void FinishDragStep();
    void UndoClick();
    void RedoClick();
    // After the history moved: the pictures and the title's [*] brought up to
    // date, and the set the step changed shown.
    void ShowHistoryStep(int tag);

    void DrawSmallImages();
    // The thumbnail of one set: a change to one set's positions shows in its
    // own thumbnail alone (the overlay reads the second tactic only).
    void DrawSmallImage(int tag);
    // A key step's thumbnail, drawn once the presses pause (kThumbnailDelayMs)
    // rather than for every press, as a drag's thumbnails wait for the release.
    void LaterDrawSmallImage(int tag);
    void DrawDueSmallImages();
    void DrawBigImage(uint16_t tag);
    void FillPlayersMemo();
    void UpdateCaption();
    void ShowErrorReport(const std::string& message);

    QButtonGroup* teRadioItems = nullptr;

    std::array<PictureBox*, viewer::kTagCount + 1> SmallImages{};  // index = tag, 1..24
    int32_t DragX = 0;
    int32_t DragY = 0;
    bool Dragging = false;
    int32_t DragPlayer = 0;
    viewer::BufferPosition dragBefore_;  // where the press found the dragged player
    int keySlot_ = 1;
    QTimer* thumbnailTimer_ = nullptr;
    std::array<bool, viewer::kTagCount + 1> thumbnailsDue_{};  // index = tag
    bool ringWanted_ = false;  // Tab or a key asked for the ring; a click alone does not
};

}  // namespace pitchboard
