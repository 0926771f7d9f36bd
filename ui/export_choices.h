#pragma once

// What the user chose in an export dialog: the dialogs (ui/export_dialogs.h) make it, and
// UserDialogs hands it to the window.

#include <QString>

#include "export/export_plan.h"

namespace tessarine {

// Where "Export tiles as..." writes Wall, Wall_top and Floor, and in which format.
struct TilesExportChoice {
    QString Folder;
    ImageFormat Format = ImageFormat::Png;

    friend bool operator==(const TilesExportChoice&, const TilesExportChoice&) = default;
};

// Where "Export tileset..." writes, and what.
struct TilesetExportChoice {
    QString Folder;
    TilesetOptions Options;

    friend bool operator==(const TilesetExportChoice&, const TilesetExportChoice&) = default;
};

}  // namespace tessarine
