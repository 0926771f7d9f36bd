#pragma once

// The look the window's controls share, colour conversion between our colour values and Qt's,
// and hints.

#include <QColor>
#include <QString>

#include "render/color_math.h"

class QWidget;

namespace tessarine {

// The window's own background, and the background of edits, drop-down lists and list boxes.
inline constexpr TColor kFormBackground = MakeColor(170, 170, 170);
inline constexpr TColor kFieldBackground = MakeColor(204, 204, 204);

// The top byte of a colour value is not a channel and is dropped.
inline QColor ToQColor(TColor c) {
    return QColor(GetRed(c), GetGreen(c), GetBlue(c));
}
inline TColor FromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return MakeColor(rgb.red(), rgb.green(), rgb.blue());
}

// The face the form is drawn in: Tahoma, or a face with its metrics loaded from Debian's
// fonts-wine, or else the narrowest good sans-serif installed; empty for the default face.
QString FormFontFamily();

// FormFontFamily at a character height of 13 pixels, black text on kFormBackground, for the
// window and everything inside it that does not set its own.
void ApplyFormLook(QWidget* form);

// Black text on kFieldBackground.
void ApplyFieldLook(QWidget* field);

// The text shown while the pointer rests on the control. Lines may be joined by CR LF; they
// show as separate lines, and HintOf gives the text back exactly as it was set.
void SetHint(QWidget* control, const QString& hint);
QString HintOf(const QWidget* control);

// What the control changes, its unit, range and default: shown in the tooltip after the hint,
// a blank line between them, and left out of HintOf.
void SetFieldHelp(QWidget* control, const QString& help);

}  // namespace tessarine
