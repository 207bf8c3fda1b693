/*
 * Keeps the report window and the pitch overlays in step with the two tactics. Undo history moves
 * and changes of the modified state come in through TacticsChanged, which drops the rings, refills
 * an open report and asks for a redraw. A place chosen in the report goes the other way: it sets
 * the rings and moves the pitch. DrawOverlays then reads the flags and rings when it paints over
 * the surface.
 */
#include "editor/ReportViews.h"

#include <QAction>
#include <QTabWidget>
#include <QUndoStack>

#include "editor/FileIdentity.h"
#include "editor/MainFormUi.h"
#include "editor/PitchImage.h"
#include "editor/PitchViewState.h"
#include "editor/SecondTacticFile.h"
#include "editor/TacticDocument.h"
#include "editor/ViewSettings.h"
#include "editor/pitch/ReportOverlay.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"

ReportViews::ReportViews(const TacticDocument& document, const SecondTacticFile& second, PitchViewState& view,
                         PitchImage& image, MainFormControls& controls, QWidget* window)
    : QObject(window),
      document_(document),
      second_(second),
      view_(view),
      image_(image),
      controls_(controls),
      window_(window) {
    // The actions get their remembered state before toggled is connected; otherwise restoring it
    // would already store the settings and ask for a redraw.
    const ViewSettings settings = LoadViewSettings();
    markProblems_ = settings.markProblems;
    showChanges_ = settings.showChanges;
    controls.ActionMarkProblems->setChecked(markProblems_);
    controls.ActionShowChanges->setChecked(showChanges_);
    // Both flags are read and stored together, so one handler serves either action.
    const auto viewSwitched = [this] {
        markProblems_ = controls_.ActionMarkProblems->isChecked();
        showChanges_ = controls_.ActionShowChanges->isChecked();
        StoreMarkerViews(markProblems_, showChanges_);
        if (document_.IsLoaded()) emit RedrawNeeded();
    };
    connect(controls.ActionMarkProblems, &QAction::toggled, this, viewSwitched);
    connect(controls.ActionShowChanges, &QAction::toggled, this, viewSwitched);
    connect(controls.ActionCheckTactic, &QAction::triggered, this, [this] { ShowReport(TacticReport::Page::Check); });
    connect(controls.ActionChangesSinceSaved, &QAction::triggered, this,
            [this] { ShowReport(TacticReport::Page::Changes); });
    connect(controls.ActionDifferences, &QAction::triggered, this,
            [this] { ShowReport(TacticReport::Page::Differences); });
    // Every change of the main tactic moves the history's index; a save moves
    // its clean point, and with it the tactic as last stored.
    connect(&document.History(), &QUndoStack::indexChanged, this, [this] { TacticsChanged(); });
    connect(&document, &TacticDocument::ModifiedChanged, this, [this] { TacticsChanged(); });
}

void ReportViews::ShowReport(TacticReport::Page page) {
    if (!document_.IsLoaded()) return;  // the report is of a loaded main tactic
    // The window is made on first use and then kept, so GoTo is connected only once.
    if (!report_) {
        report_ = new TacticReport(window_);
        connect(report_, &TacticReport::GoTo, this, &ReportViews::GoToReportPlace);
    }
    // ShowPage comes before Refresh, which does nothing while the window is hidden.
    report_->ShowPage(page);
    Refresh();
}

void ReportViews::SetLanguage(Language language) {
    language_ = language;
    Refresh();
}

void ReportViews::Refresh() {
    // A hidden report is left stale; ShowReport refills it when it is opened again.
    if (!report_ || !report_->isVisible() || !document_.IsLoaded()) return;
    report_->Refresh(document_.Tactic(), document_.LastStored(), second_.IsLoaded() ? &second_.Tactic() : nullptr,
                     language_);
    report_->SetIdentity(file_identity::IdentityText(document_.CurrentBytes(), language_));
}

void ReportViews::TacticsChanged() {
    // Noted before the reset, because rings just taken away need a redraw even when both views are
    // off.
    const bool hadMarks = marked_.has_value();
    marked_.reset();
    Refresh();
    // The views drawn from the tactics follow at once; so do rings taken away.
    if (document_.IsLoaded() && (hadMarks || markProblems_ || showChanges_)) emit RedrawNeeded();
}

void ReportViews::GoToReportPlace(const TacticReport::Place& place) {
    if (!document_.IsLoaded() || view_.DragActive()) return;
    if (place.second && !second_.IsLoaded()) return;
    MarkedPlayers marked;
    marked.second = place.second;
    marked.zone = place.zone;
    marked.withBall = place.withBall;
    // Slots outside the array are dropped, so a bad number from the report cannot write past its
    // end.
    for (const int slot : place.players)
        if (slot >= 0 && slot < static_cast<int>(marked.players.size())) marked.players[slot] = true;
    // Set before any page change below, whose redraw may already want the new rings.
    marked_ = marked;
    // A place without a valid zone, such as -1, leaves the pitch's zone and mode as they are.
    if (place.zone >= 0 && place.zone < pitch::kZoneCount) view_.ShowPlace(place.zone, place.withBall);
    // The second tactic is drawn in its own zone and mode on Compare only;
    // Options shows the logo, not the pitch's work.
    QTabWidget* pages = controls_.PageControl;
    // A page change brings its own redraw, so the signal is emitted only when the page stays.
    QWidget* page = pages->currentWidget();
    if (place.second && page != controls_.TabCompare) {
        pages->setCurrentWidget(controls_.TabCompare);  // redraws
    } else if (page == controls_.TabOptions) {
        pages->setCurrentWidget(controls_.TabGeneral);  // redraws
    } else {
        emit RedrawNeeded();
    }
}

QRect ReportViews::DrawOverlays() {
    // Rings count as a view of their own: they are drawn even with badges and ghosts both off.
    const bool anyView = markProblems_ || showChanges_ || marked_;
    if (!anyView || !document_.IsLoaded()) return QRect();
    const pitch::PitchTab tab = view_.Tab();
    if (tab == pitch::PitchTab::Options) return QRect();  // the logo runs over the snapshot there
    QImage& surface = image_.canvas().Surface();
    const int zone = view_.CurrentZone();
    const bool withBall = view_.WithBall();
    const TCmTactic& mainTactic = document_.Tactic();
    const TCmTactic& secondTactic = second_.Tactic();
    const pitch::OverlayTactic main{&mainTactic, zone, withBall, true, false};
    const pitch::SecondTacticView shownView = pitch::SecondTacticViewFor(tab, zone, withBall);
    const bool secondShown = shownView.drawn && second_.IsLoaded();
    // The second tactic takes zone, mode and mirroring from shownView, which depends on the tab;
    // the main tactic is always drawn unmirrored in the current zone.
    const pitch::OverlayTactic second{&secondTactic, shownView.zone, shownView.withBall, false, shownView.mirrored};

    // Uniting with an empty rectangle gives the other one, so views that draw nothing add nothing
    // to the result.
    QRect drawn;
    if (showChanges_)
        drawn = drawn.united(pitch::DrawChangeGhosts(surface, main, document_.LastStored(), view_.MainPenColor()));
    if (marked_ && (!marked_->second || secondShown)) {
        const pitch::OverlayTactic& shown = marked_->second ? second : main;
        // Rings marked for one zone and mode are skipped elsewhere but not forgotten: marks for
        // zone 3 with the ball vanish in zone 4 and return with zone 3, until a tactic changes.
        if (marked_->zone < 0 || (marked_->zone == zone && marked_->withBall == withBall))
            drawn = drawn.united(pitch::DrawMarkRings(surface, shown, marked_->players));
    }
    // The checks run afresh on every call, so the badges match the tactic as it is now. Badges
    // come last and lie over ghosts and rings.
    if (markProblems_) {
        drawn = drawn.united(pitch::DrawProblemBadges(
            surface, main, tactic_checks::SlotsConcernedAt(tactic_checks::CheckTactic(mainTactic), zone, withBall)));
        if (secondShown)
            drawn = drawn.united(pitch::DrawProblemBadges(
                surface, second,
                tactic_checks::SlotsConcernedAt(tactic_checks::CheckTactic(secondTactic), shownView.zone,
                                                shownView.withBall)));
    }
    return drawn;
}
