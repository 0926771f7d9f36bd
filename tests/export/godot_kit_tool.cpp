// The terrain kit's Godot 3 export and our own placement of paintings, for the test that hands
// them to Godot (godot_kit_test.sh). A painting is rows of '#' (wall) and '.' (floor)
// separated by '/'; a list of numbers is rows of comma-separated numbers separated by '/'.
//
//   godot_kit_tool export LOOK VARIANTS EXTRUDE TILE_SIZE COLUMNS ROWS SEED DIR
//       writes Godot 3's files (Tileset.png and its .import, Tileset.tres, Tileset.gd,
//       Dungeon.tscn) of the default document in LOOK (three-quarter or top-down) with a
//       sample dungeon
//   godot_kit_tool neighbourhoods
//       prints the painting that holds all 256 neighbourhoods of a wall cell
//   godot_kit_tool dungeon COLUMNS ROWS SEED
//       prints the sample dungeon's painting, as the export paints it
//   godot_kit_tool place PAINTING
//       prints the kit's placement: each cell's shape index (0..46), 47 for a floor
//   godot_kit_tool tiles PAINTING VARIANTS SEED
//       prints the kit's tile ids of the painting placed and scattered, as the export's maps
//
// Exit status 2 for a bad command line or files that cannot be written.

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "editor/document.h"
#include "export/export_formats.h"
#include "export/export_plan.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"
#include "support/neighbourhood_map.h"
#include "support/painted_text.h"

namespace tessarine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "godot_kit_tool: %s\n", message.c_str());
    return 2;
}

std::string PaintingText(const PaintedGrid& painted) {
    std::string text;
    for (int32_t row = 0; row < painted.Rows; ++row) {
        if (row > 0) text += '/';
        for (int32_t column = 0; column < painted.Columns; ++column)
            text += painted.IsFloor(column, row) ? '.' : '#';
    }
    return text;
}

template <typename Grid>
std::string NumbersText(const Grid& grid) {
    std::string text;
    for (int32_t row = 0; row < grid.Rows; ++row) {
        if (row > 0) text += '/';
        for (int32_t column = 0; column < grid.Columns; ++column) {
            if (column > 0) text += ',';
            text += std::to_string(grid.At(column, row));
        }
    }
    return text;
}

int Export(char** argv) {
    const std::optional<Look> look = LookFromName(argv[2]);
    if (!look || *look == Look::Classic) return Fail(std::string("not a kit look: ") + argv[2]);
    Document document = DefaultDocument();
    document.Tile.Params.TileSize = std::stoi(argv[5]);
    TilesetOptions tileset;
    tileset.Variants = std::stoi(argv[3]);
    tileset.Extrude = std::stoi(argv[4]);
    tileset.DungeonColumns = std::stoi(argv[6]);
    tileset.DungeonRows = std::stoi(argv[7]);
    tileset.TileLook = look;
    tileset.Formats.Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false)
        .Set(ExportFormat::Godot3);
    const ExportOptions options{false, ImageFormat::Png, false, tileset};
    WriteExport(QString::fromLocal8Bit(argv[9]),
                PlanExport(document, std::stoull(argv[8]), options));
    return 0;
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "export" && argc == 10) return Export(argv);
    if (command == "neighbourhoods" && argc == 2) {
        std::printf("%s\n", PaintingText(maptest::AllNeighbourhoods()).c_str());
        return 0;
    }
    if (command == "dungeon" && argc == 5) {
        const PaintedGrid painted = SampleDungeon(std::stoi(argv[2]), std::stoi(argv[3]),
                                                  std::stoull(argv[4]), Look::ThreeQuarter);
        std::printf("%s\n", PaintingText(painted).c_str());
        return 0;
    }
    if (command == "place" && argc == 3) {
        std::printf("%s\n", NumbersText(PlaceKit(exporttest::PaintedFromText(argv[2]))).c_str());
        return 0;
    }
    if (command == "tiles" && argc == 5) {
        const RoomMap tiles = KitTiles(exporttest::PaintedFromText(argv[2]), std::stoi(argv[3]),
                                       std::stoull(argv[4]));
        std::printf("%s\n", NumbersText(tiles).c_str());
        return 0;
    }
    return Fail(
        "usage: export LOOK VARIANTS EXTRUDE TILE_SIZE COLUMNS ROWS SEED DIR | neighbourhoods | "
        "dungeon COLUMNS ROWS SEED | place PAINTING | tiles PAINTING VARIANTS SEED");
}

}  // namespace
}  // namespace tessarine

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return tessarine::Run(argc, argv);
    } catch (const std::exception& e) {
        return tessarine::Fail(e.what());
    }
}
