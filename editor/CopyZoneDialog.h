// The "Copy Zone To" dialog: which ball zones take the current zone's
// positions, and for which mode. The twelve zones are check boxes laid out as
// the pitch draws them (three columns from the left, four rows with the team's
// own goal at the bottom) plus "all"; the zone being copied cannot be chosen.
// Texts follow the interface language.
//
// The window asks through AskCopyZone, a replaceable function as the
// platform's dialogs are, so tests answer it without a window; the dialog
// itself is tested by driving its boxes.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "editor/tactic/Captions.h"
#include "editor/tactic/ZoneTools.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

struct CopyZoneChoice {
    std::array<bool, zone_tools::kZoneCount> targets{};  // index = ball zone index
    zone_tools::ModeChoice modes = zone_tools::ModeChoice::WithBall;
};

// What the zone chooser is asked for: the zones a zone is copied to, or the
// zones a line tool is applied in ("Apply to Zones", where every zone can be
// chosen and the zone shown comes chosen).
enum class ZoneChooserUse { CopyZone, ApplyTool };

class CopyZoneDialog : public QDialog {
    Q_OBJECT

public:
    // sourceZone 0..11 is the zone copied (or, to apply a tool, the zone
    // shown); withBall picks the mode offered first.
    CopyZoneDialog(int sourceZone, bool withBall, Language language, QWidget* parent = nullptr,
                   ZoneChooserUse use = ZoneChooserUse::CopyZone);

    CopyZoneChoice Choice() const;

    QCheckBox* ZoneBox(int zone) const { return zoneBoxes_[static_cast<size_t>(zone)]; }
    QCheckBox* AllBox() const { return allBox_; }
    QRadioButton* ModeButton(zone_tools::ModeChoice modes) const;
    QPushButton* CopyButton() const { return copyButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

private:
    void ZoneToggled();
    void AllToggled(bool checked);

    int sourceZone_;
    std::array<QCheckBox*, zone_tools::kZoneCount> zoneBoxes_{};
    QCheckBox* allBox_ = nullptr;
    std::array<QRadioButton*, 3> modeButtons_{};  // with ball, without ball, both
    QPushButton* copyButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

using CopyZoneFunction = std::function<std::optional<CopyZoneChoice>(
    QWidget* parent, int sourceZone, bool withBall, Language language)>;

// Runs the dialog; the choice, or nothing when the user cancels.
std::optional<CopyZoneChoice> AskCopyZone(QWidget* parent, int sourceZone, bool withBall,
                                          Language language);
// Installs another answerer and returns the previous one.
CopyZoneFunction ReplaceCopyZoneDialog(CopyZoneFunction function);

// The chooser asked for the zones and modes a line tool is applied in; the
// zone shown comes chosen. The choice, or nothing when the user cancels.
std::optional<CopyZoneChoice> AskApplyZones(QWidget* parent, int shownZone, bool withBall, Language language);
CopyZoneFunction ReplaceApplyZonesDialog(CopyZoneFunction function);
