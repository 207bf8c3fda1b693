// The value list above the players grid (`ComboValue`): a drop-down list whose
// field can also be typed into. A word reaches the program only when it is
// picked from the list (a click or a key in the open list, or the arrow keys
// stepping through it); typed text never does, whatever ends the typing:
// Return, Enter, Tab, or a click elsewhere.
#pragma once

#include <QComboBox>

class ValueList : public QComboBox {
    Q_OBJECT

public:
    explicit ValueList(QWidget* parent = nullptr);

signals:
    // The entry at `index` was picked from the list.
    void Picked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // True while the field hands its focus on: Qt's combo box then takes typed
    // text equal to a list word as chosen and reports it as activated.
    bool leavingField_ = false;
};
