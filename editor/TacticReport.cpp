/*
 * Turns tactic checks and comparisons into lines of three lists and turns a double-clicked line
 * back into a place on the pitch. Refresh rebuilds the lists from scratch, and AddLine stores a
 * line's place in the item's data roles. PlaceOf reads the same roles when a line is
 * double-clicked, and GoTo passes the result on. The constructor must run ListPage for the three
 * pages before it connects signals, because that call fills the list and button pointers. Captions
 * stay empty until the first Refresh.
 */
#include "editor/TacticReport.h"

#include <QApplication>
#include <QLabel>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/pitch/ReportText.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"

namespace {

// The values count up from Qt::UserRole, clear of the roles Qt uses itself. AddLine and PlaceOf
// must agree on the type behind each one.
enum Role { kLeads = Qt::UserRole, kSecond, kZone, kWithBall, kSlots };

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Tr(Language language, const char* english, const char* russian) {
    return QString::fromUtf8(language == Language::Russian ? russian : english);
}

void AddLine(QListWidget* list, const QString& text, const std::optional<TacticReport::Place>& place) {
    // Giving the list to the constructor appends the item and makes the list its owner, so nothing
    // here deletes it.
    auto* item = new QListWidgetItem(text, list);
    item->setData(kLeads, place.has_value());
    if (!place) return;
    item->setData(kSecond, place->second);
    item->setData(kZone, place->zone);
    item->setData(kWithBall, place->withBall);
    QVariantList players;
    for (const int slot : place->players) players << slot;
    item->setData(kSlots, players);
}

// Sets the caller's pointers through `list` and `copy`. With a null `copy` the page gets no button
// and `copyName` is not used. The page has no parent until addTab takes it over.
QWidget* ListPage(QListWidget*& list, const char* listName, QPushButton** copy, const char* copyName) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    list = new QListWidget(page);
    list->setObjectName(listName);
    layout->addWidget(list);
    if (copy) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        *copy = new QPushButton(page);
        (*copy)->setObjectName(copyName);
        row->addWidget(*copy);
        layout->addLayout(row);
    }
    return page;
}

void FillDifferences(QListWidget* list, const tactic_differences::Differences& differences,
                     bool second, Language language) {
    for (const tactic_differences::ZoneDifference& zone : differences.zones) {
        TacticReport::Place place{second, zone.zone, zone.withBall, {}};
        for (const auto& moved : zone.moved) place.players.push_back(moved.slot);
        AddLine(list, Text(report_text::ZoneDifferenceText(zone, language)), place);
    }
    for (const tactic_differences::WordDifference& word : differences.words) {
        std::optional<TacticReport::Place> place;
        // Slot 0 is a real player, so only a negative slot means no place. Slot 3, for example,
        // gives zone -1 and the player list {3}.
        if (word.slot >= 0) place = TacticReport::Place{false, -1, true, {word.slot}};
        AddLine(list, Text(report_text::WordDifferenceText(word, language)), place);
    }
}

}  // namespace

TacticReport::TacticReport(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("TacticReport");
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("ReportPages");
    layout->addWidget(Pages);
    // The tabs must be added in the order of the Page enum: ShowPage casts a Page to a tab index,
    // and Refresh names the tabs by 0, 1 and 2.
    Pages->addTab(ListPage(CheckList, "CheckList", nullptr, nullptr), QString());
    Pages->addTab(ListPage(ChangesList, "ChangesList", &CopyChanges, "CopyChanges"), QString());
    Pages->addTab(ListPage(DifferencesList, "DifferencesList", &CopyDifferences, "CopyDifferences"),
                  QString());
    IdentityLabel = new QLabel(this);
    IdentityLabel->setObjectName("IdentityLabel");
    // Without this QLabel guesses the format, and text resembling markup would be rendered as rich
    // text.
    IdentityLabel->setTextFormat(Qt::PlainText);
    IdentityLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(IdentityLabel);
    resize(720, 340);
    for (QListWidget* list : {CheckList, ChangesList, DifferencesList})
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            if (const std::optional<Place> place = PlaceOf(item)) emit GoTo(*place);
        });
    // The text is gathered at the click, so the clipboard gets the list as last refreshed.
    connect(CopyChanges, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(ListText(Page::Changes)); });
    connect(CopyDifferences, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(ListText(Page::Differences)); });
}

void TacticReport::SetIdentity(const QString& text) { IdentityLabel->setText(text); }

// Clearing a list deletes its items, so no item pointer may be kept across a call; selections are
// lost too.
void TacticReport::Refresh(const TCmTactic& main, const TCmTactic& lastStored, const TCmTactic* second,
                           Language language) {
    setWindowTitle(Tr(language, "Tactic Report", "Отчёт о тактике"));
    Pages->setTabText(0, Tr(language, "Check", "Проверка"));
    Pages->setTabText(1, Tr(language, "Changes since saved", "Изменения с сохранения"));
    Pages->setTabText(2, Tr(language, "Differences from second tactic", "Отличия от доп. тактики"));
    CopyChanges->setText(Tr(language, "Copy", "Копировать"));
    CopyDifferences->setText(Tr(language, "Copy", "Копировать"));

    CheckList->clear();
    const auto addFindings = [this, language](const TCmTactic& tactic, bool isSecond) {
        for (const tactic_checks::Finding& finding : tactic_checks::CheckTactic(tactic))
            AddLine(CheckList, Text(report_text::FindingText(finding, isSecond, language)),
                    Place{isSecond, finding.zone, finding.withBall, finding.players});
    };
    addFindings(main, false);
    if (second) addFindings(*second, true);
    // Tested after both tactics, so the line appears only when neither has findings. Having no
    // place, it does nothing on a double click.
    if (CheckList->count() == 0) AddLine(CheckList, Text(report_text::NoProblemsText(language)), std::nullopt);

    ChangesList->clear();
    FillDifferences(ChangesList, tactic_differences::Compare(lastStored, main), false, language);
    if (ChangesList->count() == 0)
        AddLine(ChangesList, Text(report_text::NoChangesText(language)), std::nullopt);

    // Differences read from the second tactic to the main one: "what does my
    // variant change?". Their places are the main tactic's, where they show.
    DifferencesList->clear();
    if (!second) {
        AddLine(DifferencesList, Text(report_text::NoSecondTacticText(language)), std::nullopt);
    } else {
        FillDifferences(DifferencesList, tactic_differences::Compare(*second, main), false, language);
        if (DifferencesList->count() == 0)
            AddLine(DifferencesList, Text(report_text::NoDifferencesText(language)), std::nullopt);
    }
}

// show() alone would not bring an already open window to the front, hence the two calls after it.
void TacticReport::ShowPage(Page page) {
    Pages->setCurrentIndex(static_cast<int>(page));
    show();
    raise();
    activateWindow();
}

QListWidget* TacticReport::ListOf(Page page) const {
    switch (page) {
        case Page::Check: return CheckList;
        case Page::Changes: return ChangesList;
        case Page::Differences: return DifferencesList;
    }
    return CheckList;
}

// join puts breaks only between lines, so the last one is added: "a" and "b" give "a\nb\n".
QString TacticReport::ListText(Page page) const {
    const QListWidget* list = ListOf(page);
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<TacticReport::Place> TacticReport::PlaceOf(const QListWidgetItem* item) {
    // A line without a place stops here, before its unset roles would be read as zone 0 without
    // the ball.
    if (!item || !item->data(kLeads).toBool()) return std::nullopt;
    Place place;
    place.second = item->data(kSecond).toBool();
    place.zone = item->data(kZone).toInt();
    place.withBall = item->data(kWithBall).toBool();
    for (const QVariant& slot : item->data(kSlots).toList()) place.players.push_back(slot.toInt());
    return place;
}
