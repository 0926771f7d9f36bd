/*
 * Keeps the number as a dynamic Qt property on the object itself; an unset one reads as an invalid
 * QVariant, whose toInt() is 0.
 */
#include "ui/controls/tag.h"

#include <QObject>
#include <QVariant>

namespace tessarine {
namespace {
constexpr char kTagProperty[] = "tessarineTag";
}

void SetTag(QObject* control, int tag) {
    if (control != nullptr) control->setProperty(kTagProperty, tag);
}

int TagOf(const QObject* control) {
    if (control == nullptr) return 0;
    return control->property(kTagProperty).toInt();
}

}  // namespace tessarine
