#include "editor/Mainunit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

#include "editor/ButtonPictures.h"
#include "editor/Captions.h"
#include "editor/Cm_codes.h"
#include "editor/Cm_tactic.h"
#include "editor/ColorSchemes.h"
#include "editor/CopyZoneDialog.h"
#include "editor/DisplayName.h"
#include "editor/EditCommands.h"
#include "editor/LogoScroll.h"
#include "editor/OpenFromOutside.h"
#include "editor/PitchImage.h"
#include "editor/PictureExport.h"
#include "editor/PitchPainter.h"
#include "editor/Potentials.h"
#include "editor/RadioGroup.h"
#include "editor/ValueList.h"
#include "editor/ZoneTools.h"
#include "editor/resources/PitchPicture.h"
#include "platform/FileSystemPath.h"

// ---- Program-wide objects -----------------------------------------------------

TCmTactic* MainTactic = nullptr;
TCmTactic* SecondTactic = nullptr;
QString MainFileName;
TCmInfo GameInfo;
QImage* PitchBackground = nullptr;
QImage* PitchSnapshot = nullptr;

namespace {

std::array<QString, 7> StartLogoLines() {
    std::array<QString, 7> lines;
    const std::array<std::string, 7> texts = InitialLogoLines();
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = QString::fromStdString(texts[i]);
    return lines;
}

}  // namespace

std::array<QString, 7> LogoLines = StartLogoLines();

int32_t CurrentZone = 5;
QColor MainBrushColor(255, 255, 255);
QColor MainPenColor(0, 0, 255);
QColor SecondBrushColor(255, 255, 255);
QColor SecondPenColor(255, 0, 0);
int32_t LogoTop = 410;
int32_t LogoLeft = 10;
int DragSlot = 0;
bool DragActive = false;

namespace {

constexpr int kClientWidth = 790;
constexpr int kClientHeight = 482;
constexpr int kLoadPanelHeight = 33;
constexpr int kImagePanelWidth = 333;
constexpr int kModePanelHeight = 48;
constexpr int kGridColumns = 15;  // column 0 is the slot numbers
constexpr int kGridRows = 12;     // row 0 is the headers
constexpr const char* kWindowFont = "Comic Sans MS";

QFont WindowFont(int pixelSize) {
    QFont font(QString::fromLatin1(kWindowFont));
    font.setPixelSize(pixelSize);
    return font;
}


QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int width, int height,
                  const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // file names and words are never markup
    label->setGeometry(x, y, width, height);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int x, int y, int width,
                        bool checked, const QString& hint = QString()) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(x, y, width, 20);
    box->setChecked(checked);
    if (!hint.isEmpty()) box->setToolTip(hint);
    return box;
}

QProgressBar* MakeBar(QWidget* parent, const char* name, int x, int y) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(x, y, 337, 18);
    bar->setTextVisible(false);
    return bar;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The stored pitch picture, decoded here: it is a plain 16-colour bitmap, and
// Qt's image reader would first look through its image format plug-ins.
QImage StoredPitchPicture() {
    QFile file(QStringLiteral(":/pitchwright/pitch.bmp"));
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray data = file.readAll();
    // Decoded directly in the form the pitch surface draws from (32-bit RGB).
    const pitch_picture::Rgb32Bitmap bitmap = pitch_picture::DecodeBmpRgb32(
        std::span(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())));
    if (bitmap.width == 0) return QImage();
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    const size_t rowBytes = static_cast<size_t>(bitmap.width) * sizeof(QRgb);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width, rowBytes);
    return image;
}

}  // namespace

int ControlTag(const QObject* control) {
    return control ? control->property("tag").toInt() : 0;
}

bool ConfirmStartWithoutGame(QWidget* parent) {
    platform::MessageBoxRequest request;
    request.caption = QStringLiteral("Warning!");
    request.text = QStringLiteral("CM 00-01 not found in registry!\n\rIgnore this message & continue?");
    request.buttons = platform::MessageButtons::YesNo;
    request.icon = platform::MessageIcon::Warning;
    return platform::ShowMessageBox(parent, request) != platform::MessageAnswer::No;
}

// ---- Construction ---------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // 1. The window and its controls, with their settings and bindings.
    BuildControls();
    BindEvents();

    // 2. The game installation; without it the user may stop here.
    if (!ReadGameRegistry(GameInfo) && !ConfirmStartWithoutGame(nullptr)) std::exit(-1);

    // 3. The two tactics, empty.
    MainTactic = new TCmTactic();
    SecondTactic = new TCmTactic();

    // 4. The two bitmaps, empty.
    PitchBackground = new QImage();
    PitchSnapshot = new QImage();

    // 5. The open dialog starts in the game's tactics folder.
    OpenDialog.folder = QString::fromStdString(GameTacticsFolder(GameInfo));

    // 6. The grid's column headers.
    for (int col = 1; col < kGridColumns; ++col)
        SetCellText(col, 0, QString::fromLatin1(cm::kPlayerColumnHeaders[col - 1]));

    // 7. Only the Options tab stays. Hiding tabs from code is no page change of
    // the user's, so the page-change redraw is not run for it.
    {
        const QSignalBlocker blocker(PageControl);
        ShowTab(TabCompare, false);
        ShowTab(TabAnti, false);
        ShowTab(TabGeneral, false);
        PageControl->setCurrentWidget(TabOptions);
    }

    // 8. The stored pitch becomes the background; the control gets a fresh
    // surface of its own size. RGB32 draws fastest on that surface, and the
    // picture is already stored that way (the conversion is then a copy).
    *PitchBackground = Image->Picture().convertToFormat(QImage::Format_RGB32);
    Image->ClearPicture();

    // 9. The surface writes in the window's font.
    Image->canvas().SetFontName(font().family());

    // 10. The Anti tab's warning is pure red.
    QPalette warningPalette = Warning->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Warning->setPalette(warningPalette);

    // 11. The main colour scheme, then the English captions.
    CheckColorClick(CheckMainColor);
    ChangeLanguage(BtnEnglish);

    // 12. The comparison bars' ranges, each maximum before its minimum.
    AttackMain->setMaximum(2250);
    AttackMain->setMinimum(1900);
    AttackSecond->setMaximum(2250);
    AttackSecond->setMinimum(1900);
    DefenceMain->setMaximum(2500);
    DefenceMain->setMinimum(2200);
    DefenceSecond->setMaximum(2500);
    DefenceSecond->setMinimum(2200);

    UpdateActions();
}

TMainForm::~TMainForm() {
    SetPointerHidden(false);  // a window closed mid-drag gives the pointer back
    // The history is dropped with the window's children, after the tactics:
    // nothing may be redrawn for it then.
    UndoStack->disconnect(this);
    FormDestroy();
}

void TMainForm::FormDestroy() {
    delete MainTactic;
    MainTactic = nullptr;
    delete SecondTactic;
    SecondTactic = nullptr;
    delete PitchBackground;
    PitchBackground = nullptr;
    delete PitchSnapshot;
    PitchSnapshot = nullptr;
}

void TMainForm::BuildControls() {
    Q_INIT_RESOURCE(pitchwright);

    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("Pitchwright v1.1[*]"));  // [*]: unsaved changes
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont(12));

    // The client area keeps its size; the menu bar adds its height above it.
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    column->addLayout(top, 1);

    // The page control takes the width the pitch panel leaves.
    PageControl = new QTabWidget(client);
    PageControl->setObjectName("PageControl");
    PageControl->tabBar()->setFont(WindowFont(16));
    PageControl->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl->tabBar()->setAttribute(Qt::WA_Hover);  // hot-tracking tabs
    top->addWidget(PageControl, 1);

    const auto addPage = [this](const char* name) {
        auto* page = new QWidget();
        page->setObjectName(name);
        PageControl->addTab(page, QString());
        return page;
    };
    TabGeneral = addPage("TabGeneral");
    TabCompare = addPage("TabCompare");
    TabAnti = addPage("TabAnti");
    TabOptions = addPage("TabOptions");
    BuildGeneralTab();
    BuildCompareTab();
    BuildAntiTab();
    BuildOptionsTab();

    ImagePanel = MakePanel(client, "ImagePanel");
    ImagePanel->setFixedWidth(kImagePanelWidth);
    top->addWidget(ImagePanel);
    BuildImagePanel();
    ImagePanel->hide();

    LoadPanel = MakePanel(client, "LoadPanel");
    LoadPanel->setFixedHeight(kLoadPanelHeight);
    column->addWidget(LoadPanel);
    BuildLoadPanel();

    OpenDialog.filter = QStringLiteral("CM 00/01 tactics files (*.tct)");
    OpenDialog.defaultSuffix = QStringLiteral("tct");

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setInterval(50);

    UndoStack = new QUndoStack(this);
    UndoStack->setObjectName("UndoStack");
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    setAcceptDrops(true);  // the value list's field passes drops on here too

    // Centred on the desktop.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = sizeHint();
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    qApp->installEventFilter(this);  // the hint switch, see eventFilter
}

void TMainForm::BuildGeneralTab() {
    GeneralPanel = new QWidget(TabGeneral);
    GeneralPanel->setObjectName("GeneralPanel");
    auto* fill = new QVBoxLayout(TabGeneral);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GeneralPanel);
    QWidget* p = GeneralPanel;

    LabelTT = MakeLabel(p, "LabelTT", 8, 4, 300, 18);
    static const char* const kTeamCaptions[8] = {"",           "Mentality",     "Passing",
                                                 "Tackling",   "Pressing",      "Offside trap",
                                                 "Counter attack", "Men Behind Ball"};
    for (int i = 1; i <= 7; ++i) {
        const bool left = i <= 4;
        const int row = left ? i - 1 : i - 5;
        const int x = left ? 16 : 228;
        const int y = 24 + 17 * row;
        const QByteArray labelName = "LabelTi" + QByteArray::number(i);
        const QByteArray valueName = "Ti" + QByteArray::number(i);
        LabelTi[i] = MakeLabel(p, labelName.constData(), x, y, left ? 78 : 108, 17,
                               QString::fromLatin1(kTeamCaptions[i]));
        Ti[i] = MakeLabel(p, valueName.constData(), x + (left ? 80 : 110), y, 100, 17);
    }
    LabelPT = MakeLabel(p, "LabelPT", 8, 110, 300, 18);
    HideNo = MakeCheckBox(p, "HideNo", 8, 136, 118, false);
    HideTeam = MakeCheckBox(p, "HideTeam", 130, 136, 128, false);

    ComboValue = new ValueList(p);
    ComboValue->setObjectName("ComboValue");
    ComboValue->setGeometry(300, 134, 145, 24);
    ComboValue->setToolTip(QStringLiteral("Select new value for selected item"));
    ComboValue->setCursor(Qt::PointingHandCursor);
    ComboValue->hide();

    // The headers are of fixed size, so what their texts would ask for (measured
    // in a bold face of its own) is never needed: the rows and columns are made
    // once the headers have their sizes, while the headers are hidden, and the
    // view lays the headers out when it is first shown.
    PlayersGrid = new QTableWidget(p);
    PlayersGrid->setObjectName("PlayersGrid");
    // Along the bottom of the panel, whatever height the tab bar leaves it.
    PlayersGrid->setFixedSize(445, 225);
    auto* bottom = new QVBoxLayout(p);
    bottom->setContentsMargins(4, 0, 0, 0);
    bottom->addStretch(1);
    bottom->addWidget(PlayersGrid, 0, Qt::AlignLeft);
    PlayersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlayersGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PlayersGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    PlayersGrid->setShowGrid(false);  // lines only around the fixed cells (the headers)
    PlayersGrid->setWordWrap(false);
    QPalette white = PlayersGrid->palette();
    white.setColor(QPalette::Base, Qt::white);
    PlayersGrid->setPalette(white);
    QHeaderView* columns = PlayersGrid->horizontalHeader();
    QHeaderView* rows = PlayersGrid->verticalHeader();
    columns->hide();
    rows->hide();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultSectionSize(50);
    columns->setMinimumSectionSize(10);
    columns->setFixedHeight(16);
    columns->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(10);
    rows->setDefaultSectionSize(16);
    rows->setFixedWidth(23);
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignCenter);
    PlayersGrid->setRowCount(kGridRows - 1);
    PlayersGrid->setColumnCount(kGridColumns - 1);
    columns->show();
    rows->show();
    // Cells get their items when first written (SetCellText).
}

void TMainForm::BuildCompareTab() {
    QWidget* p = TabCompare;
    AttackLab = MakeLabel(p, "AttackLab", 8, 8, 300, 18);
    // A tactic's label beside its bar; a long caption takes a second line.
    const auto tacticLabel = [p](const char* name, int barY) {
        QLabel* label = MakeLabel(p, name, 6, barY - 8, 102, 34);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    // Scale marks under a pair of bars: left end, middle, right end.
    const auto scaleLabels = [p](const char* left, const char* middle, const char* right, int y,
                                 QLabel*& l, QLabel*& m, QLabel*& r) {
        l = MakeLabel(p, left, 110, y, 110, 18);
        m = MakeLabel(p, middle, 223, y, 110, 18);
        m->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        r = MakeLabel(p, right, 337, y, 110, 18);
        r->setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    T1Att = tacticLabel("T1Att", 38);
    AttackMain = MakeBar(p, "AttackMain", 110, 38);
    T2Att = tacticLabel("T2Att", 72);
    AttackSecond = MakeBar(p, "AttackSecond", 110, 72);
    scaleLabels("PoorA", "NormalA", "SuperA", 94, PoorA, NormalA, SuperA);

    DefenceLab = MakeLabel(p, "DefenceLab", 8, 140, 300, 18);
    T1Def = tacticLabel("T1Def", 170);
    DefenceMain = MakeBar(p, "DefenceMain", 110, 170);
    T2Def = tacticLabel("T2Def", 204);
    DefenceSecond = MakeBar(p, "DefenceSecond", 110, 204);
    scaleLabels("PoorD", "NormalD", "SuperD", 226, PoorD, NormalD, SuperD);
}

void TMainForm::BuildAntiTab() {
    QWidget* p = TabAnti;
    BtnOffSide = new QPushButton(p);
    BtnOffSide->setObjectName("BtnOffSide");
    BtnOffSide->setGeometry(8, 10, 260, 28);
    BtnOffSide->setEnabled(false);
    BtnMarking = new QPushButton(p);
    BtnMarking->setObjectName("BtnMarking");
    BtnMarking->setGeometry(8, 46, 260, 28);
    BtnMarking->setEnabled(false);
    Warning = MakeLabel(p, "Warning", 8, 86, 300, 18);
    LabelDone = MakeLabel(p, "LabelDone", 8, 110, 300, 18);
}

void TMainForm::BuildOptionsTab() {
    QWidget* p = TabOptions;
    GeneralOptions = new QGroupBox(p);
    GeneralOptions->setObjectName("GeneralOptions");
    GeneralOptions->setGeometry(2, 2, 160, 200);
    CheckHints = MakeCheckBox(GeneralOptions, "CheckHints", 2, 22, 158, true,
                              QStringLiteral("It's checked if you see this ;)"));
    ReserveCopy = MakeCheckBox(GeneralOptions, "ReserveCopy", 2, 46, 158, true,
                               QStringLiteral("Save pevious tactic in *.old"));
    // The 160-pixel box leaves the longest Russian captions little room where
    // the font's substitute draws Cyrillic from a wider face.
    for (QCheckBox* box : {CheckHints, ReserveCopy}) {
        QFont narrow = WindowFont(12);
        narrow.setStretch(QFont::SemiCondensed);
        box->setFont(narrow);
    }
    BtnRussian = new QPushButton(QStringLiteral("Russian"), GeneralOptions);
    BtnRussian->setObjectName("BtnRussian");
    BtnRussian->setProperty("tag", 1);
    BtnRussian->setIcon(button_pictures::RussianFlag());
    BtnRussian->setIconSize(QSize(20, 14));
    BtnRussian->setGeometry(10, 84, 140, 30);
    BtnEnglish = new QPushButton(QStringLiteral("English"), GeneralOptions);
    BtnEnglish->setObjectName("BtnEnglish");
    BtnEnglish->setProperty("tag", 2);
    BtnEnglish->setIcon(button_pictures::EnglishFlag());
    BtnEnglish->setIconSize(QSize(20, 14));
    BtnEnglish->setGeometry(10, 122, 140, 30);

    ImageOptions = new QGroupBox(p);
    ImageOptions->setObjectName("ImageOptions");
    ImageOptions->setGeometry(164, 2, 289, 200);
    CheckMainColor = new RadioGroup(4, ImageOptions);
    CheckMainColor->setObjectName("CheckMainColor");
    CheckMainColor->setProperty("tag", 1);
    CheckMainColor->setGeometry(6, 18, 136, 104);
    CheckMainColor->SetItemIndex(0);
    CheckSecondColor = new RadioGroup(4, ImageOptions);
    CheckSecondColor->setObjectName("CheckSecondColor");
    CheckSecondColor->setProperty("tag", 2);
    CheckSecondColor->setGeometry(146, 18, 136, 104);
    CheckSecondColor->SetItemIndex(0);
    const QString dragHint = QStringLiteral("Drag players and see difference...");
    SmoothMove = MakeCheckBox(ImageOptions, "SmoothMove", 8, 128, 276, false, dragHint);
    ClearBack = MakeCheckBox(ImageOptions, "ClearBack", 8, 150, 276, false, dragHint);
    HideLogo = MakeCheckBox(ImageOptions, "HideLogo", 8, 172, 276, false,
                            QStringLiteral("Hide logo :("));
}

void TMainForm::BuildImagePanel() {
    ModePanel = MakePanel(ImagePanel, "ModePanel");
    ModePanel->setGeometry(1, 1, PitchImage::kWidth, kModePanelHeight);
    ModePanel->setToolTip(QStringLiteral("Switch between modes"));
    WithBall = new QRadioButton(ModePanel);
    WithBall->setObjectName("WithBall");
    WithBall->setGeometry(24, 14, 130, 20);
    WithBall->setChecked(true);
    WithoutBall = new QRadioButton(ModePanel);
    WithoutBall->setObjectName("WithoutBall");
    WithoutBall->setGeometry(176, 14, 140, 20);
    ModePanel->hide();

    Image = new PitchImage(ImagePanel);
    Image->setObjectName("Image");
    Image->move(1, 1 + kModePanelHeight);
    Image->setToolTip(QStringLiteral("Drag & drop..."));
    Image->setCursor(Qt::PointingHandCursor);
    Image->SetPicture(StoredPitchPicture());
}

void TMainForm::BuildLoadPanel() {
    QWidget* p = LoadPanel;
    const auto makeBrowse = [p](const char* name, int x, int tag, bool enabled) {
        auto* button = new QPushButton(QStringLiteral(".."), p);
        button->setObjectName(name);
        button->setProperty("tag", tag);
        button->setToolTip(QStringLiteral("This is load button"));
        button->setGeometry(x, 5, 26, 23);
        button->setEnabled(enabled);
        return button;
    };
    LabelT1 = MakeLabel(p, "LabelT1", 8, 8, 118, 18);
    LabelTN1 = MakeLabel(p, "LabelTN1", 128, 8, 170, 18, QStringLiteral("Not load"));
    LabelTN1->setAlignment(Qt::AlignCenter);
    Browse1 = makeBrowse("Browse1", 302, 1, true);
    BtnSave = new QPushButton(p);
    BtnSave->setObjectName("BtnSave");
    BtnSave->setIcon(button_pictures::SaveIcon());
    BtnSave->setIconSize(QSize(16, 16));
    BtnSave->setToolTip(QStringLiteral("This is save button!"));
    BtnSave->setGeometry(332, 5, 26, 23);
    BtnSave->setEnabled(false);

    LabelT2 = MakeLabel(p, "LabelT2", 404, 8, 118, 18);
    LabelTN2 = MakeLabel(p, "LabelTN2", 524, 8, 220, 18, QStringLiteral("Not load"));
    LabelTN2->setAlignment(Qt::AlignCenter);
    Browse2 = makeBrowse("Browse2", 748, 2, false);
}

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    const auto menu = [bar](const char* name) {
        QMenu* added = bar->addMenu(QString());
        added->setObjectName(name);
        return added;
    };
    // Standard shortcuts first, then those every user expects whatever the desktop.
    const auto item = [this](QMenu* into, const char* name, QKeySequence::StandardKey standard,
                             QList<QKeySequence> also) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        QList<QKeySequence> keys;
        if (standard != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(standard);
        for (const QKeySequence& key : also)
            if (!keys.contains(key)) keys << key;
        action->setShortcuts(keys);
        into->addAction(action);
        return action;
    };
    const QKeySequence::StandardKey none = QKeySequence::UnknownKey;
    MenuFile = menu("MenuFile");
    ActionOpenMain = item(MenuFile, "ActionOpenMain", QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    ActionOpenSecond = item(MenuFile, "ActionOpenSecond", none, {});
    ActionSave = item(MenuFile, "ActionSave", QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    MenuFile->addSeparator();
    ActionExportPicture = item(MenuFile, "ActionExportPicture", none, {});
    MenuFile->addSeparator();
    ActionQuit = item(MenuFile, "ActionQuit", QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    ActionQuit->setMenuRole(QAction::QuitRole);

    MenuEdit = menu("MenuEdit");
    ActionUndo = item(MenuEdit, "ActionUndo", QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    ActionRedo = item(MenuEdit, "ActionRedo", QKeySequence::Redo,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    MenuEdit->addSeparator();
    ActionCopyZone = item(MenuEdit, "ActionCopyZone", none, {});
    ActionMirrorZone = item(MenuEdit, "ActionMirrorZone", none, {});

    MenuHelp = menu("MenuHelp");
    ActionAbout = item(MenuHelp, "ActionAbout", none, {});
    ActionAbout->setMenuRole(QAction::AboutRole);
}

void TMainForm::UpdateActions() {
    ActionOpenMain->setEnabled(Browse1->isEnabled());
    ActionOpenSecond->setEnabled(Browse2->isEnabled());
    ActionSave->setEnabled(BtnSave->isEnabled());
    // The pitch and its tools come with the main tactic, as the save button does.
    const bool mainLoaded = BtnSave->isEnabled();
    ActionExportPicture->setEnabled(mainLoaded);
    ActionCopyZone->setEnabled(mainLoaded);
    ActionMirrorZone->setEnabled(mainLoaded);
    ActionUndo->setEnabled(UndoStack->canUndo());
    ActionRedo->setEnabled(UndoStack->canRedo());
}

void TMainForm::BindEvents() {
    connect(CheckHints, &QCheckBox::clicked, this, [this] { CheckHintsClick(); });
    connect(Browse1, &QPushButton::clicked, this, [this] { BrowseClick(Browse1); });
    connect(Browse2, &QPushButton::clicked, this, [this] { BrowseClick(Browse2); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(HideNo, &QCheckBox::toggled, this, [this] { UpdatePlayersInstructions(); });
    connect(HideTeam, &QCheckBox::toggled, this, [this] { UpdatePlayersInstructions(); });
    // Fires when a cell becomes current by mouse or keyboard.
    connect(PlayersGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col >= 0) PlayersGridSelectCell(col + 1, row + 1);
    });
    // Only a pick from the list; never items added from code nor typed text.
    connect(ComboValue, &ValueList::Picked, this, [this](int index) { ComboValueChange(index); });
    connect(BtnRussian, &QPushButton::clicked, this, [this] { ChangeLanguage(BtnRussian); });
    connect(BtnEnglish, &QPushButton::clicked, this, [this] { ChangeLanguage(BtnEnglish); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { UpdateFields(); });
    connect(WithBall, &QRadioButton::clicked, this, [this] { UpdateFields(); });
    connect(WithoutBall, &QRadioButton::clicked, this, [this] { UpdateFields(); });
    connect(Image, &PitchImage::MouseDown, this, &TMainForm::ImageMouseDown);
    connect(Image, &PitchImage::MouseMove, this, &TMainForm::ImageMouseMove);
    connect(Image, &PitchImage::MouseUp, this, &TMainForm::ImageMouseUp);
    connect(CheckMainColor, &RadioGroup::Clicked, this, [this] { CheckColorClick(CheckMainColor); });
    connect(CheckSecondColor, &RadioGroup::Clicked, this,
            [this] { CheckColorClick(CheckSecondColor); });
    connect(HideLogo, &QCheckBox::clicked, this, [this] { HideLogoClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    connect(ActionOpenMain, &QAction::triggered, this, [this] { BrowseClick(Browse1); });
    connect(ActionOpenSecond, &QAction::triggered, this, [this] { BrowseClick(Browse2); });
    connect(ActionSave, &QAction::triggered, this, [this] { BtnSaveClick(); });
    connect(ActionExportPicture, &QAction::triggered, this, [this] { ExportPictureClick(); });
    connect(ActionQuit, &QAction::triggered, this, [this] { close(); });
    connect(ActionUndo, &QAction::triggered, this, [this] { UndoClick(); });
    connect(ActionRedo, &QAction::triggered, this, [this] { RedoClick(); });
    connect(ActionCopyZone, &QAction::triggered, this, [this] { CopyZoneClick(); });
    connect(ActionMirrorZone, &QAction::triggered, this, [this] { MirrorZoneClick(); });
    connect(ActionAbout, &QAction::triggered, this, [this] { AboutClick(); });
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(UndoStack, &QUndoStack::indexChanged, this, [this](int index) { UndoIndexChanged(index); });
    connect(UndoStack, &QUndoStack::canUndoChanged, this, [this] { UpdateActions(); });
    connect(UndoStack, &QUndoStack::canRedoChanged, this, [this] { UpdateActions(); });
}

void TMainForm::ShowTab(QWidget* page, bool visible) {
    PageControl->setTabVisible(PageControl->indexOf(page), visible);
}

void TMainForm::ShowError(const QString& caption, const QString& text) {
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = platform::MessageButtons::Ok;
    request.icon = platform::MessageIcon::Stop;
    platform::ShowMessageBox(this, request);
}

// ---- Hints ------------------------------------------------------------------------

void TMainForm::CheckHintsClick() {
    hintsShown_ = CheckHints->isChecked();
    if (!hintsShown_) QToolTip::hideText();
}

// Every hint of this window follows one switch: while it is off, tooltip
// requests for any widget of the window are dropped. The hints themselves stay.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The menu items follow the buttons they mirror, whoever enables them.
    if (event->type() == QEvent::EnabledChange && ActionOpenMain &&
        (watched == Browse1 || watched == Browse2 || watched == BtnSave))
        UpdateActions();
    if (event->type() == QEvent::ToolTip && !hintsShown_) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Loading and saving ---------------------------------------------------------------

void TMainForm::BrowseClick(QObject* sender) {
    const bool main = ControlTag(sender) == 1;
    if (main && !MaybeSaveChanges(QStringLiteral("loading another tactic"))) return;
    const std::optional<QString> chosen = platform::ShowOpenFileDialog(this, OpenDialog);
    if (!chosen) return;
    LoadTacticFile(main, *chosen);
}

bool TMainForm::LoadTacticFile(bool main, const QString& path) {
    const std::string nativePath = platform::FileSystemPath(path);

    // Load first: a load that fails changes nothing on the window.
    TCmTactic* tactic = main ? MainTactic : SecondTactic;
    if (!tactic->Load(nativePath)) {
        ShowError(QStringLiteral("Load failed"),
                  QStringLiteral("The tactic could not be loaded.\n\r") +
                      QString::fromStdString(tactic->ErrorString()));
        return false;
    }

    const QString name = QString::fromStdString(DisplayName(path.toStdString()));
    if (main) {
        // Another main tactic: the history of the last one no longer applies.
        clearingUndo_ = true;
        UndoStack->clear();
        clearingUndo_ = false;
        MainFileName = path;
        LabelTN1->setText(name);
        UpdatePlayersInstructions();
        UpdateTeamInstructions();
        ImagePanel->show();
        BtnSave->setEnabled(true);
        Browse2->setEnabled(true);
    } else {
        LabelTN2->setText(name);
        ShowTab(TabCompare, true);
        ShowTab(TabAnti, true);
    }
    ShowTab(TabGeneral, true);
    ModePanel->show();
    UpdateFields();
    return true;
}

void TMainForm::OpenFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (!LoadTacticFile(true, files[0])) return;
    if (files.size() > 1) LoadTacticFile(false, files[1]);
}

bool TMainForm::MaybeSaveChanges(const QString& before) {
    if (UndoStack->isClean()) return true;
    platform::MessageBoxRequest question;
    question.caption = QStringLiteral("Unsaved changes");
    question.text = QStringLiteral("The main tactic ") + LabelTN1->text() +
                    QStringLiteral(" has changes that are not saved.\n\rSave them before ") + before +
                    QStringLiteral("?");
    question.buttons = platform::MessageButtons::SaveDiscardCancel;
    question.icon = platform::MessageIcon::Warning;
    switch (platform::ShowMessageBox(this, question)) {
    case platform::MessageAnswer::Save: return SaveMainTactic();
    case platform::MessageAnswer::Discard: return true;
    default: return false;
    }
}

void TMainForm::BtnSaveClick() {
    const QString name = LabelTN1->text();
    platform::MessageBoxRequest confirm;
    confirm.caption = QStringLiteral("Overwrite tactic?");
    confirm.text = QStringLiteral("Overwrite tactic ") + name +
                   QStringLiteral("?\n\r\n\rPrevious tactic will save in file ") + name +
                   QStringLiteral(".old");
    confirm.buttons = platform::MessageButtons::OkCancel;
    confirm.icon = platform::MessageIcon::Question;
    if (platform::ShowMessageBox(this, confirm) != platform::MessageAnswer::Ok) return;
    SaveMainTactic();
}

bool TMainForm::SaveMainTactic() {
    // The reserve copy is made first, of the bytes the save then patches;
    // without it the file is not overwritten.
    const std::string path = platform::FileSystemPath(MainFileName);
    const std::string reserve = ReserveCopyPath(path);
    if (!MainTactic->Save(path, reserve)) {
        QString text = QStringLiteral("The tactic was not saved.\n\r") +
                       QString::fromStdString(MainTactic->ErrorString());
        if (MainTactic->ReserveCopyMade())
            text += QStringLiteral("\n\rThe previous tactic is kept in its reserve copy \"") +
                    QString::fromStdString(reserve) + QStringLiteral("\".");
        ShowError(QStringLiteral("Save failed"), text);
        return false;
    }
    UndoStack->setClean();
    return true;
}

// ---- Instruction panels -----------------------------------------------------------------

QString TMainForm::CellText(int col, int row) const {
    if (col < 0 || row < 0 || col >= kGridColumns || row >= kGridRows) return QString();
    if (row == 0) {
        const QTableWidgetItem* header =
            col == 0 ? nullptr : PlayersGrid->horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* item = col == 0 ? PlayersGrid->verticalHeaderItem(row - 1)
                                            : PlayersGrid->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void TMainForm::SetCellText(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= kGridColumns || row >= kGridRows || (col == 0 && row == 0))
        return;
    QTableWidgetItem* item = nullptr;
    if (row == 0) {
        item = PlayersGrid->horizontalHeaderItem(col - 1);
        if (!item) PlayersGrid->setHorizontalHeaderItem(col - 1, item = new QTableWidgetItem());
    } else if (col == 0) {
        item = PlayersGrid->verticalHeaderItem(row - 1);
        if (!item) PlayersGrid->setVerticalHeaderItem(row - 1, item = new QTableWidgetItem());
    } else {
        item = PlayersGrid->item(row - 1, col - 1);
        if (!item) {
            item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);  // never typed into
            PlayersGrid->setItem(row - 1, col - 1, item);
        }
    }
    item->setText(text);
}

int TMainForm::GridCol() const {
    const int col = PlayersGrid->currentColumn();
    return col < 0 ? -1 : col + 1;
}

int TMainForm::GridRow() const {
    const int row = PlayersGrid->currentRow();
    return row < 0 ? -1 : row + 1;
}

void TMainForm::UpdateTeamInstructions() {
    const std::array<const std::string*, 8> words = {
        nullptr,
        &MainTactic->Mentality,
        &MainTactic->Passing,
        &MainTactic->Tackling,
        &MainTactic->Pressing,
        &MainTactic->OffsideTrap,
        &MainTactic->CounterAttack,
        &MainTactic->MenBehindBall,
    };
    for (int i = 1; i <= 7; ++i) Ti[i]->setText(QString::fromStdString(*words[i]));
}

void TMainForm::UpdatePlayersInstructions() {
    for (int i = 0; i < 11; ++i) {
        const TCmPlayer& player = MainTactic->Players[i];
        SetCellText(0, i + 1, QString::fromStdString(player.Number));
        for (int col = 1; col < kGridColumns; ++col)
            SetCellText(col, i + 1, QString::fromStdString(player.Instructions[col]));
    }
    const bool hideNo = HideNo->isChecked();
    const bool hideTeam = HideTeam->isChecked();
    for (int col = 1; col < kGridColumns; ++col)
        for (int row = 1; row < kGridRows; ++row) {
            if (hideNo && CellText(col, row) == QLatin1String("No")) SetCellText(col, row, QString());
            if (hideTeam && CellText(col, row) == QLatin1String("Team"))
                SetCellText(col, row, QString());
        }
    // Values can be changed only while every word is shown.
    ComboValue->setVisible(!hideNo && !hideTeam);
}

void TMainForm::PlayersGridSelectCell(int col, int row) {
    // Refilling the list from code is no pick of the user's: nothing reaches
    // the tactic, and the selected entry follows the cell's word (none for a
    // word outside the list, such as "????").
    const QSignalBlocker blocker(ComboValue);
    QStringList words;
    for (const std::string& word : cm::PlayerColumnWords(col)) words << QString::fromStdString(word);
    ComboValue->SetWords(words, CellText(col, row));
}

void TMainForm::ComboValueChange(int index) {
    if (index < 0 || index >= ComboValue->count()) return;
    const int col = GridCol();
    const int row = GridRow();
    if (col < 1 || col >= kGridColumns || row < 1 || row >= kGridRows) return;
    // The word of the list entry, not the edit field's text.
    const std::string before = MainTactic->Players[row - 1].Instructions[col];
    const std::string after = ComboValue->itemText(index).toStdString();
    if (after != before) PushEdit(new InstructionEdit(*MainTactic, row - 1, col, before, after));
    UpdatePlayersInstructions();
}

// ---- Interface languages ------------------------------------------------------------------

void TMainForm::ChangeLanguage(QObject* sender) {
    const Language language = LanguageForTag(ControlTag(sender));
    for (const Caption& caption : CaptionTable()) {
        const QString text = QString::fromUtf8(caption.Text(language));
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(caption.control));
        if (!control) continue;
        if (const int page = PageControl->indexOf(control); page >= 0) {
            PageControl->setTabText(page, text);
        } else if (auto* group = qobject_cast<RadioGroup*>(control); group && caption.item >= 0) {
            group->SetItemText(caption.item, text);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            box->setTitle(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
        }
    }
    for (const Caption& caption : MenuCaptionTable()) {
        const QString text = QString::fromUtf8(caption.Text(language));
        if (auto* menu = findChild<QMenu*>(QString::fromLatin1(caption.control)))
            menu->setTitle(text);
        else if (auto* action = findChild<QAction*>(QString::fromLatin1(caption.control)))
            action->setText(text);
    }
    language_ = language;
    const LogoCredits credits = LogoCreditsFor(language);
    LogoLines[2] = QString::fromStdString(credits.line2);
    LogoLines[3] = QString::fromStdString(credits.line3);
    LogoLines[6] = QString::fromStdString(credits.line6);
}

// ---- The pitch view ------------------------------------------------------------------------
// The window reads its controls and globals, and the pitch units compute and
// draw: geometry (PitchGeometry), drawing (PitchPainter), the bars
// (Potentials), the colour schemes (ColorSchemes) and the logo (LogoScroll).

namespace {

pitch::RgbColor ToRgb(const QColor& color) {
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
            static_cast<uint8_t>(color.blue())};
}

void SetCursorShape(QWidget* widget, Qt::CursorShape shape) {
    if (widget->cursor().shape() != shape) widget->setCursor(shape);
}

}  // namespace

pitch::PitchTab TMainForm::ActiveTab() const {
    const QWidget* page = PageControl->currentWidget();
    if (page == TabCompare) return pitch::PitchTab::Compare;
    if (page == TabAnti) return pitch::PitchTab::Anti;
    if (page == TabOptions) return pitch::PitchTab::Options;
    return pitch::PitchTab::General;
}

void TMainForm::DrawZoneMarker(int zone) { pitch::DrawZoneMarker(Image->canvas(), zone); }

void TMainForm::DrawTactic(const TCmTactic& tactic, int zone, bool withBall) {
    const bool isMain = &tactic == MainTactic;
    const bool mirrored = !isMain && ActiveTab() != pitch::PitchTab::Compare;
    pitch::DrawTactic(Image->canvas(), tactic, zone, withBall, isMain, mirrored,
                      isMain ? MainBrushColor : SecondBrushColor,
                      isMain ? MainPenColor : SecondPenColor);
}

void TMainForm::UpdateFields() {
    const pitch::PitchTab tab = ActiveTab();
    const bool withBall = WithBall->isChecked();

    Timer->stop();                                                          // 1
    // 2-4, 6, 8 and 10: background, font height 15, zone rectangle, second
    // tactic as the tab wants it, main tactic, then the snapshot; drawn in
    // full, or taken from the last complete picture when nothing it depends
    // on has changed (a drag move).
    pitch::PitchScene scene;
    scene.mainTactic = MainTactic;
    scene.secondTactic = SecondTactic;
    scene.currentZone = CurrentZone;
    scene.withBall = withBall;
    scene.tab = tab;
    scene.mainBrushColor = MainBrushColor;
    scene.mainPenColor = MainPenColor;
    scene.secondBrushColor = SecondBrushColor;
    scene.secondPenColor = SecondPenColor;
    static const QImage kNoBackground;
    const QRect changed = renderer_.Redraw(Image->canvas(),
                                           PitchBackground ? *PitchBackground : kNoBackground,
                                           scene, PitchSnapshot);
    SetCursorShape(Image, Qt::PointingHandCursor);                          // 5
    if (tab == pitch::PitchTab::Options) {                                  // 7
        SetCursorShape(Image, Qt::BlankCursor);  // the logo runs under no pointer
        if (!HideLogo->isChecked()) Timer->start();
    }
    CalculateBias();                                                        // 9
    if (!changed.isEmpty()) Image->update(changed);
}

void TMainForm::CheckColorClick(QObject* sender) {
    const auto* chooser = qobject_cast<const RadioGroup*>(sender);
    const int tag = ControlTag(sender);
    if (!chooser || (tag != 1 && tag != 2)) return;
    const bool main = tag == 1;
    QColor& brush = main ? MainBrushColor : SecondBrushColor;
    QColor& pen = main ? MainPenColor : SecondPenColor;

    const pitch::ColorAsker askColor = [this](pitch::RgbColor initial) -> std::optional<pitch::RgbColor> {
        const std::optional<QColor> chosen = platform::ShowColorDialog(this, pitch::ToQColor(initial));
        if (!chosen) return std::nullopt;
        return ToRgb(*chosen);
    };
    const std::optional<pitch::MarkerColors> colors = pitch::ChooseSchemeColors(
        main ? pitch::ColorGroup::Main : pitch::ColorGroup::Second, chooser->ItemIndex(),
        {ToRgb(brush), ToRgb(pen)}, askColor);
    // A cancelled custom choice keeps the colours and draws nothing.
    if (!colors) return;
    brush = pitch::ToQColor(colors->brush);
    pen = pitch::ToQColor(colors->pen);
    UpdateFields();
}

void TMainForm::CalculateBias() {
    if (!MainTactic || !SecondTactic) return;
    // Clamped to the bars' ranges: a progress bar ignores a value outside them.
    const pitch::BiasBars bars = pitch::CalculateBiasBars(*MainTactic, *SecondTactic);
    AttackMain->setValue(bars.attackMain);
    AttackSecond->setValue(bars.attackSecond);
    DefenceMain->setValue(bars.defenceMain);
    DefenceSecond->setValue(bars.defenceSecond);
}

void TMainForm::SetPointerHidden(bool hidden) {
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    if (hidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TMainForm::ImageMouseDown(Qt::MouseButton button, int x, int y) {
    if (ActiveTab() == pitch::PitchTab::Options) return;
    if (button == Qt::RightButton) {
        // Always 0..11, also for the last pixel column and the top two rows.
        CurrentZone = pitch::ZoneAtPixel(x, y);
        UpdateFields();
        return;
    }
    if (button != Qt::LeftButton) return;
    const std::optional<int> slot =
        pitch::FindMarkerAt(x, y, *MainTactic, CurrentZone, WithBall->isChecked(),
                            Image->canvas().Height());
    if (!slot) return;
    SetPointerHidden(true);
    DragSlot = *slot;
    DragActive = true;
}

void TMainForm::ImageMouseMove(int x, int y) {
    if (ActiveTab() == pitch::PitchTab::Options || !DragActive) return;
    UpdateFields();  // the dragged player still at its stored position
    const QRect drawn = renderer_.DrawDragFeedback(Image->canvas(), *MainTactic, DragSlot, x, y,
                                                   SmoothMove->isChecked(), ClearBack->isChecked(),
                                                   MainBrushColor, MainPenColor);
    if (!drawn.isEmpty()) Image->update(drawn);
}

void TMainForm::ImageMouseUp(Qt::MouseButton, int x, int y) {
    if (ActiveTab() == pitch::PitchTab::Options || !DragActive) return;
    SetPointerHidden(false);
    DragActive = false;
    // The cell under the raw pointer, whether or not the marker was snapping.
    const std::optional<pitch::GridCell> cell = pitch::PixelToGrid(x, y, Image->canvas().Height());
    const bool slotValid = DragSlot >= 0 && DragSlot < static_cast<int>(MainTactic->Players.size());
    const bool zoneValid = CurrentZone >= 0 && CurrentZone < pitch::kZoneCount;
    if (cell && slotValid && zoneValid) {
        const bool withBall = WithBall->isChecked();
        const TPitchPos before = zone_tools::PositionOf(*MainTactic, DragSlot, CurrentZone, withBall);
        const TPitchPos after{cell->x, cell->y};
        if (!zone_tools::SamePosition(before, after))
            PushEdit(new PositionsEdit(*MainTactic, {{DragSlot, CurrentZone, withBall, before, after}},
                                       TacticEdit::Place{CurrentZone, withBall},
                                       QStringLiteral("Move player %1").arg(DragSlot + 1)));
    }
    UpdateFields();
}

void TMainForm::TimerTimer() {
    if (!PitchSnapshot) return;
    pitch::LogoLineTexts lines;
    for (int n = 1; n <= pitch::kLogoLineCount; ++n) lines[n - 1] = LogoLines[n];
    int top = LogoTop;
    pitch::DrawLogoFrame(Image->canvas(), *PitchSnapshot, top, LogoLeft, lines);
    LogoTop = top;
    Image->update();
}

void TMainForm::HideLogoClick() {
    if (HideLogo->isChecked()) {
        if (PitchSnapshot) Image->canvas().Draw(0, 0, *PitchSnapshot);  // the logo goes at once
        Timer->stop();
        Image->update();
    } else {
        Timer->start();
    }
}

// ---- Undo and redo ---------------------------------------------------------------------------

void TMainForm::PushEdit(TacticEdit* edit) {
    pushingEdit_ = true;
    UndoStack->push(edit);  // applies the change
    pushingEdit_ = false;
    undoIndexShown_ = UndoStack->index();
}

void TMainForm::UndoClick() {
    if (DragActive) return;  // the drop in progress would land on changed positions
    UndoStack->undo();
}

void TMainForm::RedoClick() {
    if (DragActive) return;
    UndoStack->redo();
}

// An undo or redo: the change's zone and mode are shown when the change is
// one the pitch shows (a drop, a mirror), so the user sees what came back;
// the tab stays. Then the grid and the picture follow the tactic.
void TMainForm::UndoIndexChanged(int index) {
    const int shown = undoIndexShown_;
    undoIndexShown_ = index;
    if (pushingEdit_ || clearingUndo_ || index == shown) return;
    const QUndoCommand* passed = UndoStack->command(index < shown ? index : index - 1);
    const auto* edit = dynamic_cast<const TacticEdit*>(passed);
    if (edit) {
        if (const std::optional<TacticEdit::Place> place = edit->ShownAt()) {
            CurrentZone = place->zone;
            (place->withBall ? WithBall : WithoutBall)->setChecked(true);
        }
    }
    UpdatePlayersInstructions();
    // The value list shows the current cell's word again, as after selecting it.
    if (edit && edit->ChangesWords() && GridCol() >= 1 && GridRow() >= 1)
        PlayersGridSelectCell(GridCol(), GridRow());
    UpdateFields();
}

// ---- Zone tools -----------------------------------------------------------------------------

void TMainForm::CopyZoneClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    const std::optional<CopyZoneChoice> choice =
        AskCopyZone(this, CurrentZone, WithBall->isChecked(), language_);
    if (!choice) return;
    zone_tools::PositionChanges changes =
        zone_tools::CopyZone(*MainTactic, CurrentZone, choice->targets, choice->modes);
    if (changes.empty()) return;  // the chosen zones already stand so: no step
    PushEdit(new PositionsEdit(*MainTactic, std::move(changes), std::nullopt,
                               QStringLiteral("Copy zone %1").arg(CurrentZone + 1)));
    UpdateFields();  // the bars count every zone
}

void TMainForm::MirrorZoneClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    const bool withBall = WithBall->isChecked();
    zone_tools::PositionChanges changes = zone_tools::MirrorZone(*MainTactic, CurrentZone, withBall);
    if (changes.empty()) return;
    PushEdit(new PositionsEdit(*MainTactic, std::move(changes), TacticEdit::Place{CurrentZone, withBall},
                               QStringLiteral("Mirror zone %1").arg(CurrentZone + 1)));
    UpdateFields();
}

// ---- Picture export and About ------------------------------------------------------------------

void TMainForm::ExportPictureClick() {
    if (!BtnSave->isEnabled() || !PitchSnapshot || !PitchBackground) return;
    // The snapshot is the last complete redraw: what the pitch shows without
    // the drag feedback and the logo.
    const QImage picture = picture_export::ExportedPicture(*PitchSnapshot, *PitchBackground);
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Export Picture");
    request.folder = QDir::toNativeSeparators(QFileInfo(MainFileName).absolutePath());
    request.fileName = picture_export::SuggestedName(MainFileName, CurrentZone, WithBall->isChecked());
    request.filter = QStringLiteral("PNG pictures (*.png)");
    request.defaultSuffix = QStringLiteral("png");
    const std::optional<QString> chosen = platform::ShowSaveFileDialog(this, request);
    if (!chosen) return;
    const QString path = picture_export::WithPngSuffix(*chosen);
    // The dialog asked about the name it returned; a name made longer here is
    // asked about here.
    if (path != *chosen && QFileInfo::exists(path)) {
        platform::MessageBoxRequest replace;
        replace.caption = QStringLiteral("Export Picture");
        replace.text = QStringLiteral("\"") + path + QStringLiteral("\" already exists.\n\rReplace it?");
        replace.buttons = platform::MessageButtons::YesNo;
        replace.icon = platform::MessageIcon::Question;
        if (platform::ShowMessageBox(this, replace) != platform::MessageAnswer::Yes) return;
    }
    QString error;
    if (!picture_export::WritePng(picture, path, error))
        ShowError(QStringLiteral("Export failed"), QStringLiteral("The picture was not saved.\n\r") + error);
}

void TMainForm::AboutClick() {
    platform::MessageBoxRequest about;
    about.caption = QStringLiteral("About Pitchwright");
    about.text = QStringLiteral("Pitchwright %1\n\r"
                                "Editor for Championship Manager 00-01 tactic files.\n\r\n\r"
                                "The Pitchwright project. Free software under the MIT licence.")
                     .arg(QStringLiteral(PITCHWRIGHT_VERSION));
    about.buttons = platform::MessageButtons::Ok;
    about.icon = platform::MessageIcon::Information;
    platform::ShowMessageBox(this, about);
}

// ---- Closing and drops -------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
    if (MaybeSaveChanges(QStringLiteral("closing"))) {
        event->accept();
    } else {
        event->ignore();
    }
}

std::optional<QString> TMainForm::DropAt(const QMimeData* data, QPoint point, bool& main) const {
    std::optional<QString> path = open_from_outside::DroppedTacticPath(data);
    if (!path) return std::nullopt;
    const QRect loadPanel(LoadPanel->mapTo(this, QPoint(0, 0)), LoadPanel->size());
    main = open_from_outside::DropSideAt(point, loadPanel) == open_from_outside::TacticSide::Main;
    // The second tactic only where its button could load one.
    if (!main && !Browse2->isEnabled()) return std::nullopt;
    return path;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    bool main = true;
    if (DropAt(event->mimeData(), event->position().toPoint(), main)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    bool main = true;
    if (DropAt(event->mimeData(), event->position().toPoint(), main)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    bool main = true;
    const std::optional<QString> path = DropAt(event->mimeData(), event->position().toPoint(), main);
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The load (and any question or error box) runs after the drop has ended,
    // so the program the file came from is not kept waiting.
    QMetaObject::invokeMethod(
        this,
        [this, main, file = *path] {
            if (main && !MaybeSaveChanges(QStringLiteral("loading another tactic"))) return;
            LoadTacticFile(main, file);
        },
        Qt::QueuedConnection);
}
