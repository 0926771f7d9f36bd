// The terrain kit in a preset: nothing written for the default kit (so every preset of
// today's documents keeps its bytes), each value that differs on a line of its own, read back
// exactly, a preset without the keys leaving the kit in use, and a look or number the kit
// cannot take refused whole, naming its key.

#include "presets/preset_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

// Finds a table row by its preset key, comparing characters and not pointers, and returns a
// reference to the row itself. A key that no row has throws, so a misspelled key in a case fails
// its test instead of quietly editing nothing.
const KitValueInfo& KitValue(const char* key) {
    for (const KitValueInfo& value : kKitValues) {
        if (std::string(value.PresetKey) == key) return value;
    }
    throw std::out_of_range(key);
}

// Each call starts from a new default document, so an edit made for one case can't leak into the
// next.
Document WithKit(const std::function<void(Document&)>& edit) {
    Document d = DefaultDocument();
    edit(d);
    return d;
}

TEST(PresetKit, TheDefaultKitWritesNothingAndEachChangedValueItsOwnLine) {
    // The text of the default document is the base for every case: the kit's lines are expected
    // directly behind it.
    const std::string plain = testing::Lines(testing::kDefaultLines);
    EXPECT_EQ(BuildPresetText(DefaultDocument()), plain);
    EXPECT_EQ(KitTags(DefaultDocument()), "");
    const struct {
        const char* what;
        std::function<void(Document&)> edit;
        // The exact lines the edit must add, in the writer's order and with their line ends.
        std::string tail;
    } cases[] = {
        {"classic", [](Document& d) { SetLook(d, Look::Classic); }, "<look>classic</look>\r\n"},
        {"top-down", [](Document& d) { SetLook(d, Look::TopDown); }, "<look>top-down</look>\r\n"},
        {"a rim of 0", [](Document& d) { SetKitValue(d, KitValue("kit_rim"), 0); },
         "<kit_rim>0</kit_rim>\r\n"},
        {"the lip at its largest", [](Document& d) { SetKitValue(d, KitValue("kit_lip"), 16); },
         "<kit_lip>16</kit_lip>\r\n"},
        {"a chosen top colour with a channel of 0",
         [](Document& d) { SetTopColor(d, MakeColor(0, 128, 255)); },
         "<kit_top_r>0</kit_top_r>\r\n<kit_top_g>128</kit_top_g>\r\n<kit_top_b>255</"
         "kit_top_b>\r\n"},
        {"every kind at once, in the order of the keys",
         [](Document& d) {
             // The edits run in another order than the expected lines: the colour is set first but
             // written last, and the look is set third but written first. The order of the text
             // must therefore not depend on the order of the edits.
             SetTopColor(d, MakeColor(1, 2, 3));
             SetKitValue(d, KitValue("kit_top_noise_factor"), 0);
             SetLook(d, Look::TopDown);
             SetKitValue(d, KitValue("kit_rim_light"), 200);
         },
         "<look>top-down</look>\r\n<kit_rim_light>200</kit_rim_light>\r\n"
         "<kit_top_noise_factor>0</kit_top_noise_factor>\r\n"
         "<kit_top_r>1</kit_top_r>\r\n<kit_top_g>2</kit_top_g>\r\n<kit_top_b>3</kit_top_b>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document d = WithKit(c.edit);
        const std::string text = BuildPresetText(d);
        // Comparing the whole text also catches an extra line for a value left at its default, or
        // a kit line placed among the older keys.
        EXPECT_EQ(text, plain + c.tail);
        // Over a kit of its own, every value differing, it gives the document it was saved from.
        const Document other = WithKit([](Document& o) {
            SetLook(o, Look::ThreeQuarter);
            // Picks a value that is sure to differ from the default: the minimum, or the maximum
            // where the minimum is the default. The rim runs from 0 to 8 and a rim of 0 gets a
            // line above, so 0 is not its default and is taken here.
            for (const KitValueInfo& value : kKitValues)
                SetKitValue(o, value,
                            value.Range.Min == value.Default() ? value.Range.Max : value.Range.Min);
            SetTopColor(o, MakeColor(9, 9, 9));
        });
        // Values at their defaults have no line in the text, so this holds only if loading one kit
        // key also puts the unwritten ones back to their defaults.
        EXPECT_EQ(LoadPresetText(text, other).Kit, d.Kit);
        // The kit lines alone, without the older keys, must be recognised as preset content.
        EXPECT_TRUE(HoldsPresetKey(c.tail));
    }
}

// Every value of every kit number, alone and with the others away from their defaults, comes
// back from its text.
TEST(PresetKit, EveryValueOfEveryNumberRoundTrips) {
    for (const KitValueInfo& value : kKitValues) {
        // Both ends of the range are included, as they are valid values.
        for (int32_t v = value.Range.Min; v <= value.Range.Max; ++v) {
            SCOPED_TRACE(::testing::Message() << value.PresetKey << " " << v);
            const Document d = WithKit([&](Document& x) { SetKitValue(x, value, v); });
            const std::string text = BuildPresetText(d);
            // The search would also find kit_rim inside kit_rim_light. It is exact enough here
            // because only one value is changed, so no line of a longer key can be present.
            EXPECT_EQ(text.find(value.PresetKey) != std::string::npos, v != value.Default());
            // Compares whole documents, so a load that disturbed something outside the kit would
            // fail too. At the default value the text has no kit key, and the default target
            // supplies the kit.
            EXPECT_EQ(LoadPresetText(text, DefaultDocument()), d);
        }
    }
    for (const LookInfo& look : kLooks) {
        const Document d = WithKit([&](Document& x) { SetLook(x, look.Value); });
        EXPECT_EQ(LoadPresetText(BuildPresetText(d), DefaultDocument()), d) << look.Name;
    }
}

TEST(PresetKit, APresetWithoutKitKeysKeepsTheKitInUse) {
    const Document current = WithKit([](Document& d) {
        SetLook(d, Look::TopDown);
        SetKitValue(d, KitValue("kit_rim"), 7);
        SetTopColor(d, MakeColor(40, 50, 60));
    });
    const Document loaded = LoadPresetText(testing::Lines(testing::kDefaultLines), current);
    EXPECT_EQ(loaded.Kit, current.Kit);
    // One key of the kit brings the whole kit: the others are their defaults.
    const Document one = LoadPresetText("<kit_lip>2</kit_lip>", current);
    // Starts from the kit's defaults, so the top-down look, the rim of 7 and the chosen colour of
    // the current document must all be gone after the load.
    KitParameters expected;
    expected.LipHeight = 2;
    EXPECT_EQ(one.Kit, expected);
    // A channel alone keeps the others of a chosen colour.
    EXPECT_EQ(LoadPresetText("<kit_top_g>255</kit_top_g>", current).Kit.TopColor,
              MakeColor(0, 255, 0));
}

TEST(PresetKit, ALookOrNumberTheKitCannotTakeIsRefusedWithNothingApplied) {
    const std::string plain = testing::Lines(testing::kDefaultLines);
    // Most numbers lie one step outside their range, such as 9 for 0 to 8 or 99 for 100 to 200,
    // which pins the limits exactly. The looks show that names must match in case and punctuation.
    const struct {
        std::string keys;
        const char* message;
        const char* key;  // the key a range error names; null for a PresetError
        int32_t value;
    } cases[] = {
        {"<look>isometric</look>",
         "Look \"isometric\" is not one of classic, three-quarter and top-down", nullptr, 0},
        {"<look>Classic</look>",
         "Look \"Classic\" is not one of classic, three-quarter and top-down", nullptr, 0},
        {"<look>three quarter</look>",
         "Look \"three quarter\" is not one of classic, three-quarter and top-down", nullptr, 0},
        {"<kit_rim>9</kit_rim>", "Kit value 9 is not supported (key kit_rim, 0 to 8)", nullptr, 0},
        {"<kit_rim>-1</kit_rim>", "Kit value -1 is not supported (key kit_rim, 0 to 8)", nullptr,
         0},
        {"<kit_lip>17</kit_lip>", "Kit value 17 is not supported (key kit_lip, 0 to 16)", nullptr,
         0},
        {"<kit_lip>-2147483648</kit_lip>",
         "Kit value -2147483648 is not supported (key kit_lip, 0 to 16)", nullptr, 0},
        {"<kit_rim_light>99</kit_rim_light>",
         "Kit value 99 is not supported (key kit_rim_light, 100 to 200)", nullptr, 0},
        {"<kit_rim_dark>101</kit_rim_dark>",
         "Kit value 101 is not supported (key kit_rim_dark, 10 to 100)", nullptr, 0},
        {"<kit_top_noise>101</kit_top_noise>",
         "Kit value 101 is not supported (key kit_top_noise, 0 to 100)", nullptr, 0},
        {"<look>top-down</look><kit_top_noise_factor>-1</kit_top_noise_factor>",
         "Kit value -1 is not supported (key kit_top_noise_factor, 0 to 100)", nullptr, 0},
    };
    const Document current = WithKit([](Document& d) { SetKitValue(d, KitValue("kit_rim"), 5); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        try {
            // The refused key comes last, behind keys that load without complaint, so valid
            // content before it must not save the load.
            LoadPresetText("<brick_r>1</brick_r>" + plain + c.keys, current);
            ADD_FAILURE() << "accepted";
        } catch (const PresetRangeError& e) {
            // ASSERT leaves the test at once, which keeps a null key from reaching the comparison
            // below.
            ASSERT_NE(c.key, nullptr) << "a range error for a look";
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.Key(), c.key);
            EXPECT_EQ(e.Value(), c.value);
        } catch (const PresetError& e) {
            EXPECT_EQ(c.key, nullptr) << "no range error for a number";
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace tessarine
