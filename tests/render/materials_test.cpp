// The materials drawn through their table: bricks and plates as they always were whatever the
// other materials' numbers, every material wrapping around its tile at every size in every
// variant, a palette keeping each material's bevels, and normal maps that lean the way the
// colours are shaded.

#include "render/materials/material_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "model/neighbour_mask.h"
#include "render/kit_tiles.h"
#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"
#include "render/normal_map.h"
#include "render/palette_mapping.h"
#include "render/render_tiles.h"
#include "support/default_tile_state.h"
#include "support/game_palettes.h"

namespace tessarine {
namespace {

struct Pair {
    WallMaterial Wall;
    FloorMaterial Floor;
};
// Every wall and every floor material, each of them once.
constexpr Pair kPairs[] = {{WallMaterial::Brick, FloorMaterial::Plates},
                           {WallMaterial::Stone, FloorMaterial::Cobble},
                           {WallMaterial::Rock, FloorMaterial::Dirt},
                           {WallMaterial::Timber, FloorMaterial::Planks}};
constexpr int32_t kSizes[] = {16, 24, 32, 48, 64};

TileState StateOf(Pair pair, int32_t size, uint64_t pattern = 0) {
    TileState state = DefaultTileState();
    state.Params.TileSize = size;
    state.Params.Materials.Wall = pair.Wall;
    state.Params.Materials.Floor = pair.Floor;
    ResetLayout(state);
    state.Touches.Pattern = pattern;
    return state;
}

std::string NameOf(Pair pair, int32_t size) {
    return std::string(InfoOf(pair.Wall).Name) + "/" + InfoOf(pair.Floor).Name + " at " +
           std::to_string(size);
}

// The pattern of variant k, as map/variation.cpp gives one: never 0 but for variant 1.
uint64_t PatternOf(int32_t variant) {
    return variant == 1 ? 0 : SplitMix64::Mix(static_cast<uint64_t>(variant)) | 1u;
}

TEST(Materials, BricksAndPlatesDrawTheSameWhateverTheOtherMaterialsNumbers) {
    TileState plain = DefaultTileState();
    TileState numbered = plain;
    for (const MaterialValueInfo& value : kMaterialValues)
        numbered.Params.Materials.*value.Field = static_cast<int16_t>(value.Range.Max);
    ASSERT_NE(plain, numbered);
    TileImages a, b;
    TileMarks marks_a, marks_b;
    RandomSource ra(3), rb(3);
    RenderTiles(plain, a, ra, &marks_a);
    RenderTiles(numbered, b, rb, &marks_b);
    EXPECT_EQ(a.Wall, b.Wall);
    EXPECT_EQ(a.WallTop, b.WallTop);
    EXPECT_EQ(a.Floor, b.Floor);
    EXPECT_EQ(marks_a.Wall, marks_b.Wall);
    EXPECT_EQ(marks_a.Floor, marks_b.Floor);
    KitImages kit_a, kit_b;
    RandomSource ka(3), kb(3);
    RenderKit(plain, KitParameters{}, kit_a, ka);
    RenderKit(numbered, KitParameters{}, kit_b, kb);
    EXPECT_EQ(kit_a.Shapes, kit_b.Shapes);
    EXPECT_EQ(kit_a.Floor, kit_b.Floor);
    KitImages normals_a, normals_b;
    RenderKitNormals(plain, KitParameters{}, 100, normals_a);
    RenderKitNormals(numbered, KitParameters{}, 100, normals_b);
    EXPECT_EQ(normals_a.Shapes, normals_b.Shapes);
}

// -- Seams ------------------------------------------------------------------------------------
//
// A sheet is seamless when nothing in it knows where the tile's border is: its layout is laid
// out around the tile, and its painting treats the pixels beside the border as any others.

// The wall, top and floor sheets of a pair of materials; bricks and plates have none.
std::vector<std::pair<const char*, MaterialSheet>> SheetsOf(const TileState& state) {
    std::vector<std::pair<const char*, MaterialSheet>> sheets;
    switch (state.Params.Materials.Wall) {
        case WallMaterial::Brick:
            break;
        case WallMaterial::Stone:
            sheets.push_back({"stone", StoneWallSheet(state)});
            sheets.push_back({"stone top", StoneTopSheet(state)});
            break;
        case WallMaterial::Rock:
            sheets.push_back({"rock", RockWallSheet(state)});
            sheets.push_back({"rock top", RockTopSheet(state)});
            break;
        case WallMaterial::Timber:
            sheets.push_back({"timber", TimberWallSheet(state)});
            sheets.push_back({"timber top", TimberTopSheet(state)});
            break;
    }
    switch (state.Params.Materials.Floor) {
        case FloorMaterial::Plates:
            break;
        case FloorMaterial::Cobble:
            sheets.push_back({"cobble", CobbleFloorSheet(state)});
            break;
        case FloorMaterial::Planks:
            sheets.push_back({"planks", PlankFloorSheet(state)});
            break;
        case FloorMaterial::Dirt:
            sheets.push_back({"dirt", DirtFloorSheet(state)});
            break;
    }
    return sheets;
}

// The sheet moved around the tile: what lay at (x, y) lies at (x + dx, y + dy).
MaterialSheet Rolled(const MaterialSheet& sheet, int32_t dx, int32_t dy) {
    MaterialSheet rolled(sheet.Size());
    rolled.Rise = sheet.Rise;
    for (int32_t y = 0; y < sheet.Size(); ++y) {
        for (int32_t x = 0; x < sheet.Size(); ++x) {
            rolled.SetGround(x + dx, y + dy, sheet.IsGround(x, y));
            rolled.ToneAt(x + dx, y + dy) = sheet.ToneAt(x, y);
        }
    }
    return rolled;
}

// The look of the default wall, without noise so two paintings can be compared pixel by pixel.
SheetLook PlainLook(const TileParameters& p) {
    return {p.BrickColor,     p.MortarColor,      0, 0, p.LightEdgeFactor,
            p.DarkEdgeFactor, p.RoundCornerFactor};
}

TEST(Materials, EverySheetIsPaintedAlikeWhereverTheBorderFalls) {
    for (const Pair pair : kPairs) {
        for (const int32_t size : kSizes) {
            for (int32_t variant = 1; variant <= 16; ++variant) {
                const TileState state = StateOf(pair, size, PatternOf(variant));
                for (const auto& [name, sheet] : SheetsOf(state)) {
                    SCOPED_TRACE(std::string(name) + " at " + std::to_string(size) + ", variant " +
                                 std::to_string(variant));
                    // The border of the tile moved into its middle, a third of the way along
                    // and down: a painting that treats the border apart shows it there.
                    const int32_t dx = size / 3, dy = size / 2;
                    Bitmap painted, rolled;
                    ShadingMarks marks, rolled_marks;
                    RandomSource random(1);
                    PaintSheet(sheet, PlainLook(state.Params), painted, random, &marks);
                    PaintSheet(Rolled(sheet, dx, dy), PlainLook(state.Params), rolled, random,
                               &rolled_marks);
                    const HeightField heights = SheetHeights(sheet);
                    const HeightField rolled_heights = SheetHeights(Rolled(sheet, dx, dy));
                    int32_t differ = 0;
                    for (int32_t y = 0; y < size; ++y) {
                        for (int32_t x = 0; x < size; ++x) {
                            const int32_t rx = (x + dx) % size, ry = (y + dy) % size;
                            differ += painted.Pixel(x, y) != rolled.Pixel(rx, ry);
                            differ += marks.ShadeAt(x, y) != rolled_marks.ShadeAt(rx, ry);
                            differ += heights.At(x, y) != rolled_heights.At(rx, ry);
                        }
                    }
                    EXPECT_EQ(differ, 0);
                }
            }
        }
    }
}

// A map scatters the variants of a tile side by side, so the edge of any variant must run on
// into the edge of any other. Four tiles, a and b above b and a, painted as one sheet without
// noise, give the colours, shades and relief a and b give alone only when no seam runs between
// them; and where a piece of a runs on across the border, b's pixel there has its tone.
TEST(Materials, EveryVariantMeetsEveryOtherWithoutASeam) {
    // Each variant beside the next and the last beside the first: every variant meets two others.
    std::vector<std::pair<int32_t, int32_t>> variant_pairs;
    for (int32_t v = 1; v <= 16; ++v)
        variant_pairs.push_back({v, v % 16 + 1});
    // The layouts as they come, and with every piece straying as far as it may.
    for (const int16_t irregularity : {int16_t{-1}, int16_t{100}}) {
        for (const Pair pair : kPairs) {
            for (const int32_t size : {16, 32, 64}) {
                const SheetLook look = PlainLook(StateOf(pair, size).Params);
                for (const auto& [va, vb] : variant_pairs) {
                    const auto state_of = [&](int32_t variant) {
                        TileState state = StateOf(pair, size, PatternOf(variant));
                        MaterialParameters& m = state.Params.Materials;
                        if (irregularity >= 0)
                            m.StoneIrregularity = m.RockIrregularity = m.CobbleIrregularity =
                                irregularity;
                        return state;
                    };
                    const auto a_sheets = SheetsOf(state_of(va));
                    const auto b_sheets = SheetsOf(state_of(vb));
                    for (std::size_t s = 0; s < a_sheets.size(); ++s) {
                        SCOPED_TRACE(std::string(a_sheets[s].first) + " at " +
                                     std::to_string(size) + ", variants " + std::to_string(va) +
                                     " and " + std::to_string(vb) + ", irregularity " +
                                     std::to_string(irregularity));
                        const MaterialSheet& a = a_sheets[s].second;
                        const MaterialSheet& b = b_sheets[s].second;
                        MaterialSheet joined(2 * size);
                        joined.Rise = a.Rise;
                        for (int32_t y = 0; y < 2 * size; ++y) {
                            for (int32_t x = 0; x < 2 * size; ++x) {
                                const MaterialSheet& from = (x < size) == (y < size) ? a : b;
                                joined.SetGround(x, y, from.IsGround(x, y));
                                joined.ToneAt(x, y) = from.ToneAt(x, y);
                            }
                        }
                        Bitmap painted_a, painted_b, painted;
                        ShadingMarks marks_a, marks_b, marks;
                        RandomSource random(1);
                        PaintSheet(a, look, painted_a, random, &marks_a);
                        PaintSheet(b, look, painted_b, random, &marks_b);
                        PaintSheet(joined, look, painted, random, &marks);
                        const HeightField heights_a = SheetHeights(a), heights_b = SheetHeights(b);
                        const HeightField heights = SheetHeights(joined);
                        int32_t differ = 0;
                        for (int32_t y = 0; y < 2 * size; ++y) {
                            for (int32_t x = 0; x < 2 * size; ++x) {
                                const bool is_a = (x < size) == (y < size);
                                const Bitmap& alone = is_a ? painted_a : painted_b;
                                const ShadingMarks& alone_marks = is_a ? marks_a : marks_b;
                                const HeightField& alone_heights = is_a ? heights_a : heights_b;
                                const int32_t tx = x % size, ty = y % size;
                                differ += painted.Pixel(x, y) != alone.Pixel(tx, ty);
                                differ += marks.ShadeAt(x, y) != alone_marks.ShadeAt(tx, ty);
                                differ += heights.At(x, y) != alone_heights.At(tx, ty);
                            }
                        }
                        // Each pixel along the border with its neighbour across it.
                        for (int32_t i = 0; i < size; ++i) {
                            for (const auto& [x, y, ax, ay] :
                                 {std::tuple{i, 0, i, -1}, std::tuple{i, size - 1, i, size},
                                  std::tuple{0, i, -1, i}, std::tuple{size - 1, i, size, i}}) {
                                const bool runs_on = !a.IsGround(x, y) && !a.IsGround(ax, ay);
                                differ += runs_on && a.ToneAt(x, y) != b.ToneAt(x, y);
                            }
                        }
                        EXPECT_EQ(differ, 0);
                    }
                }
            }
        }
    }
}

// A cell pattern laid around the tile: a point's distance changes by at most a pixel from one
// pixel to the next, across the border as inside it, so a crack or a boulder cut by the
// border runs on in the next tile. A pattern laid on the tile alone would jump there.
TEST(Materials, TheCellPatternRunsOnAcrossTheBorder) {
    for (const int32_t size : kSizes) {
        for (const int32_t cells : {1, 2, 3, 5, 8}) {
            for (int32_t variant = 1; variant <= 4; ++variant) {
                SCOPED_TRACE(std::to_string(size) + " px, " + std::to_string(cells) + " cells");
                const PatternSeeds seeds{11, PatternOf(variant)};
                const std::vector<CellDistances> d = CellPattern(size, cells, 100, seeds);
                const auto at = [&](int32_t x, int32_t y) {
                    return d[static_cast<std::size_t>(((y + size) % size) * size +
                                                      (x + size) % size)];
                };
                for (int32_t y = 0; y < size; ++y) {
                    for (int32_t x = 0; x < size; ++x) {
                        // One pixel further apart at most, and a little for the rounding.
                        ASSERT_LE(std::fabs(at(x, y).First - at(x - 1, y).First), 1.001f)
                            << x << ", " << y;
                        ASSERT_LE(std::fabs(at(x, y).First - at(x, y - 1).First), 1.001f)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(Materials, TheMottleRunsOnAcrossTheBorder) {
    for (const int32_t size : kSizes) {
        SCOPED_TRACE(size);
        const std::vector<float> mottle = Mottle(size, 5);
        const auto at = [&](int32_t x, int32_t y) {
            return mottle[static_cast<std::size_t>(((y + size) % size) * size + (x + size) % size)];
        };
        float inside = 0, border = 0;
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                const float step = std::max(std::fabs(at(x, y) - at(x - 1, y)),
                                            std::fabs(at(x, y) - at(x, y - 1)));
                (x == 0 || y == 0 ? border : inside) =
                    std::max(x == 0 || y == 0 ? border : inside, step);
            }
        }
        EXPECT_GT(inside, 0.0f);
        EXPECT_LE(border, inside * 1.5f);
    }
}

// A piece cut by the border is one piece: a band across the left and right borders and
// another across the top and bottom take one tone each, and a piece that runs on into the next
// tile takes its tone from the border's seed, so the variant beside it gives it the same.
TEST(Materials, APieceAcrossTheBorderIsOnePieceOfOneTone) {
    MaterialSheet sheet(16);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x)
            sheet.SetGround(x, y, true);
    }
    for (int32_t x = -3; x <= 3; ++x)
        sheet.SetGround(x, 5, false);  // across left and right
    for (int32_t y = -2; y <= 2; ++y)
        sheet.SetGround(9, y, false);  // across top and bottom
    sheet.SetGround(12, 12, false);    // inside
    const std::vector<int32_t> pieces = sheet.Pieces();
    EXPECT_EQ(pieces[sheet.Index(13, 5)], pieces[sheet.Index(2, 5)]);
    EXPECT_EQ(pieces[sheet.Index(9, 14)], pieces[sheet.Index(9, 1)]);
    EXPECT_NE(pieces[sheet.Index(9, 1)], pieces[sheet.Index(2, 5)]);
    EXPECT_EQ(pieces[sheet.Index(0, 0)], -1);
    // The first pixel of a piece names it.
    EXPECT_EQ(pieces[sheet.Index(13, 5)], static_cast<int32_t>(sheet.Index(0, 5)));

    const auto toned = [&](uint64_t inner) {
        MaterialSheet copy = sheet;
        copy.TonePieces(50, 1, inner);
        return copy;
    };
    const MaterialSheet a = toned(2), b = toned(3);
    EXPECT_EQ(a.ToneAt(13, 5), a.ToneAt(2, 5));
    EXPECT_EQ(a.ToneAt(9, 14), a.ToneAt(9, 1));
    // Another variant: the pieces across the border keep their tones, the one inside need not.
    EXPECT_EQ(a.ToneAt(2, 5), b.ToneAt(2, 5));
    EXPECT_EQ(a.ToneAt(9, 1), b.ToneAt(9, 1));
    int32_t inside_differs = 0;
    for (uint64_t seed = 4; seed < 12; ++seed)
        inside_differs += toned(seed).ToneAt(12, 12) != a.ToneAt(12, 12) ? 1 : 0;
    EXPECT_GT(inside_differs, 0);
}

// -- The kit ----------------------------------------------------------------------------------

// The kit draws its tops and faces from the wall's material: a top in the middle of the wall
// mass is the material's top, and a face shows the material's wall under its lip, not bricks.
TEST(Materials, TheKitsTopsAndFacesAreTheWallsMaterial) {
    KitParameters kit;
    kit.TopNoiseChance = 0;
    const std::size_t middle = static_cast<std::size_t>(BlobIndexOf(255));
    // A face with wall beside it on both sides and above: no end edges, no rim on top.
    const std::size_t face =
        static_cast<std::size_t>(BlobIndexOf(kNorth | kNorthEast | kEast | kWest | kNorthWest));
    TileState brick = StateOf(kPairs[0], 32);
    brick.Params.NoiseChance = 0;
    KitImages brick_kit;
    RandomSource brick_random(1);
    RenderKit(brick, kit, brick_kit, brick_random);
    for (const Pair pair : kPairs) {
        if (pair.Wall == WallMaterial::Brick) continue;
        SCOPED_TRACE(InfoOf(pair.Wall).Name);
        TileState state = StateOf(pair, 32, PatternOf(2));
        state.Params.NoiseChance = 0;
        state.Params.FloorNoiseChance = 0;
        KitImages images;
        RandomSource random(1);
        RenderKit(state, kit, images, random);
        Bitmap top;
        RandomSource top_random(1);
        RenderWallTop(state, kit, top, top_random);
        EXPECT_EQ(images.Shapes[middle], top);
        const int32_t lip = KitGeometryOf(state.Params, kit).Lip;
        int32_t differ = 0;
        for (int32_t y = lip; y < 32; ++y) {
            for (int32_t x = 0; x < 32; ++x)
                differ += images.Shapes[face].Pixel(x, y) != brick_kit.Shapes[face].Pixel(x, y);
        }
        EXPECT_GT(differ, 32 * (32 - lip) / 4);
    }
}

// -- Palettes and normal maps ---------------------------------------------------------------

double Lightness(TColor c) {
    return ToOkLab(c).L;
}

// On a palette every lit pixel of every material stays lighter than the colour its body takes,
// and every darkened one darker, unless that colour is already the palette's lightest or
// darkest: the bevels keep their direction.
TEST(Materials, APaletteKeepsEveryMaterialsBevelsInTheirDirection) {
    for (const Pair pair : kPairs) {
        for (const int32_t size : {16, 32}) {
            SCOPED_TRACE(NameOf(pair, size));
            const TileState state = StateOf(pair, size, PatternOf(3));
            TileImages tiles;
            TileMarks marks;
            RandomSource random(5);
            RenderTiles(state, tiles, random, &marks);
            TileImages bodies{marks.Wall.Body, marks.WallTop.Body, marks.Floor.Body};
            MapToPalette(tiles, kDawnBringer16, DitherMode::None, &marks);
            MapToPalette(bodies, kDawnBringer16, DitherMode::None);
            double lightest = 0, darkest = 1;
            for (const TColor c : kDawnBringer16) {
                lightest = std::max(lightest, Lightness(c));
                darkest = std::min(darkest, Lightness(c));
            }
            int32_t checked = 0;
            const std::tuple<const Bitmap*, const Bitmap*, const ShadingMarks*> kinds[] = {
                {&tiles.Wall, &bodies.Wall, &marks.Wall},
                {&tiles.Floor, &bodies.Floor, &marks.Floor}};
            for (const auto& [mapped, body, mark] : kinds) {
                for (int32_t y = 0; y < size; ++y) {
                    for (int32_t x = 0; x < size; ++x) {
                        const double own = Lightness(body->Pixel(x, y));
                        const double now = Lightness(mapped->Pixel(x, y));
                        if (mark->ShadeAt(x, y) == kLit && own < lightest) {
                            ++checked;
                            EXPECT_GT(now, own) << "lit " << x << ", " << y;
                        }
                        if (mark->ShadeAt(x, y) == kDarkened && own > darkest) {
                            ++checked;
                            EXPECT_LT(now, own) << "dark " << x << ", " << y;
                        }
                    }
                }
            }
            EXPECT_GT(checked, size);
        }
    }
}

// Without noise or rounded corners every shaded pixel is a slope: its normal leans up or left
// where the colour is lit and down or right where it is darkened, in every material; and every
// normal is of unit length, the kit's too.
TEST(Materials, NormalMapsLeanAsTheColoursAreShadedAndAreOfUnitLength) {
    for (const Pair pair : kPairs) {
        for (const int32_t size : {16, 32, 64}) {
            SCOPED_TRACE(NameOf(pair, size));
            TileState state = StateOf(pair, size, PatternOf(2));
            state.Params.NoiseChance = 0;
            state.Params.FloorNoiseChance = 0;
            state.Params.RoundCornerFactor = 100;
            state.Params.PlateCornerFactor = 100;
            TileImages tiles, normals;
            TileMarks marks;
            RandomSource random(5);
            RenderTiles(state, tiles, random, &marks);
            RenderTileNormals(state, 100, normals);
            int32_t lit = 0, dark = 0;
            const std::pair<const Bitmap*, const ShadingMarks*> kinds[] = {
                {&normals.Wall, &marks.Wall}, {&normals.Floor, &marks.Floor}};
            for (const auto& [normal, mark] : kinds) {
                for (int32_t y = 0; y < size; ++y) {
                    for (int32_t x = 0; x < size; ++x) {
                        const Normal n = DecodeNormal(normal->Pixel(x, y));
                        const float length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
                        ASSERT_NEAR(length, 1.0f, 0.02f) << x << ", " << y;
                        const int8_t shade = mark->ShadeAt(x, y);
                        if (shade == kLit) {
                            ++lit;
                            EXPECT_TRUE(n.Y > 0.05f || n.X < -0.05f) << "lit " << x << ", " << y;
                        } else if (shade == kDarkened) {
                            ++dark;
                            EXPECT_TRUE(n.Y < -0.05f || n.X > 0.05f) << "dark " << x << ", " << y;
                        }
                    }
                }
            }
            EXPECT_GT(lit, size);
            EXPECT_GT(dark, size);
            KitImages kit;
            RenderKitNormals(state, KitParameters{}, 100, kit);
            for (const Bitmap& shape : kit.Shapes) {
                for (int32_t y = 0; y < size; ++y) {
                    for (int32_t x = 0; x < size; ++x) {
                        const Normal n = DecodeNormal(shape.Pixel(x, y));
                        ASSERT_NEAR(std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z), 1.0f, 0.02f);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
