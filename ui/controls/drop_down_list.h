#pragma once

// A drop-down list without typing. Changed fires only when the user picks another item (in the
// list, with the arrow keys or the wheel). Selections made by code fire nothing, so whoever sets
// the selection in code also sets what the selection stands for.

#include <QComboBox>
#include <QStringList>

namespace tessarine {

class DropDownList : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownList(QWidget* parent = nullptr);

    // Replaces all items; none is selected afterwards, and nothing fires.
    void SetItems(const QStringList& items);
    QStringList Items() const;

    // The selected item, -1 for none.
    int ItemIndex() const { return currentIndex(); }
    // Fires nothing. -1 clears the selection; any other index outside the items throws
    // std::out_of_range and changes nothing.
    void SetItemIndex(int index);

    // The selected item's text, empty for none.
    QString Text() const { return currentText(); }

  signals:
    void Changed();

  private:
    bool settingFromCode_ = false;
};

}  // namespace tessarine
