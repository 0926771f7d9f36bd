// The palette in a preset: written after the parameter keys only when there is one (so every
// preset without a palette keeps its bytes), read back exactly, kept by a preset that has
// none, and refused whole when it is malformed.

#include "presets/preset_palette.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

// MakeColor takes red, green and blue, and the text writes them in that order as two hex digits
// each: the first colour becomes 1a1c2c.
const PaletteColors kThree = {MakeColor(0x1a, 0x1c, 0x2c), MakeColor(0x5d, 0x27, 0x5d),
                              MakeColor(0xb1, 0x3e, 0x53)};

// An empty list leaves the palette as DefaultDocument has it. The tests use this both for
// documents to save and for the results they expect from a load.
Document WithPalette(const PaletteColors& colors, DitherMode dither) {
    Document d = DefaultDocument();
    if (!colors.empty()) SetPalette(d, colors);
    SetDither(d, dither);
    return d;
}

TEST(PresetPalette, IsWrittenAfterTheParametersOnlyWhenThereIsOne) {
    const std::string plain = testing::Lines(testing::kDefaultLines);
    EXPECT_EQ(BuildPresetText(DefaultDocument()), plain);
    // A palette brings the dither line with it even when the mode is none, while dithering without
    // a palette writes its own line alone.
    const struct {
        PaletteColors colors;
        DitherMode dither;
        std::string tail;
    } cases[] = {
        {kThree, DitherMode::None,
         "<palette>1a1c2c 5d275d b13e53</palette>\r\n<dither>none</dither>\r\n"},
        {kThree, DitherMode::Bayer8,
         "<palette>1a1c2c 5d275d b13e53</palette>\r\n<dither>bayer8</dither>\r\n"},
        {{}, DitherMode::Bayer4, "<dither>bayer4</dither>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        const Document d = WithPalette(c.colors, c.dither);
        const std::string text = BuildPresetText(d);
        EXPECT_EQ(text, plain + c.tail);
        // Loaded over any other palette and dithering, it gives the document it was saved from.
        const Document other = WithPalette({MakeColor(1, 2, 3)}, DitherMode::Bayer4);
        // An absent key leaves the target's value. In the third case the text has no palette, so
        // the result keeps the single colour 1, 2, 3 of the other document.
        EXPECT_EQ(LoadPresetText(text, other),
                  WithPalette(c.colors.empty() ? other.Palette : c.colors, c.dither));
    }
}

TEST(PresetPalette, APresetWithoutOneKeepsThePaletteInUse) {
    const Document current = WithPalette(kThree, DitherMode::Bayer4);
    // The text holds parameter keys but neither palette nor dither, so both come from current.
    const Document loaded = LoadPresetText(testing::Lines(testing::kDefaultLines), current);
    EXPECT_EQ(loaded.Palette, kThree);
    EXPECT_EQ(loaded.Dither, DitherMode::Bayer4);
    // Either key alone is enough for HoldsPresetKey.
    EXPECT_TRUE(HoldsPresetKey("<dither>bayer8</dither>"));
    EXPECT_TRUE(HoldsPresetKey("<palette>ffffff</palette>"));
}

TEST(PresetPalette, AMalformedPaletteIsRefusedAndNothingIsApplied) {
    const std::string plain = testing::Lines(testing::kDefaultLines);
    std::string many = "<palette>";
    // 257 well-formed colours, one over the limit, so the count is the one thing wrong.
    for (int i = 0; i < 257; ++i)
        many += "000000 ";
    many += "</palette>";
    // The message quotes the colour at fault, not the whole list. A colour is exactly six hex
    // digits: a leading # or a seventh digit is refused. Dither names are case-sensitive, so
    // Bayer4 fails even after a valid palette.
    const struct {
        std::string keys;
        const char* message;
    } cases[] = {
        {"<palette>1a1c2c zz</palette>", "Palette colour \"zz\" is not RRGGBB hex"},
        {"<palette>#1a1c2c</palette>", "Palette colour \"#1a1c2c\" is not RRGGBB hex"},
        {"<palette>1a1c2c0</palette>", "Palette colour \"1a1c2c0\" is not RRGGBB hex"},
        {many, "The palette holds more than 256 colours"},
        {"<dither>floyd</dither>", "Dither \"floyd\" is not one of none, bayer4 and bayer8"},
        {"<palette>ffffff</palette><dither>Bayer4</dither>",
         "Dither \"Bayer4\" is not one of none, bayer4 and bayer8"},
    };
    Document current = DefaultDocument();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        try {
            // The parameter keys in front are valid, so the exception comes from the keys added.
            LoadPresetText(plain + c.keys, current);
            ADD_FAILURE() << "accepted";
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace tessarine
