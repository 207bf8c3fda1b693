// The "Fill Between Zones" dialog: two ball zones of one third or one
// quarter, and the mode (with ball, without ball or both). The zones between
// the two then take positions evenly spaced between theirs
// (fill_between::FillBetweenZones). Fill is enabled only for two zones with
// at least one zone between them. Texts follow the interface language.
//
// The window asks through AskFillBetween, a replaceable function as the
// platform's dialogs are, so tests answer it without a window; the dialog
// itself is tested by driving its controls.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "editor/tactic/Captions.h"
#include "editor/tactic/ZoneTools.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

struct FillBetweenChoice {
    int from = 0;  // ball zone indexes 0..11
    int to = 0;
    zone_tools::ModeChoice modes = zone_tools::ModeChoice::WithBall;
};

class FillBetweenDialog : public QDialog {
    Q_OBJECT

public:
    // The first zone starts at `zone` (0..11); withBall picks the mode offered first.
    FillBetweenDialog(int zone, bool withBall, Language language, QWidget* parent = nullptr);

    FillBetweenChoice Choice() const;

    QComboBox* FromBox() const { return fromBox_; }
    QComboBox* ToBox() const { return toBox_; }
    QRadioButton* ModeButton(zone_tools::ModeChoice modes) const;
    QPushButton* FillButton() const { return fillButton_; }
    QLabel* Between() const { return between_; }

private:
    void ZonesChanged();

    Language language_;
    QComboBox* fromBox_ = nullptr;
    QComboBox* toBox_ = nullptr;
    QLabel* between_ = nullptr;
    std::array<QRadioButton*, 3> modeButtons_{};  // with ball, without ball, both
    QPushButton* fillButton_ = nullptr;
};

using FillBetweenFunction = std::function<std::optional<FillBetweenChoice>(
    QWidget* parent, int zone, bool withBall, Language language)>;

// Runs the dialog; the choice, or nothing when the user cancels.
std::optional<FillBetweenChoice> AskFillBetween(QWidget* parent, int zone, bool withBall, Language language);
// Installs another answerer and returns the previous one.
FillBetweenFunction ReplaceFillBetweenDialog(FillBetweenFunction function);
