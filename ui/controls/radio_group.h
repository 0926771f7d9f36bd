#pragma once

// A captioned box of radio items in columns, with one selected item or none.
//
// Clicked fires whenever the selection moves to another item: a user click or arrow key on an
// item, and SetItemIndex from code alike. Selecting the item that is already selected fires
// nothing, from code or by the user.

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
    // An index of another item selects it and fires Clicked; -1 clears the selection and fires
    // nothing. Any other index throws std::out_of_range and changes nothing.
    void SetItemIndex(int index);

    // The radio button of an item, for tests that click it. Throws std::out_of_range.
    QRadioButton* ItemButton(int index) const;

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
};

}  // namespace tessarine
