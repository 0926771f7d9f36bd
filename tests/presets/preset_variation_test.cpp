// The variation in a preset: written only when it differs from 0, after the palette, read
// back as it was, kept by a preset without it, and refused out of its range with its key.

#include "presets/preset_variation.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

Document WithVariation(int32_t variation) {
    Document d = DefaultDocument();
    SetVariation(d, variation);
    return d;
}

TEST(PresetVariation, IsWrittenLastAndOnlyWhenItIsNotZero) {
    const std::string plain = testing::Lines(testing::kDefaultLines);
    EXPECT_EQ(BuildPresetText(WithVariation(0)), plain);
    // Starts at 1 because the line above covers 0, which writes no key at all.
    for (int32_t variation = 1; variation <= kVariation.Range.Max; ++variation) {
        const std::string text = BuildPresetText(WithVariation(variation));
        // Comparing the whole text, not searching it, proves that the key comes last and that no
        // other line changes.
        EXPECT_EQ(text, plain + "<variation>" + std::to_string(variation) + "</variation>\r\n");
        // The base document holds 0, so the variation read back can only come from the text.
        EXPECT_EQ(LoadPresetText(text, WithVariation(0)), WithVariation(variation));
    }
    // After the palette's lines.
    Document d = WithVariation(2);
    // A palette brings a dither line with it, and the variation has to follow both.
    SetPalette(d, {MakeColor(1, 2, 3)});
    EXPECT_EQ(BuildPresetText(d), plain +
                                      "<palette>010203</palette>\r\n<dither>none</dither>\r\n"
                                      "<variation>2</variation>\r\n");
}

TEST(PresetVariation, APresetWithoutItKeepsTheVariationInUse) {
    // The text has no variation key, so the 3 can only come from the document passed in.
    const Document loaded =
        LoadPresetText(testing::Lines(testing::kDefaultLines), WithVariation(3));
    EXPECT_EQ(loaded.Variation, 3);
    // A written 0 does replace the 3. The writer leaves 0 out, so a preset saved at 0 and loaded
    // over 3 keeps 3.
    EXPECT_EQ(LoadPresetText("<variation>0</variation>", WithVariation(3)).Variation, 0);
    EXPECT_TRUE(HoldsPresetKey("<variation>1</variation>"));
}

TEST(PresetVariation, AValueOutsideItsRangeIsRefusedWithItsKey) {
    for (const char* value : {"5", "-1", "2147483647", "$FFFFFFFF"}) {
        SCOPED_TRACE(value);
        const std::string text = std::string("<size>64</size><variation>") + value + "</variation>";
        // The message quotes the parsed number, not the key's text, so the expected one is built
        // from the same parse: "5" gives "Variation 5 is not supported (key variation, 0 to 4)".
        const int32_t read = ParsePresetInt(value, 0);
        try {
            LoadPresetText(text, WithVariation(1));
            ADD_FAILURE() << "loaded";
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()), "Variation " + std::to_string(read) +
                                                 " is not supported (key variation, 0 to 4)");
        }
    }
}

}  // namespace
}  // namespace tessarine
