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
// drops, loaded as Load and Load 2nd load them; the large view from the
// keyboard, and Undo and Redo of its drags and key steps.
//
// The window builds its controls and shows what the objects it creates hold:
// the main tactic is a ViewerDocument (its bytes, file, history, load, save
// and every edit), the second tactic a SecondTactic, what is shown a
// ViewerViewState, and the large view's pointer and keyboard work a
// LargeViewController. The handlers read controls and call into them; the
// window redraws what the document reports as changed. Bytes, offsets,
// pictures, summary lines, set names and drop targets come from the pure
// units ViewerBuffer, ViewerDrawing, SetName and DropTarget. Failures reach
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
#include "viewer/LargeViewController.h"
#include "viewer/PictureBox.h"
#include "viewer/SecondTactic.h"
#include "viewer/ViewerBuffer.h"
#include "viewer/ViewerDocument.h"
#include "viewer/ViewerDrawing.h"
#include "viewer/ViewerViewState.h"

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

// The title of the program, used for its error reports.
inline const QString kProgramTitle = QStringLiteral("pitchboard");

// The open dialogs' filter as the platform's dialog takes it:
// "description (pattern pattern)" from "description|pattern;pattern".
QString OpenDialogFilter(const QString& descriptionBarPatterns);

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
    // The large view's keys and focus stop reaching its controller before
    // the controls go.
    ~TMainForm() override;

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
    // Selecting one sets the view state's overlay; the pictures follow at
    // the next drawing (a click on an item redraws at once).
    int teRadioItemIndex() const;
    void SetTeRadioItemIndex(int index);

    // Files named at start: the first as Load loads it, then the second as
    // Load 2nd does, if the first was loaded (as "Load 2nd" waits for it).
    // Errors are shown as the buttons show them.
    void OpenFiles(const QStringList& files);

    // Undo and Redo of the large view's changes, with the standard keys.
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

    // The objects the window shows: the main tactic, the second tactic, what
    // is shown, and the large view's pointer and keyboard.
    ViewerDocument& Document() { return *document_; }
    const ViewerDocument& Document() const { return *document_; }
    const SecondTactic& Second() const { return second_; }
    ViewerViewState& ViewState() { return *viewState_; }
    const ViewerViewState& ViewState() const { return *viewState_; }
    LargeViewController& LargeView() { return *largeView_; }
    const LargeViewController& LargeView() const { return *largeView_; }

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

    // What the document reports as changed, shown: after a load everything
    // that shows the main tactic, after a position's change the large view
    // when it shows that set; the title's [*] either way.
    void ShowChange(const ViewerChange& change);
    // Shows set `tag` in the large view as a click on its thumbnail does, its
    // tab brought to the front.
    void ShowSet(int tag);
    void ShowDragLabels(int slot, int x, int y);
    // During a drag: the cell in the third label.
    void ShowDragCell(int x, int y);
    void HideDragLabels();
    void UndoClick();
    void RedoClick();

    void DrawSmallImages();
    // The thumbnail of one set: a change to one set's positions shows in its
    // own thumbnail alone (the overlay reads the second tactic only).
    void DrawSmallImage(int tag);
    // The key steps' thumbnails, once the presses have paused.
    void DrawDueSmallImages();
    void DrawBigImage(uint16_t tag);
    void FillPlayersMemo();
    void UpdateCaption();
    void ShowErrorReport(const std::string& message);

    QButtonGroup* teRadioItems = nullptr;

    std::array<PictureBox*, viewer::kTagCount + 1> SmallImages{};  // index = tag, 1..24
    ViewerDocument* document_ = nullptr;
    SecondTactic second_;
    ViewerViewState* viewState_ = nullptr;
    LargeViewController* largeView_ = nullptr;
};

}  // namespace pitchboard
