/*
 * Wraps a single-selection list widget in an interface of texts and indexes, where -1 means no
 * selection. Lookups read the selection itself, not Qt's current item. Return, Enter, Delete, F2
 * and left double clicks become signals, while other keys keep the list's usual handling.
 */
#include "ui/controls/list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <stdexcept>

#include "ui/controls/look.h"

namespace tessarine {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    ApplyFieldLook(this);
}

void ListBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    SetItemIndex(-1);
}

QStringList ListBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(item(i)->text());
    return items;
}

int ListBox::ItemIndex() const {
    // The current item can be unselected, for example after a Ctrl+click on the selected row, so
    // currentRow() could name a row that is not selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::SetItemIndex(int index) {
    // Checked before anything changes. With three items, -1 to 2 pass and 3 throws; an empty list
    // accepts only -1.
    if (index < -1 || index >= count()) throw std::out_of_range("List index out of bounds");
    if (index < 0) {
        clearSelection();
        // The current item is separate from the selection and would otherwise stay on the old row,
        // where the arrow keys would start.
        setCurrentItem(nullptr);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString ListBox::SelectedText() const {
    const int index = ItemIndex();
    return index < 0 ? QString() : item(index)->text();
}

int ListBox::IndexOf(const QString& text, Qt::CaseSensitivity cs) const {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().compare(text, cs) == 0) return i;
    }
    return -1;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit ReturnPressed();
            return;
        case Qt::Key_Delete:
            event->accept();
            emit DeletePressed();
            return;
        case Qt::Key_F2:
            event->accept();
            emit RenamePressed();
            return;
        default:
            QListWidget::keyPressEvent(event);
    }
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first, so slots of DoubleClicked run after its own
    // processing.
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace tessarine
