// TMainForm's hooks for the tactic report and the pitch's optional views:
// the report window's pages, going to a line's zone, and the badges, rings
// and change ghosts drawn over a finished redraw while their views are on.
// Nothing here writes a tactic.
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUndoStack>

#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "editor/pitch/ReportOverlay.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"

namespace pitchwright {

void TMainForm::SetUpReport() {
    viewSettings_ = LoadViewSettings();
    ActionMarkProblems->setChecked(viewSettings_.markProblems);
    ActionShowChanges->setChecked(viewSettings_.showChanges);
    const auto viewSwitched = [this] {
        viewSettings_.markProblems = ActionMarkProblems->isChecked();
        viewSettings_.showChanges = ActionShowChanges->isChecked();
        StoreViewSettings(viewSettings_);
        if (BtnSave->isEnabled()) UpdateFields();
    };
    connect(ActionMarkProblems, &QAction::toggled, this, viewSwitched);
    connect(ActionShowChanges, &QAction::toggled, this, viewSwitched);
    connect(ActionCheckTactic, &QAction::triggered, this, [this] { ShowReport(TacticReport::Page::Check); });
    connect(ActionChangesSinceSaved, &QAction::triggered, this,
            [this] { ShowReport(TacticReport::Page::Changes); });
    connect(ActionDifferences, &QAction::triggered, this,
            [this] { ShowReport(TacticReport::Page::Differences); });
    // Every change of the main tactic moves the history's index; a save moves
    // its clean point, and with it the tactic as last stored.
    connect(&document_->History(), &QUndoStack::indexChanged, this, [this] { ReportChanged(); });
    connect(document_, &TacticDocument::ModifiedChanged, this, [this] { ReportChanged(); });
}

void TMainForm::ShowReport(TacticReport::Page page) {
    if (!BtnSave->isEnabled()) return;  // the report is of a loaded main tactic
    if (!report_) {
        report_ = new TacticReport(this);
        connect(report_, &TacticReport::GoTo, this, &TMainForm::GoToReportPlace);
    }
    report_->ShowPage(page);
    RefreshReport();
}

void TMainForm::RefreshReport() {
    if (!report_ || !report_->isVisible() || !MainTactic) return;
    const bool secondLoaded = PageControl->isTabVisible(PageControl->indexOf(TabCompare));
    report_->Refresh(*MainTactic, document_->LastStored(), secondLoaded ? SecondTactic : nullptr,
                     language_);
}

void TMainForm::ReportChanged() {
    const bool hadMarks = marked_.has_value();
    marked_.reset();
    RefreshReport();
    // The views drawn from the tactics follow at once; so do rings taken away.
    if (BtnSave->isEnabled() && (hadMarks || viewSettings_.markProblems || viewSettings_.showChanges))
        UpdateFields();
}

void TMainForm::GoToReportPlace(const TacticReport::Place& place) {
    if (!BtnSave->isEnabled() || DragActive) return;
    const bool secondLoaded = PageControl->isTabVisible(PageControl->indexOf(TabCompare));
    if (place.second && !secondLoaded) return;
    MarkedPlayers marked;
    marked.second = place.second;
    marked.zone = place.zone;
    marked.withBall = place.withBall;
    for (const int slot : place.players)
        if (slot >= 0 && slot < 11) marked.players[slot] = true;
    marked_ = marked;
    if (place.zone >= 0 && place.zone < pitch::kZoneCount) {
        CurrentZone = place.zone;
        (place.withBall ? WithBall : WithoutBall)->setChecked(true);
    }
    // The second tactic is drawn in its own zone and mode on Compare only;
    // Options shows the logo, not the pitch's work.
    QWidget* page = PageControl->currentWidget();
    if (place.second && page != TabCompare) {
        PageControl->setCurrentWidget(TabCompare);  // redraws
    } else if (page == TabOptions) {
        PageControl->setCurrentWidget(TabGeneral);  // redraws
    } else {
        UpdateFields();
    }
}

QRect TMainForm::DrawReportOverlays() {
    const bool anyView = viewSettings_.markProblems || viewSettings_.showChanges || marked_;
    if (!anyView || !BtnSave->isEnabled() || !MainTactic) return QRect();
    const pitch::PitchTab tab = ActiveTab();
    if (tab == pitch::PitchTab::Options) return QRect();  // the logo runs over the snapshot there
    QImage& surface = Image->canvas().Surface();
    const bool withBall = WithBall->isChecked();
    const pitch::OverlayTactic main{MainTactic, CurrentZone, withBall, true, false};
    const pitch::SecondTacticView view = pitch::SecondTacticViewFor(tab, CurrentZone, withBall);
    const bool secondShown = view.drawn && SecondTactic &&
                             PageControl->isTabVisible(PageControl->indexOf(TabCompare));
    const pitch::OverlayTactic second{SecondTactic, view.zone, view.withBall, false, view.mirrored};

    QRect drawn;
    if (viewSettings_.showChanges)
        drawn = drawn.united(pitch::DrawChangeGhosts(surface, main, document_->LastStored(), MainPenColor));
    if (marked_ && (!marked_->second || secondShown)) {
        const pitch::OverlayTactic& shown = marked_->second ? second : main;
        if (marked_->zone < 0 || (marked_->zone == CurrentZone && marked_->withBall == withBall))
            drawn = drawn.united(pitch::DrawMarkRings(surface, shown, marked_->players));
    }
    if (viewSettings_.markProblems) {
        drawn = drawn.united(pitch::DrawProblemBadges(
            surface, main, tactic_checks::SlotsConcernedAt(tactic_checks::CheckTactic(*MainTactic), CurrentZone, withBall)));
        if (secondShown)
            drawn = drawn.united(pitch::DrawProblemBadges(
                surface, second,
                tactic_checks::SlotsConcernedAt(tactic_checks::CheckTactic(*SecondTactic), view.zone, view.withBall)));
    }
    return drawn;
}

}  // namespace pitchwright
