// The kit on a game's palette keeps each body's ramp in its hue: the noise of a top never takes
// a colour of another hue (it stays on its body's colour where the palette has no lighter or
// darker colour of that hue), and the tops' rims step along the body's ramp, in their direction.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/kit_shapes.h"
#include "map/variants.h"
#include "map/variation.h"
#include "render/palette_mapping.h"
#include "support/game_palettes.h"

namespace tessarine {
namespace {

constexpr uint64_t kSeed = 7;

double ChromaOf(const OkLab& c) {
    return std::hypot(c.A, c.B);
}

// The turn from one hue to another in degrees, -180..180, measured here on its own.
double HueTurn(const OkLab& from, const OkLab& to) {
    const double degrees = (std::atan2(to.B, to.A) - std::atan2(from.B, from.A)) * 180.0 / M_PI;
    return std::remainder(degrees, 360.0);
}

struct Fixture {
    const char* what;
    const PaletteColors* palette;
    TColor brick;  // the wall's bricks; the tops are derived from them
    TColor top;    // 0: derived
};

// Each palette with its starter preset's colours and with bodies between its colours, in both
// kit looks: every top of every variant.
const Fixture kFixtures[] = {
    {"PICO-8, brown brick", &kPico8, Rgb(0xab5236), Rgb(0xab5236)},
    {"PICO-8, the default brick", &kPico8, MakeColor(112, 96, 80), 0},
    {"PICO-8, a green wall", &kPico8, Rgb(0x008751), Rgb(0x008751)},
    {"DawnBringer 16, brown brick", &kDawnBringer16, Rgb(0x854c30), Rgb(0x854c30)},
    {"DawnBringer 16, the default brick", &kDawnBringer16, MakeColor(112, 96, 80), 0},
    {"DawnBringer 16, a blue wall", &kDawnBringer16, Rgb(0x597dce), 0},
};

Document DocumentOf(const Fixture& f, int32_t size) {
    Document document = DefaultDocument();
    SelectTileSize(document, size);
    SetPalette(document, *f.palette);
    document.Tile.Params.BrickColor = f.brick;
    document.Kit.TopColor = f.top;
    document.Kit.TopNoiseChance = 40;  // plenty of noise to catch a speckle
    return document;
}

// The top's body: its colour in the palette as every unshaded pixel of the enclosed top shows.
OkLab TopBody(const KitImages& kit) {
    return ToOkLab(kit.Shapes[static_cast<std::size_t>(KitIndexOf(255))].Pixel(0, 0));
}

TEST(KitRamps, ATopsNoiseKeepsToItsBodysHueAndItsRimsToItsRamp) {
    for (const Fixture& f : kFixtures) {
        for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
            SCOPED_TRACE(std::string(f.what) + ", " + LookName(look));
            const Document document = DocumentOf(f, 32);
            for (int32_t variant = 1; variant <= 3; ++variant) {
                KitImages kit;
                RenderKitVariant(document, look, kSeed, variant, kit);
                const OkLab body = TopBody(kit);
                const Bitmap& enclosed = kit.Shapes[static_cast<std::size_t>(KitIndexOf(255))];
                std::set<TColor> colours;
                for (int32_t y = 0; y < enclosed.Height(); ++y)
                    for (int32_t x = 0; x < enclosed.Width(); ++x)
                        colours.insert(enclosed.Pixel(x, y));
                // Any colour the noise takes is of the body's hue, lighter or darker.
                for (const TColor c : colours) {
                    const OkLab lab = ToOkLab(c);
                    if (ChromaOf(body) < kGreyChroma) {
                        EXPECT_LT(ChromaOf(lab), kGreyChroma) << std::hex << c;
                    } else {
                        EXPECT_LE(std::abs(HueTurn(body, lab)), 25.0) << std::hex << c;
                    }
                }
                // Every top's rim: lit lighter than the body, darkened darker, and of a colour
                // within 60 degrees of the body's hue (or grey on a grey body).
                for (int32_t i = 0; i < kBlobMaskCount; ++i) {
                    if (KitKindOf(KitMaskAt(i), look) != KitKind::Top) continue;
                    const Bitmap& top = kit.Shapes[static_cast<std::size_t>(i)];
                    for (int32_t y = 0; y < top.Height(); ++y) {
                        for (int32_t x = 0; x < top.Width(); ++x) {
                            const OkLab lab = ToOkLab(top.Pixel(x, y));
                            if (std::abs(lab.L - body.L) < 1e-9 && colours.count(top.Pixel(x, y)))
                                continue;  // the top's own colours
                            if (ChromaOf(body) < kGreyChroma) {
                                EXPECT_LT(ChromaOf(lab), kGreyChroma)
                                    << "shape " << i << " at " << x << ", " << y;
                            } else if (ChromaOf(lab) >= kGreyChroma) {
                                EXPECT_LE(std::abs(HueTurn(body, lab)), 60.0)
                                    << "shape " << i << " at " << x << ", " << y;
                            }
                        }
                    }
                }
            }
        }
    }
}

// The cases the eye caught: on PICO-8 the brown top (#ab5236) took grey speckles (#5f574f) and
// the brick's lit edges hot pink (#ff004d); on DawnBringer 16 the brown (#854c30) took grey
// (#4e4a4e). Now the enclosed top is its body's colour alone, as neither palette has a darker
// brown, and the lit rim of a lone top is the ramp's orange.
TEST(KitRamps, ABrownTopOnPico8AndDawnBringerIsOneBrownWithAnOrangeLitRim) {
    struct Case {
        const char* what;
        Fixture fixture;
        TColor lit_rim, dark_rim;
    };
    // The palettes' own ramps for brown: lighter to orange, darker to purple (plum).
    const Case cases[] = {
        {"PICO-8", kFixtures[0], Rgb(0xffa300), Rgb(0x7e2553)},
        {"DawnBringer 16", kFixtures[3], Rgb(0xd27d2c), Rgb(0x442434)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document document = DocumentOf(c.fixture, 16);
        document.Kit.TopNoiseChance = KitParameters{}.TopNoiseChance;
        for (int32_t variant = 1; variant <= 4; ++variant) {
            KitImages kit;
            RenderKitVariant(document, Look::ThreeQuarter, kSeed, variant, kit);
            const Bitmap& enclosed = kit.Shapes[static_cast<std::size_t>(KitIndexOf(255))];
            for (int32_t y = 0; y < enclosed.Height(); ++y)
                for (int32_t x = 0; x < enclosed.Width(); ++x)
                    ASSERT_EQ(enclosed.Pixel(x, y), c.fixture.top) << x << ", " << y;
            // A top open to the west and east: its west rim is lit (the light comes from the
            // upper left), its east rim darkened.
            std::set<TColor> lit, dark;
            const Bitmap& lone = kit.Shapes[static_cast<std::size_t>(KitIndexOf(kSouth))];
            for (int32_t y = 4; y < 12; ++y) {
                lit.insert(lone.Pixel(0, y));
                dark.insert(lone.Pixel(lone.Width() - 1, y));
            }
            EXPECT_EQ(lit, std::set<TColor>{c.lit_rim}) << "variant " << variant;
            EXPECT_EQ(dark, std::set<TColor>{c.dark_rim}) << "variant " << variant;
        }
    }
}

}  // namespace
}  // namespace tessarine
