// Draws a painting of every kind into a PNG, to look at: the floor everywhere, each kind's
// shapes over it by their masks, the walls' kit shapes on top, in one frame of the motion.
//
//   terrain_picture OUT.png SIZE FRAME ZOOM [PAINTING]
//
// PAINTING is rows of '#', '.', 'w', 'l', 'c', 'g', 's' separated by '/' (tests/support/
// painted_text.h); without it a sample of every kind.

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/document.h"
#include "map/kit_shapes.h"
#include "map/terrain_placement.h"
#include "render/kit_tiles.h"
#include "render/terrain_tiles.h"
#include "support/painted_text.h"
#include "support/to_qimage.h"

namespace tessarine {
namespace {

constexpr char kSample[] =
    "##################/"
    "#......#.........#/"
    "#.wwww.#..ccc.ll.#/"
    "#.wwww.#..ccc.ll.#/"
    "#.ww...#.......l.#/"
    "#......###.###.ll#/"
    "#.ggg.........lll#/"
    "#.gggg.sss....ll.#/"
    "#..gg..sssss..l..#/"
    "#......s.ss..ll..#/"
    "#..w.........l...#/"
    "##################";

int Draw(const char* out, int32_t size, int32_t frame, int32_t zoom, const char* text) {
    Document document = DefaultDocument();
    document.Tile.Params.TileSize = size;
    ResetLayout(document.Tile);
    const PaintedGrid painted = exporttest::PaintedFromText(text);
    KitImages kit;
    RandomSource random(1);
    RenderKit(document.Tile, KitParameters{}, kit, random);
    const TerrainParameters params;
    const KitGrid walls = PlaceKit(painted);
    Bitmap picture(painted.Columns * size, painted.Rows * size);
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column) {
            Bitmap cell = kit.Floor;
            if (const auto kind = TerrainOf(painted.At(column, row))) {
                TerrainTile tile;
                RenderTerrainTile(*kind, params, kit.Floor,
                                  KindMask(painted, painted.At(column, row), column, row), frame,
                                  tile);
                cell = OverFloor(tile, kit.Floor);
            }
            const int32_t index = walls.At(column, row);
            if (index != kKitFloorIndex) cell = kit.Shapes[static_cast<std::size_t>(index)];
            picture.Draw(cell, column * size, row * size);
        }
    }
    QImage image = ToQImage(picture);
    image = image.scaled(image.width() * zoom, image.height() * zoom);
    return image.save(QString::fromLocal8Bit(out)) ? 0 : 1;
}

}  // namespace
}  // namespace tessarine

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: terrain_picture OUT.png SIZE FRAME ZOOM [PAINTING]\n");
        return 2;
    }
    return tessarine::Draw(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                           argc > 5 ? argv[5] : tessarine::kSample);
}
