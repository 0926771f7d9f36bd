// Draws a painted map with the terrain kit into a PNG, to look at: every cell placed by its
// mask through the shape table (map/kit_shapes.h) and drawn with the kit's tiles, the variants
// scattered over the cells as the exported maps scatter them.
//
//   kit_picture OUT.png MAP SIZE LOOK [NAME=VALUE ...]
//
// MAP is "dungeon" (the 64 x 48 sample dungeon), "neighbourhoods" (all 256 neighbourhoods of a
// wall cell, each in a 5 x 5 block) or "kit" (the 7 x 7 layout of variant 1); SIZE a tile size;
// LOOK a look name (classic draws the three classic tiles by today's rule). NAME=VALUE sets
// seed, variants, zoom (a whole factor), crop (the cells drawn: COLUMN,ROW,COLUMNS,ROWS), top (the
// top colour as RRGGBB) or one of the kit's numbers by its preset key (kit_rim=3).

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/dungeon.h"
#include "map/kit_shapes.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "map/tile_id.h"
#include "map/variants.h"
#include "render/kit_tiles.h"
#include "render/render_tiles.h"
#include "support/neighbourhood_map.h"
#include "support/to_qimage.h"

namespace tessarine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "kit_picture: %s\n", message.c_str());
    return 2;
}

struct Options {
    uint64_t Seed = 1;
    int32_t Variants = 4;
    int32_t Zoom = 1;
    // The cells drawn: column, row, columns, rows; all of the map when Crop[2] is 0.
    std::array<int32_t, 4> Crop{};
    KitParameters Kit;
};

bool SetOption(Options& options, const std::string& name, const std::string& value) {
    if (name == "crop") {
        return std::sscanf(value.c_str(), "%d,%d,%d,%d", &options.Crop[0], &options.Crop[1],
                           &options.Crop[2], &options.Crop[3]) == 4;
    }
    char* end = nullptr;
    const long long number = std::strtoll(value.c_str(), &end, name == "top" ? 16 : 10);
    if (value.empty() || *end != '\0') return false;
    if (name == "seed") {
        options.Seed = static_cast<uint64_t>(number);
    } else if (name == "variants") {
        options.Variants = static_cast<int32_t>(number);
    } else if (name == "zoom") {
        options.Zoom = static_cast<int32_t>(number);
    } else if (name == "top") {
        options.Kit.TopColor =
            MakeColor(static_cast<int>((number >> 16) & 0xFF),
                      static_cast<int>((number >> 8) & 0xFF), static_cast<int>(number & 0xFF));
    } else {
        for (const KitValueInfo& info : kKitValues) {
            if (name == info.PresetKey) {
                options.Kit.*info.Field =
                    static_cast<int16_t>(info.Range.Clamp(static_cast<int32_t>(number)));
                return true;
            }
        }
        return false;
    }
    return options.Variants >= 1 && options.Zoom >= 1;
}

// Tile index per cell into `tiles`.
struct Drawing {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<int32_t> Cells;  // -1: nothing
    std::vector<Bitmap> Tiles;
};

Drawing KitDrawing(const Document& document, const KitGrid& kit, const Options& options) {
    Drawing drawing{kit.Columns, kit.Rows, {}, {}};
    const int32_t per_variant = kKitFloorIndex + 1;
    KitImages images;
    for (int32_t k = 1; k <= options.Variants; ++k) {
        RandomSource random(VariantSeed(options.Seed, k));
        RenderKit(document.Tile, options.Kit, images, random);
        for (const Bitmap& shape : images.Shapes)
            drawing.Tiles.push_back(shape);
        drawing.Tiles.push_back(images.Floor);
    }
    RandomSource scatter(RoomScatterSeed(options.Seed));
    for (const int32_t index : kit.Cells) {
        const int32_t variant = scatter.Below(options.Variants);
        drawing.Cells.push_back(index < 0 ? -1 : variant * per_variant + index);
    }
    return drawing;
}

Drawing ClassicDrawing(const Document& document, const PaintedGrid& painted,
                       const Options& options) {
    Drawing drawing{painted.Columns, painted.Rows, {}, {}};
    const RoomMap tiles = DungeonTiles(painted, options.Variants, options.Seed);
    drawing.Cells = tiles.Cells;
    drawing.Tiles.resize(static_cast<std::size_t>(kTileKinds * options.Variants));
    for (int32_t k = 1; k <= options.Variants; ++k) {
        TileImages images;
        RenderVariant(document, options.Seed, k, images);
        for (int32_t kind = 0; kind < kTileKinds; ++kind) {
            drawing.Tiles[static_cast<std::size_t>(
                TileId(static_cast<TileKind>(kind), k, options.Variants))] =
                TileOf(images, static_cast<TileKind>(kind));
        }
    }
    return drawing;
}

// The layout itself: variant 1's 47 shapes and floor where KitCellOf puts them.
KitGrid LayoutGrid() {
    KitGrid grid{kKitLayoutColumns, kKitLayoutRows,
                 std::vector<int32_t>(kKitLayoutColumns * kKitLayoutRows, -1)};
    for (int32_t i = 0; i <= kKitFloorIndex; ++i) {
        const LayoutCell cell = KitCellOf(i);
        grid.Cells[CellIndex(grid.Columns, cell.Column, cell.Row)] = i;
    }
    return grid;
}

QImage Picture(const Drawing& drawing, int32_t size, int32_t zoom,
               const std::array<int32_t, 4>& crop) {
    const bool cropped = crop[2] > 0 && crop[3] > 0;
    const int32_t left = cropped ? crop[0] : 0;
    const int32_t top = cropped ? crop[1] : 0;
    const int32_t columns = cropped ? crop[2] : drawing.Columns;
    const int32_t rows = cropped ? crop[3] : drawing.Rows;
    Bitmap out(columns * size, rows * size);
    out.Fill(MakeColor(255, 0, 255));  // nothing placed shows as magenta
    for (int32_t row = top; row < std::min(top + rows, drawing.Rows); ++row) {
        for (int32_t column = left; column < std::min(left + columns, drawing.Columns); ++column) {
            const int32_t tile = drawing.Cells[CellIndex(drawing.Columns, column, row)];
            if (tile >= 0 && tile < static_cast<int32_t>(drawing.Tiles.size()))
                out.Draw(drawing.Tiles[static_cast<std::size_t>(tile)], (column - left) * size,
                         (row - top) * size);
        }
    }
    const QImage image = ToQImage(out);
    return zoom == 1 ? image : image.scaled(image.width() * zoom, image.height() * zoom);
}

int Run(int argc, char** argv) {
    if (argc < 5) return Fail("usage: kit_picture OUT.png dungeon|neighbourhoods|kit SIZE LOOK");
    const std::string out = argv[1];
    const std::string map = argv[2];
    const int32_t size = std::atoi(argv[3]);
    const std::optional<Look> look = LookFromName(argv[4]);
    if (!look) return Fail(std::string("no look ") + argv[4]);
    Options options;
    options.Kit.WallLook = *look;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos ||
            !SetOption(options, arg.substr(0, equals), arg.substr(equals + 1)))
            return Fail("cannot set " + arg);
    }
    Document document = DefaultDocument();
    SelectTileSize(document, size);
    if (document.Tile.Params.TileSize != size) return Fail("no tile size " + std::to_string(size));

    PaintedGrid painted;
    if (map == "dungeon") {
        painted = SampleDungeon(64, 48, options.Seed);
    } else if (map == "neighbourhoods") {
        painted = maptest::AllNeighbourhoods();
    } else if (map != "kit") {
        return Fail("no map " + map);
    }
    Drawing drawing;
    if (map == "kit") {
        options.Variants = 1;
        drawing = KitDrawing(document, LayoutGrid(), options);
    } else if (*look == Look::Classic) {
        drawing = ClassicDrawing(document, painted, options);
    } else {
        drawing = KitDrawing(document, PlaceKit(painted), options);
    }
    if (!Picture(drawing, size, options.Zoom, options.Crop)
             .save(QString::fromStdString(out), "PNG"))
        return Fail("cannot write " + out);
    return 0;
}

}  // namespace
}  // namespace tessarine

// QImage writes PNG without an application object, so the tool needs no display.
int main(int argc, char** argv) {
    return tessarine::Run(argc, argv);
}
