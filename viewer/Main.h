// The viewer's one window, TMainForm ("MainForm"): the Load / Save / Load 2nd
// buttons and the "Draw 2nd" overlay choice on the top panel, the twenty-four
// thumbnails on the "With Ball" and "Without Ball" tabs, the large view for
// dragging positions with its three labels, and the player summary.
//
// The window only reads controls and shows results: the bytes, offsets,
// pictures and summary lines come from the pure units ViewerBuffer and
// ViewerDrawing. Failures reach the standard error report: a modal message
// box with a stop icon and an OK button, titled with the program's title.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <cstdint>

#include "platform/Dialogs.h"
#include "viewer/PictureBox.h"
#include "viewer/ViewerBuffer.h"
#include "viewer/ViewerDrawing.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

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

// An open-file dialog's settings; it offers again the file chosen last.
struct TOpenDialog {
    platform::OpenFileRequest request;
    // The chosen path, or nothing when the user cancels.
    std::optional<QString> Execute(QWidget* parent);
};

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

    // The selected item of "Draw 2nd": 0 "No", 1 "Versus", 2 "Modification".
    int teRadioItemIndex() const;
    void SetTeRadioItemIndex(int index);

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

private:
    void DrawSmallImages();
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
};
