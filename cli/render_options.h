#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "export/export_plan.h"
#include "model/palette.h"
#include "render/materials/material_table.h"

namespace tessarine {

struct RenderOptions {
    QString PresetFile;                  // empty: the default state
    std::optional<int32_t> TileSize;     // none: the preset's; else with its default layout
    QString PaletteFile;                 // empty: the preset's palette, if any
    std::optional<DitherMode> Dither;    // none given: the preset's
    std::optional<WallMaterial> Wall;    // none given: the preset's
    std::optional<FloorMaterial> Floor;  // none given: the preset's
    // Each material number given, in the order given, applied after the preset.
    std::vector<std::pair<const MaterialValueInfo*, int32_t>> MaterialValues;
    bool NoNoise = false;
    std::optional<uint64_t> Seed;  // none: seeded from the clock
    bool Preview = false;
    ImageFormat Format = ImageFormat::Bmp;
    std::optional<TilesetOptions> Tileset;  // --tileset and the options that need it
    int32_t Jobs = 0;      // threads of the export; 0: one per core the process may run on
    QString PaintingFile;  // --painting: a level to export in place of the dungeon; empty: none
    bool PrintPreset = false;
    QString OutFolder;  // empty only with --print-preset
    // How long to wait for another writer holding the folder (--wait SECONDS).
    std::chrono::milliseconds LockWait = kExportLockWait;
    bool Help = false;
    bool Version = false;
};

// The longest --wait, in seconds: a day.
inline constexpr int32_t kMaxLockWaitSeconds = 86400;

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int32_t kMaxJobs = 256;

RenderOptions ParseRenderOptions(const QStringList& args);

// The arguments after the program name. Each is decoded by DecodePath, so that a path that is
// not UTF-8 names the very file the caller named.
QStringList ArgumentsFromArgv(int argc, const char* const* argv);

// The text of --help; the export formats' options are made from their records
// (export/export_formats.h).
extern const std::string kRenderUsage;

}  // namespace tessarine
