// The variants of a document of another material than bricks and plates differ in their
// pieces, not only in their noise: other joints, boulders, planks, cobbles, boards and pebbles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/variant_set.h"
#include "map/variants.h"
#include "map/variation.h"
#include "render/materials/material_table.h"
#include "render/render_tiles.h"

namespace tessarine {
namespace {

template <class Image>
std::vector<std::string> EqualPairsOf(const std::vector<Image>& images) {
    std::vector<std::string> equal;
    for (std::size_t a = 0; a < images.size(); ++a) {
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            if (images[a] == images[b])
                equal.push_back(std::to_string(a + 1) + " and " + std::to_string(b + 1));
        }
    }
    return equal;
}

// Each wall material beside the floor material of the same row of the table; bricks and
// plates, whose variants move joints and chip plates, have tests of their own.
TEST(MaterialVariants, SixteenVariantsOfEveryMaterialDifferInTheirPieces) {
    for (std::size_t m = 1; m < WallMaterials().size(); ++m) {
        const WallMaterialInfo& wall = WallMaterials()[m];
        const FloorMaterialInfo& floor = FloorMaterials()[m];
        for (const int32_t size : {16, 32, 64}) {
            SCOPED_TRACE(std::string(wall.Name) + "/" + floor.Name + " at " + std::to_string(size));
            Document document = DefaultDocument();
            SelectTileSize(document, size);
            SetWallMaterial(document, wall.Value);
            SetFloorMaterial(document, floor.Value);
            RemoveNoise(document);
            std::vector<Bitmap> walls, tops, floors;
            std::vector<HeightField> wall_heights, floor_heights;
            for (int32_t k = 1; k <= 16; ++k) {
                const TileState tile = VariedTileState(document.Tile, 1, 7, k);
                TileImages tiles;
                RandomSource random(1);
                RenderTiles(tile, tiles, random);
                Bitmap top;
                RenderWallTop(tile, KitParameters{}, top, random);
                walls.push_back(tiles.Wall);
                floors.push_back(tiles.Floor);
                tops.push_back(top);
                wall_heights.push_back(WallFaceHeights(tile));
                floor_heights.push_back(FloorSurfaceHeights(tile));
            }
            // Without noise, all that tells them apart is what the variant laid out.
            EXPECT_EQ(EqualPairsOf(walls), std::vector<std::string>{}) << "walls";
            EXPECT_EQ(EqualPairsOf(tops), std::vector<std::string>{}) << "tops";
            EXPECT_EQ(EqualPairsOf(floors), std::vector<std::string>{}) << "floors";
            // From 32 px on, the pieces themselves: other joints, boulders, planks, cobbles,
            // boards, pebbles; at 16 a few of them fall on the same pixels.
            if (size >= 32) {
                EXPECT_EQ(EqualPairsOf(wall_heights), std::vector<std::string>{}) << "walls";
                EXPECT_EQ(EqualPairsOf(floor_heights), std::vector<std::string>{}) << "floors";
            }
        }
    }
}

// The set of variants the window, the map window and the export share draws each variant's
// normal maps from its own pieces, not from variant 1's, even where no joint or plate moves:
// without mortar and plates the bricks and plates of every variant are the document's, and
// yet the rock and the cobbles of every variant are their own.
TEST(MaterialVariants, TheSetOfVariantsDrawsEachVariantsNormalsFromItsOwnPieces) {
    Document document = DefaultDocument();
    SetMortarSize(document, 0);
    SelectPlatesItem(document, 0);
    SetWallMaterial(document, WallMaterial::Rock);
    SetFloorMaterial(document, FloorMaterial::Cobble);
    SetVariation(document, 1);
    ASSERT_EQ(VariedTileState(document.Tile, 1, 7, 2).Bricks, document.Tile.Bricks);
    VariantSet set;
    set.Use(document, 7);
    const std::span<const TileImages> tiles = set.TileNormals(4);
    std::vector<Bitmap> walls, floors;
    for (const TileImages& normals : tiles) {
        walls.push_back(normals.Wall);
        floors.push_back(normals.Floor);
    }
    EXPECT_EQ(EqualPairsOf(walls), std::vector<std::string>{});
    EXPECT_EQ(EqualPairsOf(floors), std::vector<std::string>{});
    const std::span<const KitImages> kits = set.KitNormals(Look::ThreeQuarter, 4);
    std::vector<Bitmap> tops;
    for (const KitImages& kit : kits)
        tops.push_back(kit.Shapes.back());
    EXPECT_EQ(EqualPairsOf(tops), std::vector<std::string>{});
}

TEST(MaterialVariants, VariantOneAndAVariationOfZeroKeepTheDocumentsOwnPieces) {
    Document document = DefaultDocument();
    SetWallMaterial(document, WallMaterial::Rock);
    SetFloorMaterial(document, FloorMaterial::Cobble);
    EXPECT_EQ(VariedTileState(document.Tile, 2, 7, 1), document.Tile);
    EXPECT_EQ(VariedTileState(document.Tile, 0, 7, 5), document.Tile);
    EXPECT_NE(VariedTileState(document.Tile, 1, 7, 2).Touches.Pattern, 0u);
    // Bricks and plates have no pattern: their variants are what they were.
    EXPECT_EQ(VariedTileState(DefaultDocument().Tile, 1, 7, 2).Touches.Pattern, 0u);
}

}  // namespace
}  // namespace tessarine
