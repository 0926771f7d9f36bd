// The shadow laid over a picture: the mix of its colour and the floor's by its alpha, and on a
// palette a colour of the palette darker than the floor, so the shadow shows and the picture
// keeps to the palette.

#include "render/shadow_tiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarine {
namespace {

TEST(ShadowOverlay, TheShadowDarkensTheFloorAndOnAPaletteKeepsToItsDarkerColours) {
    const TColor shadow = WithAlpha(MakeColor(0, 0, 0), 89);
    const TColor clear = WithAlpha(MakeColor(0, 0, 0), 0);
    const TColor black = MakeColor(0, 0, 0), navy = MakeColor(29, 43, 83);
    const TColor grey = MakeColor(95, 87, 79), light = MakeColor(194, 195, 199);
    struct Case {
        const char* what;
        std::vector<TColor> palette;
        TColor under, expected;
    };
    const Case cases[] = {
        // 89 of 255 of black over (95, 87, 79): each channel times 166 / 255, rounded.
        {"no palette: the mix", {}, grey, MakeColor(62, 57, 51)},
        {"a palette: its nearest colour darker than the floor",
         {black, navy, grey, light},
         grey,
         navy},
        // The light grey's mix lies nearest the grey, of the colours darker than it.
        {"the palette's lightest", {black, navy, grey, light}, light, grey},
        {"nothing darker: the floor stays", {black, navy, grey, light}, black, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowOverlay overlay(c.palette);
        TColor row[2] = {c.under, c.under};
        const TColor over[2] = {shadow, clear};
        overlay.Lay(over, 2, row);
        EXPECT_EQ(row[0], c.expected);
        EXPECT_EQ(row[1], c.under) << "a clear pixel changes nothing";
    }
}

}  // namespace
}  // namespace tessarine
