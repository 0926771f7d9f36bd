// The exact pixels of whole renderings with noise, pinned by hashes.
//
// The renderers' per-pixel work is tuned for speed, and nothing but the pixels themselves can
// show that a faster loop still draws its numbers in the same order and rounds every channel
// the same way. The hashes were taken from the straightforward pixel-by-pixel renderers before
// any of that tuning; a change that moves one pixel of any case fails here.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/tile_state.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"
#include "render/vector_level.h"
#include "support/default_tile_state.h"
#include "support/pixel_hash.h"
#include "support/vector_level_name.h"

namespace tessarine {
namespace {

TEST(Fnv1a, GivesThePublishedValues) {
    const struct {
        const char* text;
        uint64_t hash;
    } cases[] = {{"", 0xCBF29CE484222325ull},
                 {"a", 0xAF63DC4C8601EC8Cull},
                 {"foobar", 0x85944171F73967E8ull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Fnv1a h;
        h.Add(c.text, std::char_traits<char>::length(c.text));
        EXPECT_EQ(Hex(h.Value()), Hex(c.hash));
    }
}

// -- The cases ------------------------------------------------------------------------------

using Edit = void (*)(TileState&);

void DefaultLayout(TileState&) {}

// What the mouse and the plate selector do: a course of three joints, moved joints (one of
// them the remainder brick's), four plates.
void EditedLayout(TileState& s) {
    s.Params.Plates = 4;
    ResetLayout(s);
    IncreaseBrickCount(s.Params, s.Bricks, 2);
    IncreaseBrickWidth(s.Bricks, 1, 1);
    DecreaseBrickWidth(s.Bricks, 3, 2);
    DecreaseBrickWidth(s.Bricks, 4, 3);  // the remainder brick
    BuildRects(s);
}

void WideMortarAndSeams(TileState& s) {
    s.Params.MortarSize = 2;
    s.Params.SeamSize = 2;
    s.Params.Plates = 4;
    ResetLayout(s);
    IncreaseBrickCount(s.Params, s.Bricks, 4);
    IncreaseBrickWidth(s.Bricks, 2, 2);
    BuildRects(s);
}

// Without mortar the wall has no bevels and the wall-top's lit row appears.
void NoMortarNoSeams(TileState& s) {
    s.Params.MortarSize = 0;
    s.Params.SeamSize = 0;
    ResetLayout(s);
}

// Every pixel chosen with changes up to 99 %, bright channels that reach the cap, and the
// factors at the ends of their ranges.
void StrongNoiseBrightColours(TileState& s) {
    TileParameters& p = s.Params;
    p.NoiseChance = 100;
    p.NoiseFactor = 100;
    p.FloorNoiseChance = 77;
    p.FloorNoiseFactor = 100;
    p.BrickColor = MakeColor(250, 128, 255);
    p.MortarColor = MakeColor(255, 255, 255);
    p.PlateColor = MakeColor(1, 254, 129);
    p.SeamColor = MakeColor(0, 3, 200);
    p.LightEdgeFactor = 200;
    p.DarkEdgeFactor = 10;
    p.RoundCornerFactor = 0;
    p.TopWallShadowStart = 0;
    p.ShadowStartFactor = 100;
    p.ShadowEndFactor = 0;
    p.PlateLightEdgeFactor = 200;
    p.PlateDarkEdgeFactor = 10;
    p.PlateCornerFactor = 0;
    ResetLayout(s);
}

// Rarely chosen pixels on the wall, nearly all on a plateless floor, and odd strengths.
void SparseWallDenseFloor(TileState& s) {
    TileParameters& p = s.Params;
    p.NoiseChance = 3;
    p.NoiseFactor = 57;
    p.FloorNoiseChance = 97;
    p.FloorNoiseFactor = 2;
    p.Plates = 0;
    p.Layers = 3;
    ResetLayout(s);
}

struct GoldenCase {
    const char* what;
    int32_t size;
    uint64_t seed;
    Edit edit;
    uint64_t wall, wall_top, floor, preview;
};

// clang-format off
const GoldenCase kCases[] = {
    {"default",        1,    1, DefaultLayout,
     0x5178A890E7BC6E48ull, 0x5178A890E7BC6E48ull,
     0x86E0DB8AB410511Dull, 0x5D34A62412B9E295ull},
    {"default",        7,    2, DefaultLayout,
     0x597DE47BE1CAF780ull, 0x597DE47BE1CAF780ull,
     0xC44BB6450A44AD59ull, 0x6EBC20FC37FA7CE1ull},
    {"default",        32,   3, DefaultLayout,
     0x438A8D4C288C58F9ull, 0x790EED5435CF36F8ull,
     0x9B3F8ADB4C6D87F1ull, 0x296C1EEB9628C939ull},
    {"default",        48,   4, DefaultLayout,
     0xFA496A06A580F4B0ull, 0x83F21E261FED79CCull,
     0xEDBA6AB231EF0476ull, 0x0175E368A8C856BDull},
    {"default",        64,   5, DefaultLayout,
     0x5ABB60731944D2E9ull, 0x58FE34CAC16D427Bull,
     0x80E87FE3A920944Full, 0x1FB076AD715FA46Full},
    {"default",        333,  6, DefaultLayout,
     0x139B898EF40A8634ull, 0x6C7A86F80FBC9900ull,
     0x7621AF88FBC82C4Eull, 0xAABFCF27040EF083ull},
    {"default",        1024, 7, DefaultLayout,
     0xE0CF806C916D848Full, 0xF77AD21796C21BDEull,
     0x7142B43DDB440919ull, 0x23E60B848BBD8AF6ull},
    {"edited layout",  7,    8, EditedLayout,
     0xDADCDDBC6531A05Bull, 0xDADCDDBC6531A05Bull,
     0x7277B7E9B0F5F891ull, 0xD42C581BF05FED49ull},
    {"edited layout",  32,   9, EditedLayout,
     0xA5498BBE878969C5ull, 0x58F194F527F30A89ull,
     0xD27FA1B1C1C68A7Full, 0xAF419C4C523367D1ull},
    {"edited layout",  48,   10, EditedLayout,
     0x1E549DA3B0361FC3ull, 0x2A97AA7C498DE7AAull,
     0x17213125A28D1984ull, 0x5BDB4FCE972C3F59ull},
    {"edited layout",  64,   11, EditedLayout,
     0xFA31261572F5DFB6ull, 0x06635EF8C158EC62ull,
     0x0F57B1CC135454B2ull, 0x85716EBC023659A2ull},
    {"edited layout",  333,  12, EditedLayout,
     0xEB203E1457674472ull, 0x5EFD0693099442A1ull,
     0x5C9DF6EBAF59C6ADull, 0xF5785C57EEEA2E85ull},
    {"edited layout",  1024, 13, EditedLayout,
     0xF29BE4206532C21Eull, 0xF7142A1F5D6D79DAull,
     0xD2076FC5B132B88Bull, 0xFD0821081F7D27C1ull},
    {"mortar 2",       1,    14, WideMortarAndSeams,
     0xBC89821FA59DDC51ull, 0xBC89821FA59DDC51ull,
     0x03147458D0AC97AAull, 0x8D37B27E242BFA15ull},
    {"mortar 2",       32,   15, WideMortarAndSeams,
     0x56F880AA4828CB88ull, 0x207B45819ACE2EFCull,
     0xE06AC6C0E7AC62F0ull, 0xE1C2064AB0F18581ull},
    {"mortar 2",       64,   16, WideMortarAndSeams,
     0xF23583615A0C1706ull, 0x1909802D06001E07ull,
     0x0B74B63C18E154C6ull, 0xF46618C08FDE65AEull},
    {"mortar 2",       1024, 17, WideMortarAndSeams,
     0x9DCBC62C7AF1F06Eull, 0x54B8D65DFB1155F8ull,
     0x993E9F3A0FA3C689ull, 0x1814A56A9F00FC75ull},
    {"mortar 0",       7,    18, NoMortarNoSeams,
     0x2E7567FAC04EB4CDull, 0x2E7567FAC04EB4CDull,
     0x093C97939EF32D98ull, 0x7EBA625F41C1CD20ull},
    {"mortar 0",       48,   19, NoMortarNoSeams,
     0x6D8C1DB6FE135927ull, 0xF9BEC3BB103DE093ull,
     0x946746C7D5107D32ull, 0xFAFE2C4C2E1F63A9ull},
    {"mortar 0",       333,  20, NoMortarNoSeams,
     0x1B374BA2B7661915ull, 0x6339D64004373E2Full,
     0x568B5C6EF2D53092ull, 0x69578C1E01A21B50ull},
    {"strong noise",   32,   21, StrongNoiseBrightColours,
     0x738D2F2B546BE086ull, 0xA963D40853D2706Full,
     0xE02BFC66561E3BE0ull, 0xB337775C136FC3B9ull},
    {"strong noise",   64,   0xFFFFFFFFFFFFFFFFull, StrongNoiseBrightColours,
     0x3F2C0FE042A45949ull, 0x8C2525017C244542ull,
     0x98BC86502CBC52BAull, 0x63F86CF6CA700C72ull},
    {"strong noise",   1024, 22, StrongNoiseBrightColours,
     0x3C2DAB0C7CB99012ull, 0x2916A576BC095E5Dull,
     0x60149145D7D35C39ull, 0x19A05CDF74B84B8Cull},
    {"sparse wall",    48,   23, SparseWallDenseFloor,
     0xD70212B7896ECAFEull, 0xC3E0D6AC13C12167ull,
     0xBAE04A1293F4DD25ull, 0x88E18C71E21C0341ull},
    {"sparse wall",    333,  0x9E3779B97F4A7C15ull, SparseWallDenseFloor,
     0xE7295BFBC5D5E53Full, 0x3848F24AA9B065A7ull,
     0x67A5E593E6ED92C9ull, 0x19E6E8A9507E0C23ull},
};
// clang-format on

// Every vector level this processor has must draw the same pixels, not only the widest.
class RenderGolden : public ::testing::TestWithParam<VectorLevel> {
  protected:
    void SetUp() override {
        if (!VectorLevelAvailable(GetParam())) GTEST_SKIP() << "this processor lacks the level";
        LimitVectorLevel(GetParam());
    }
    void TearDown() override { LimitVectorLevel(VectorLevel::Avx2); }
};

TEST_P(RenderGolden, TilesAndRoomKeepEveryPixel) {
    ASSERT_EQ(FastestVectorLevel(), GetParam());
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.size) + " px");
        TileState s = DefaultTileState();
        s.Params.TileSize = c.size;
        ResetLayout(s);
        c.edit(s);
        TileImages images;
        RandomSource random(c.seed);
        RenderTiles(s, images, random);
        Bitmap preview(kPreviewSize, kPreviewSize);
        ComposePreview(c.size, images, preview);
        EXPECT_EQ(Hex(HashOf(images.Wall)), Hex(c.wall));
        EXPECT_EQ(Hex(HashOf(images.WallTop)), Hex(c.wall_top));
        EXPECT_EQ(Hex(HashOf(images.Floor)), Hex(c.floor));
        EXPECT_EQ(Hex(HashOf(preview)), Hex(c.preview));
    }
}

std::string LevelName(const ::testing::TestParamInfo<VectorLevel>& level) {
    return VectorLevelName(level.param);
}

INSTANTIATE_TEST_SUITE_P(EveryVectorLevel, RenderGolden,
                         ::testing::Values(VectorLevel::Baseline, VectorLevel::Avx2), LevelName);

}  // namespace
}  // namespace tessarine
