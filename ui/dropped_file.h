#pragma once

// What a file dropped on the window is, told by its extension: a game palette, loaded as
// "Load palette" does, or a preset, loaded as Load does.

#include <QString>

namespace tessarine {

enum class DroppedFileKind { Preset, Palette };

// A palette for the extensions export/palette_files.h reads, a preset for the preset files'
// (presets/preset_library.h), each without regard to case. Throws FileError naming the file
// for any other.
DroppedFileKind DroppedFileKindOf(const QString& path);

}  // namespace tessarine
