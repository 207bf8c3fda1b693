// The value list above the players grid (`ComboValue`): a drop-down list whose
// field can also be typed into. A word reaches the program only when it is
// picked from the list (a click or a key in the open list, or the arrow keys
// stepping through it); typed text never does, whatever ends the typing:
// Return, Enter, Tab, or a click elsewhere.
//
// The typed field (the combo box's line edit) is made when the list is first
// shown or first filled, not with the list: the window starts with the list
// hidden, and a line edit costs a font and a text layout of its own. Until
// then the list is empty, with no current entry and no text, as it would be
// with its field; lineEdit() is null.
#pragma once

#include <QComboBox>
#include <QStringList>

class ValueList : public QComboBox {
    Q_OBJECT

public:
    explicit ValueList(QWidget* parent = nullptr);

    // Replaces the entries with `words`, selects the one equal to `text`
    // (none when no entry is), and shows `text` in the field. No pick.
    void SetWords(const QStringList& words, const QString& text);

signals:
    // The entry at `index` was picked from the list.
    void Picked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the list editable with its field, once.
    void MakeField();

    // True while the field hands its focus on: Qt's combo box then takes typed
    // text equal to a list word as chosen and reports it as activated.
    bool leavingField_ = false;
};
