#include "ui/controls/look.h"

#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace tessarine {
namespace {
constexpr char kHintProperty[] = "tessarineHint";
}

void ApplyFormLook(QWidget* form) {
    QFont font(QStringLiteral("Tahoma"));
    // Where Tahoma is not installed, the nearest sans-serif face takes its place.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    form->setFont(font);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(kFormBackground));
    palette.setColor(QPalette::WindowText, Qt::black);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

void ApplyFieldLook(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, ToQColor(kFieldBackground));
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

void SetHint(QWidget* control, const QString& hint) {
    control->setProperty(kHintProperty, hint);
    // A tooltip breaks lines at LF only; a CR would show as a stray glyph.
    QString shown = hint;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    control->setToolTip(shown);
}

QString HintOf(const QWidget* control) {
    return control->property(kHintProperty).toString();
}

}  // namespace tessarine
