// The editor window driven in Qt tests as a user drives it: tactics opened
// through its buttons with the open dialog answered, check boxes and radio
// buttons clicked on their box, grid cells clicked and words picked from the
// list.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <deque>
#include <optional>
#include <string>

#include "editor/Mainunit.h"

using pitchwright::TMainForm;

namespace testing_support {

// Clicks `button`, whose open dialog is answered with `path` (none: cancelled).
inline void ClickAnsweringOpen(std::deque<std::optional<QString>>& answers, QAbstractButton* button,
                               const std::optional<std::string>& path) {
    answers.push_back(path ? std::optional<QString>(QString::fromStdString(*path)) : std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A check box or a radio button clicked on its box: it takes clicks on its
// box and caption only.
inline void ClickOnBox(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

inline void ShowGeneralTab(TMainForm& form) {
    form.PageControl->setCurrentWidget(form.TabGeneral);
    QCoreApplication::processEvents();
}

// The grid's cell in column `col`, row `row`, counted as CellText counts them
// (the headers are 0), scrolled into view and clicked.
inline void ClickCell(TMainForm& form, int col, int row) {
    QTableWidget* grid = form.PlayersGrid;
    QTableWidgetItem* item = grid->item(row - 1, col - 1);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
}

// Opens the word list and picks the word with the keyboard, as a user can.
inline void PickFromList(TMainForm& form, const QString& word) {
    QComboBox* combo = form.ComboValue;
    const int index = combo->findText(word, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(word));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

}  // namespace testing_support
