#pragma once

// The radio buttons of a RadioGroup, for tests that click them or look at them: the group
// makes one button per item, in item order, as its only radio buttons.

#include <QList>
#include <QRadioButton>

#include "ui/controls/radio_group.h"

namespace tessarine {

inline QList<QRadioButton*> RadioItems(const RadioGroup* group) {
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The button of item `index`; null when there is no such item.
inline QRadioButton* RadioItem(const RadioGroup* group, int index) {
    return RadioItems(group).value(index, nullptr);
}

}  // namespace tessarine
