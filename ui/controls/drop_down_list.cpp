/*
 * Separates the user's picks from selections made by code: a flag is raised while code changes the
 * list, and the index handler emits Changed only while it is down.
 */
#include "ui/controls/drop_down_list.h"

#include <stdexcept>

#include "ui/controls/look.h"

namespace tessarine {
namespace {

// Marks a stretch of code whose selection changes are the program's own.
class FromCode {
  public:
    explicit FromCode(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // Puts back the earlier value, not false, so a nested guard leaves the flag raised for the
    // outer one.
    ~FromCode() { flag_ = before_; }
    FromCode(const FromCode&) = delete;
    FromCode& operator=(const FromCode&) = delete;

  private:
    bool& flag_;
    bool before_;
};

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    ApplyFieldLook(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingFromCode_) emit Changed();
    });
}

void DropDownList::SetItems(const QStringList& items) {
    FromCode guard(settingFromCode_);
    clear();
    addItems(items);
    // A combo box selects the first item added to an empty list, so that selection is undone here.
    setCurrentIndex(-1);
}

QStringList DropDownList::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void DropDownList::SetItemIndex(int index) {
    if (index < -1 || index >= count()) throw std::out_of_range("List index out of bounds");
    FromCode guard(settingFromCode_);
    setCurrentIndex(index);
}

}  // namespace tessarine
