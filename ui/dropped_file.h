#pragma once

// What a file dropped on the window is, told by its extension: a game palette, loaded as
// "Load palette" does, a preset, loaded as Load does, or a painting, opened as File > "Open
// painting…" does.

#include <QString>

namespace tessarine {

enum class DroppedFileKind { Preset, Palette, Painting };

// A palette for the extensions export/palette_files.h reads, a preset for the preset files'
// (presets/preset_library.h), a painting for export/painting_files.h's, each without regard
// to case. Throws FileError naming the file
// for any other.
DroppedFileKind DroppedFileKindOf(const QString& path);

}  // namespace tessarine
