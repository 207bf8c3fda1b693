#include "viewer/Main.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStringList>
#include <QStyleOptionComplex>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

#include "platform/FileDrop.h"
#include "platform/UnsavedChanges.h"
#include "viewer/SetName.h"
#include "platform/TacticFileLayout.h"

using pitchboard::TMainForm;

namespace {

// The window's outer size is 773 x 545 with a standard sizeable frame; this
// is the client area inside it, where the controls are placed.
constexpr int kClientWidth = 765;
constexpr int kClientHeight = 518;
constexpr int kButtonPanelHeight = 55;

const QString kTacticFilter = QStringLiteral("00/01 tactics. It means .tct, .pct :)|*.tct;*.pct");

// Image1 .. Image24 by tag.
constexpr PictureBox* TMainForm::*kImageByTag[viewer::kTagCount + 1] = {
    nullptr,
    &TMainForm::Image1,  &TMainForm::Image2,  &TMainForm::Image3,  &TMainForm::Image4,
    &TMainForm::Image5,  &TMainForm::Image6,  &TMainForm::Image7,  &TMainForm::Image8,
    &TMainForm::Image9,  &TMainForm::Image10, &TMainForm::Image11, &TMainForm::Image12,
    &TMainForm::Image13, &TMainForm::Image14, &TMainForm::Image15, &TMainForm::Image16,
    &TMainForm::Image17, &TMainForm::Image18, &TMainForm::Image19, &TMainForm::Image20,
    &TMainForm::Image21, &TMainForm::Image22, &TMainForm::Image23, &TMainForm::Image24,
};


QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    label->hide();
    return label;
}

// The look of "Draw 2nd": a radio group's caption sits on the frame's top
// line, which leaves room for the items in the box's 49 pixels. Drawn by a
// style of the box alone (a style set on a widget is not passed on to its
// children), so the items keep the window's font and style.
class RadioGroupStyle : public QProxyStyle {
public:
    static constexpr int kFrameTop = 6;    // the frame's top line, half the caption's height
    static constexpr int kCaptionLeft = 9;
    static constexpr int kCaptionPadding = 2;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        if (control != CC_GroupBox) return QProxyStyle::subControlRect(control, option, subControl, widget);
        const QRect box = option->rect;
        const QRect frame = box.adjusted(0, kFrameTop, 0, 0);
        switch (subControl) {
        case SC_GroupBoxFrame: return frame;
        case SC_GroupBoxContents: return frame.adjusted(1, 1, -1, -1);
        case SC_GroupBoxLabel: {
            const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            const int textWidth = group ? option->fontMetrics.horizontalAdvance(group->text) : 0;
            return QRect(box.left() + kCaptionLeft, box.top(), textWidth + 2 * kCaptionPadding,
                         option->fontMetrics.height());
        }
        default: return QRect();
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || group == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->setBrush(Qt::NoBrush);
        const QRectF frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(caption, option->palette.color(QPalette::Window));
        const QPalette::ColorRole textRole = QPalette::WindowText;
        proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic,
                              option->palette, option->state & State_Enabled, group->text,
                              textRole);
        painter->restore();
    }
};

// A one-pixel frame in the selection colour around a thumbnail, drawn in the
// pixel-wide gap that surrounds every thumbnail on its sheet, so the
// thumbnail's own pixels stay as drawn. It lies beneath the thumbnails and
// lets the mouse through.
class ThumbnailFrame : public QWidget {
public:
    explicit ThumbnailFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ChosenFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // Around `thumbnail`, on its sheet.
    void Surround(QWidget* thumbnail) {
        setParent(thumbnail->parentWidget());
        setGeometry(thumbnail->geometry().adjusted(-1, -1, 1, 1));
        lower();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The set's name for the label: the zone kept together on the second line
// when the name wraps in the narrow space beside the large view.
QString SetNameForLabel(int tag) {
    QString text = QString::fromStdString(viewer::SetNameText(tag));
    const QString dash = QStringLiteral(" \u2014 zone ");
    if (text.contains(dash)) text.replace(dash, QStringLiteral(" \u2014\u00A0zone\u00A0"));
    return text;
}

}  // namespace

QString OpenDialogFilter(const QString& descriptionBarPatterns) {
    const qsizetype bar = descriptionBarPatterns.indexOf(QLatin1Char('|'));
    if (bar < 0) return descriptionBarPatterns;
    QStringList patterns =
        descriptionBarPatterns.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return descriptionBarPatterns.left(bar) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<QString> TOpenDialog::Execute(QWidget* parent) {
    std::optional<QString> chosen = platform::ShowOpenFileDialog(parent, request);
    if (chosen) request.fileName = *chosen;
    return chosen;
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    // Every window starts from the program's start state: zeros, no paths.
    document_ = new ViewerDocument(this);
    viewState_ = new ViewerViewState(this);

    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm"));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    resize(kClientWidth, kClientHeight);

    // Declared first, placed below the panel, as the panel takes the top.
    tePageControl = new QTabWidget(this);
    tePageControl->setObjectName(QStringLiteral("tePageControl"));
    tePageControl->setGeometry(0, kButtonPanelHeight, 449, kClientHeight - kButtonPanelHeight);

    ButtonPanel = new QFrame(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    ButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ButtonPanel->setGeometry(0, 0, kClientWidth, kButtonPanelHeight);

    teLoad = MakeButton(ButtonPanel, "teLoad", QStringLiteral("Load"), 8, 8, 75, 17);

    const platform::OpenFileRequest dialogSettings{QString(), QStringLiteral("."),
                                                   OpenDialogFilter(kTacticFilter), QString(),
                                                   QString()};
    teOpenDialog2.request = dialogSettings;

    teWithBall = new QWidget();
    teWithBall->setObjectName(QStringLiteral("teWithBall"));
    teWithoutBall = new QWidget();
    teWithoutBall->setObjectName(QStringLiteral("teWithoutBall"));
    // Tab sheets in the window-face colour, so the white thumbnails stand apart.
    for (QWidget* sheet : {teWithBall, teWithoutBall}) {
        sheet->setAutoFillBackground(true);
        sheet->setBackgroundRole(QPalette::Window);
    }
    tePageControl->addTab(teWithBall, QStringLiteral("With Ball"));
    tePageControl->addTab(teWithoutBall, QStringLiteral("Without Ball"));

    // Three rows of four in tag order on each tab: tags 1..12 without the
    // ball, 13..24 with it.
    static constexpr int kLefts[] = {1, 110, 219, 328};
    static constexpr int kTops[] = {1, 146, 291};
    for (int tag = 1; tag <= viewer::kTagCount; ++tag) {
        const int index = (tag - 1) % tactic_file::kZoneCount;
        QWidget* page = viewer::TagIsWithBall(tag) ? teWithBall : teWithoutBall;
        auto* image = new PictureBox(viewer::kThumbnailWidth, viewer::kThumbnailHeight, page);
        image->setObjectName(QStringLiteral("Image%1").arg(tag));
        image->SetTag(tag);
        image->move(kLefts[index % 4], kTops[index / 4]);
        connect(image, &PictureBox::Clicked, this, &TMainForm::SmallImageClick);
        this->*kImageByTag[tag] = image;
    }

    teLoad2 = MakeButton(ButtonPanel, "teLoad2", QStringLiteral("Load 2nd"), 472, 8, 75, 25);
    teLoad2->setEnabled(false);

    teOpenDialog.request = dialogSettings;

    teRadio = new QGroupBox(QStringLiteral("Draw 2nd"), ButtonPanel);
    teRadio->setObjectName(QStringLiteral("teRadio"));
    teRadio->setGeometry(568, 2, 185, 49);
    auto* radioStyle = new RadioGroupStyle;
    radioStyle->setParent(teRadio);
    teRadio->setStyle(radioStyle);
    teRadioItems = new QButtonGroup(teRadio);
    // Two columns: three items side by side do not fit the box's width in
    // every substitute of the window's font.
    auto* itemGrid = new QGridLayout(teRadio);
    itemGrid->setContentsMargins(6, 6, 4, 2);
    itemGrid->setHorizontalSpacing(4);
    itemGrid->setVerticalSpacing(0);
    static const char* const kItems[] = {"No", "Versus", "Modification"};
    for (int index = 0; index < 3; ++index) {
        auto* item = new QRadioButton(QString::fromLatin1(kItems[index]), teRadio);
        item->setObjectName(QStringLiteral("teRadioItem%1").arg(index));
        teRadioItems->addButton(item, index);
        itemGrid->addWidget(item, index / 2, index % 2);
    }
    teRadioItems->button(0)->setChecked(true);
    teRadio->setEnabled(false);
    // The items show the overlay and change it; a click also redraws.
    connect(teRadioItems, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) viewState_->SetOverlay(static_cast<viewer::OverlayMode>(index));
    });
    connect(teRadioItems, &QButtonGroup::idClicked, this, [this](int) { teRadioClick(); });

    BigImage = new PictureBox(viewer::kLargeViewWidth, viewer::kLargeViewHeight, this);
    BigImage->setObjectName(QStringLiteral("BigImage"));
    BigImage->move(464, 56);
    BigImage->SetTag(0);
    BigImage->setMouseTracking(true);
    // The keyboard reaches it by Tab or a click; its keys, like its presses,
    // are the large view's controller's.
    BigImage->setFocusPolicy(Qt::StrongFocus);
    largeView_ = new LargeViewController(*document_, *viewState_, *BigImage, this);
    connect(BigImage, &PictureBox::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                BigImageMouseDown(BigImage, button, shift, x, y);
            });
    connect(BigImage, &PictureBox::MouseMove, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        BigImageMouseMove(BigImage, shift, x, y);
    });
    connect(BigImage, &PictureBox::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                BigImageMouseUp(BigImage, button, shift, x, y);
            });

    btSave = MakeButton(ButtonPanel, "btSave", QStringLiteral("Save"), 8, 32, 75, 17);

    Label1 = MakeLabel(this, "Label1", QString(), 688, 72);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Position"), 688, 88);
    Label3 = MakeLabel(this, "Label3", QString(), 688, 104);

    // In the free strip right of the large view, under the three drag labels.
    ChosenSetLabel = new QLabel(this);
    ChosenSetLabel->setObjectName(QStringLiteral("ChosenSetLabel"));
    ChosenSetLabel->setGeometry(688, 128, kClientWidth - 688, 60);
    ChosenSetLabel->setWordWrap(true);
    ChosenSetLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChosenFrame = new ThumbnailFrame(teWithBall);

    PlayersMemo = new QPlainTextEdit(this);
    PlayersMemo->setObjectName(QStringLiteral("PlayersMemo"));
    PlayersMemo->setGeometry(464, 347, 217, 166);
    PlayersMemo->setReadOnly(true);
    PlayersMemo->setFrameShape(QFrame::NoFrame);
    PlayersMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette memoPalette = PlayersMemo->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Window));
    PlayersMemo->setPalette(memoPalette);
    // "Lucida Console" where it exists; otherwise the system's fixed-pitch
    // font, so the summary's columns line up whatever stands in for it. Wine
    // offers the host's faces under their own names, so fixed-pitch faces
    // common there come last.
    QFont memoFont(QStringLiteral("Lucida Console"));
    memoFont.setFamilies({QStringLiteral("Lucida Console"),
                          QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                          QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setFixedPitch(true);
    memoFont.setPixelSize(11);
    PlayersMemo->setFont(memoFont);
    PlayersMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    // Drops anywhere on the window are the window's, the summary's included.
    PlayersMemo->setAcceptDrops(false);
    PlayersMemo->viewport()->setAcceptDrops(false);
    setAcceptDrops(true);

    connect(teLoad, &QPushButton::clicked, this, &TMainForm::teLoadClick);
    connect(teLoad2, &QPushButton::clicked, this, &TMainForm::teLoad2Click);
    connect(btSave, &QPushButton::clicked, this, &TMainForm::btSaveClick);

    connect(document_, &ViewerDocument::Changed, this, &TMainForm::ShowChange);
    connect(viewState_, &ViewerViewState::ThumbnailsDue, this, &TMainForm::DrawDueSmallImages);
    connect(largeView_, &LargeViewController::DragLabelsShown, this, &TMainForm::ShowDragLabels);
    connect(largeView_, &LargeViewController::DragCellShown, this, &TMainForm::ShowDragCell);
    connect(largeView_, &LargeViewController::DragLabelsHidden, this, &TMainForm::HideDragLabels);
    connect(largeView_, &LargeViewController::SetWanted, this, &TMainForm::ShowSet);
    connect(largeView_, &LargeViewController::ThumbnailsStale, this, &TMainForm::DrawSmallImages);

    UndoAction = new QAction(QStringLiteral("Undo"), this);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcuts(QKeySequence::Undo);
    RedoAction = new QAction(QStringLiteral("Redo"), this);
    RedoAction->setObjectName(QStringLiteral("RedoAction"));
    RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {UndoAction, RedoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    connect(&document_->History(), &QUndoStack::canUndoChanged, UndoAction, &QAction::setEnabled);
    connect(&document_->History(), &QUndoStack::canRedoChanged, RedoAction, &QAction::setEnabled);
    connect(UndoAction, &QAction::triggered, this, &TMainForm::UndoClick);
    connect(RedoAction, &QAction::triggered, this, &TMainForm::RedoClick);

    tePageControl->setCurrentWidget(teWithBall);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    // Filled here as well as on show, so that drawing never meets an empty
    // entry, whatever calls it first.
    FormShow();
    ShowChosenSet();
}

TMainForm::~TMainForm() { delete largeView_; }

int TMainForm::teRadioItemIndex() const { return teRadioItems->checkedId(); }

void TMainForm::SetTeRadioItemIndex(int index) {
    if (QAbstractButton* item = teRadioItems->button(index)) item->setChecked(true);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel spans the top; the page control fills the left side below it.
    ButtonPanel->setGeometry(0, 0, width(), kButtonPanelHeight);
    tePageControl->setGeometry(0, kButtonPanelHeight, 449, height() - kButtonPanelHeight);
}

void TMainForm::FormShow() {
    for (int tag = 1; tag <= viewer::kTagCount; ++tag) SmallImages[tag] = this->*kImageByTag[tag];
}

void TMainForm::teLoadClick() {
    const std::optional<QString> path = teOpenDialog.Execute(this);
    if (!path) return;
    if (!MaySetMainBufferAside(SetAside::LoadingAnother)) return;
    LoadMainFile(*path);
}

bool TMainForm::LoadMainFile(const QString& path) {
    // The document reports the new tactic, and ShowChange shows it.
    std::string reason;
    if (!document_->Load(path, reason)) {
        ShowErrorReport(reason);
        return false;
    }
    return true;
}

void TMainForm::teLoad2Click() {
    const std::optional<QString> path = teOpenDialog2.Execute(this);
    if (!path) return;
    LoadSecondFile(*path);
}

bool TMainForm::LoadSecondFile(const QString& path) {
    std::string reason;
    if (!second_.Load(path, reason)) {
        ShowErrorReport(reason);
        return false;
    }
    UpdateCaption();
    DrawSmallImages();
    teRadio->setEnabled(true);
    return true;
}

void TMainForm::btSaveClick() { SaveMainFile(); }

bool TMainForm::SaveMainFile() {
    // Nothing shown on success.
    std::string reason;
    if (!document_->Save(reason)) {
        ShowErrorReport(reason);
        return false;
    }
    UpdateModified();
    return true;
}

void TMainForm::OpenFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (!MaySetMainBufferAside(SetAside::LoadingAnother)) return;
    if (!LoadMainFile(files.at(0))) return;
    if (files.size() > 1) LoadSecondFile(files.at(1));
}

void TMainForm::UpdateModified() { setWindowModified(document_->HasUnsavedChanges()); }

bool TMainForm::MaySetMainBufferAside(SetAside why) {
    if (!document_->HasUnsavedChanges()) return true;
    return platform::MaySetChangesAside(
        this, kProgramTitle,
        QStringLiteral("The positions in ") + document_->MainPath() +
            QStringLiteral(" have been changed.\n\r") +
            (why == SetAside::Closing ? QStringLiteral("Save the changes before closing?")
                                      : QStringLiteral("Save the changes before loading another tactic?")),
        [this] { return SaveMainFile(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (MaySetMainBufferAside(SetAside::Closing))
        event->accept();
    else
        event->ignore();
}

TMainForm::DropDecision TMainForm::DecideDrop(const QMimeData* data, QPoint at,
                                              Qt::KeyboardModifiers modifiers) const {
    DropDecision decision;
    const std::optional<QString> path = platform::DroppedFilePath(data);
    if (!path) return decision;
    viewer::DropPlace place = viewer::DropPlace::Window;
    if (BigImage->geometry().contains(at))
        place = viewer::DropPlace::LargeView;
    else if (QRect(teLoad2->mapTo(this, QPoint(0, 0)), teLoad2->size()).contains(at))
        place = viewer::DropPlace::LoadSecondButton;
    decision.target = viewer::TargetOfDrop(place, modifiers.testFlag(Qt::ShiftModifier),
                                           teLoad2->isEnabled());
    decision.path = *path;
    return decision;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Entering, the drag is taken for any single file; where it may fall is
    // decided as it moves.
    platform::AnswerFileDrag(event, platform::DroppedFilePath(event->mimeData()).has_value());
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    const DropDecision decision =
        DecideDrop(event->mimeData(), event->position().toPoint(), event->modifiers());
    platform::AnswerFileDrag(event, decision.target != viewer::DropTarget::Refused);
}

void TMainForm::dropEvent(QDropEvent* event) {
    const DropDecision decision =
        DecideDrop(event->mimeData(), event->position().toPoint(), event->modifiers());
    platform::AnswerFileDrag(event, decision.target != viewer::DropTarget::Refused);
    if (!event->isAccepted()) return;
    // Loaded once the drop has ended: the question and error boxes are modal,
    // and the program the file came from waits until the drop is answered.
    QTimer::singleShot(0, this, [this, decision] {
        if (decision.target == viewer::DropTarget::Second) {
            LoadSecondFile(decision.path);
        } else if (MaySetMainBufferAside(SetAside::LoadingAnother)) {
            LoadMainFile(decision.path);
        }
    });
}

void TMainForm::teRadioClick() {
    DrawSmallImages();
    // The large view follows the overlay at once, as the thumbnails do.
    if (viewState_->ShowsSet()) DrawBigImage(static_cast<uint16_t>(viewState_->ShownTag()));
}

void TMainForm::SmallImageClick(PictureBox* sender) {
    const int tag = sender->Tag();
    viewState_->SetShownTag(tag);
    BigImage->SetTag(tag);
    DrawBigImage(static_cast<uint16_t>(tag));
    ShowChosenSet();
}

void TMainForm::ShowChosenSet() {
    const int tag = viewState_->ShownTag();
    ChosenSetLabel->setText(SetNameForLabel(tag));
    auto* frame = static_cast<ThumbnailFrame*>(ChosenFrame);
    if (viewState_->ShowsSet())
        frame->Surround(SmallImages[tag]);
    else
        frame->hide();
}

void TMainForm::ShowSet(int tag) {
    HideDragLabels();  // they named a cell of the set shown before
    tePageControl->setCurrentWidget(viewer::TagIsWithBall(tag) ? teWithBall : teWithoutBall);
    SmallImageClick(SmallImages[tag]);
}

void TMainForm::BigImageMouseDown(PictureBox*, Qt::MouseButton, Qt::KeyboardModifiers, int x,
                                  int y) {
    largeView_->Press(x, y);
}

void TMainForm::BigImageMouseMove(PictureBox*, Qt::KeyboardModifiers, int x, int y) {
    largeView_->Move(x, y);
}

void TMainForm::BigImageMouseUp(PictureBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    largeView_->Release();
}

void TMainForm::UndoClick() { largeView_->Undo(); }

void TMainForm::RedoClick() { largeView_->Redo(); }

void TMainForm::ShowChange(const ViewerChange& change) {
    if (change.what == ViewerChange::What::Tactic) {
        UpdateCaption();
        DrawSmallImages();
        FillPlayersMemo();
        teLoad2->setEnabled(true);
    }
    // The large view shows the chosen set of the new file, so that a press
    // acts on the players drawn; before any choice it stays blank.
    const int tag = viewState_->ShownTag();
    if (viewState_->ShowsSet() && (change.what == ViewerChange::What::Tactic || change.tag == tag))
        DrawBigImage(static_cast<uint16_t>(tag));
    UpdateModified();
}

void TMainForm::ShowDragLabels(int slot, int x, int y) {
    // Only a text that changes is set and measured again: a run of steps
    // changes the cell alone.
    const auto show = [](QLabel* label, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        if (label->text() != shown) {
            label->setText(shown);
            label->adjustSize();
        }
        label->show();
    };
    show(Label1, viewer::PlayerLabelText(slot));
    Label2->show();
    show(Label3, viewer::PositionLabelText(x, y));
}

void TMainForm::ShowDragCell(int x, int y) {
    Label3->setText(QString::fromStdString(viewer::PositionLabelText(x, y)));
    Label3->adjustSize();
}

void TMainForm::HideDragLabels() {
    Label1->hide();
    Label2->hide();
    Label3->hide();
}

void TMainForm::DrawSmallImages() {
    viewState_->ClearDueThumbnails();
    for (int tag = 1; tag <= viewer::kTagCount; ++tag) DrawSmallImage(tag);
}

void TMainForm::DrawSmallImage(int tag) {
    PictureBox* image = SmallImages[tag];
    viewer::DrawPicture(image->Pixels(), viewer::PictureKind::Thumbnail, document_->MainBuffer(),
                        second_.SecondBuffer(), tag, viewState_->Overlay());
    image->update();
}

void TMainForm::DrawDueSmallImages() {
    for (int tag = 1; tag <= viewer::kTagCount; ++tag)
        if (viewState_->TakeDueThumbnail(tag)) DrawSmallImage(tag);
}

void TMainForm::DrawBigImage(uint16_t tag) {
    viewer::DrawPicture(BigImage->Pixels(), viewer::PictureKind::LargeView, document_->MainBuffer(),
                        second_.SecondBuffer(), tag, viewState_->Overlay());
    BigImage->update();
    largeView_->PlaceRing();
}

void TMainForm::FillPlayersMemo() {
    QStringList lines;
    for (const std::string& line : viewer::PlayerSummaryLines(document_->MainBuffer()))
        lines << QString::fromStdString(line);
    PlayersMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TMainForm::UpdateCaption() {
    // Qt reads "[*]" in a title as its modified-mark placeholder; doubled it
    // shows as written, so a path shows exactly. The one placeholder follows
    // the main path, whose file the unsaved changes belong to.
    const auto shownExactly = [](QString path) {
        return path.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    };
    setWindowTitle(shownExactly(document_->MainPath()) + QStringLiteral("[*] -=- ") +
                   shownExactly(second_.SecondPath()));
}

void TMainForm::ShowErrorReport(const std::string& message) {
    platform::ShowStopMessage(this, kProgramTitle, QString::fromStdString(viewer::ErrorReportText(message)));
}
