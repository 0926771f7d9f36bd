// LDtk projects in the terrain kit's looks for export.ldtk_reader, through the export pipeline
// of the default document. A painting is rows of '#' (wall) and '.' (floor) separated by '/',
// or "neighbourhoods": every 3 x 3 neighbourhood of a wall cell (support/neighbourhood_map.h).
//
//   ldtk_kit_tool export LOOK SEED VARIANTS EXTRUDE COLSxROWS OUT_DIR
//       the tileset of the look with its Tiled files, the sample dungeon and Tileset.ldtk, as
//       `tessarine-render --tileset --ldtk --dungeon COLSxROWS` writes them in that look
//   ldtk_kit_tool level LOOK SEED VARIANTS PAINTING OUT_DIR
//       Tileset.png of the look and a Tileset.ldtk whose one level is the painting, placed
//       with the kit and its variants scattered by the seed
//
// Exit status 2 for a bad command line or files that cannot be written.

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "editor/document.h"
#include "export/export_plan.h"
#include "export/ldtk_files.h"
#include "map/kit_map.h"
#include "support/neighbourhood_map.h"
#include "support/painted_text.h"

namespace tessarine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "ldtk_kit_tool: %s\n", message.c_str());
    return 2;
}

std::vector<ExportFile> Planned(Look look, uint64_t seed, const TilesetOptions& base) {
    TilesetOptions options = base;
    options.TileLook = look;
    return PlanExport(DefaultDocument(), seed, {false, ImageFormat::Png, false, options});
}

int Export(Look look, uint64_t seed, int32_t variants, int32_t extrude, const std::string& size,
           const QString& out) {
    TilesetOptions options;
    options.Variants = variants;
    options.Extrude = extrude;
    options.Formats.Set(ExportFormat::Ldtk);
    if (std::sscanf(size.c_str(), "%dx%d", &options.DungeonColumns, &options.DungeonRows) != 2)
        return Fail("not a size: " + size);
    WriteExport(out, Planned(look, seed, options));
    return 0;
}

int Level(Look look, uint64_t seed, int32_t variants, const std::string& painting,
          const QString& out) {
    const PaintedGrid painted = painting == "neighbourhoods"
                                    ? maptest::AllNeighbourhoods()
                                    : exporttest::PaintedFromText(painting);
    TilesetOptions options;
    options.Variants = variants;
    options.Formats = {ExportFormat::TilesetImage};
    std::vector<ExportFile> files = Planned(look, seed, options);
    const TilesetGeometry geometry =
        WithTerrain({DefaultDocument().Tile.Params.TileSize, variants, 0, look});
    const RoomMap tiles = KitTiles(painted, variants, seed);
    files.push_back(
        {QStringLiteral("Tileset.ldtk"), LdtkProject(geometry, {"Painting", &painted, &tiles})});
    WriteExport(out, files);
    return 0;
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = (command == "export" && argc == 8) || (command == "level" && argc == 7);
    if (!known) {
        return Fail(
            "usage: export LOOK SEED VARIANTS EXTRUDE COLSxROWS OUT_DIR | "
            "level LOOK SEED VARIANTS PAINTING OUT_DIR");
    }
    const Look look = LookFromName(argv[2]).value_or(Look::Classic);
    if (look == Look::Classic) return Fail(std::string("not a kit look: ") + argv[2]);
    const uint64_t seed = std::stoull(argv[3]);
    const int32_t variants = std::stoi(argv[4]);
    if (command == "export") {
        return Export(look, seed, variants, std::stoi(argv[5]), argv[6],
                      QString::fromLocal8Bit(argv[7]));
    }
    return Level(look, seed, variants, argv[5], QString::fromLocal8Bit(argv[6]));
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
