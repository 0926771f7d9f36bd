// The materials in a preset: nothing written for bricks and plates at their defaults (so every
// preset of today's documents keeps its bytes), each choice and changed number on a line of its
// own, read back exactly; a preset without the keys gives bricks and plates; and a name or a
// number the materials cannot take refused on one line naming the key, the value and what it
// may be.

#include "presets/preset_material.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

const MaterialValueInfo& ValueOf(const char* key) {
    for (const MaterialValueInfo& value : kMaterialValues) {
        if (std::string(value.PresetKey) == key) return value;
    }
    throw std::out_of_range(key);
}

TEST(PresetMaterial, BricksAndPlatesWriteNothingAndEachChangeItsOwnLine) {
    EXPECT_EQ(BuildPresetText(DefaultDocument()), testing::Lines(testing::kDefaultLines));
    EXPECT_EQ(MaterialTags(DefaultDocument()), "");
    Document d = DefaultDocument();
    SetWallMaterial(d, WallMaterial::Timber);
    SetFloorMaterial(d, FloorMaterial::Dirt);
    SetMaterialValue(d, ValueOf("rock_size"), 12);
    EXPECT_EQ(MaterialTags(d),
              "<wall_material>timber</wall_material>\r\n"
              "<floor_material>dirt</floor_material>\r\n"
              "<rock_size>12</rock_size>\r\n");
}

TEST(PresetMaterial, EveryMaterialAndEveryValueOfEveryNumberRoundTrips) {
    for (const WallMaterialInfo& wall : WallMaterials()) {
        for (const FloorMaterialInfo& floor : FloorMaterials()) {
            Document d = DefaultDocument();
            SetWallMaterial(d, wall.Value);
            SetFloorMaterial(d, floor.Value);
            EXPECT_EQ(LoadPresetText(BuildPresetText(d), DefaultDocument()), d)
                << wall.Name << " " << floor.Name;
        }
    }
    for (const MaterialValueInfo& value : kMaterialValues) {
        for (int32_t v = value.Range.Min; v <= value.Range.Max; ++v) {
            SCOPED_TRACE(::testing::Message() << value.PresetKey << " " << v);
            Document d = DefaultDocument();
            SetMaterialValue(d, value, v);
            const std::string text = BuildPresetText(d);
            EXPECT_EQ(text.find(value.PresetKey) != std::string::npos, v != value.Default());
            EXPECT_EQ(LoadPresetText(text, DefaultDocument()), d);
        }
    }
}

TEST(PresetMaterial, APresetWithoutTheKeysGivesBricksAndPlates) {
    Document cave = DefaultDocument();
    SetWallMaterial(cave, WallMaterial::Rock);
    SetFloorMaterial(cave, FloorMaterial::Dirt);
    SetMaterialValue(cave, ValueOf("dirt_tufts"), 80);
    const Document loaded = LoadPresetText(testing::Lines(testing::kDefaultLines), cave);
    EXPECT_EQ(loaded.Tile.Params.Materials, MaterialParameters{});
    // One key brings its own value; the others are their defaults.
    MaterialParameters expected;
    expected.CobbleGap = 3;
    EXPECT_EQ(LoadPresetText("<cobble_gap>3</cobble_gap>", cave).Tile.Params.Materials, expected);
}

TEST(PresetMaterial, ANameOrNumberTheMaterialsCannotTakeIsRefusedOnOneLine) {
    const std::string plain = testing::Lines(testing::kDefaultLines);
    const struct {
        std::string keys;
        const char* message;
    } cases[] = {
        {"<wall_material>marble</wall_material>",
         "Key wall_material: \"marble\" is not one of brick, stone, rock or timber"},
        {"<wall_material>Stone</wall_material>",
         "Key wall_material: \"Stone\" is not one of brick, stone, rock or timber"},
        {"<floor_material>grass\n</floor_material>",
         "Key floor_material: \"grass?\" is not one of plates, cobble, planks or dirt"},
        {"<floor_material>plates</floor_material><floor_material>x</floor_material>", nullptr},
        {"<stone_chip>7</stone_chip>", "Key stone_chip: 7 is out of range (0 to 6)"},
        {"<rock_size>3</rock_size>", "Key rock_size: 3 is out of range (4 to 16)"},
        {"<cobble_gap>-1</cobble_gap>", "Key cobble_gap: -1 is out of range (1 to 4)"},
        {"<timber_grain>lots</timber_grain>",
         "Key timber_grain: \"lots\" is not a number (0 to 100)"},
        {"<dirt_mottle>40%</dirt_mottle>", "Key dirt_mottle: \"40%\" is not a number (0 to 100)"},
        {"<planks_joints>99999999999</planks_joints>",
         "Key planks_joints: \"99999999999\" is not a number (0 to 4)"},
    };
    Document current = DefaultDocument();
    SetWallMaterial(current, WallMaterial::Stone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        if (c.message == nullptr) {
            // The first of a repeated key is the one read, as for every other key.
            EXPECT_EQ(LoadPresetText(plain + c.keys, current).Tile.Params.Materials.Floor,
                      FloorMaterial::Plates);
            continue;
        }
        try {
            LoadPresetText(plain + c.keys, current);
            ADD_FAILURE() << "accepted";
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace tessarine
