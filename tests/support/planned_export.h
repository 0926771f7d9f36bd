#pragma once

// The export pipeline's files for the tests of one kind of file: the default document at a
// tile size, and the files of a tileset export alone (no loose tiles, no preview) planned from
// it, in the order written or by name.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/document.h"
#include "export/export_plan.h"
#include "presets/preset_loader.h"

namespace tessarine::exporttest {

// In the classic look, which the tests of the classic files hold; a test of the kit names its
// look in the tileset options.
inline Document DocumentAt(int32_t tile_size) {
    return LoadPresetText("<size>" + std::to_string(tile_size) + "</size><look>classic</look>",
                          DefaultDocument());
}

// A tileset export of one engine's or editor's files alone (Godot's, LDtk's: `files`), without
// the Tiled files that come by default, and the dungeon when a side is given.
inline TilesetOptions OnlyTheFilesOf(ExportFormat files, int32_t variants, int32_t extrude,
                                     int32_t dungeon_side = 0) {
    TilesetOptions t;
    t.Variants = variants;
    t.Extrude = extrude;
    t.Formats.Set(ExportFormat::TilesetImage, false)
        .Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false);
    t.Formats.Set(files);
    t.DungeonColumns = t.DungeonRows = dungeon_side;
    return t;
}

inline std::vector<ExportFile> PlanTileset(const Document& document, uint64_t seed,
                                           const TilesetOptions& tileset) {
    return PlanExport(document, seed, {false, ImageFormat::Png, false, tileset});
}

inline std::map<QString, QByteArray> FilesByName(const std::vector<ExportFile>& files) {
    std::map<QString, QByteArray> named;
    for (const ExportFile& f : files)
        named[f.Name] = ContentOf(f);
    return named;
}

}  // namespace tessarine::exporttest
