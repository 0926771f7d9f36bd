// The terrain kit in the tileset image and the dungeon's picture: every shape of every variant
// where its id says, and every placed cell the shape of its mask.

#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "export/export_plan.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/variants.h"
#include "render/normal_map.h"
#include "support/game_palettes.h"
#include "support/image_helpers.h"
#include "support/neighbourhood_map.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using exporttest::OnlyTheFilesOf;
using exporttest::PlanTileset;
using imagetest::Decoded;

// Compares pixel for pixel the area the size of `tile` whose top left corner is (left, top).
// Extruded borders lie outside that area and are not looked at. There is no bounds check here, so
// both callers assert the image's size before the first call.
bool SameTileAt(const Bitmap& image, int32_t left, int32_t top, const Bitmap& tile) {
    for (int32_t y = 0; y < tile.Height(); ++y) {
        for (int32_t x = 0; x < tile.Width(); ++x) {
            if (image.Pixel(left + x, top + y) != tile.Pixel(x, y)) return false;
        }
    }
    return true;
}

TEST(KitTileset, AnIdNamesItsShapeAndVariantBothWays) {
    // One variant is the smallest tileset, where the image is a single block; 3 and 16 put several
    // blocks side by side.
    for (const int32_t variants : {1, 3, 16}) {
        // Collects the ids of all variants together, so a clash between two variants fails as well
        // as one between two shapes of the same variant.
        std::map<int32_t, int32_t> seen;
        for (int32_t variant = 1; variant <= variants; ++variant) {
            for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
                SCOPED_TRACE(std::to_string(variants) + " variants, variant " +
                             std::to_string(variant) + ", shape " + std::to_string(index));
                const int32_t id = KitTileId(index, variant, variants);
                EXPECT_GE(id, 0);
                EXPECT_LT(id, KitImageColumns(variants) * kKitImageRows);
                EXPECT_EQ(KitIndexOfTileId(id, variants), index);
                EXPECT_EQ(KitVariantOfTileId(id, variants), variant);
                EXPECT_TRUE(seen.emplace(id, index).second) << "id " << id << " twice";
            }
        }
        // The one cell of each block that holds nothing.
        EXPECT_EQ(KitIndexOfTileId(KitImageColumns(variants) * kKitImageRows - 1, variants), -1);
    }
}

// A kit map's cells hold the shape of their mask, and with three variants or more no cell
// holds the same tile and variant as its west or north neighbour, over a dungeon, a room and
// the map of every neighbourhood (large tops, long faces, lone pillars). The variants are still
// spread over the map, the same seed gives the same map and another seed another.
TEST(KitTileset, AKitMapNeverRepeatsATileAndVariantBesideOrBelowItself) {
    struct Painting {
        const char* what;
        PaintedGrid painted;
    };
    const Painting paintings[] = {
        {"the sample dungeon", SampleDungeon(64, 48, 9)},
        {"a room", PaintedRoom(12, 9)},
        {"every neighbourhood", maptest::AllNeighbourhoods()},
    };
    for (const Painting& p : paintings) {
        // The placement without variants is the reference for every variant count: scattering may
        // choose among a shape's variants but must never change the shape.
        const KitGrid shapes = PlaceKit(p.painted);
        for (const int32_t variants : {1, 2, 3, 4, 16}) {
            SCOPED_TRACE(std::string(p.what) + ", " + std::to_string(variants) + " variants");
            const RoomMap kit = KitTiles(p.painted, variants, 9);
            ASSERT_EQ(kit.Cells.size(), shapes.Cells.size());
            // Variants count from 1, so the vector has one entry more than there are variants and
            // entry 0 stays at zero.
            std::vector<int32_t> uses(static_cast<std::size_t>(variants) + 1, 0);
            int32_t repeats = 0;
            for (int32_t row = 0; row < kit.Rows; ++row) {
                for (int32_t column = 0; column < kit.Columns; ++column) {
                    const int32_t id = kit.At(column, row);
                    ASSERT_EQ(KitIndexOfTileId(id, variants), shapes.At(column, row));
                    const int32_t variant = KitVariantOfTileId(id, variants);
                    ASSERT_GE(variant, 1);
                    ASSERT_LE(variant, variants);
                    ++uses[static_cast<std::size_t>(variant)];
                    // An id stands for one shape in one variant, so equal ids mean the same tile
                    // and variant. Looking west and north is enough: the pair a cell forms with
                    // its east or south neighbour is checked when the walk reaches that neighbour.
                    const bool west = column > 0 && kit.At(column - 1, row) == id;
                    const bool north = row > 0 && kit.At(column, row - 1) == id;
                    repeats += west || north ? 1 : 0;
                    // Two neighbours can rule out at most two variants of a shape, so from three
                    // on one is always left. With two, a west neighbour in variant 1 and a north
                    // neighbour in variant 2, all of the same shape, would leave none.
                    if (variants >= 3) {
                        ASSERT_FALSE(west || north) << column << ", " << row;
                    }
                }
            }
            if (variants == 2) {
                EXPECT_GT(repeats, 0) << "two variants are drawn freely";
            }
            // Each variant about as often as the others, where the map has room to show it.
            const double fair = static_cast<double>(kit.Cells.size()) / variants;
            for (int32_t v = 1; v <= variants && fair >= 20; ++v)
                EXPECT_GT(uses[static_cast<std::size_t>(v)], fair / 2) << "variant " << v;
            EXPECT_EQ(KitTiles(p.painted, variants, 9).Cells, kit.Cells);
            // With a single variant there is nothing to draw, so every seed gives the same map and
            // a difference can only be asked for from two variants on.
            if (variants > 1) {
                EXPECT_NE(KitTiles(p.painted, variants, 10).Cells, kit.Cells);
            }
        }
    }
}

TEST(KitTileset, TheImageHoldsEveryShapeOfEveryVariantWhereItsIdSays) {
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        SCOPED_TRACE(LookName(look));
        const Document document = DocumentAt(16);
        TilesetOptions options = OnlyTheFilesOf(ExportFormat::TilesetImage, 3, 1);
        options.TileLook = look;
        const Bitmap image =
            Decoded(FilesByName(PlanTileset(document, 5, options))["Tileset.png"], "png");
        // A tile takes 16 pixels plus one extruded pixel on each side, matching the extrude of 1
        // in the options.
        const int32_t pitch = 16 + 2;
        ASSERT_EQ(image.Width(), 3 * 7 * pitch);
        ASSERT_EQ(image.Height(), 7 * pitch);
        for (int32_t variant = 1; variant <= 3; ++variant) {
            KitImages kit;
            // Look, seed and variant must match those of the planned export, since the drawn tiles
            // are compared exactly.
            RenderKitVariant(document, look, 5, variant, kit);
            for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
                const int32_t id = KitTileId(index, variant, 3);
                // The leading 1 steps over the extruded border. Id 22 in a 21-column image is
                // column 1, row 1, so its tile starts at 1 + 18 = 19 both across and down.
                const int32_t left = 1 + id % (3 * 7) * pitch;
                const int32_t top = 1 + id / (3 * 7) * pitch;
                const Bitmap& tile = index == kKitFloorIndex
                                         ? kit.Floor
                                         : kit.Shapes[static_cast<std::size_t>(index)];
                EXPECT_TRUE(SameTileAt(image, left, top, tile))
                    << "variant " << variant << ", shape " << index;
            }
        }
    }
}

TEST(KitTileset, TheDungeonPictureShowsEachCellsShapeAndVariant) {
    const Document document = DocumentAt(16);
    TilesetOptions options = OnlyTheFilesOf(ExportFormat::DungeonImage, 2, 0, 16);
    options.TileLook = Look::ThreeQuarter;
    const Bitmap image =
        Decoded(FilesByName(PlanTileset(document, 3, options))["Dungeon.png"], "png");
    ASSERT_EQ(image.Width(), 16 * 16);
    ASSERT_EQ(image.Height(), 16 * 16);
    // Rebuilds the map the picture should show, so size, look, variants and seed repeat the
    // export's. The seed 3 goes into both the painting and the scattering.
    const RoomMap cells = KitTiles(SampleDungeon(16, 16, 3, Look::ThreeQuarter), 2, 3);
    std::vector<KitImages> kits(2);
    // Variant k is kept at position k - 1, which is why the lookup below subtracts 1 from the id's
    // variant.
    for (int32_t k = 1; k <= 2; ++k)
        RenderKitVariant(document, Look::ThreeQuarter, 3, k, kits[static_cast<std::size_t>(k - 1)]);
    for (int32_t row = 0; row < 16; ++row) {
        for (int32_t column = 0; column < 16; ++column) {
            const int32_t id = cells.At(column, row);
            const KitImages& kit = kits[static_cast<std::size_t>(KitVariantOfTileId(id, 2) - 1)];
            const int32_t index = KitIndexOfTileId(id, 2);
            const Bitmap& tile =
                index == kKitFloorIndex ? kit.Floor : kit.Shapes[static_cast<std::size_t>(index)];
            EXPECT_TRUE(SameTileAt(image, column * 16, row * 16, tile))
                << "cell " << column << ", " << row;
        }
    }
}

// The one cell of each block that holds no shape shows nothing: transparent in Tileset.png (a
// palette's image keeps the palette's colours in its order and adds one transparent index), and
// flat in Tileset_n.png. Tiles and frames stay opaque. Sixteen variants at 32 px hold too many
// colours to index, so that image is RGBA.
TEST(KitTileset, TheEmptyCellOfEachBlockIsTransparentAndItsNormalFlat) {
    struct Case {
        const char* what;
        int32_t size, variants, extrude;
        PaletteColors palette;
    };
    const Case cases[] = {
        {"indexed, no palette", 16, 2, 1, {}},
        {"on PICO-8", 16, 3, 2, kPico8},
        {"RGBA: more than 256 colours", 32, 16, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document document = DocumentAt(c.size);
        document.Palette = c.palette;
        TilesetOptions options = OnlyTheFilesOf(ExportFormat::TilesetImage, c.variants, c.extrude);
        options.Formats.Set(ExportFormat::NormalMap);
        options.TileLook = Look::ThreeQuarter;
        // Indexing the map yields empty bytes for a file that was not planned. Those decode to a
        // null image, which the two assertions below catch before any pixel is read.
        auto files = FilesByName(PlanTileset(document, 5, options));
        const QImage image = QImage::fromData(files["Tileset.png"], "png");
        const QImage normals = QImage::fromData(files["Tileset_n.png"], "png");
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(normals.size(), image.size());
        if (!c.palette.empty()) {
            ASSERT_EQ(image.format(), QImage::Format_Indexed8);
            const QList<QRgb> table = image.colorTable();
            ASSERT_EQ(table.size(), static_cast<qsizetype>(c.palette.size()) + 1);
            for (std::size_t i = 0; i < c.palette.size(); ++i) {
                // Colours are compared without their alpha byte, which has its own check below;
                // the position in the table matters too.
                EXPECT_EQ(
                    table[static_cast<qsizetype>(i)] & 0xFFFFFFu,
                    qRgb(GetRed(c.palette[i]), GetGreen(c.palette[i]), GetBlue(c.palette[i])) &
                        0xFFFFFFu);
                EXPECT_EQ(qAlpha(table[static_cast<qsizetype>(i)]), 255);
            }
            EXPECT_EQ(qAlpha(table.back()), 0);
        }
        const int32_t pitch = c.size + 2 * c.extrude;
        const int32_t columns = KitImageColumns(c.variants);
        int32_t clear = 0;
        for (int32_t y = 0; y < image.height(); ++y) {
            for (int32_t x = 0; x < image.width(); ++x) {
                // Whole-number division gives the extruded border to the cell it surrounds, so an
                // empty cell's border must be clear and a tile's border opaque. With a pitch of 20
                // and 21 columns, pixel (45, 20) is in column 2 of row 1, id 23.
                const int32_t id = y / pitch * columns + x / pitch;
                const bool empty = KitIndexOfTileId(id, c.variants) < 0;
                clear += empty ? 1 : 0;
                // QImage's pixel() resolves an index through the colour table, so the same check
                // serves the indexed and the RGBA images.
                ASSERT_EQ(qAlpha(image.pixel(x, y)), empty ? 0 : 255) << x << ", " << y;
                if (!empty) continue;
                const QRgb n = normals.pixel(x, y);
                // A fully transparent normal is accepted as well as an opaque (128, 128, 255), the
                // usual encoding of a normal pointing straight out of the surface.
                ASSERT_TRUE(qAlpha(n) == 0 || (qRed(n) == 128 && qGreen(n) == 128 &&
                                               qBlue(n) == 255 && qAlpha(n) == 255))
                    << x << ", " << y;
            }
        }
        // Makes sure the loop really met the empty cells: 3 variants at a pitch of 20 must give 3
        // * 20 * 20 = 1200 pixels.
        EXPECT_EQ(clear, c.variants * pitch * pitch) << "one cell a block";
    }
}

}  // namespace
}  // namespace tessarine
