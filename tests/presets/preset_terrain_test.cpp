// The kinds beyond wall and floor in a preset: nothing written for the defaults (so every
// preset of today's documents keeps its bytes), each changed number or colour on a line of its
// own and read back exactly, and a value that is malformed or out of range refused whole.

#include "presets/preset_terrain.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"

namespace tessarine {
namespace {

TEST(PresetTerrain, TheDefaultsWriteNothingAndEveryChangeRoundTrips) {
    EXPECT_EQ(TerrainTags(DefaultDocument()), "");
    Document changed = DefaultDocument();
    for (const TerrainValueInfo& value : kTerrainValues)
        SetTerrainValue(changed, value, value.Range.Max);
    SetTerrainColor(changed, kTerrainColors[0], MakeColor(1, 2, 3));
    SetTerrainColor(changed, kTerrainColors[4], MakeColor(250, 128, 0));
    const std::string tags = TerrainTags(changed);
    EXPECT_NE(tags.find("<frames>16</frames>\r\n"), std::string::npos) << tags;
    EXPECT_NE(tags.find("<water_color>010203</water_color>\r\n"), std::string::npos) << tags;
    EXPECT_EQ(tags.find("lava_color"), std::string::npos) << "a default colour is written";

    const Document read = LoadPresetText(BuildPresetText(changed), DefaultDocument());
    EXPECT_EQ(read.Terrain, changed.Terrain);
    // A preset without the keys leaves the kinds as they are.
    EXPECT_EQ(LoadPresetText("<size>32</size>", changed).Terrain, changed.Terrain);
}

TEST(PresetTerrain, AMalformedOrOutOfRangeValueIsRefusedNamingKeyValueAndRange) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"<frames>0</frames>", "Preset key frames: \"0\" is not a whole number from 1 to 16"},
        {"<frames>17</frames>", "Preset key frames: \"17\" is not a whole number from 1 to 16"},
        {"<frame_ms>19</frame_ms>",
         "Preset key frame_ms: \"19\" is not a whole number from 20 to 2000"},
        {"<frame_ms> 150</frame_ms>",
         "Preset key frame_ms: \" 150\" is not a whole number from 20 to 2000"},
        {"<water_waves>six</water_waves>",
         "Preset key water_waves: \"six\" is not a whole number from 0 to 16"},
        {"<sand_color>gg0000</sand_color>",
         "Preset key sand_color: \"gg0000\" is not a colour of six hex digits, RRGGBB"},
        {"<grass_color>12345</grass_color>",
         "Preset key grass_color: \"12345\" is not a colour of six hex digits, RRGGBB"},
    };
    Document start = DefaultDocument();
    SetTerrainValue(start, kTerrainValues[2], 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A valid key beside the bad one: nothing of the text is applied.
        Document document = start;
        try {
            document = LoadPresetText(std::string("<lava_glow>10</lava_glow>") + c.text, start);
            ADD_FAILURE() << "loaded";
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
        EXPECT_EQ(document.Terrain, start.Terrain);
    }
}

}  // namespace
}  // namespace tessarine
