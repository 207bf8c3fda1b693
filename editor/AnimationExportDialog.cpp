/*
 * Asks the user how an animation is to be exported and turns the state of the controls into an
 * AnimationExportChoice. Row positions carry the meaning: the route rows follow the numbers of
 * PlayRoute, and the rows for the second tactic are 0 alone, 1 overlaid and 2 opponent, so the
 * constructor and Choice have to agree on both. AskAnimationExport is the way in; it runs the
 * dialog modally unless a replacement function is installed.
 */
#include "editor/AnimationExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>
#include <utility>

namespace {

// Holds the one replacement asker, empty until one is set. As a local static it is built on first
// use, so it does not depend on the order in which other files' statics are initialised.
AnimationExportAsker& CurrentAsker() {
    static AnimationExportAsker asker;
    return asker;
}

// The route's name as View > Play Route shows it.
QString RouteName(int route, Language language) {
    // Route 2 is looked up as "ActionRoute2" in the menu captions, so the list shows the same
    // words as the menu.
    const QByteArray name = "ActionRoute" + QByteArray::number(route);
    for (const Caption& caption : MenuCaptionTable())
        if (name == caption.control) return QString::fromUtf8(caption.Text(language));
    // With no caption of that name the route is shown by its number counted from 1: route 2
    // becomes "3".
    return QString::number(route + 1);
}

}  // namespace

AnimationExportDialog::AnimationExportDialog(bool secondLoaded, ball_glide::PlayRoute route,
                                             pitch::PitchTab secondView, Language language, QWidget* parent)
    : QDialog(parent) {
    const bool russian = language == Language::Russian;
    setObjectName("AnimationExportDialog");
    setWindowTitle(russian ? QStringLiteral("Сохранить анимацию") : QStringLiteral("Export Animation"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    Route = new QComboBox(this);
    Route->setObjectName("Route");
    // Rows are added in numeric order because Choice casts the row straight back to a PlayRoute.
    for (int i = 0; i < ball_glide::kPlayRouteCount; ++i) Route->addItem(RouteName(i, language));
    Route->setCurrentIndex(static_cast<int>(route));
    form->addRow(russian ? QStringLiteral("Маршрут мяча:") : QStringLiteral("Route:"), Route);
    Possession = new QCheckBox(russian ? QStringLiteral("В каждой зоне: с мячом, затем без мяча")
                                       : QStringLiteral("Each zone with the ball, then without it"),
                               this);
    Possession->setObjectName("Possession");
    form->addRow(QString(), Possession);
    Second = new QComboBox(this);
    Second->setObjectName("Second");
    Second->addItem(russian ? QStringLiteral("Не показывать") : QStringLiteral("Not shown"));
    Second->addItem(russian ? QStringLiteral("Поверх основной") : QStringLiteral("Overlaid"));
    Second->addItem(russian ? QStringLiteral("Как соперник") : QStringLiteral("As the opponent"));
    Second->setEnabled(secondLoaded);
    // The inverse of the mapping in Choice: Anti selects row 2, Compare row 1, and every other tab
    // row 0. Without a second tactic it is row 0 whatever secondView says.
    Second->setCurrentIndex(!secondLoaded                          ? 0
                            : secondView == pitch::PitchTab::Anti  ? 2
                            : secondView == pitch::PitchTab::Compare ? 1
                                                                   : 0);
    form->addRow(russian ? QStringLiteral("Доп. тактика:") : QStringLiteral("Second tactic:"), Second);
    const QString ms = russian ? QStringLiteral(" мс") : QStringLiteral(" ms");
    StepMilliseconds = new QSpinBox(this);
    StepMilliseconds->setObjectName("StepMilliseconds");
    // The range has to be set before the value: setValue clamps to the current range, and a new
    // spin box only goes up to 99. The same holds for the pause below.
    StepMilliseconds->setRange(animation_plan::kMinStepMilliseconds, animation_plan::kMaxStepMilliseconds);
    StepMilliseconds->setSingleStep(50);
    StepMilliseconds->setSuffix(ms);
    StepMilliseconds->setValue(ball_glide::kGlideMilliseconds);
    form->addRow(russian ? QStringLiteral("Переход между зонами:") : QStringLiteral("Glide between zones:"),
                 StepMilliseconds);
    HoldMilliseconds = new QSpinBox(this);
    HoldMilliseconds->setObjectName("HoldMilliseconds");
    HoldMilliseconds->setRange(animation_plan::kMinHoldMilliseconds, animation_plan::kMaxHoldMilliseconds);
    HoldMilliseconds->setSingleStep(100);
    HoldMilliseconds->setSuffix(ms);
    HoldMilliseconds->setValue(ball_glide::kPlayPauseMilliseconds);
    form->addRow(russian ? QStringLiteral("Пауза в каждой зоне:") : QStringLiteral("Pause on each zone:"),
                 HoldMilliseconds);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons only end exec; the controls keep their state, which is read afterwards through
    // Choice.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

AnimationExportChoice AnimationExportDialog::Choice() const {
    AnimationExportChoice choice;
    choice.plan.route = static_cast<ball_glide::PlayRoute>(Route->currentIndex());
    choice.plan.possession = Possession->isChecked();
    choice.plan.stepMilliseconds = StepMilliseconds->value();
    choice.plan.holdMilliseconds = HoldMilliseconds->value();
    // A disabled box counts as row 0, so without a second tactic the result is always General.
    const int second = Second->isEnabled() ? Second->currentIndex() : 0;
    choice.secondView = second == 2 ? pitch::PitchTab::Anti
                        : second == 1 ? pitch::PitchTab::Compare
                                      : pitch::PitchTab::General;
    return choice;
}

std::optional<AnimationExportChoice> AskAnimationExport(QWidget* parent, bool secondLoaded,
                                                        ball_glide::PlayRoute route, pitch::PitchTab secondView,
                                                        Language language) {
    // An installed replacement gets the same arguments and its answer is returned unchanged; no
    // dialog is created.
    if (CurrentAsker()) return CurrentAsker()(parent, secondLoaded, route, secondView, language);
    AnimationExportDialog dialog(secondLoaded, route, secondView, language, parent);
    // Closing the window or pressing Escape also ends as a rejection, so it gives no choice just
    // as Cancel does.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Returns the asker that was installed before, so that a caller can put it back. Passing an empty
// function brings the real dialog back.
AnimationExportAsker ReplaceAnimationExportDialog(AnimationExportAsker asker) {
    return std::exchange(CurrentAsker(), std::move(asker));
}
