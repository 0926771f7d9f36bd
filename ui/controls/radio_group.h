#pragma once

// A captioned box of radio items in columns, with one selected item or none.
//
// Clicked fires when the user moves the selection to another item, by a click or an arrow key.
// SetItemIndex from code fires nothing, so a window that shows its state in the group never
// hears its own write back as a user's choice.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace tessarine {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit RadioGroup(const QString& caption, QWidget* parent = nullptr);

    // Replaces all items; none is selected afterwards, and nothing fires.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int Count() const { return static_cast<int>(buttons_.size()); }

    // Items fill the columns top to bottom, then left to right. At least 1.
    void SetColumns(int columns);
    int Columns() const { return columns_; }

    // The selected item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // Selects the item, or none for -1, and fires nothing. Any other index throws
    // std::out_of_range and changes nothing.
    void SetItemIndex(int index);

  signals:
    void Clicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange();

    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
    bool settingFromCode_ = false;
};

}  // namespace tessarine
