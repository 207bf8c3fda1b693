#include "editor/ValueList.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

ValueList::ValueList(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an item
    installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!leavingField_) emit Picked(index);
    });
}

void ValueList::MakeField() {
    if (isEditable()) return;
    setEditable(true);
    setCompleter(nullptr);  // typed text is never completed into an item
    lineEdit()->installEventFilter(this);
    // What is dropped on the field is for the window, as anywhere else on it
    // (a dropped tactic file is loaded), never text typed into the field.
    lineEdit()->setAcceptDrops(false);
}

void ValueList::SetWords(const QStringList& words, const QString& text) {
    MakeField();
    clear();
    addItems(words);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void ValueList::showEvent(QShowEvent* event) {
    MakeField();
    QComboBox::showEvent(event);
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
