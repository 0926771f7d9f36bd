#include "ui/controls/look.h"

#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace tessarine {
namespace {

constexpr char kHintProperty[] = "tessarineHint";
constexpr char kHelpProperty[] = "tessarineFieldHelp";

void ShowToolTip(QWidget* control) {
    // A tooltip breaks lines at LF only; a CR would show as a stray glyph.
    QString hint = HintOf(control);
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString help = control->property(kHelpProperty).toString();
    if (hint.isEmpty() || help.isEmpty()) {
        control->setToolTip(hint + help);
    } else {
        control->setToolTip(hint + QStringLiteral("\n\n") + help);
    }
}

// Faces with Tahoma's metrics that Debian ships outside the system's font folders.
constexpr const char* kTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/wine/tahoma.ttf",
};

// Where no Tahoma can be had, the narrowest good sans-serif faces first: every caption was
// sized for Tahoma, and a wider face runs into borders and neighbours.
constexpr const char* kFallbackFamilies[] = {
    "Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans",
};

}  // namespace

QString FormFontFamily() {
    static const QString family = [] {
        for (const char* path : kTahomaFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
            if (id < 0) continue;
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) return families.first();
        }
        const QStringList installed = QFontDatabase::families();
        for (const char* name : kFallbackFamilies) {
            if (installed.contains(QString::fromUtf8(name))) return QString::fromUtf8(name);
        }
        return QString();
    }();
    return family;
}

void ApplyFormLook(QWidget* form) {
    QFont font(FormFontFamily());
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
    ShowToolTip(control);
}

QString HintOf(const QWidget* control) {
    return control->property(kHintProperty).toString();
}

void SetFieldHelp(QWidget* control, const QString& help) {
    control->setProperty(kHelpProperty, help);
    ShowToolTip(control);
}

}  // namespace tessarine
