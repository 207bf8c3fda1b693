/*
 * Builds the twelve-box zone chooser for two uses, copying one zone to others and applying a line
 * tool in several zones, and runs it modally. The constructor creates the boxes, then the mode and
 * action buttons, and ties the boxes to two slots that keep the zone boxes, the "all" box and the
 * action button in step. Once the dialog is accepted, its boxes are read into a CopyZoneChoice.
 * Each use has its own replaceable function, so swapping the answerer of one leaves the other as
 * it was.
 */
#include "editor/CopyZoneDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

using zone_tools::kZoneCount;
using zone_tools::ModeChoice;

namespace {

// Columns times rows must equal kZoneCount (3 * 4 = 12). The row count is also the divisor that
// splits a zone index into column and row.
constexpr int kZoneColumns = 3;
constexpr int kZoneRows = 4;

// The tables below fill this by position. The members all have one type, so entries in the wrong
// order still compile and only show up as wrong captions.
struct Texts {
    const char* title;
    const char* intro;  // %1: the zone's number
    const char* all;
    const char* opponentGoal;
    const char* ownGoal;
    const char* mode;
    const char* withBall;
    const char* withoutBall;
    const char* both;
    const char* copy;
    const char* cancel;
};

constexpr Texts kEnglish{"Copy Zone To",     "Copy the positions of zone %1 to:",
                         "All zones",        "Opponent's goal",
                         "Own goal",         "Mode",
                         "With ball",        "Without ball",
                         "Both",             "Copy",
                         "Cancel"};
constexpr Texts kRussian{"Копировать зону",  "Скопировать расстановку зоны %1 в:",
                         "Все зоны",         "Ворота соперника",
                         "Свои ворота",      "Режим",
                         "С мячом",          "Без мяча",
                         "Оба режима",       "Копировать",
                         "Отмена"};

// The two Apply intros hold no %1, unlike the copy intros, and the constructor relies on that when
// it decides whether to call arg().
constexpr Texts kEnglishApply{"Apply to Zones",   "Apply the line tool in the zones:",
                              "All zones",        "Opponent's goal",
                              "Own goal",         "Mode",
                              "With ball",        "Without ball",
                              "Both",             "Apply",
                              "Cancel"};
constexpr Texts kRussianApply{"Применить к зонам", "Применить в зонах:",
                              "Все зоны",          "Ворота соперника",
                              "Свои ворота",       "Режим",
                              "С мячом",           "Без мяча",
                              "Оба режима",        "Применить",
                              "Отмена"};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// sourceZone_ is the zone barred from being chosen. For ApplyTool it is set to -1, which matches
// no zone index, so the later comparisons with it bar nothing; the parameter sourceZone still
// holds the zone to tick at the end.
CopyZoneDialog::CopyZoneDialog(int sourceZone, bool withBall, Language language, QWidget* parent,
                               ZoneChooserUse use)
    : QDialog(parent), sourceZone_(use == ZoneChooserUse::CopyZone ? sourceZone : -1) {
    const bool apply = use == ZoneChooserUse::ApplyTool;
    const Texts& t = language == Language::Russian ? (apply ? kRussianApply : kRussian)
                                                   : (apply ? kEnglishApply : kEnglish);
    setObjectName("CopyZoneDialog");
    setWindowTitle(Text(t.title));
    auto* column = new QVBoxLayout(this);
    // arg() runs only for the intro that has a place for it, since Qt warns about a missing place
    // marker. Index 4 is shown as zone 5.
    column->addWidget(new QLabel(apply ? Text(t.intro) : Text(t.intro).arg(sourceZone + 1), this));

    // The zones as the pitch draws them: column c = zone div 4 from the left,
    // row r = zone mod 4 from the own goal at the bottom.
    auto* pitch = new QGroupBox(this);
    auto* grid = new QGridLayout(pitch);
    auto* top = new QLabel(Text(t.opponentGoal), pitch);
    top->setAlignment(Qt::AlignCenter);
    grid->addWidget(top, 0, 0, 1, kZoneColumns);
    for (int zone = 0; zone < kZoneCount; ++zone) {
        auto* box = new QCheckBox(QString::number(zone + 1), pitch);
        // Object names count from one like the captions: index 0 is "Zone1", index 11 is "Zone12".
        box->setObjectName(QStringLiteral("Zone%1").arg(zone + 1));
        // The disabled state is also what ZoneToggled and AllToggled go by to leave the source
        // zone out.
        box->setEnabled(zone != sourceZone_);
        // Grid row 0 holds the opponent's goal label, hence the 1 +, and the row is flipped
        // because grid rows count downwards. Zone index 5 has 5 % 4 = 1 and 5 / 4 = 1, so it lands
        // in grid row 1 + (3 - 1) = 3, column 1; index 0 lands in row 4, column 0.
        grid->addWidget(box, 1 + (kZoneRows - 1 - zone % kZoneRows), zone / kZoneRows);
        connect(box, &QCheckBox::toggled, this, [this] { ZoneToggled(); });
        zoneBoxes_[static_cast<size_t>(zone)] = box;
    }
    auto* bottom = new QLabel(Text(t.ownGoal), pitch);
    bottom->setAlignment(Qt::AlignCenter);
    grid->addWidget(bottom, 1 + kZoneRows, 0, 1, kZoneColumns);
    column->addWidget(pitch);

    allBox_ = new QCheckBox(Text(t.all), this);
    allBox_->setObjectName("AllZones");
    connect(allBox_, &QCheckBox::toggled, this, [this](bool checked) { AllToggled(checked); });
    column->addWidget(allBox_);

    auto* modes = new QGroupBox(Text(t.mode), this);
    auto* modeColumn = new QVBoxLayout(modes);
    const char* const modeTexts[3] = {t.withBall, t.withoutBall, t.both};
    for (int i = 0; i < 3; ++i) {
        modeButtons_[static_cast<size_t>(i)] = new QRadioButton(Text(modeTexts[i]), modes);
        modeColumn->addWidget(modeButtons_[static_cast<size_t>(i)]);
    }
    // Radio buttons with one parent exclude each other, so from here on exactly one mode is
    // checked.
    ModeButton(withBall ? ModeChoice::WithBall : ModeChoice::WithoutBall)->setChecked(true);
    column->addWidget(modes);

    auto* buttons = new QDialogButtonBox(this);
    copyButton_ = buttons->addButton(Text(t.copy), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(Text(t.cancel), QDialogButtonBox::RejectRole);
    copyButton_->setEnabled(false);  // until a zone is chosen
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // This has to stay last: checking the box runs ZoneToggled, which uses allBox_ and
    // copyButton_. That same call enables the Apply button, so the dialog can be accepted at once.
    // A shown zone outside 0..11 leaves nothing ticked and the button disabled.
    if (apply && sourceZone >= 0 && sourceZone < kZoneCount) ZoneBox(sourceZone)->setChecked(true);
}

QRadioButton* CopyZoneDialog::ModeButton(ModeChoice modes) const {
    switch (modes) {
    case ModeChoice::WithBall: return modeButtons_[0];
    case ModeChoice::WithoutBall: return modeButtons_[1];
    case ModeChoice::Both: break;
    }
    return modeButtons_[2];
}

// Reads the controls as they stand, so it also works while the dialog is open. The source zone
// stays false even if code checked its disabled box.
CopyZoneChoice CopyZoneDialog::Choice() const {
    CopyZoneChoice choice;
    for (int zone = 0; zone < kZoneCount; ++zone)
        choice.targets[static_cast<size_t>(zone)] = zone != sourceZone_ && ZoneBox(zone)->isChecked();
    // One button is checked from construction on, so Both is what remains when neither of the
    // first two is.
    choice.modes = modeButtons_[0]->isChecked()   ? ModeChoice::WithBall
                   : modeButtons_[1]->isChecked() ? ModeChoice::WithoutBall
                                                  : ModeChoice::Both;
    return choice;
}

// "All" is checked exactly while every zone that can be chosen is.
void CopyZoneDialog::ZoneToggled() {
    // With source zone 1, ticking the other eleven leaves all true and any true; unticking one of
    // them makes all false while any stays true, so copying is still possible.
    bool all = true;
    bool any = false;
    for (const QCheckBox* box : zoneBoxes_) {
        if (!box->isEnabled()) continue;
        all = all && box->isChecked();
        any = any || box->isChecked();
    }
    // Without the blocker, unchecking "all" here would run AllToggled(false), and unticking one
    // zone would clear the others too.
    const QSignalBlocker blocker(allBox_);
    allBox_->setChecked(all);
    copyButton_->setEnabled(any);
}

// Gives every selectable zone the state of the "all" box, then has ZoneToggled work out the action
// button from the result.
void CopyZoneDialog::AllToggled(bool checked) {
    for (QCheckBox* box : zoneBoxes_) {
        if (!box->isEnabled()) continue;
        // Blocked so that ZoneToggled runs once after the loop and not once for each box that
        // changes.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    ZoneToggled();
}

namespace {

std::optional<CopyZoneChoice> RealCopyZoneDialog(QWidget* parent, int sourceZone, bool withBall,
                                                 Language language) {
    CopyZoneDialog dialog(sourceZone, withBall, language, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// The static is set to the real dialog on the first call. Returning a reference lets AskCopyZone
// call the function and ReplaceCopyZoneDialog overwrite it in the same place.
CopyZoneFunction& CurrentCopyZoneDialog() {
    static CopyZoneFunction function = RealCopyZoneDialog;
    return function;
}

}  // namespace

std::optional<CopyZoneChoice> AskCopyZone(QWidget* parent, int sourceZone, bool withBall,
                                          Language language) {
    return CurrentCopyZoneDialog()(parent, sourceZone, withBall, language);
}

// The caller should keep the returned function and install it again when done. An empty function
// makes the next AskCopyZone throw std::bad_function_call.
CopyZoneFunction ReplaceCopyZoneDialog(CopyZoneFunction function) {
    return std::exchange(CurrentCopyZoneDialog(), std::move(function));
}

namespace {

std::optional<CopyZoneChoice> RealApplyZonesDialog(QWidget* parent, int shownZone, bool withBall,
                                                   Language language) {
    CopyZoneDialog dialog(shownZone, withBall, language, parent, ZoneChooserUse::ApplyTool);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Kept apart from CurrentCopyZoneDialog although the function type is the same, so each question
// can be answered on its own.
CopyZoneFunction& CurrentApplyZonesDialog() {
    static CopyZoneFunction function = RealApplyZonesDialog;
    return function;
}

}  // namespace

std::optional<CopyZoneChoice> AskApplyZones(QWidget* parent, int shownZone, bool withBall, Language language) {
    return CurrentApplyZonesDialog()(parent, shownZone, withBall, language);
}

CopyZoneFunction ReplaceApplyZonesDialog(CopyZoneFunction function) {
    return std::exchange(CurrentApplyZonesDialog(), std::move(function));
}
