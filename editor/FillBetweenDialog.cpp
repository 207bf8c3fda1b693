/*
 * Lets the user pick two zones and a mode, and shows at once which zones would be filled. Each
 * change of a zone box runs ZonesChanged, which asks fill_between::ZonesBetween and sets both the
 * label and the Fill button from the answer. The dialog changes no tactic itself: it hands back
 * the two indexes and the mode. Callers go through AskFillBetween, which calls whichever function
 * is installed at the time.
 */
#include "editor/FillBetweenDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <utility>

#include "editor/tactic/FillBetween.h"

using zone_tools::kZoneCount;
using zone_tools::ModeChoice;

namespace {

// Filled by position from the two tables below, so a new text needs the same place in the struct
// and in both tables.
struct Texts {
    const char* title;
    const char* intro;
    const char* from;
    const char* to;
    const char* between;  // %1: the zones between
    const char* nothing;
    const char* mode;
    const char* withBall;
    const char* withoutBall;
    const char* both;
    const char* fill;
    const char* cancel;
};

constexpr Texts kEnglish{"Fill Between Zones",
                         "Two zones in one third (e.g. 1 and 4) or one quarter (e.g. 1 and 9):",
                         "From zone",
                         "To zone",
                         "Zones filled: %1",
                         "No zone lies between these two.",
                         "Mode",
                         "With ball",
                         "Without ball",
                         "Both",
                         "Fill",
                         "Cancel"};
constexpr Texts kRussian{"Заполнить между зонами",
                         "Две зоны одной трети (напр. 1 и 4) или одной четверти (напр. 1 и 9):",
                         "От зоны",
                         "До зоны",
                         "Заполняются зоны: %1",
                         "Между этими зонами нет других.",
                         "Режим",
                         "С мячом",
                         "Без мяча",
                         "Оба режима",
                         "Заполнить",
                         "Отмена"};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Adds the zones in index order, so the box's current index is the zone index itself and no
// mapping is needed; the caption is one higher.
QComboBox* ZoneBox(QWidget* parent, const char* name, int zone) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int z = 0; z < kZoneCount; ++z) box->addItem(QString::number(z + 1));
    box->setCurrentIndex(zone);
    return box;
}

}  // namespace

FillBetweenDialog::FillBetweenDialog(int zone, bool withBall, Language language, QWidget* parent)
    : QDialog(parent), language_(language) {
    const Texts& t = language == Language::Russian ? kRussian : kEnglish;
    setObjectName("FillBetweenDialog");
    setWindowTitle(Text(t.title));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(Text(t.intro), this));

    auto* form = new QFormLayout();
    // A zone outside 0..11 falls back to index 0, so neither box is left without a selection. Both
    // boxes start on the same zone, and the user moves at least one of them.
    const int start = zone >= 0 && zone < kZoneCount ? zone : 0;
    fromBox_ = ZoneBox(this, "FromZone", start);
    toBox_ = ZoneBox(this, "ToZone", start);
    form->addRow(Text(t.from), fromBox_);
    form->addRow(Text(t.to), toBox_);
    column->addLayout(form);
    between_ = new QLabel(this);
    between_->setObjectName("ZonesBetween");
    column->addWidget(between_);

    auto* modes = new QGroupBox(Text(t.mode), this);
    auto* modeColumn = new QVBoxLayout(modes);
    const char* const modeTexts[3] = {t.withBall, t.withoutBall, t.both};
    for (int i = 0; i < 3; ++i) {
        modeButtons_[static_cast<size_t>(i)] = new QRadioButton(Text(modeTexts[i]), modes);
        modeColumn->addWidget(modeButtons_[static_cast<size_t>(i)]);
    }
    ModeButton(withBall ? ModeChoice::WithBall : ModeChoice::WithoutBall)->setChecked(true);
    column->addWidget(modes);

    auto* buttons = new QDialogButtonBox(this);
    fillButton_ = buttons->addButton(Text(t.fill), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(t.cancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now, because filling a combo box already changes its current index, and
    // ZonesChanged needs both boxes, the label and the Fill button to exist.
    connect(fromBox_, &QComboBox::currentIndexChanged, this, [this] { ZonesChanged(); });
    connect(toBox_, &QComboBox::currentIndexChanged, this, [this] { ZonesChanged(); });
    // The starting selection was made before the signals were connected, so the label and the
    // button are set by this direct call.
    ZonesChanged();
}

// Buttons are stored in the order with ball, without ball, both; Both leaves the switch and takes
// the last one.
QRadioButton* FillBetweenDialog::ModeButton(ModeChoice modes) const {
    switch (modes) {
    case ModeChoice::WithBall: return modeButtons_[0];
    case ModeChoice::WithoutBall: return modeButtons_[1];
    case ModeChoice::Both: break;
    }
    return modeButtons_[2];
}

// Returns the zones in the order picked, so from may be greater than to. Nothing is checked here:
// the disabled Fill button is what keeps an unfillable pair from being accepted.
FillBetweenChoice FillBetweenDialog::Choice() const {
    FillBetweenChoice choice;
    choice.from = fromBox_->currentIndex();
    choice.to = toBox_->currentIndex();
    choice.modes = modeButtons_[0]->isChecked()   ? ModeChoice::WithBall
                   : modeButtons_[1]->isChecked() ? ModeChoice::WithoutBall
                                                  : ModeChoice::Both;
    return choice;
}

// Works out the label and the Fill button together from one answer, so they cannot disagree. The
// texts are looked up again through language_, since the constructor's table reference is gone by
// then.
void FillBetweenDialog::ZonesChanged() {
    const Texts& t = language_ == Language::Russian ? kRussian : kEnglish;
    const std::optional<std::vector<int>> between =
        fill_between::ZonesBetween(fromBox_->currentIndex(), toBox_->currentIndex());
    // No list and an empty list are treated alike: Fill is disabled and the label says there is
    // nothing between. The first test also guards the dereference of between.
    const bool fillable = between && !between->empty();
    fillButton_->setEnabled(fillable);
    if (!fillable) {
        between_->setText(Text(t.nothing));
        return;
    }
    QStringList names;
    // Indexes become the numbers the user sees: a list of 1 and 2 reads "Zones filled: 2, 3" in
    // English.
    for (const int zone : *between) names << QString::number(zone + 1);
    between_->setText(Text(t.between).arg(names.join(QStringLiteral(", "))));
}

namespace {

std::optional<FillBetweenChoice> RealFillBetweenDialog(QWidget* parent, int zone, bool withBall,
                                                       Language language) {
    FillBetweenDialog dialog(zone, withBall, language, parent);
    // The dialog lives on the stack and still exists after exec() returns, so its controls can be
    // read for the choice.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Holds the function in use, starting with the real dialog. It is shared by the whole program, so
// a replacement lasts until another one is installed.
FillBetweenFunction& CurrentFillBetweenDialog() {
    static FillBetweenFunction function = RealFillBetweenDialog;
    return function;
}

}  // namespace

std::optional<FillBetweenChoice> AskFillBetween(QWidget* parent, int zone, bool withBall, Language language) {
    return CurrentFillBetweenDialog()(parent, zone, withBall, language);
}

// Hands the old function to the caller, who can pass it back in to restore it. An empty function
// would make the next AskFillBetween throw std::bad_function_call.
FillBetweenFunction ReplaceFillBetweenDialog(FillBetweenFunction function) {
    return std::exchange(CurrentFillBetweenDialog(), std::move(function));
}
