// The View and Tactic menus: the ball with Play and its routes, the pitch's
// optional views (each checkable and off until switched on) and the pages of
// the tactic report.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "editor/MainFormUi.h"

// BuildMenus calls this between filling Edit and adding Help, since addMenu appends and the order
// of calls is the order on the bar. Menus and actions get their object names here but no captions.
void MainFormControls::BuildReportMenus(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    const auto menu = [bar](const char* name) {
        QMenu* added = bar->addMenu(QString());
        added->setObjectName(name);
        return added;
    };
    // The window becomes the parent and owner of the action, and the menu only lists it. An empty
    // key leaves the action without a shortcut.
    const auto item = [window](QMenu* into, const char* name, bool checkable, const QKeySequence& key) {
        auto* action = new QAction(window);
        action->setObjectName(name);
        action->setCheckable(checkable);
        if (!key.isEmpty()) action->setShortcut(key);
        into->addAction(action);
        return action;
    };
    MenuView = menu("MenuView");
    ActionShowBall = item(MenuView, "ActionShowBall", true, {});
    ActionPlay = item(MenuView, "ActionPlay", false, QKeySequence(Qt::Key_Space));
    ActionStopPlay = item(MenuView, "ActionStopPlay", false, QKeySequence(Qt::Key_Escape));
    // A disabled action ignores its shortcut, so Escape does nothing here until the action is
    // enabled.
    ActionStopPlay->setEnabled(false);
    MenuPlayRoute = MenuView->addMenu(QString());
    MenuPlayRoute->setObjectName("MenuPlayRoute");
    // A QActionGroup is exclusive by default: checking one route unchecks the one before. None is
    // checked at this point.
    auto* routes = new QActionGroup(window);
    for (size_t i = 0; i < ActionRoutes.size(); ++i) {
        // The name follows the array index, so i = 3 gives "ActionRoute3".
        const QByteArray name = "ActionRoute" + QByteArray::number(static_cast<int>(i));
        ActionRoutes[i] = item(MenuPlayRoute, name.constData(), true, {});
        routes->addAction(ActionRoutes[i]);
    }
    MenuView->addSeparator();
    ActionMarkProblems = item(MenuView, "ActionMarkProblems", true, {});
    ActionShowChanges = item(MenuView, "ActionShowChanges", true, {});

    MenuTactic = menu("MenuTactic");
    ActionCheckTactic = item(MenuTactic, "ActionCheckTactic", false, QKeySequence(Qt::CTRL | Qt::Key_K));
    ActionChangesSinceSaved = item(MenuTactic, "ActionChangesSinceSaved", false, {});
    ActionDifferences = item(MenuTactic, "ActionDifferences", false, {});
}
