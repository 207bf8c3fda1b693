// The choices of File > Export Animation… before the file is named: the
// route (the Play routes of the View menu), whether each zone shows the
// change of possession (with the ball, then without it), the second tactic
// (overlaid or as the opponent, offered when one is loaded) and the speed:
// the glide's time and the pause on each zone.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "editor/pitch/AnimationPlan.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Captions.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

struct AnimationExportChoice {
    animation_plan::PlanOptions plan;
    // General: the main tactic alone; Compare: the second overlaid; Anti: as the opponent.
    pitch::PitchTab secondView = pitch::PitchTab::General;
};

class AnimationExportDialog : public QDialog {
    Q_OBJECT

public:
    // `route` is the one offered first (View > Play Route's); `secondView`
    // the second tactic's view offered first when one is loaded.
    AnimationExportDialog(bool secondLoaded, ball_glide::PlayRoute route, pitch::PitchTab secondView,
                          Language language, QWidget* parent = nullptr);
    AnimationExportChoice Choice() const;

    QComboBox* Route = nullptr;
    QCheckBox* Possession = nullptr;
    QComboBox* Second = nullptr;  // alone, overlaid, as the opponent
    QSpinBox* StepMilliseconds = nullptr;
    QSpinBox* HoldMilliseconds = nullptr;
};

// Shows the dialog; nothing when the user cancels. Replaceable for tests.
using AnimationExportAsker = std::function<std::optional<AnimationExportChoice>(
    QWidget*, bool secondLoaded, ball_glide::PlayRoute route, pitch::PitchTab secondView, Language)>;
std::optional<AnimationExportChoice> AskAnimationExport(QWidget* parent, bool secondLoaded,
                                                        ball_glide::PlayRoute route, pitch::PitchTab secondView,
                                                        Language language);
AnimationExportAsker ReplaceAnimationExportDialog(AnimationExportAsker asker);
