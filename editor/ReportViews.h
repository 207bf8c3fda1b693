// The tactic report and the pitch's optional views over the markers: the
// report window's pages (Tactic menu), going to a line's zone and mode with
// its players ringed (a double click in the report), and the problem badges
// and change ghosts (View menu, remembered in the view settings) drawn over
// a finished redraw while they are on. After every change of a tactic the
// open report is refilled and the rings go. Nothing here writes a tactic.
#pragma once

#include <QObject>
#include <QRect>
#include <array>
#include <optional>

#include "editor/TacticReport.h"
#include "editor/tactic/Captions.h"
#include "platform/TacticFileLayout.h"

struct MainFormControls;
class PitchImage;
class PitchViewState;
class SecondTacticFile;
class TacticDocument;
class QWidget;

class ReportViews : public QObject {
    Q_OBJECT

public:
    // The report window, once made, is a window of its own over `window`.
    ReportViews(const TacticDocument& document, const SecondTacticFile& second, PitchViewState& view,
                PitchImage& image, MainFormControls& controls, QWidget* window);

    // Opens the report window on a page, filled for the tactics as they are.
    void ShowReport(TacticReport::Page page);
    // Shows a line's zone and mode (and the Compare tab for the second
    // tactic, or General from Options) and rings its players until the next
    // change of a tactic.
    void GoToReportPlace(const TacticReport::Place& place);
    // The report window, once opened; null before.
    TacticReport* Report() const { return report_; }

    // A tactic changed or was loaded: the open report is refilled, the rings
    // go, and the views drawn from the tactics follow.
    void TacticsChanged();
    // The interface language of the report's texts.
    void SetLanguage(Language language);
    // The switched-on views over a finished redraw; the rectangle drawn on.
    QRect DrawOverlays();

signals:
    // The pitch is to be redrawn as the state now says.
    void RedrawNeeded();

private:
    void Refresh();

    const TacticDocument& document_;
    const SecondTacticFile& second_;
    PitchViewState& view_;
    PitchImage& image_;
    MainFormControls& controls_;
    QWidget* window_;
    TacticReport* report_ = nullptr;
    Language language_ = Language::English;
    bool markProblems_ = false;  // View > Mark Problems, as remembered
    bool showChanges_ = false;   // View > Show Changes, as remembered
    // The players a double click in the report went to; zone -1: any zone.
    struct MarkedPlayers {
        bool second = false;
        int zone = -1;
        bool withBall = true;
        std::array<bool, tactic_file::kSlotCount> players{};
    };
    std::optional<MarkedPlayers> marked_;
};
