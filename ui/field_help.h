#pragma once

// What every field of the form changes, in which unit, its range and its default: one table
// for the tooltips and for Help > "Fields". Ranges and defaults are read from the tables the
// controls and the renderers use (model/tile_parameters.h, editor/document.h), so the help
// cannot tell another story than the controls.

#include <QString>
#include <QStringList>
#include <vector>

#include "editor/document_operations.h"

namespace tessarine {

struct FieldHelp {
    // Which control the row describes: a factor's stem ("NoiseChance"), a channel
    // ("BrickColorR", the name of its edit without "_Edit"), a colour panel ("BrickColor"),
    // its buttons ("BrickColorBrighten", "BrickColorDarken"), "MortarSize", "SeamSize",
    // "Plates", "TileSize", "WallView", "FloorView", "RoomView".
    QString Key;
    QString Title;    // where it sits and its caption: "Wall: Noise factor"
    QString Meaning;  // what it changes, and in which unit
    // "0 to 100 %" or "0, 1 or 4"; empty for a control that holds no value.
    QString Range;
    QString Default;  // as the range writes it: "40 %"; empty with the range

    // The tooltip's text: the meaning, then range and default on a line of their own.
    QString Text() const;
};

// Every row, in the order of the form: the wall, the floor, the tile size, the views.
const std::vector<FieldHelp>& FieldHelpTable();

// The row of `key`; throws std::out_of_range for a key the table has no row for.
const FieldHelp& FieldHelpOf(const QString& key);

// The keys of a colour panel's rows: the panel ("BrickColor"), channel 0, 1 or 2 of it
// ("BrickColorR") and its buttons ("BrickColorBrighten", "BrickColorDarken").
QString ColorPanelKey(ColorGroup group);
QString ColorChannelKey(ColorGroup group, int channel);
QString ColorButtonKey(ColorGroup group, bool brighten);

// The rows of Edit > "Material…": the wall's and the floor's material ("WallMaterial",
// "FloorMaterial") and each number of every material (its stem, "StoneChip"), read from the
// table of materials (render/materials/material_table.h).
const std::vector<FieldHelp>& MaterialHelpTable();
const FieldHelp& MaterialHelpOf(const QString& key);

// The text of Help > "Fields": every row's title and text, the form's then the materials'.
QString FieldHelpText();

}  // namespace tessarine
