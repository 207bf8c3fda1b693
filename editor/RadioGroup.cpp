/*
 * Builds a column of radio buttons whose ids in the button group are their positions from 0.
 * lastIndex_ remembers the last known selection, so a click can be told from a real change.
 */
#include "editor/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(int itemCount, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new QRadioButton(this);
        group_->addButton(item, i);
        layout->addWidget(item);
        items_.push_back(item);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == lastIndex_) return;  // a click on the selected item changes nothing
        lastIndex_ = id;
        emit Clicked();
    });
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    // An index outside the items, such as -1, finds no button and leaves the selection alone;
    // lastIndex_ is therefore read back from the group instead of taken from the argument.
    if (QRadioButton* item = Item(index)) item->setChecked(true);
    lastIndex_ = ItemIndex();
}

QString RadioGroup::ItemText(int index) const {
    QRadioButton* item = Item(index);
    return item ? item->text() : QString();
}

void RadioGroup::SetItemText(int index, const QString& text) {
    if (QRadioButton* item = Item(index)) item->setText(text);
}
