#include "ui/controls/radio_group.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>
#include <stdexcept>

namespace tessarine {

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Each change of selection toggles two buttons; the one switched on names the new item.
        if (!checked || id == itemIndex_) return;
        itemIndex_ = id;
        if (!settingFromCode_) emit Clicked();
    });
}

void RadioGroup::SetItems(const QStringList& items) {
    SetItemIndex(-1);
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        delete button;
    }
    buttons_.clear();
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.append(button);
        button->show();
    }
    Arrange();
}

QStringList RadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_)
        items.append(button->text());
    return items;
}

void RadioGroup::SetColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    Arrange();
}

void RadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) throw std::out_of_range("List index out of bounds");
    if (index == itemIndex_) return;
    if (index >= 0) {
        settingFromCode_ = true;
        buttons_[index]->setChecked(true);
        settingFromCode_ = false;
        return;
    }
    // An exclusive group will not let its checked button go.
    group_->setExclusive(false);
    buttons_[itemIndex_]->setChecked(false);
    group_->setExclusive(true);
    itemIndex_ = -1;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

void RadioGroup::Arrange() {
    if (buttons_.isEmpty()) return;
    const int count = Count();
    const int perColumn = (count + columns_ - 1) / columns_;
    const int textHeight = fontMetrics().height();
    // Equal columns between margins of 8 pixels, so the last item's text keeps clear of the
    // frame as the first item's circle does.
    const int columnWidth = (width() - 16) / columns_;
    const int free = height() - textHeight - 5;
    const int rowHeight = free / perColumn;
    const int top = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        buttons_[i]->setGeometry((i / perColumn) * columnWidth + 8,
                                 (i % perColumn) * rowHeight + top, columnWidth, rowHeight);
    }
}

}  // namespace tessarine
