// Draws the sample dungeon lit by one point light, as the map window's Light draws it
// (render/map_drawing.h: DrawTileMap under a PointLight): on the left with the tiles' normal
// maps, on the right without (every pixel lit as flat), to look at. A kit's map has the walls'
// shadow over its floor, as the map window lays it.
//
//   lit_dungeon_picture OUT.png LOOK SIZE CROP_COLUMN CROP_ROW COLUMNS ROWS LIGHT_X LIGHT_Y
//
// LOOK a look name; SIZE a tile size; the crop is the cells drawn; the light stands over the
// point LIGHT_X, LIGHT_Y of the crop, in tile pixels.

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/room_map.h"
#include "map/tile_id.h"
#include "map/variants.h"
#include "render/map_drawing.h"
#include "render/normal_map.h"
#include "render/shadow_tiles.h"

using namespace tessarine;

namespace {

constexpr int32_t kVariants = 4;
constexpr uint64_t kSeed = 7;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "lit_dungeon_picture: %s\n", message.c_str());
    return 2;
}

// The kit's tiles and normals of every variant, in the order of the cells' ids, and after them
// each variant's floor under each shape of the shadow, which the shadowed cells then name.
void KitTilesWithShadow(const Document& document, Look look, const PaintedGrid& dungeon,
                        RoomMap& cells, std::vector<Bitmap>& tiles, std::vector<Bitmap>& normals) {
    // After the kit's tiles, each variant's floor under each shape of the shadow.
    const auto shadowed_floor = [](int32_t variant, int32_t shape) {
        return static_cast<std::size_t>(kKitCellsPerVariant * kVariants +
                                        (variant - 1) * kMaxShadowShapes + shape);
    };
    tiles.resize(shadowed_floor(kVariants + 1, 0));
    normals.resize(tiles.size());
    KitImages shape_normals;
    RenderKitNormals(document.Tile, document.Kit, document.BevelSteepness, shape_normals);
    for (int32_t k = 1; k <= kVariants; ++k) {
        KitImages images;
        RenderKitVariant(document, look, kSeed, k, images);
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            const auto id = static_cast<std::size_t>(KitTileId(index, k, kVariants));
            const auto shape = static_cast<std::size_t>(index);
            tiles[id] = index == kKitFloorIndex ? images.Floor : images.Shapes[shape];
            normals[id] =
                index == kKitFloorIndex ? shape_normals.Floor : shape_normals.Shapes[shape];
        }
        KitImages first;
        RenderKitShadows(document, 1, first);
        for (std::size_t shape = 0; shape < first.Shadows.size(); ++shape) {
            Bitmap floor = images.Floor;
            for (int32_t y = 0; y < floor.Height(); ++y) {
                for (int32_t x = 0; x < floor.Width(); ++x)
                    floor.Row(y)[x] =
                        OverOpaque(first.Shadows[shape].Pixel(x, y), floor.Pixel(x, y));
            }
            tiles[shadowed_floor(k, static_cast<int32_t>(shape))] = floor;
            normals[shadowed_floor(k, static_cast<int32_t>(shape))] = shape_normals.Floor;
        }
    }
    const RoomMap shadows =
        KitShadowTiles(dungeon, ShadowCasters(document.Kit.LightDirection), kVariants);
    for (std::size_t i = 0; i < cells.Cells.size(); ++i) {
        const int32_t shape = KitShadowOfTileId(shadows.Cells[i], kVariants, kMaxShadowShapes);
        if (shape < 0) continue;
        cells.Cells[i] = static_cast<int32_t>(
            shadowed_floor(KitVariantOfTileId(cells.Cells[i], kVariants), shape));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) return Refuse("usage: OUT.png LOOK SIZE COLUMN ROW COLUMNS ROWS X Y");
    const std::optional<Look> look = LookFromName(argv[2]);
    if (!look) return Refuse("unknown look");
    const int32_t size = std::atoi(argv[3]);
    const int32_t crop_column = std::atoi(argv[4]), crop_row = std::atoi(argv[5]);
    const int32_t columns = std::atoi(argv[6]), rows = std::atoi(argv[7]);
    Document document = DefaultDocument();
    SetSeed(document, kSeed);
    SetLook(document, *look);
    SetTileSize(document, size);

    const PaintedGrid dungeon = SampleDungeon(64, 48, kSeed);
    const bool kit = *look != Look::Classic;
    RoomMap cells =
        kit ? KitTiles(dungeon, kVariants, kSeed) : DungeonTiles(dungeon, kVariants, kSeed);
    std::vector<Bitmap> tiles, normals;
    if (kit) {
        KitTilesWithShadow(document, *look, dungeon, cells, tiles, normals);
    } else {
        tiles.resize(static_cast<std::size_t>(kTileKinds * kVariants));
        normals.resize(tiles.size());
        TileImages tile_normals;
        RenderTileNormals(document.Tile, document.BevelSteepness, tile_normals);
        for (int32_t k = 1; k <= kVariants; ++k) {
            TileImages images;
            RenderVariant(document, kSeed, k, images);
            for (int32_t kind = 0; kind < kTileKinds; ++kind) {
                const auto id =
                    static_cast<std::size_t>(TileId(static_cast<TileKind>(kind), k, kVariants));
                tiles[id] = TileOf(images, static_cast<TileKind>(kind));
                normals[id] = TileOf(tile_normals, static_cast<TileKind>(kind));
            }
        }
    }

    PointLight light;
    light.X = std::atof(argv[8]) + crop_column * size;
    light.Y = std::atof(argv[9]) + crop_row * size;
    light.Height = 1.5 * size;
    light.Reach = 6.0 * size;
    const int32_t width = columns * size, height = rows * size, gap = 8;
    QImage picture(2 * width + gap, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const bool with_normals : {true, false}) {
        TileMapPicture map{cells.Columns, cells.Rows, cells.Cells, tiles, size};
        if (with_normals) map.Normals = normals;
        TileMapFrame frame{1, crop_column * size, crop_row * size, false, 0, 0};
        frame.Light = light;
        Bitmap out(width, height);
        DrawTileMap(map, frame, out.Rows());
        const int32_t left = with_normals ? 0 : width + gap;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const TColor c = out.Pixel(x, y);
                picture.setPixel(left + x, y, qRgb(GetRed(c), GetGreen(c), GetBlue(c)));
            }
    }
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) return Refuse("cannot write");
    return 0;
}
