// The tileset dialog's last choice as Settings.txt keeps it: every choice comes back as it
// was, and a line that is not wholly such a choice is refused rather than half taken.

#include <gtest/gtest.h>

#include "export/tileset_options_text.h"

namespace tessarine {
namespace {

TEST(TilesetOptionsText, EveryChoiceReadsBackAsItWasWritten) {
    std::vector<TilesetOptions> choices = {TilesetOptions{}, TilesetOptions{16, 4, 256, 3, {}},
                                           TilesetOptions{1, 0, 0, 0, {}, 256, 16}};
    // Each switched format alone, so no two share a name.
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (format.Asked != AskedBy::Switch) continue;
        choices.push_back(TilesetOptions{2, 1, 0, 0, {format.Format}, 64, 48});
    }
    for (const TilesetOptions& choice : choices) {
        const std::string text = TilesetOptionsText(choice);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(ParseTilesetOptionsText(text), choice);
    }
    EXPECT_EQ(TilesetOptionsText(TilesetOptions{4, 0, 0, 0, {}, 64, 48}),
              "variants=4 extrude=0 room=0x0 dungeon=64x48 files=");
}

TEST(TilesetOptionsText, ALookIsNeverKept) {
    TilesetOptions topDown;
    topDown.TileLook = Look::TopDown;
    const auto read = ParseTilesetOptionsText(TilesetOptionsText(topDown));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->TileLook, std::nullopt);
}

TEST(TilesetOptionsText, ALineThatIsNotWhollyAChoiceIsRefused) {
    const std::string good = "variants=4 extrude=0 room=0x0 dungeon=64x48 files=Tileset.png";
    ASSERT_TRUE(ParseTilesetOptionsText(good).has_value());
    for (const char* text : {
             "",
             "variants=4 extrude=0 room=0x0 dungeon=64x48",             // a key missing
             "variants=4 extrude=0 room=0x0 dungeon=64x48 files= x=1",  // a key unknown
             "variants=4 variants=4 room=0x0 dungeon=64x48 files=",     // a key twice
             "variants=0 extrude=0 room=0x0 dungeon=64x48 files=",
             "variants=17 extrude=0 room=0x0 dungeon=64x48 files=",
             "variants=4 extrude=5 room=0x0 dungeon=64x48 files=",
             "variants=4 extrude=0 room=2x12 dungeon=64x48 files=",
             "variants=4 extrude=0 room=20x0 dungeon=64x48 files=",
             "variants=4 extrude=0 room=0x0 dungeon=15x48 files=",
             "variants=4 extrude=0 room=0x0 dungeon=64x257 files=",
             "variants=4 extrude=0 room=0x0 dungeon=64 files=",
             "variants=4x extrude=0 room=0x0 dungeon=64x48 files=",
             "variants=4 extrude=0 room=0x0 dungeon=64x48 files=Tileset.png,Wall.bmp",
             "variants=4 extrude=0 room=0x0 dungeon=64x48 files=Tileset.png,,Room.tmx",
             "variants 4 extrude=0 room=0x0 dungeon=64x48 files=",
         }) {
        EXPECT_EQ(ParseTilesetOptionsText(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tessarine
