/*
 * Fixes row heights by installing a delegate that keeps the width Qt computes for an item and
 * replaces only the height.
 */
#include "ui/controls/item_height.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>

namespace tessarine {

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

void SetItemHeight(QAbstractItemView* view, int height) {
    // A view does not take ownership of its delegate, so the delegate is made its child and is
    // deleted with it.
    view->setItemDelegate(new FixedHeightDelegate(height, view));
}

void SetItemHeight(QComboBox* combo, int height) {
    combo->setItemDelegate(new FixedHeightDelegate(height, combo));
}

}  // namespace tessarine
