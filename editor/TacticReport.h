// The tactic report: a window of its own beside the editor (not modal), with
// three pages. "Check" lists the findings of the main tactic and, when one is
// loaded, of the second tactic; "Changes since saved" lists what differs from
// the main tactic as last loaded or saved; "Differences" lists what differs
// from the second tactic. Each list is refilled by Refresh, which the editor
// calls after every change; a double click on a line asks the editor to show
// its zone and mode and mark its players (GoTo). "Copy" puts a list on the
// clipboard as plain text, one line per entry. Under the pages a line names
// the main tactic's file by its fingerprint and edition. Nothing here
// changes a tactic.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "editor/tactic/Captions.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class TCmTactic;

class TacticReport : public QWidget {
    Q_OBJECT

public:
    enum class Page { Check, Changes, Differences };

    // Where a line of a list leads: the zone and mode (zone -1: it holds in
    // every zone, the shown one stays), which tactic, and the players concerned.
    struct Place {
        bool second = false;
        int zone = -1;
        bool withBall = true;
        std::vector<int> players;
    };

    explicit TacticReport(QWidget* parent);

    // Refills the three lists for these tactics (second null: none loaded),
    // in the language's words, and sets the window's own captions.
    void Refresh(const TCmTactic& main, const TCmTactic& lastStored, const TCmTactic* second,
                 Language language);
    // The main tactic's fingerprint and edition, shown under the pages.
    void SetIdentity(const QString& text);
    // Shows the window, raised, on the page.
    void ShowPage(Page page);
    // The lines of a list as the clipboard gets them.
    QString ListText(Page page) const;
    // Where the line leads, if it leads anywhere.
    static std::optional<Place> PlaceOf(const QListWidgetItem* item);

    QTabWidget* Pages = nullptr;
    QListWidget* CheckList = nullptr;
    QListWidget* ChangesList = nullptr;
    QListWidget* DifferencesList = nullptr;
    QPushButton* CopyChanges = nullptr;
    QPushButton* CopyDifferences = nullptr;
    QLabel* IdentityLabel = nullptr;

signals:
    void GoTo(const TacticReport::Place& place);

private:
    QListWidget* ListOf(Page page) const;
};
