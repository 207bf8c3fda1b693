// A group box of radio buttons that works by item index: the window's colour
// scheme choosers. Clicked is emitted only when the user picks another item;
// setting the index or an item's text from code emits nothing.
#pragma once

#include <QGroupBox>
#include <QVector>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(int itemCount, QWidget* parent = nullptr);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The selected item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString ItemText(int index) const;
    // Replaces an item's text in place; the selection stays.
    void SetItemText(int index, const QString& text);
    QRadioButton* Item(int index) const { return items_.value(index); }

signals:
    void Clicked();

private:
    QButtonGroup* group_;
    QVector<QRadioButton*> items_;
    int lastIndex_ = -1;
};
