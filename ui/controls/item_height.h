#pragma once

// Rows of one fixed height for a list box or a drop-down list, whatever the font asks for.

class QAbstractItemView;
class QComboBox;

namespace tessarine {

void SetItemHeight(QAbstractItemView* view, int height);
void SetItemHeight(QComboBox* combo, int height);

}  // namespace tessarine
