// Tileset_n.png: the normals of every tile of Tileset.png in its layout and extrusion, never on
// the palette, and the descriptions of the tileset naming it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "export/export_plan.h"
#include "map/kit_map.h"
#include "map/variation.h"
#include "render/normal_map.h"
#include "support/godot4_reading.h"
#include "support/image_helpers.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using exporttest::OnlyTheFilesOf;
using exporttest::PlanTileset;
using imagetest::Decoded;

constexpr uint64_t kSeed = 11;

TilesetOptions WithNormals(int32_t variants, int32_t extrude, Look look) {
    TilesetOptions options = OnlyTheFilesOf(ExportFormat::NormalMap, variants, extrude);
    options.TileLook = look;
    return options;
}

// The tile at (left, top) of `image` is `tile`, and the `extrude` pixels around it repeat its
// nearest edge pixel.
void ExpectFramedTile(const Bitmap& image, int32_t left, int32_t top, int32_t extrude,
                      const Bitmap& tile) {
    const int32_t size = tile.Width();
    for (int32_t y = -extrude; y < size + extrude; ++y) {
        for (int32_t x = -extrude; x < size + extrude; ++x) {
            const TColor expected =
                tile.Pixel(std::clamp(x, 0, size - 1), std::clamp(y, 0, size - 1));
            ASSERT_EQ(image.Pixel(left + x, top + y), expected) << x << ", " << y;
        }
    }
}

TEST(NormalMapFile, HasTheTilesetImagesLayoutAndExtrusionWithEveryTilesNormals) {
    const Document document = DocumentAt(16);
    for (const Look look : {Look::Classic, Look::ThreeQuarter, Look::TopDown}) {
        for (const int32_t extrude : {0, 2}) {
            SCOPED_TRACE(std::string(LookName(look)) + ", extrusion " + std::to_string(extrude));
            std::map<QString, QByteArray> files =
                FilesByName(PlanTileset(document, kSeed, WithNormals(3, extrude, look)));
            ASSERT_EQ(files.count("Tileset.png"), 1u) << "the normals come with their image";
            const Bitmap colours = Decoded(files["Tileset.png"], "png");
            const Bitmap normals = Decoded(files["Tileset_n.png"], "png");
            ASSERT_EQ(normals.Width(), colours.Width());
            ASSERT_EQ(normals.Height(), colours.Height());
            const int32_t pitch = 16 + 2 * extrude;
            if (look == Look::Classic) {
                TileImages expected;
                RenderTileNormals(document.Tile, document.BevelSteepness, expected);
                for (int32_t variant = 0; variant < 3; ++variant) {
                    for (int32_t kind = 0; kind < kTileKinds; ++kind) {
                        SCOPED_TRACE("variant " + std::to_string(variant + 1) + ", kind " +
                                     std::to_string(kind));
                        ExpectFramedTile(normals, extrude + variant * pitch, extrude + kind * pitch,
                                         extrude, TileOf(expected, static_cast<TileKind>(kind)));
                    }
                }
                continue;
            }
            KitParameters kit = document.Kit;
            kit.WallLook = look;
            KitImages expected;
            RenderKitNormals(document.Tile, kit, document.BevelSteepness, expected);
            for (int32_t variant = 1; variant <= 3; ++variant) {
                for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
                    SCOPED_TRACE("variant " + std::to_string(variant) + ", shape " +
                                 std::to_string(index));
                    const int32_t id = KitTileId(index, variant, 3);
                    ExpectFramedTile(normals, extrude + id % KitImageColumns(3) * pitch,
                                     extrude + id / KitImageColumns(3) * pitch, extrude,
                                     index == kKitFloorIndex
                                         ? expected.Floor
                                         : expected.Shapes[static_cast<std::size_t>(index)]);
                }
            }
        }
    }
}

TEST(NormalMapFile, APaletteMapsTheColoursButNeverTheNormals) {
    const Document plain = DocumentAt(16);
    const Document paletted = LoadPresetText(
        "<size>16</size>\r\n<palette>1a1c2c 5d275d b13e53 ef7d57</palette>\r\n"
        "<dither>bayer4</dither>",
        DefaultDocument());
    ASSERT_FALSE(paletted.Palette.empty());
    for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
        SCOPED_TRACE(LookName(look));
        std::map<QString, QByteArray> with =
            FilesByName(PlanTileset(paletted, kSeed, WithNormals(2, 1, look)));
        std::map<QString, QByteArray> without =
            FilesByName(PlanTileset(plain, kSeed, WithNormals(2, 1, look)));
        EXPECT_NE(with["Tileset.png"], without["Tileset.png"]) << "the palette is on";
        EXPECT_EQ(with["Tileset_n.png"], without["Tileset_n.png"]);
    }
}

TEST(NormalMapFile, FollowsTheBevelSteepness) {
    Document steep = DocumentAt(16);
    steep.BevelSteepness = 300;
    const Document usual = DocumentAt(16);
    const TilesetOptions options = WithNormals(1, 0, Look::Classic);
    EXPECT_NE(FilesByName(PlanTileset(steep, kSeed, options))["Tileset_n.png"],
              FilesByName(PlanTileset(usual, kSeed, options))["Tileset_n.png"]);
    // The colours are the same: the steepness is the light's alone.
    EXPECT_EQ(FilesByName(PlanTileset(steep, kSeed, options))["Tileset.png"],
              FilesByName(PlanTileset(usual, kSeed, options))["Tileset.png"]);
}

// Tiled has no normal maps: the tileset names the file in a property, in TSX and in the JSON
// maps' embedded tileset. Godot 3 sets every tile's normal_map to it. Without the normal map,
// none of them mentions it.
TEST(NormalMapFile, TheTilesetsDescriptionsNameItOnlyWhenItIsWritten) {
    const Document document = DocumentAt(16);
    for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
        for (const bool normals : {false, true}) {
            SCOPED_TRACE(std::string(LookName(look)) + (normals ? ", normals" : ""));
            TilesetOptions options;
            options.Variants = 2;
            options.TileLook = look;
            options.Formats.Set(ExportFormat::Godot3).Set(ExportFormat::NormalMap, normals);
            options.DungeonColumns = options.DungeonRows = 16;
            std::map<QString, QByteArray> files =
                FilesByName(PlanTileset(document, kSeed, options));
            EXPECT_EQ(files.count("Tileset_n.png"), normals ? 1u : 0u);
            const QByteArray property =
                "<property name=\"normal_map\" type=\"file\" value=\"Tileset_n.png\"/>";
            EXPECT_EQ(files["Tileset.tsx"].count(property), normals ? 1 : 0);
            const QByteArray json =
                "\"properties\": [{\"name\": \"normal_map\", \"type\": \"file\", \"value\": "
                "\"Tileset_n.png\"}]";
            EXPECT_EQ(files["Room.tmj"].count(json), normals ? 1 : 0);
            EXPECT_EQ(files["Dungeon.tmj"].count(json), normals ? 1 : 0);
            const QByteArray& tres = files["Tileset.tres"];
            // The classic look names it from the project's root, the kit's beside the file.
            const QByteArray path = look == Look::Classic ? "res://Tileset_n.png" : "Tileset_n.png";
            EXPECT_EQ(tres.count("[ext_resource path=\"" + path + "\" type=\"Texture\" id=3]"),
                      normals ? 1 : 0);
            // Both tiles, the walls and the floor.
            EXPECT_EQ(tres.count("0/normal_map = ExtResource( 3 )\n"), normals ? 1 : 0);
            EXPECT_EQ(tres.count("1/normal_map = ExtResource( 3 )\n"), normals ? 1 : 0);
            EXPECT_TRUE(tres.startsWith(normals ? "[gd_resource type=\"TileSet\" load_steps=5"
                                                : "[gd_resource type=\"TileSet\" load_steps=4"));
        }
    }
}

TEST(NormalMapFile, IsOffByDefault) {
    EXPECT_FALSE(TilesetOptions{}.Formats.Has(ExportFormat::NormalMap));
    const std::map<QString, QByteArray> files =
        FilesByName(PlanTileset(DocumentAt(32), kSeed, TilesetOptions{}));
    EXPECT_EQ(files.count("Tileset_n.png"), 0u);
    EXPECT_EQ(files.at("Tileset.tsx").count("normal_map"), 0);
}

// Godot 4: the atlas's texture becomes a CanvasTexture, Tileset.png its diffuse texture and
// Tileset_n.png its normal texture, as the independent reader of Godot 4's files finds it;
// without the normal map the texture is Tileset.png itself.
TEST(NormalMapFile, GodotFoursAtlasTextureIsACanvasTextureWithTheNormals) {
    const Document document = DocumentAt(16);
    for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
        for (const bool normals : {false, true}) {
            SCOPED_TRACE(std::string(LookName(look)) + (normals ? ", normals" : ""));
            TilesetOptions options = OnlyTheFilesOf(ExportFormat::Godot4, 2, 1);
            options.TileLook = look;
            options.Formats.Set(ExportFormat::NormalMap, normals);
            std::map<QString, QByteArray> files =
                FilesByName(PlanTileset(document, kSeed, options));
            const godot4test::TileSet set = godot4test::ReadTileSet(files["Tileset_godot4.tres"]);
            for (const std::string& problem : set.Problems)
                ADD_FAILURE() << problem;
            ASSERT_EQ(set.Sources.size(), 1u);
            const godot4test::AtlasSource& atlas = set.Sources.begin()->second;
            EXPECT_EQ(atlas.TexturePath, "res://Tileset.png");
            EXPECT_EQ(atlas.NormalPath, normals ? "res://Tileset_n.png" : "");
            EXPECT_FALSE(atlas.Tiles.empty());
            EXPECT_EQ(files.count("Tileset_n.png"), normals ? 1u : 0u);
        }
    }
}

// With a variation the variants move their joints: each variant's normals follow its own
// layout, so its edges stay where its bricks' edges are.
TEST(NormalMapFile, AVariedVariantsNormalsFollowItsOwnLayout) {
    Document document = DocumentAt(16);
    document.Variation = 2;
    std::map<QString, QByteArray> files =
        FilesByName(PlanTileset(document, kSeed, WithNormals(3, 0, Look::Classic)));
    const Bitmap normals = Decoded(files["Tileset_n.png"], "png");
    int differing = 0;
    for (int32_t variant = 1; variant <= 3; ++variant) {
        const TileState tile = VariedTileState(document.Tile, document.Variation, kSeed, variant);
        differing += !(tile.Bricks == document.Tile.Bricks);
        TileImages expected;
        RenderTileNormals(tile, document.BevelSteepness, expected);
        SCOPED_TRACE(variant);
        ExpectFramedTile(normals, (variant - 1) * 16, 0, 0, expected.Wall);
    }
    EXPECT_GT(differing, 0) << "the variation moved no joint";
}

// The same for the kit: every shape of a varied variant is the normal map of its own layout,
// whether its tops were drawn or taken from variant 1.
TEST(NormalMapFile, AVariedVariantsKitNormalsAreThoseOfItsOwnLayout) {
    Document document = DocumentAt(16);
    document.Variation = 2;
    std::map<QString, QByteArray> files =
        FilesByName(PlanTileset(document, kSeed, WithNormals(3, 0, Look::ThreeQuarter)));
    const Bitmap normals = Decoded(files["Tileset_n.png"], "png");
    KitParameters kit = document.Kit;
    kit.WallLook = Look::ThreeQuarter;
    for (int32_t variant = 1; variant <= 3; ++variant) {
        SCOPED_TRACE(variant);
        const TileState tile = VariedTileState(document.Tile, document.Variation, kSeed, variant);
        KitImages expected;
        RenderKitNormals(tile, kit, document.BevelSteepness, expected);
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            SCOPED_TRACE(index);
            const int32_t id = KitTileId(index, variant, 3);
            ExpectFramedTile(normals, id % KitImageColumns(3) * 16, id / KitImageColumns(3) * 16, 0,
                             index == kKitFloorIndex
                                 ? expected.Floor
                                 : expected.Shapes[static_cast<std::size_t>(index)]);
        }
    }
}

}  // namespace
}  // namespace tessarine
