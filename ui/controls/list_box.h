#pragma once

// A list of texts with at most one selected. Selections made by code fire nothing; a double
// click with the left button fires DoubleClicked after the click has selected what it hit.

#include <QListWidget>
#include <QStringList>

namespace tessarine {

class ListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBox(QWidget* parent = nullptr);

    // Replaces all items, in the given order; none is selected afterwards.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int Count() const { return count(); }

    // The selected item, -1 for none.
    int ItemIndex() const;
    // -1 clears the selection; any other index outside the items throws std::out_of_range and
    // changes nothing.
    void SetItemIndex(int index);

    // The selected item's text, empty for none.
    QString SelectedText() const;

    // The first item equal to `text`, -1 for none.
    int IndexOf(const QString& text, Qt::CaseSensitivity cs) const;

  signals:
    void DoubleClicked();
    // Return or Enter, Delete, and F2, while the list has the focus.
    void ReturnPressed();
    void DeletePressed();
    void RenamePressed();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessarine
