#include "editor/Mainunit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "editor/tactic/Captions.h"
#include "editor/CopyZoneDialog.h"
#include "editor/OpenFromOutside.h"
#include "editor/PictureExport.h"
#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/ValueList.h"
#include "editor/pitch/ColorSchemes.h"
#include "editor/pitch/LogoScroll.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/Potentials.h"
#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/DisplayName.h"
#include "editor/tactic/KeyMoves.h"
#include "editor/tactic/ZoneTools.h"
#include "platform/FileDrop.h"
#include "platform/FileSystemPath.h"
#include "platform/UnsavedChanges.h"

// ---- Program-wide objects -----------------------------------------------------

TCmTactic* MainTactic = nullptr;
TCmTactic* SecondTactic = nullptr;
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

namespace pitchwright {

// ---- Construction ---------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // 1. The window and its controls, with their settings and bindings.
    SetupControls(this);
    setAcceptDrops(true);  // the value list's field passes drops on here too
    qApp->installEventFilter(this);  // the hint switch, see eventFilter
    pointer_ = new PitchPointer(this);
    BindEvents();

    // 2. The game installation; without it the user may stop here.
    if (!ReadGameRegistry(GameInfo) && !ConfirmStartWithoutGame(nullptr)) std::exit(-1);

    // 3. The two tactics, empty; the main one is the document's.
    document_ = new TacticDocument(this);
    connect(document_, &TacticDocument::ModifiedChanged, this, [this](bool modified) { setWindowModified(modified); });
    connect(document_, &TacticDocument::HistoryChanged, this, [this] { UpdateActions(); });
    connect(document_, &TacticDocument::Changed, this, &TMainForm::ShowChange);
    connect(pointer_, &PitchPointer::PlayerMoved, this, &TMainForm::PushMove);
    MainTactic = &document_->Tactic();
    SecondTactic = new TCmTactic();
    SetUpReport();
    SetUpBall();

    // 4. The two bitmaps, empty.
    PitchBackground = new QImage();
    PitchSnapshot = new QImage();

    // 5. The open dialog starts in the game's tactics folder.
    OpenDialog.folder = QString::fromStdString(GameTacticsFolder(GameInfo));

    // 6. The grid's column headers.
    for (int col = 1; col < kPlayersTableColumns; ++col)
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
    // The document goes with the window's children, after this: nothing may
    // be redrawn for it then.
    if (document_) {
        document_->disconnect(this);
        QObject::disconnect(&document_->History(), nullptr, this, nullptr);
    }
    FormDestroy();
}

void TMainForm::FormDestroy() {
    MainTactic = nullptr;  // the document's, freed with it
    delete SecondTactic;
    SecondTactic = nullptr;
    delete PitchBackground;
    PitchBackground = nullptr;
    delete PitchSnapshot;
    PitchSnapshot = nullptr;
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
    ActionFillBetween->setEnabled(mainLoaded);
    MenuLineTools->menuAction()->setEnabled(mainLoaded);
    ActionUndo->setEnabled(document_ && document_->History().canUndo());
    ActionRedo->setEnabled(document_ && document_->History().canRedo());
    UpdateShareActions();
    ActionPlay->setEnabled(mainLoaded);
    ActionCheckTactic->setEnabled(mainLoaded);
    ActionChangesSinceSaved->setEnabled(mainLoaded);
    ActionDifferences->setEnabled(mainLoaded);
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
    connect(Image, &PitchImage::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                ImagePress(button, modifiers, x, y);
            });
    connect(Image, &PitchImage::MouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) { ImagePointerMove(x, y); });
    connect(Image, &PitchImage::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                ImagePointerRelease(button, x, y);
            });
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
    connect(ActionFillBetween, &QAction::triggered, this, [this] { FillBetweenClick(); });
    const std::pair<QAction*, line_tools::LineTool> tools[] = {
        {ActionPushUp, line_tools::LineTool::PushUp},           {ActionDropBack, line_tools::LineTool::DropBack},
        {ActionNarrow, line_tools::LineTool::Narrow},           {ActionWiden, line_tools::LineTool::Widen},
        {ActionAlignAcross, line_tools::LineTool::AlignAcross},
        {ActionPushUpZones, line_tools::LineTool::PushUp},      {ActionDropBackZones, line_tools::LineTool::DropBack},
        {ActionNarrowZones, line_tools::LineTool::Narrow},      {ActionWidenZones, line_tools::LineTool::Widen},
        {ActionAlignAcrossZones, line_tools::LineTool::AlignAcross}};
    for (const auto& [action, tool] : tools) {
        const bool askZones = action->parent() && action->menu() == nullptr &&
                              MenuApplyToZones->actions().contains(action);
        connect(action, &QAction::triggered, this, [this, tool = tool, askZones] { LineToolClick(tool, askZones); });
    }
    connect(ActionAbout, &QAction::triggered, this, [this] { AboutClick(); });
    BindShareActions();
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

bool TMainForm::MayWriteAddedName(const QString& caption, const QString& chosen, const QString& path) {
    if (path == chosen || !QFileInfo::exists(path)) return true;
    platform::MessageBoxRequest replace;
    replace.caption = caption;
    replace.text = QStringLiteral("\"") + path + QStringLiteral("\" already exists.\n\rReplace it?");
    replace.buttons = platform::MessageButtons::YesNo;
    replace.icon = platform::MessageIcon::Question;
    return platform::ShowMessageBox(this, replace) == platform::MessageAnswer::Yes;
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
    // The pitch's keyboard (MainunitKeys.cpp); Escape ends a drag wherever
    // the keyboard is.
    if (watched == Image && Image) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (ImageKeyPress(key->key(), key->modifiers())) return true;
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            ImageFocusChange(event->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
        }
    }
    if (event->type() == QEvent::KeyPress && DragActive &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this && CancelDrag())
            return true;
    }
    // Space plays (View menu) but keeps its own meaning in a focused control
    // that has one: a button, check box, radio button, list or grid takes it first.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ownSpace = qobject_cast<QAbstractButton*>(watched) || qobject_cast<QComboBox*>(watched) ||
                              qobject_cast<QAbstractItemView*>(watched);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && ownSpace) {
            event->accept();
            return true;
        }
    }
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
    // Load first: a load that fails changes nothing on the window.
    const bool loaded = main ? document_->Load(path) : SecondTactic->Load(platform::FileSystemPath(path));
    if (!loaded) {
        const QString reason =
            main ? document_->ErrorText() : QString::fromStdString(SecondTactic->ErrorString());
        ShowError(QStringLiteral("Load failed"), QStringLiteral("The tactic could not be loaded.\n\r") + reason);
        return false;
    }

    const QString name = QString::fromStdString(DisplayName(path.toStdString()));
    if (main) {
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
    ReportChanged();
    UpdateFields();
    return true;
}

void TMainForm::OpenFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (!LoadTacticFile(true, files[0])) return;
    if (files.size() > 1) LoadTacticFile(false, files[1]);
}

bool TMainForm::MaybeSaveChanges(const QString& before) {
    if (!document_->IsModified()) return true;
    return platform::MaySetChangesAside(
        this, QStringLiteral("Unsaved changes"),
        QStringLiteral("The main tactic ") + LabelTN1->text() +
            QStringLiteral(" has changes that are not saved.\n\rSave them before ") + before + QStringLiteral("?"),
        [this] { return SaveMainTactic(); });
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
    if (document_->Save()) return true;
    ShowError(QStringLiteral("Save failed"), QStringLiteral("The tactic was not saved.\n\r") + document_->ErrorText());
    return false;
}

// ---- Instruction panels -----------------------------------------------------------------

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
        for (int col = 1; col < kPlayersTableColumns; ++col)
            SetCellText(col, i + 1, QString::fromStdString(player.Instructions[col]));
    }
    const bool hideNo = HideNo->isChecked();
    const bool hideTeam = HideTeam->isChecked();
    for (int col = 1; col < kPlayersTableColumns; ++col)
        for (int row = 1; row < kPlayersTableRows; ++row) {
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
    if (col < 1 || col >= kPlayersTableColumns || row < 1 || row >= kPlayersTableRows) return;
    // The word of the list entry, not the edit field's text.
    const std::string before = MainTactic->Players[row - 1].Instructions[col];
    const std::string after = ComboValue->itemText(index).toStdString();
    if (after != before) document_->Push(new InstructionEdit(*MainTactic, row - 1, col, before, after));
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
    ShowZoneName();
    const LogoCredits credits = LogoCreditsFor(language);
    LogoLines[2] = QString::fromStdString(credits.line2);
    LogoLines[3] = QString::fromStdString(credits.line3);
    LogoLines[6] = QString::fromStdString(credits.line6);
    RefreshReport();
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

pitch::PitchScene TMainForm::CurrentScene() const {
    pitch::PitchScene scene;
    scene.mainTactic = MainTactic;
    scene.secondTactic = SecondTactic;
    scene.currentZone = CurrentZone;
    scene.withBall = WithBall->isChecked();
    scene.tab = ActiveTab();
    scene.mainBrushColor = MainBrushColor;
    scene.mainPenColor = MainPenColor;
    scene.secondBrushColor = SecondBrushColor;
    scene.secondPenColor = SecondPenColor;
    return scene;
}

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

void TMainForm::UpdateFields() { Image->UpdateArea(RedrawFields()); }

pitch::ChangedArea TMainForm::RedrawFields() {
    const pitch::PitchTab tab = ActiveTab();

    Timer->stop();                                                          // 1
    // 2-4, 6, 8 and 10: background, font height 15, zone rectangle, second
    // tactic as the tab wants it, main tactic, then the snapshot; drawn in
    // full, or taken from the last complete picture when nothing it depends
    // on has changed (a drag move).
    const pitch::PitchScene scene = CurrentScene();
    static const QImage kNoBackground;
    // The rings drawn below, promised so that rings already shown are kept.
    const bool ringsShown = SelectionShown();
    const pitch::PitchRenderer::RingSet rings = ringsShown ? SelectionRings() : pitch::PitchRenderer::RingSet{};
    pitch::ChangedArea changed = renderer_.Redraw(Image->canvas(),
                                                  PitchBackground ? *PitchBackground : kNoBackground,
                                                  scene, PitchSnapshot, ringsShown ? &rings : nullptr);
    changed.Add(DrawReportOverlays());  // nothing while those views are off
    changed.Add(DrawBallAndGlide());
    SetCursorShape(Image, Qt::PointingHandCursor);                          // 5
    if (tab == pitch::PitchTab::Options) {                                  // 7
        SetCursorShape(Image, Qt::BlankCursor);  // the logo runs under no pointer
        if (!HideLogo->isChecked()) Timer->start();
    }
    CalculateBias();                                                        // 9
    // The keyboard's selection ring, over the picture and not in the snapshot.
    if (ringsShown) changed.Add(DrawSelection(rings));
    if (boxActive_)
        changed.Add(renderer_.DrawOver(Image->canvas(), [this](platform::Canvas& canvas) {
            return pitch::DrawSelectionBox(canvas, boxFrom_.x(), boxFrom_.y(), boxTo_.x(), boxTo_.y(),
                                           QColor(255, 140, 0));
        }));
    ShowZoneName();
    return changed;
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

void TMainForm::ImageMouseDown(Qt::MouseButton button, int x, int y) {
    if (ActiveTab() == pitch::PitchTab::Options) return;
    if (BallPress(button, x, y)) return;
    if (button == Qt::RightButton) {
        // Always 0..11, also for the last pixel column and the top two rows.
        CurrentZone = pitch::ZoneAtPixel(x, y);
        UpdateFields();
        return;
    }
    if (button != Qt::LeftButton) return;
    pointer_->Press(x, y, *MainTactic, CurrentZone, WithBall->isChecked(), Image->canvas().Height());
    // The keyboard goes on with the player picked (and the selection, if he is in it).
    if (DragActive) {
        keySlot_ = DragSlot;
        if (std::find(selection_.begin(), selection_.end(), DragSlot) == selection_.end()) selection_ = {DragSlot};
    }
}

void TMainForm::ImageMouseMove(int x, int y) {
    if (ActiveTab() == pitch::PitchTab::Options) return;
    if (BallMove(x, y)) return;
    if (!DragActive) return;
    dragOffGrid_ = !pitch::PixelToGrid(x, y, Image->canvas().Height());
    UpdateFields();  // the dragged player still at its stored position
    // The rest of a shown selection follows, each on the cell he would land on.
    const bool group = SelectionShown() && selection_.size() > 1;
    const pitch::ChangedArea drawn = pointer_->DrawFeedback(
        renderer_, Image->canvas(), *MainTactic, x, y, SmoothMove->isChecked(), ClearBack->isChecked(),
        MainBrushColor, MainPenColor,
        group ? pointer_->FollowerCells(*MainTactic, selection_, CurrentZone, WithBall->isChecked(), x, y,
                                        Image->canvas().Height())
              : std::vector<pitch::FollowerCell>{});
    Image->UpdateArea(drawn);
}

void TMainForm::ImageMouseUp(Qt::MouseButton, int x, int y) {
    if (BallRelease()) return;
    if (ActiveTab() == pitch::PitchTab::Options || !DragActive) return;
    pointer_->Release(x, y, *MainTactic, CurrentZone, WithBall->isChecked(), Image->canvas().Height());
    dragOffGrid_ = false;
    UpdateFields();
}

void TMainForm::PushMove(const zone_tools::PositionChange& move) {
    // A player of a shown selection of several: all of them by the same cells.
    if (SelectionShown() && selection_.size() > 1 &&
        std::find(selection_.begin(), selection_.end(), move.slot) != selection_.end()) {
        const TPitchPos from = key_moves::OnGrid(move.before);
        zone_tools::PositionChanges changes = key_moves::MoveSlots(
            *MainTactic, selection_, move.zone, move.withBall, move.after.x - from.x, move.after.y - from.y);
        if (!changes.empty())
            document_->Push(new PositionsEdit(*MainTactic, std::move(changes), TacticEdit::Place{move.zone, move.withBall},
                                              QStringLiteral("Move %1 players").arg(selection_.size())));
        return;
    }
    document_->Push(new PositionsEdit(*MainTactic, {move}, TacticEdit::Place{move.zone, move.withBall},
                                      QStringLiteral("Move player %1").arg(move.slot + 1)));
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

void TMainForm::UndoClick() {
    if (DragActive) return;  // the drop in progress would land on changed positions
    document_->Undo();
}

void TMainForm::RedoClick() {
    if (DragActive) return;
    document_->Redo();
}

// An undo or redo: the change's zone and mode are shown when the change is
// one the pitch shows (a drop, a mirror), so the user sees what came back;
// the tab stays. Then the grid and the picture follow the tactic.
void TMainForm::ShowChange(std::optional<TacticEdit::Place> shownAt, bool changesWords) {
    if (shownAt) {
        CurrentZone = shownAt->zone;
        (shownAt->withBall ? WithBall : WithoutBall)->setChecked(true);
    }
    UpdatePlayersInstructions();
    // The value list shows the current cell's word again, as after selecting it.
    if (changesWords && GridCol() >= 1 && GridRow() >= 1) PlayersGridSelectCell(GridCol(), GridRow());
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
    document_->Push(new PositionsEdit(*MainTactic, std::move(changes), std::nullopt,
                               QStringLiteral("Copy zone %1").arg(CurrentZone + 1)));
    UpdateFields();  // the bars count every zone
}

void TMainForm::MirrorZoneClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    const bool withBall = WithBall->isChecked();
    zone_tools::PositionChanges changes = zone_tools::MirrorZone(*MainTactic, CurrentZone, withBall);
    if (changes.empty()) return;
    document_->Push(new PositionsEdit(*MainTactic, std::move(changes), TacticEdit::Place{CurrentZone, withBall},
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
    const std::optional<platform::SaveFileAnswer> chosen = platform::ShowSaveFileDialog(this, request);
    if (!chosen) return;
    const QString path = picture_export::WithPngSuffix(chosen->path);
    if (!MayWriteAddedName(QStringLiteral("Export Picture"), chosen->path, path)) return;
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
    platform::AnswerFileDrag(event, DropAt(event->mimeData(), event->position().toPoint(), main).has_value());
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    bool main = true;
    platform::AnswerFileDrag(event, DropAt(event->mimeData(), event->position().toPoint(), main).has_value());
}

void TMainForm::dropEvent(QDropEvent* event) {
    bool main = true;
    const std::optional<QString> path = DropAt(event->mimeData(), event->position().toPoint(), main);
    platform::AnswerFileDrag(event, path.has_value());
    if (!event->isAccepted()) return;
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

}  // namespace pitchwright
