#include "editor/Mainunit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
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
#include <cstdlib>

#include "editor/BallAndPlay.h"
#include "editor/CopyZoneDialog.h"
#include "editor/FillBetweenDialog.h"
#include "editor/HintsSwitch.h"
#include "editor/OpenFromOutside.h"
#include "editor/PitchController.h"
#include "editor/PitchImage.h"
#include "editor/RadioGroup.h"
#include "editor/ReportViews.h"
#include "editor/ShareActions.h"
#include "editor/ShareCodeActions.h"
#include "editor/ValueList.h"
#include "editor/library/TacticLibraryWindow.h"
#include "editor/pitch/ColorSchemes.h"
#include "editor/pitch/LogoScroll.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/Potentials.h"
#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_tactic.h"
#include "platform/FileDrop.h"
#include "platform/UnsavedChanges.h"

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

namespace {

std::array<QString, 7> StartLogoLines() {
    std::array<QString, 7> lines;
    const std::array<std::string, 7> texts = InitialLogoLines();
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = QString::fromStdString(texts[i]);
    return lines;
}

pitch::RgbColor ToRgb(const QColor& color) {
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
            static_cast<uint8_t>(color.blue())};
}

void SetCursorShape(QWidget* widget, Qt::CursorShape shape) {
    if (widget->cursor().shape() != shape) widget->setCursor(shape);
}

}  // namespace

// ---- Construction ---------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), logo_{StartLogoLines()} {
    // 1. The window and its controls, with their settings and bindings.
    SetupControls(this);
    setAcceptDrops(true);  // the value list's field passes drops on here too

    // 2. The game installation; without it the user may stop here.
    if (!ReadGameRegistry(gameInfo_) && !ConfirmStartWithoutGame(nullptr)) std::exit(-1);

    // 3. The two tactics, empty, and what the pitch shows; then the objects
    // that work on them. 4. The two bitmaps are the window's own, empty.
    document_ = new TacticDocument(this);
    view_ = new PitchViewState(this);
    ball_ = new BallAndPlay(*document_, second_, *view_, *Image, renderer_, pitchBackground_, *this, this);
    pitch_ = new PitchController(*document_, *view_, *Image, renderer_, *ball_, *SmoothMove, *ClearBack, this);
    reports_ = new ReportViews(*document_, second_, *view_, *Image, *this, this);
    share_ = new ShareActions(*document_, second_, *view_, pitchSnapshot_, pitchBackground_, *this, this);
    shareCodes_ = new ShareCodeActions(
        *document_, *this, this, QString::fromStdString(GameTacticsFolder(gameInfo_)),
        [this](open_from_outside::TacticSide side, const QString& path) {
            const bool main = side == open_from_outside::TacticSide::Main;
            if (main && !MaybeSaveChanges(QStringLiteral("loading another tactic"))) return false;
            return LoadTacticFile(main, path);
        });
    hints_ = new HintsSwitch(this);
    BindEvents();

    // 5. The open dialog starts in the game's tactics folder.
    OpenDialog.folder = QString::fromStdString(GameTacticsFolder(gameInfo_));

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
        view_->SetTab(ActiveTab());
    }

    // 8. The stored pitch becomes the background; the control gets a fresh
    // surface of its own size. RGB32 draws fastest on that surface, and the
    // picture is already stored that way (the conversion is then a copy).
    pitchBackground_ = Image->Picture().convertToFormat(QImage::Format_RGB32);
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
    // The objects that watch the window's controls and ask for redraws go
    // first: the controls' last events (the window closing takes the focus
    // away) come when the window's own members are gone. The document goes
    // with the window's children, after this: nothing may be redrawn for it
    // then.
    delete hints_;
    delete share_;
    delete shareCodes_;
    shareCodes_ = nullptr;
    delete reports_;
    delete pitch_;
    delete ball_;
    document_->disconnect(this);
    QObject::disconnect(&document_->History(), nullptr, this, nullptr);
    FormDestroy();
}

void TMainForm::FormDestroy() {
    Timer->stop();  // no logo frame for a window going away
}

void TMainForm::UpdateActions() {
    // The second tactic, saving, the pitch and its tools come with the main
    // tactic, as Browse2 and BtnSave do.
    ActionOpenMain->setEnabled(Browse1->isEnabled());
    const bool mainLoaded = document_->IsLoaded();
    for (QAction* action : {ActionOpenSecond, ActionSave, ActionCopyZone, ActionMirrorZone, ActionFillBetween, MenuLineTools->menuAction(),
                            ActionPlay, ActionCheckTactic, ActionChangesSinceSaved, ActionDifferences})
        action->setEnabled(mainLoaded);
    ActionUndo->setEnabled(document_->History().canUndo());
    ActionRedo->setEnabled(document_->History().canRedo());
    share_->UpdateEnabled();
    if (shareCodes_) shareCodes_->UpdateEnabled();
    if (library_) library_->SetMainLoaded(mainLoaded);
}

void TMainForm::BindEvents() {
    connect(document_, &TacticDocument::ModifiedChanged, this, [this](bool modified) { setWindowModified(modified); });
    connect(document_, &TacticDocument::HistoryChanged, this, [this] { UpdateActions(); });
    connect(document_, &TacticDocument::Changed, this, &TMainForm::ShowChange);
    connect(document_, &TacticDocument::FileNameChanged, this,
            [this](const QString& path) { LabelTN1->setText(FileDisplayName(path)); });
    // The radio buttons show the mode and change it.
    connect(view_, &PitchViewState::ModeChanged, this,
            [this](bool withBall) { (withBall ? WithBall : WithoutBall)->setChecked(true); });
    for (QRadioButton* mode : {WithBall, WithoutBall}) {
        connect(mode, &QRadioButton::toggled, this, [this] { view_->SetWithBall(WithBall->isChecked()); });
        connect(mode, &QRadioButton::clicked, this, [this] { UpdateFields(); });
    }
    // The objects say when the pitch is to be redrawn; the window draws it.
    connect(pitch_, &PitchController::RedrawNeeded, this, &TMainForm::UpdateFields);
    connect(ball_, &BallAndPlay::RedrawNeeded, this, &TMainForm::UpdateFields);
    connect(reports_, &ReportViews::RedrawNeeded, this, &TMainForm::UpdateFields);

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
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        view_->SetTab(ActiveTab());
        UpdateFields();
    });
    connect(Image, &PitchImage::MouseDown, pitch_, &PitchController::Press);
    connect(Image, &PitchImage::MouseMove, pitch_, [this](Qt::KeyboardModifiers, int x, int y) { pitch_->Move(x, y); });
    connect(Image, &PitchImage::MouseUp, pitch_,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { pitch_->Release(button, x, y); });
    connect(CheckMainColor, &RadioGroup::Clicked, this, [this] { CheckColorClick(CheckMainColor); });
    connect(CheckSecondColor, &RadioGroup::Clicked, this, [this] { CheckColorClick(CheckSecondColor); });
    connect(HideLogo, &QCheckBox::clicked, this, [this] { HideLogoClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    connect(ActionOpenMain, &QAction::triggered, this, [this] { BrowseClick(Browse1); });
    connect(ActionOpenSecond, &QAction::triggered, this, [this] { BrowseClick(Browse2); });
    connect(ActionSave, &QAction::triggered, this, [this] { BtnSaveClick(); });
    // The library window, made on first use and kept: it asks, the window opens.
    connect(ActionTacticLibrary, &QAction::triggered, this, [this] {
        if (!library_) {
            library_ = new tactic_library::TacticLibraryWindow(QString::fromStdString(GameTacticsFolder(gameInfo_)), this);
            connect(library_, &tactic_library::TacticLibraryWindow::OpenMain, this, [this](const QString& path) {
                if (MaybeSaveChanges(QStringLiteral("loading another tactic")) && LoadTacticFile(true, path))
                    PageControl->setCurrentWidget(TabGeneral);
            });
            connect(library_, &tactic_library::TacticLibraryWindow::OpenSecond, this,
                    [this](const QString& path) { if (document_->IsLoaded()) LoadTacticFile(false, path); });
            connect(library_, &tactic_library::TacticLibraryWindow::CompareWithMain, this, [this](const QString& path) {
                if (LoadTacticFile(false, path)) reports_->ShowReport(TacticReport::Page::Differences);
            });
            library_->SetMainLoaded(document_->IsLoaded());
        }
        library_->ShowLibrary();
    });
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
        const bool askZones = MenuApplyToZones->actions().contains(action);
        connect(action, &QAction::triggered, this, [this, tool = tool, askZones] { LineToolClick(tool, askZones); });
    }
    connect(ActionAbout, &QAction::triggered, this, [this] { AboutClick(); });
}

void TMainForm::ShowTab(QWidget* page, bool visible) {
    PageControl->setTabVisible(PageControl->indexOf(page), visible);
}

// ---- Hints ------------------------------------------------------------------------

void TMainForm::CheckHintsClick() { hints_->SetShown(CheckHints->isChecked()); }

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
    const bool loaded = main ? document_->Load(path) : second_.Load(path);
    if (!loaded) {
        const QString reason = main ? document_->ErrorText() : second_.ErrorText();
        platform::ShowStopMessage(this, QStringLiteral("Load failed"),
                                  QStringLiteral("The tactic could not be loaded.\n\r") + reason);
        return false;
    }

    if (main) {
        // The name came with the document's new file.
        UpdatePlayersInstructions();
        UpdateTeamInstructions();
        ImagePanel->show();
        BtnSave->setEnabled(true);
        Browse2->setEnabled(true);
    } else {
        LabelTN2->setText(FileDisplayName(path));
        ShowTab(TabCompare, true);
        ShowTab(TabAnti, true);
    }
    ShowTab(TabGeneral, true);
    ModePanel->show();
    UpdateActions();
    reports_->TacticsChanged();
    UpdateFields();
    return true;
}

void TMainForm::OpenFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (!LoadTacticFile(true, files[0])) return;
    PageControl->setCurrentWidget(TabGeneral);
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
    platform::ShowStopMessage(this, QStringLiteral("Save failed"),
                              QStringLiteral("The tactic was not saved.\n\r") + document_->ErrorText());
    return false;
}

// ---- Instruction panels -----------------------------------------------------------------

void TMainForm::UpdateTeamInstructions() {
    const TCmTactic& tactic = MainTactic();
    const std::array<const std::string*, 8> words = {
        nullptr,
        &tactic.Mentality,
        &tactic.Passing,
        &tactic.Tackling,
        &tactic.Pressing,
        &tactic.OffsideTrap,
        &tactic.CounterAttack,
        &tactic.MenBehindBall,
    };
    for (int i = 1; i <= 7; ++i) Ti[i]->setText(QString::fromStdString(*words[i]));
}

void TMainForm::UpdatePlayersInstructions() {
    for (int i = 0; i < tactic_file::kSlotCount; ++i) {
        const TCmPlayer& player = MainTactic().Players[i];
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
    document_->SetInstruction(row - 1, col, ComboValue->itemText(index).toStdString());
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
    logo_.LogoLines[2] = QString::fromStdString(credits.line2);
    logo_.LogoLines[3] = QString::fromStdString(credits.line3);
    logo_.LogoLines[6] = QString::fromStdString(credits.line6);
    share_->SetLanguage(language);
    reports_->SetLanguage(language);
}

// ---- The pitch view ------------------------------------------------------------------------
// The window draws the picture from the owners' state, and the pitch units
// compute and draw: drawing (PitchRenderer), the bars (Potentials), the
// colour schemes (ColorSchemes) and the logo (LogoScroll).

pitch::PitchTab TMainForm::ActiveTab() const {
    const QWidget* page = PageControl->currentWidget();
    if (page == TabCompare) return pitch::PitchTab::Compare;
    if (page == TabAnti) return pitch::PitchTab::Anti;
    if (page == TabOptions) return pitch::PitchTab::Options;
    return pitch::PitchTab::General;
}

void TMainForm::UpdateFields() { Image->UpdateArea(RedrawFields()); }

pitch::ChangedArea TMainForm::RedrawFields() {
    Timer->stop();                                                          // 1
    // 2-4, 6, 8 and 10: background, font height 15, zone rectangle, second
    // tactic as the tab wants it, main tactic, then the snapshot; drawn in
    // full, or taken from the last complete picture when nothing it depends
    // on has changed (a drag move).
    // The rings drawn below, promised so that rings already shown are kept.
    const bool ringsShown = pitch_->SelectionShown();
    const pitch::PitchRenderer::RingSet rings = ringsShown ? pitch_->SelectionRings() : pitch::PitchRenderer::RingSet{};
    pitch::ChangedArea changed = renderer_.Redraw(Image->canvas(), pitchBackground_,
                                                  view_->Scene(&MainTactic(), &SecondTactic()), &pitchSnapshot_,
                                                  ringsShown ? &rings : nullptr);
    changed.Add(reports_->DrawOverlays());  // nothing while those views are off
    changed.Add(ball_->DrawBallAndGlide());
    SetCursorShape(Image, Qt::PointingHandCursor);                          // 5
    if (view_->Tab() == pitch::PitchTab::Options) {                         // 7
        SetCursorShape(Image, Qt::BlankCursor);  // the logo runs under no pointer
        if (!HideLogo->isChecked()) Timer->start();
    }
    CalculateBias();                                                        // 9
    // The keyboard's selection rings and the pitch's other work over the
    // picture, not in the snapshot.
    changed.Add(pitch_->DrawOverRedraw(ringsShown, rings));
    ShowZoneName();
    return changed;
}

void TMainForm::ShowZoneName() {
    const QString text = view_->DragOffGrid()
                             ? QString::fromUtf8(OffGridDragText(language_))
                             : QString::fromStdString(ZoneModeText(language_, view_->CurrentZone(), view_->WithBall()));
    if (ZoneName->text() != text) ZoneName->setText(text);
}

void TMainForm::CheckColorClick(QObject* sender) {
    const auto* chooser = qobject_cast<const RadioGroup*>(sender);
    const int tag = ControlTag(sender);
    if (!chooser || (tag != 1 && tag != 2)) return;
    const bool main = tag == 1;
    const QColor& brush = main ? view_->MainBrushColor() : view_->SecondBrushColor();
    const QColor& pen = main ? view_->MainPenColor() : view_->SecondPenColor();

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
    view_->SetColours(main, pitch::ToQColor(colors->brush), pitch::ToQColor(colors->pen));
    UpdateFields();
}

void TMainForm::CalculateBias() {
    // Clamped to the bars' ranges: a progress bar ignores a value outside them.
    const pitch::BiasBars bars = pitch::CalculateBiasBars(MainTactic(), SecondTactic());
    AttackMain->setValue(bars.attackMain);
    AttackSecond->setValue(bars.attackSecond);
    DefenceMain->setValue(bars.defenceMain);
    DefenceSecond->setValue(bars.defenceSecond);
}

void TMainForm::ImageMouseDown(Qt::MouseButton button, int x, int y) { pitch_->MouseDown(button, x, y); }

void TMainForm::ImageMouseMove(int x, int y) { pitch_->MouseMove(x, y); }

void TMainForm::ImageMouseUp(Qt::MouseButton button, int x, int y) { pitch_->MouseUp(button, x, y); }

void TMainForm::TimerTimer() {
    pitch::LogoLineTexts lines;
    for (int n = 1; n <= pitch::kLogoLineCount; ++n) lines[n - 1] = logo_.LogoLines[n];
    pitch::DrawLogoFrame(Image->canvas(), pitchSnapshot_, logo_.LogoTop, logo_.LogoLeft, lines);
    Image->update();
}

void TMainForm::HideLogoClick() {
    if (HideLogo->isChecked()) {
        Image->canvas().Draw(0, 0, pitchSnapshot_);  // the logo goes at once
        Timer->stop();
        Image->update();
    } else {
        Timer->start();
    }
}

// ---- Undo, redo and the zone tools ------------------------------------------------------------

void TMainForm::UndoClick() {
    if (view_->DragActive()) return;  // the drop in progress would land on changed positions
    document_->Undo();
}

void TMainForm::RedoClick() {
    if (view_->DragActive()) return;
    document_->Redo();
}

// An undo or redo shows the change's zone and mode when the pitch shows it
// in one (a drop, a mirror), so the user sees what came back; the tab stays.
// The grid follows every change of words and every step through the
// history; the picture follows every change of positions (the bars count
// every zone) and every step through the history.
void TMainForm::ShowChange(const TacticChange& change) {
    const bool throughHistory = change.way != TacticChange::Way::Made;
    if (throughHistory && change.shownAt) view_->ShowPlace(change.shownAt->zone, change.shownAt->withBall);
    if (!throughHistory && change.words) return;  // the grid is refilled by the pick
    if (throughHistory) {
        UpdatePlayersInstructions();
        // The value list shows the current cell's word again, as after selecting it.
        if (change.words && GridCol() >= 1 && GridRow() >= 1) PlayersGridSelectCell(GridCol(), GridRow());
    }
    UpdateFields();
}

void TMainForm::CopyZoneClick() {
    if (!document_->IsLoaded() || view_->DragActive()) return;
    const std::optional<CopyZoneChoice> choice = AskCopyZone(this, view_->CurrentZone(), view_->WithBall(), language_);
    if (choice) document_->CopyZone(view_->CurrentZone(), choice->targets, choice->modes);
}

void TMainForm::MirrorZoneClick() {
    if (!document_->IsLoaded() || view_->DragActive()) return;
    document_->MirrorZone(view_->CurrentZone(), view_->WithBall());
}

void TMainForm::FillBetweenClick() {
    if (!document_->IsLoaded() || view_->DragActive()) return;
    const std::optional<FillBetweenChoice> choice =
        AskFillBetween(this, view_->CurrentZone(), view_->WithBall(), language_);
    if (choice) document_->FillBetween(choice->from, choice->to, choice->modes);
}

void TMainForm::LineToolClick(line_tools::LineTool tool, bool askZones) {
    if (!document_->IsLoaded() || view_->DragActive()) return;
    std::vector<int> players = pitch_->SelectedSlots();
    if (players.empty())
        for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) players.push_back(slot);
    const int zone = view_->CurrentZone();
    const bool withBall = view_->WithBall();
    std::vector<int> zones{zone};
    zone_tools::ModeChoice modes = withBall ? zone_tools::ModeChoice::WithBall : zone_tools::ModeChoice::WithoutBall;
    if (askZones) {
        const std::optional<CopyZoneChoice> choice = AskApplyZones(this, zone, withBall, language_);
        if (!choice) return;
        zones.clear();
        for (int z = 0; z < tactic_file::kZoneCount; ++z)
            if (choice->targets[static_cast<size_t>(z)]) zones.push_back(z);
        modes = choice->modes;
    }
    // Shown in the pitch's zone and mode only when the change lies there alone.
    const bool shownOnly = zones.size() == 1 && zones.front() == zone && modes != zone_tools::ModeChoice::Both;
    document_->ApplyLineTool(tool, players, zones, modes,
                             shownOnly ? std::optional<TacticEdit::Place>(TacticEdit::Place{zone, withBall})
                                       : std::nullopt);
}

// ---- About ------------------------------------------------------------------------------------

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
    if (!main && !document_->IsLoaded()) return std::nullopt;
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
            if (LoadTacticFile(main, file) && main) PageControl->setCurrentWidget(TabGeneral);
        },
        Qt::QueuedConnection);
}

}  // namespace pitchwright
