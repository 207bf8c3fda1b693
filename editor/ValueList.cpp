#include "editor/ValueList.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

ValueList::ValueList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an item
    setCompleter(nullptr);                  // nor is it completed into one
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!leavingField_) emit Picked(index);
    });
}

// Return and Enter in the field would end the typing and choose the typed
// word; they are swallowed. In the open list they pick as usual: the list's
// keys go to the list, not here.
bool ValueList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ValueList::focusOutEvent(QFocusEvent* event) {
    leavingField_ = true;
    QComboBox::focusOutEvent(event);
    leavingField_ = false;
}
