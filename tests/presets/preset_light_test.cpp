// The bevels' steepness in a preset: nothing written at the default (so every preset of
// today's documents keeps its bytes), a changed steepness on its own line read back exactly,
// a preset without the key giving the default, and a number outside the range refused whole.

#include "presets/preset_light.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

TEST(PresetLight, TheDefaultWritesNothingAndAChangedSteepnessItsOwnLine) {
    EXPECT_EQ(BuildPresetText(DefaultDocument()), testing::Lines(testing::kDefaultLines));
    EXPECT_EQ(LightTags(DefaultDocument()), "");
    for (const int32_t v : {0, 1, 250, 400}) {
        Document d = DefaultDocument();
        SetBevelSteepness(d, v);
        const std::string line = "<bevel_steepness>" + std::to_string(v) + "</bevel_steepness>\r\n";
        EXPECT_EQ(LightTags(d), line);
        EXPECT_EQ(BuildPresetText(d), testing::Lines(testing::kDefaultLines) + line);
        EXPECT_EQ(LoadPresetText(BuildPresetText(d), DefaultDocument()), d) << v;
    }
}

TEST(PresetLight, APresetWithoutTheKeyGivesTheDefault) {
    Document steep = DefaultDocument();
    SetBevelSteepness(steep, 300);
    const Document loaded = LoadPresetText(testing::Lines(testing::kDefaultLines), steep);
    EXPECT_EQ(loaded.BevelSteepness, kBevelSteepness.Default);
}

TEST(PresetLight, ASteepnessOutsideItsRangeIsRefusedNamingItsKey) {
    for (const char* text :
         {"<bevel_steepness>401</bevel_steepness>", "<bevel_steepness>-1</bevel_steepness>"}) {
        SCOPED_TRACE(text);
        try {
            LoadPresetText(text, DefaultDocument());
            ADD_FAILURE() << "accepted";
        } catch (const PresetError& e) {
            EXPECT_NE(std::string(e.what()).find("(key bevel_steepness, 0 to 400)"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace tessarine
