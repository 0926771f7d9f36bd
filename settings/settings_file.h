#pragma once

// The window's preferences between runs, in "Settings.txt" beside "Colors.txt": one
// "Name=value" line each, so a user can read and fix the file by hand. Qt's shared settings
// are never used; they would leave the data folder.

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "io/atomic_write.h"
#include "settings/data_folder.h"

namespace tessarine {

// The sides a remembered map window may have, in pixels; anything else is not remembered.
inline constexpr int32_t kMinMapWindowSide = 200;
inline constexpr int32_t kMaxMapWindowSide = 16384;

struct Settings {
    bool KeepNoise = false;  // "KeepNoise=1" or "KeepNoise=0"
    // "MapWindow=<width>x<height>", the map window's size when it was last closed; none until
    // it has been opened. A value that is no such size, or a side outside
    // kMinMapWindowSide..kMaxMapWindowSide, reads as none: the window opens at its default
    // size, and nothing else in the file is lost over it.
    std::optional<QSize> MapWindow;
    // "OpenFolderAfterExport=0" turns off opening the export's folder on the desktop; the line
    // is written only then, so a file of the default reads as before.
    bool OpenFolderAfterExport = true;
    // "TilesetExport=<options>" and "TilesetFolder=<folder>": the tileset dialog's last choice,
    // the options as export/tileset_options_text.h writes them, which the window reads; empty
    // until a choice was made. A folder holding a line break is not kept.
    std::string TilesetExport{};
    QString TilesetFolder{};

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings in the file; defaults for a missing file and for names it does not know.
// Throws FileError naming the file and the line for a keep-noise or open-folder value it
// cannot read, and
// "Cannot open file <path>: <reason>" for a file that is there but cannot be read.
Settings ReadSettings(const QString& path);

// Replaces the file as WriteFileAtomically does, and returns the link it replaced, if any.
// Throws FileError "Cannot create file <path>: <reason>".
std::optional<ReplacedLink> WriteSettings(const QString& path, const Settings& settings);

// WriteSettings into the data folder's Settings.txt, the folder made first when missing.
std::optional<ReplacedLink> StoreSettings(const DataFolder& folder, const Settings& settings);

}  // namespace tessarine
