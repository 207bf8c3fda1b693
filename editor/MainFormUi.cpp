/*
 * Builds the editor window's widgets and menus in code, and reads and writes the players grid by
 * its own cell numbers. SetupControls drives it all: it lays out the client area, creates each
 * page or panel and then calls the builder that fills it, and builds the menus near the end. The
 * builders store what they make in the struct's members, and later steps rely on those pointers,
 * so the order matters. The grid accessors count the headers as row 0 and column 0 and shift by
 * one to reach Qt's indexes; they need PlayersGrid to exist.
 */
#include "editor/MainFormUi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ButtonPictures.h"
#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/ValueList.h"
#include "editor/pitch/StoredPitchPicture.h"

namespace {

// The fixed pixel positions below assume these sizes. The load panel leaves 482 - 33 = 449 pixels
// of height for the row above it, and the pitch panel, while shown, leaves the pages 790 - 333 =
// 457 of the width.
constexpr int kClientWidth = 790;
constexpr int kClientHeight = 482;
constexpr int kLoadPanelHeight = 33;
constexpr int kImagePanelWidth = 333;
constexpr int kModePanelHeight = 48;
constexpr const char* kWindowFont = "Comic Sans MS";

// The size is in pixels, not points, so that the text keeps its proportion to controls that are
// themselves placed in pixels.
QFont WindowFont(int pixelSize) {
    QFont font(QString::fromLatin1(kWindowFont));
    font.setPixelSize(pixelSize);
    return font;
}


// The position is relative to the parent, which also owns the label and deletes it. Callers that
// need wrapping or another alignment set it on the returned pointer.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int width, int height,
                  const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // file names and words are never markup
    label->setGeometry(x, y, width, height);
    return label;
}

// The height is the same 20 pixels for each box, so a caption has to fit on one line. An empty
// hint sets no tooltip.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int x, int y, int width,
                        bool checked, const QString& hint = QString()) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(x, y, width, 20);
    box->setChecked(checked);
    if (!hint.isEmpty()) box->setToolTip(hint);
    return box;
}

// The width of 337 belongs with the scale labels of the Compare tab: a bar at x = 110 ends at 447,
// where the right-hand label ends too. The range stays at Qt's default of 0 to 100.
QProgressBar* MakeBar(QWidget* parent, const char* name, int x, int y) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(x, y, 337, 18);
    bar->setTextVisible(false);
    return bar;
}

// The frame is one pixel wide, which is why children placed by hand inside ImagePanel start at (1,
// 1).
QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

}  // namespace

void MainFormControls::SetupControls(QMainWindow* window) {
    window->setObjectName("MainForm");
    window->setWindowTitle(QStringLiteral("Pitchwright v1.1[*]"));  // [*]: unsaved changes
    // With CustomizeWindowHint the default title bar buttons are dropped and only those listed
    // come back, so there is no maximise button to contradict the fixed size. Changing the flags
    // hides a window that is already visible, so this belongs before the first show.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Child widgets inherit this font unless they set their own, so the controls made below need
    // no font call each.
    window->setFont(WindowFont(12));

    // The client area keeps its size; the menu bar adds its height above it.
    auto* client = new QWidget(window);
    client->setObjectName("ClientArea");
    client->setFixedSize(kClientWidth, kClientHeight);
    window->setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // The stretch factor hands this row all the height that the fixed LoadPanel, added to the
    // column later, does not take.
    column->addLayout(top, 1);

    // The page control takes the width the pitch panel leaves.
    PageControl = new QTabWidget(client);
    PageControl->setObjectName("PageControl");
    PageControl->tabBar()->setFont(WindowFont(16));
    PageControl->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl->tabBar()->setAttribute(Qt::WA_Hover);  // hot-tracking tabs
    top->addWidget(PageControl, 1);

    // The page is made without a parent because addTab hands it over to the tab widget, which then
    // owns it. The order of the calls below is the order of the tabs, and the captions start
    // empty.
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
    // Each of these builders uses its page as the parent widget, so the four pages must exist
    // first.
    BuildGeneralTab();
    BuildCompareTab();
    BuildAntiTab();
    BuildOptionsTab();

    ImagePanel = MakePanel(client, "ImagePanel");
    ImagePanel->setFixedWidth(kImagePanelWidth);
    top->addWidget(ImagePanel);
    BuildImagePanel();
    // A layout gives no room to a hidden widget, so PageControl spreads over the full 790 pixels
    // until the panel is shown and shrinks to 457 after that.
    ImagePanel->hide();

    LoadPanel = MakePanel(client, "LoadPanel");
    LoadPanel->setFixedHeight(kLoadPanelHeight);
    column->addWidget(LoadPanel);
    BuildLoadPanel();

    OpenDialog.filter = QStringLiteral("CM 00/01 tactics files (*.tct)");
    OpenDialog.defaultSuffix = QStringLiteral("tct");

    Timer = new QTimer(window);
    Timer->setObjectName("Timer");
    // At 50 ms a started timer ticks about 20 times a second. It is only created here, not
    // started.
    Timer->setInterval(50);

    BuildMenus(window);
    // This constraint holds the window to its size hint, which is the fixed client area plus the
    // menu bar. Fixing the window's own size by number would mean knowing the menu bar's height.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);  // not resizable

    // Centred on the desktop.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size hint is used because a window that has not been shown has not been laid out to
        // its final size. Half of it taken from the screen's centre gives the top left corner: a
        // width of 790 moves x left by 395. With no primary screen the window stays where the
        // system puts it.
        const QSize size = window->sizeHint();
        window->move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void MainFormControls::BuildGeneralTab() {
    // The panel fills the page through a layout, while most of what stands on the panel is placed
    // by hand in the panel's own coordinates.
    GeneralPanel = new QWidget(TabGeneral);
    GeneralPanel->setObjectName("GeneralPanel");
    auto* fill = new QVBoxLayout(TabGeneral);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GeneralPanel);
    QWidget* p = GeneralPanel;

    LabelTT = MakeLabel(p, "LabelTT", 8, 4, 300, 18);
    // Entry 0 is a filler so that the captions share the indexes 1 to 7 of LabelTi and Ti. Element
    // 0 of both arrays stays null, so loops over them must start at 1.
    static const char* const kTeamCaptions[8] = {"",           "Mentality",     "Passing",
                                                 "Tackling",   "Pressing",      "Offside trap",
                                                 "Counter attack", "Men Behind Ball"};
    // Items 1 to 4 form the left column and 5 to 7 the right one, with rows 17 pixels apart. For i
    // = 6 the row is 1, so the caption stands at (228, 41) and its value at x = 338; for i = 4 the
    // row is 3, giving (16, 75) and x = 96.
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
    // The layout manages the grid alone. The labels, boxes and ComboValue are never added to it,
    // so they keep the geometry given above, and the stretch pushes the grid down to the bottom
    // edge.
    auto* bottom = new QVBoxLayout(p);
    bottom->setContentsMargins(4, 0, 0, 0);
    bottom->addStretch(1);
    bottom->addWidget(PlayersGrid, 0, Qt::AlignLeft);
    // With no edit triggers the user cannot open a cell for typing; text arrives through
    // SetCellText.
    PlayersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlayersGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PlayersGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    PlayersGrid->setShowGrid(false);  // lines only around the fixed cells (the headers)
    PlayersGrid->setWordWrap(false);
    // Fixes the cell background to white, which a dark desktop palette would otherwise change.
    // Only the Base role differs from the inherited palette.
    QPalette white = PlayersGrid->palette();
    white.setColor(QPalette::Base, Qt::white);
    PlayersGrid->setPalette(white);
    QHeaderView* columns = PlayersGrid->horizontalHeader();
    QHeaderView* rows = PlayersGrid->verticalHeader();
    columns->hide();
    rows->hide();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    // At this default width 14 columns and the 23-pixel row header need 723 pixels, more than the
    // grid's 445, so the grid scrolls sideways. In height, 11 rows of 16 and the 16-pixel header
    // need 192 of its 225.
    columns->setDefaultSectionSize(50);
    columns->setMinimumSectionSize(10);
    columns->setFixedHeight(16);
    columns->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is lowered before the row height is set, as a style's own minimum can be larger
    // than 16 pixels.
    rows->setMinimumSectionSize(10);
    rows->setDefaultSectionSize(16);
    rows->setFixedWidth(23);
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // The two constants count the header row and the slot number column, which Qt keeps outside
    // the table proper. The 15 columns therefore become 14 here.
    PlayersGrid->setRowCount(kPlayersTableRows - 1);
    PlayersGrid->setColumnCount(kPlayersTableColumns - 1);
    columns->show();
    rows->show();
    // Cells get their items when first written (SetCellText).
}

void MainFormControls::BuildCompareTab() {
    QWidget* p = TabCompare;
    AttackLab = MakeLabel(p, "AttackLab", 8, 8, 300, 18);
    // A tactic's label beside its bar; a long caption takes a second line.
    const auto tacticLabel = [p](const char* name, int barY) {
        // Starting 8 pixels higher with a height of 34 centres the label on its 18-pixel bar: for
        // barY = 38 both have their middle at y = 47. The labels of a pair touch but do not
        // overlap, as the first ends at 64 and the second, for barY = 72, begins there.
        QLabel* label = MakeLabel(p, name, 6, barY - 8, 102, 34);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    // Scale marks under a pair of bars: left end, middle, right end.
    const auto scaleLabels = [p](const char* left, const char* middle, const char* right, int y,
                                 QLabel*& l, QLabel*& m, QLabel*& r) {
        // The three labels together span the bars above, from 110 to 447, and each is aligned
        // towards the point it marks. The pointers come in by reference so that one call fills
        // three members.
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

    // The defence half repeats the attack half 132 pixels lower: 8 becomes 140, 38 becomes 170, 72
    // becomes 204 and 94 becomes 226. Move both halves together to keep them alike.
    DefenceLab = MakeLabel(p, "DefenceLab", 8, 140, 300, 18);
    T1Def = tacticLabel("T1Def", 170);
    DefenceMain = MakeBar(p, "DefenceMain", 110, 170);
    T2Def = tacticLabel("T2Def", 204);
    DefenceSecond = MakeBar(p, "DefenceSecond", 110, 204);
    scaleLabels("PoorD", "NormalD", "SuperD", 226, PoorD, NormalD, SuperD);
}

void MainFormControls::BuildAntiTab() {
    QWidget* p = TabAnti;
    BtnOffSide = new QPushButton(p);
    BtnOffSide->setObjectName("BtnOffSide");
    BtnOffSide->setGeometry(8, 10, 260, 28);
    // Both buttons on this page start disabled, so a click has no effect until they are enabled.
    BtnOffSide->setEnabled(false);
    BtnMarking = new QPushButton(p);
    BtnMarking->setObjectName("BtnMarking");
    BtnMarking->setGeometry(8, 46, 260, 28);
    BtnMarking->setEnabled(false);
    Warning = MakeLabel(p, "Warning", 8, 86, 300, 18);
    LabelDone = MakeLabel(p, "LabelDone", 8, 110, 300, 18);
}

void MainFormControls::BuildOptionsTab() {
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
        // The face and size are the window's own and only the stretch changes. It applies in
        // either language, so the boxes do not change their look when the captions do.
        QFont narrow = WindowFont(12);
        narrow.setStretch(QFont::SemiCondensed);
        box->setFont(narrow);
    }
    BtnRussian = new QPushButton(QStringLiteral("Russian"), GeneralOptions);
    BtnRussian->setObjectName("BtnRussian");
    // The tag tells the two language buttons apart, 1 for Russian and 2 for English. Code that
    // reads the property depends on these numbers.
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
    // The two groups stand side by side in the 289-pixel box, this one from 6 to 142 and the other
    // from 146 to 282.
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

void MainFormControls::BuildImagePanel() {
    ModePanel = MakePanel(ImagePanel, "ModePanel");
    // The panel sits just inside the frame of ImagePanel and is as wide as the picture. The
    // picture starts at y = 1 + 48 = 49, directly below it.
    ModePanel->setGeometry(1, 1, PitchImage::kWidth, kModePanelHeight);
    ModePanel->setToolTip(QStringLiteral("Switch between modes"));
    WithBall = new QRadioButton(ModePanel);
    WithBall->setObjectName("WithBall");
    WithBall->setGeometry(24, 14, 130, 20);
    // Radio buttons with the same parent exclude each other, so this also settles that WithoutBall
    // starts unchecked.
    WithBall->setChecked(true);
    WithoutBall = new QRadioButton(ModePanel);
    WithoutBall->setObjectName("WithoutBall");
    WithoutBall->setGeometry(176, 14, 140, 20);
    // The shown zone and mode by name, in the strip above the two buttons.
    ZoneName = new QLabel(ModePanel);
    ZoneName->setObjectName("ZoneName");
    // The strip covers y from 1 up to 14, where the radio buttons begin, so the text does not run
    // into them.
    ZoneName->setGeometry(2, 1, PitchImage::kWidth - 4, 13);
    ZoneName->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A copy of the label's current font with only the size changed, so it follows the face set on
    // the window.
    QFont zoneFont = ZoneName->font();
    zoneFont.setPixelSize(11);
    ZoneName->setFont(zoneFont);
    // An explicit hide outlasts showing the parent: ModePanel stays hidden when ImagePanel appears
    // and needs a show of its own. The picture does not move up meanwhile, as no layout manages
    // it.
    ModePanel->hide();

    Image = new PitchImage(ImagePanel);
    Image->setObjectName("Image");
    Image->move(1, 1 + kModePanelHeight);
    Image->setToolTip(QStringLiteral("Drag & drop..."));
    Image->setCursor(Qt::PointingHandCursor);
    // Tab reaches the pitch and a click gives it the keyboard.
    Image->setFocusPolicy(Qt::StrongFocus);
    Image->SetPicture(pitch::StoredPitchPicture());
}

void MainFormControls::BuildLoadPanel() {
    QWidget* p = LoadPanel;
    // The tag marks which tactic a button loads, 1 for the main and 2 for the second. Browse2
    // starts disabled, so at first only the main tactic can be loaded from this panel.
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

// Menus appear on the bar in the order they are created here, with View and Tactic coming from
// BuildReportMenus. The share items come last because they are placed relative to actions that
// must already be in File and Edit.
void MainFormControls::BuildMenus(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("MenuBar");
    const auto menu = [bar](const char* name) {
        QMenu* added = bar->addMenu(QString());
        added->setObjectName(name);
        return added;
    };
    // Standard shortcuts first, then those every user expects whatever the desktop.
    const auto item = [window](QMenu* into, const char* name, QKeySequence::StandardKey standard,
                             QList<QKeySequence> also) {
        auto* action = new QAction(window);
        action->setObjectName(name);
        QList<QKeySequence> keys;
        // The platform may bind several keys to a standard action, or none. The extra keys are
        // added only where missing, so Ctrl+O is not listed twice on a desktop that already uses
        // it for Open. The first key in the list is the one the menu shows.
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
    ActionTacticLibrary = item(MenuFile, "ActionTacticLibrary", none, {QKeySequence(Qt::CTRL | Qt::Key_L)});
    ActionSave = item(MenuFile, "ActionSave", QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    MenuFile->addSeparator();
    ActionExportPicture = item(MenuFile, "ActionExportPicture", none, {});
    MenuFile->addSeparator();
    ActionQuit = item(MenuFile, "ActionQuit", QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // On macOS the role moves Quit to the application menu; the About role below does the same for
    // that item.
    ActionQuit->setMenuRole(QAction::QuitRole);

    MenuEdit = menu("MenuEdit");
    ActionUndo = item(MenuEdit, "ActionUndo", QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    ActionRedo = item(MenuEdit, "ActionRedo", QKeySequence::Redo,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    MenuEdit->addSeparator();
    ActionCopyZone = item(MenuEdit, "ActionCopyZone", none, {});
    ActionMirrorZone = item(MenuEdit, "ActionMirrorZone", none, {});
    ActionFillBetween = item(MenuEdit, "ActionFillBetween", none, {});
    MenuLineTools = MenuEdit->addMenu(QString());
    MenuLineTools->setObjectName("MenuLineTools");
    ActionPushUp = item(MenuLineTools, "ActionPushUp", none, {});
    ActionDropBack = item(MenuLineTools, "ActionDropBack", none, {});
    ActionNarrow = item(MenuLineTools, "ActionNarrow", none, {});
    ActionWiden = item(MenuLineTools, "ActionWiden", none, {});
    ActionAlignAcross = item(MenuLineTools, "ActionAlignAcross", none, {});
    MenuLineTools->addSeparator();
    // The actions in this submenu mirror the five line tools above. The ending "Zones" keeps their
    // object names distinct, so a lookup by name finds the right one of each pair.
    MenuApplyToZones = MenuLineTools->addMenu(QString());
    MenuApplyToZones->setObjectName("MenuApplyToZones");
    ActionPushUpZones = item(MenuApplyToZones, "ActionPushUpZones", none, {});
    ActionDropBackZones = item(MenuApplyToZones, "ActionDropBackZones", none, {});
    ActionNarrowZones = item(MenuApplyToZones, "ActionNarrowZones", none, {});
    ActionWidenZones = item(MenuApplyToZones, "ActionWidenZones", none, {});
    ActionAlignAcrossZones = item(MenuApplyToZones, "ActionAlignAcrossZones", none, {});

    BuildReportMenus(window);

    MenuHelp = menu("MenuHelp");
    ActionAbout = item(MenuHelp, "ActionAbout", none, {});
    ActionAbout->setMenuRole(QAction::AboutRole);
    BuildShareMenuItems(window);
}

// Save As goes after Save, the sheet and the animation after Export Picture,
// Import Share Code after Open Second Tactic; the copies close the Edit menu.
void MainFormControls::BuildShareMenuItems(QMainWindow* window) {
    // Unlike the helper in BuildMenus, this one adds the action to no menu, since most of these
    // need a particular place. A shortcut works only once its action belongs to a widget, so each
    // action made here must still be inserted or added.
    const auto action = [window](const char* name, QList<QKeySequence> keys) {
        auto* made = new QAction(window);
        made->setObjectName(name);
        made->setShortcuts(keys);
        return made;
    };
    // Some platforms have no standard key for Save As, so Ctrl+Shift+S is added unless it is
    // already bound.
    QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (!saveAsKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)))
        saveAsKeys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    ActionSaveAs = action("ActionSaveAs", saveAsKeys);
    // This snapshot is taken before anything is inserted and serves all three insertions below. It
    // stays usable because it holds pointers to actions that remain in the menu, even though their
    // positions shift.
    const QList<QAction*> fileItems = MenuFile->actions();
    // insertAction places the new item before the given one, so the action after Save is looked
    // up: Save is at index 3, and index 4 is the separator. Past the end, value() returns null,
    // and insertAction then appends.
    MenuFile->insertAction(fileItems.value(fileItems.indexOf(ActionSave) + 1), ActionSaveAs);
    ActionExportSheet = action("ActionExportSheet", {});
    ActionExportAnimation = action("ActionExportAnimation", {});
    ActionPrintPreview = action("ActionPrintPreview", {});
    QList<QKeySequence> printKeys = QKeySequence::keyBindings(QKeySequence::Print);
    if (!printKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_P))) printKeys << QKeySequence(Qt::CTRL | Qt::Key_P);
    ActionPrint = action("ActionPrint", printKeys);
    QAction* afterPicture = fileItems.value(fileItems.indexOf(ActionExportPicture) + 1);
    // The list keeps its order, so the four items follow Export Picture as written and stay above
    // the separator before Quit.
    MenuFile->insertActions(afterPicture, {ActionExportSheet, ActionExportAnimation, ActionPrintPreview, ActionPrint});
    MenuEdit->addSeparator();
    ActionCopyText = action("ActionCopyText", {});
    ActionCopyForum = action("ActionCopyForum", {});
    ActionCopyPicture = action("ActionCopyPicture", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    MenuEdit->addAction(ActionCopyText);
    MenuEdit->addAction(ActionCopyForum);
    MenuEdit->addAction(ActionCopyPicture);
    // The share code: copied with the others, imported beside the opening.
    ActionCopyShareCode = action("ActionCopyShareCode", {});
    MenuEdit->addAction(ActionCopyShareCode);
    ActionImportShareCode = action("ActionImportShareCode", {});
    // Open Second is at index 1 of the snapshot, so the item goes in before the library entry at
    // index 2.
    MenuFile->insertAction(fileItems.value(fileItems.indexOf(ActionOpenSecond) + 1), ActionImportShareCode);
}

QString MainFormControls::CellText(int col, int row) const {
    // Coordinates outside the grid give an empty string, so the -1 that GridCol and GridRow return
    // for no current cell may be passed in directly.
    if (col < 0 || row < 0 || col >= kPlayersTableColumns || row >= kPlayersTableRows) return QString();
    if (row == 0) {
        const QTableWidgetItem* header =
            col == 0 ? nullptr : PlayersGrid->horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    // Qt takes the row first, and both numbers drop by one: CellText(3, 5) reads item(4, 2),
    // CellText(0, 5) reads row header 4 and CellText(3, 0) reads column header 2. The corner (0,
    // 0) has no item and reads as empty, as does a cell that was never written.
    const QTableWidgetItem* item = col == 0 ? PlayersGrid->verticalHeaderItem(row - 1)
                                            : PlayersGrid->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void MainFormControls::SetCellText(int col, int row, const QString& text) {
    // Writes outside the grid and to the corner are dropped without notice, as the corner has no
    // item to hold text.
    if (col < 0 || row < 0 || col >= kPlayersTableColumns || row >= kPlayersTableRows || (col == 0 && row == 0))
        return;
    QTableWidgetItem* item = nullptr;
    if (row == 0) {
        item = PlayersGrid->horizontalHeaderItem(col - 1);
        // The assignment inside the call keeps the new item for the setText at the end, while the
        // table takes ownership of it. A later write finds the item and reuses it.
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
    // The item is in the table by now, so setting its text also notifies the view, which repaints
    // the cell.
    item->setText(text);
}

// Shifts Qt's index to the numbering of CellText, so the first column is 1. The result is never 0,
// because the slot number column is a header and cannot be current.
int MainFormControls::GridCol() const {
    const int col = PlayersGrid->currentColumn();
    return col < 0 ? -1 : col + 1;
}

// The same shift for rows: Qt's row 0 is slot row 1, and -1 means that no cell is current.
int MainFormControls::GridRow() const {
    const int row = PlayersGrid->currentRow();
    return row < 0 ? -1 : row + 1;
}

