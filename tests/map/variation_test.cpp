// The variants of a document with a variation: variant 1 and a variation of 0 give today's
// tiles, and with a variation every variant of a kind differs from every other, on a palette
// too; the moves stay within the variation and keep every brick.

#include "map/variation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/variants.h"
#include "render/palette_mapping.h"
#include "render/render_tiles.h"
#include "support/game_palettes.h"

namespace tessarine {
namespace {

// Every render starts from this one seed, so two tiles of one document can differ only through
// their variant number.
constexpr uint64_t kSeed = 7;

// A size of 32 leaves the default document's tile size untouched, and an empty palette means that
// none is set.
Document DocumentWith(int32_t variation, const PaletteColors& palette, int32_t size = 32) {
    Document document = DefaultDocument();
    if (size != 32) SelectTileSize(document, size);
    if (!palette.empty()) SetPalette(document, palette);
    SetVariation(document, variation);
    return document;
}

// The entry with no colours stands for rendering without a palette: DocumentWith then skips
// SetPalette, and the expected tiles below skip the mapping.
const struct {
    const char* name;
    PaletteColors colors;
} kPalettes[] = {{"no palette", {}}, {"PICO-8", kPico8}, {"DawnBringer 16", kDawnBringer16}};

// The expected tiles are built by hand from RenderTiles and MapToPalette, without a variation
// anywhere, and compared with what RenderVariant gives. Variant 1 is held to them at every
// variation, the later variants only at a variation of 0.
TEST(Variation, VariantOneAndAVariationOfZeroAreTheTilesOfToday) {
    for (const auto& p : kPalettes) {
        SCOPED_TRACE(p.name);
        // Today's: the document's own tile state rendered from the variant's seed.
        const auto today = [&](int32_t variant) {
            TileImages tiles;
            RandomSource random(VariantSeed(kSeed, variant));
            RenderTiles(DefaultDocument().Tile, tiles, random);
            if (!p.colors.empty()) {
                TileImages marked;
                TileMarks marks;
                // A second source from the same seed lets the render that records marks be
                // compared with the plain one. The marks may then guide the mapping of the first
                // render's pixels, since both show the same wall and floor.
                RandomSource again(VariantSeed(kSeed, variant));
                RenderTiles(DefaultDocument().Tile, marked, again, &marks);
                EXPECT_TRUE(marked.Wall == tiles.Wall && marked.Floor == tiles.Floor)
                    << "marks change no pixel";
                MapToPalette(tiles, p.colors, DitherMode::None, &marks);
            }
            return tiles;
        };
        // The expected tiles do not depend on the loop's value: variant 1 has to come out the same
        // at each variation, the largest included.
        for (int32_t variation = 0; variation <= kVariation.Range.Max; ++variation) {
            SCOPED_TRACE(variation);
            TileImages first;
            RenderVariant(DocumentWith(variation, p.colors), kSeed, 1, first);
            const TileImages expected = today(1);
            EXPECT_TRUE(first.Wall == expected.Wall);
            EXPECT_TRUE(first.WallTop == expected.WallTop);
            EXPECT_TRUE(first.Floor == expected.Floor);
        }
        // With a variation of 0 the later variants still differ from variant 1, but only by the
        // seed that VariantSeed derives for them.
        for (int32_t variant = 2; variant <= 4; ++variant) {
            TileImages tiles;
            RenderVariant(DocumentWith(0, p.colors), kSeed, variant, tiles);
            const TileImages expected = today(variant);
            EXPECT_TRUE(tiles.Wall == expected.Wall && tiles.WallTop == expected.WallTop &&
                        tiles.Floor == expected.Floor)
                << "variant " << variant;
        }
    }
}

// The pairs of variants 1..count whose images of one kind are equal.
template <class Image>
std::vector<std::string> EqualPairs(const std::vector<Image>& images) {
    // Each unordered pair is compared once, so 16 images take 120 comparisons. The numbers are
    // those of the variants, counted from 1: equal images at indices 0 and 2 give "1=3".
    std::vector<std::string> equal;
    for (std::size_t a = 0; a < images.size(); ++a) {
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            if (images[a] == images[b])
                equal.push_back(std::to_string(a + 1) + "=" + std::to_string(b + 1));
        }
    }
    return equal;
}

TEST(Variation, SixteenVariantsOfEveryKindArePairwiseDifferentWithAndWithoutAPalette) {
    for (const auto& p : kPalettes) {
        for (const int32_t size : {16, 32}) {
            for (int32_t variation = 1; variation <= kVariation.Range.Max; ++variation) {
                SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(size) + " px, variation " +
                             std::to_string(variation));
                const Document document = DocumentWith(variation, p.colors, size);
                std::vector<Bitmap> walls, tops, floors;
                for (int32_t k = 1; k <= 16; ++k) {
                    TileImages tiles;
                    RenderVariant(document, kSeed, k, tiles);
                    walls.push_back(tiles.Wall);
                    tops.push_back(tiles.WallTop);
                    floors.push_back(tiles.Floor);
                }
                // Comparing with an empty list, not just testing for emptiness, makes a failure
                // print the pairs that are equal.
                EXPECT_EQ(EqualPairs(walls), std::vector<std::string>{}) << "walls";
                EXPECT_EQ(EqualPairs(tops), std::vector<std::string>{}) << "wall-tops";
                EXPECT_EQ(EqualPairs(floors), std::vector<std::string>{}) << "floors";
            }
        }
    }
}

TEST(Variation, TheKitsFacesAndFloorVaryAsTheWallAndTheFloorDo) {
    for (const auto& p : kPalettes) {
        SCOPED_TRACE(p.name);
        const Document document = DocumentWith(2, p.colors);
        // Variant k is stored at index k - 1, which is what EqualPairs assumes when it turns
        // indices back into variant numbers.
        std::vector<KitImages> kits(16);
        for (int32_t k = 1; k <= 16; ++k)
            RenderKitVariant(document, Look::ThreeQuarter, kSeed, k,
                             kits[static_cast<std::size_t>(k - 1)]);
        // Shapes are stored in the order of kBlobMasks, so one index i picks both the mask and its
        // image in every kit.
        for (std::size_t i = 0; i < kBlobMasks.size(); ++i) {
            // A face shows the wall's bricks below its lip: its south neighbour is floor.
            if ((kBlobMasks[i] & kSouth) != 0) continue;
            SCOPED_TRACE("mask " + std::to_string(kBlobMasks[i]));
            std::vector<Bitmap> shapes;
            for (const KitImages& kit : kits)
                shapes.push_back(kit.Shapes[i]);
            EXPECT_EQ(EqualPairs(shapes), std::vector<std::string>{});
        }
        std::vector<Bitmap> floors;
        for (const KitImages& kit : kits)
            floors.push_back(kit.Floor);
        EXPECT_EQ(EqualPairs(floors), std::vector<std::string>{}) << "floors";
    }
}

// Nothing is drawn here: the varied tile state itself is compared with the document's own, course
// by course and brick by brick.
TEST(Variation, ACourseMovesAroundTheTileByAtMostTheVariationAndKeepsItsBricks) {
    const Document document = DefaultDocument();
    const TileState& own = document.Tile;
    const int32_t size = own.Params.TileSize;
    for (int32_t variation = 1; variation <= kVariation.Range.Max; ++variation) {
        // Counts the courses that fit only after a real shift. Without it, a variation that left
        // every course in place would pass the search below, because s = 0 is among the moves
        // tried.
        int32_t moved = 0;
        // Starts at 2 because variant 1 is never varied, which the end of the test checks.
        for (int32_t k = 2; k <= 40; ++k) {
            SCOPED_TRACE("variation " + std::to_string(variation) + ", variant " +
                         std::to_string(k));
            const TileState varied = VariedTileState(own, variation, kSeed, k);
            // Only the joints and the touches may change; parameters and plates stay those of the
            // document.
            EXPECT_EQ(varied.Params, own.Params);
            EXPECT_EQ(varied.PlateRects, own.PlateRects);
            for (int32_t c = 1; c <= own.Params.Layers; ++c) {
                const int32_t count = own.Bricks.BrickCount(c);
                // A fatal check, since the loops below use the one count to index the joints of
                // both states.
                ASSERT_EQ(varied.Bricks.BrickCount(c), count);
                // Some move s within the variation takes every joint of the course, around
                // the tile, onto a joint of the varied course.
                bool found = false;
                for (int32_t s = -variation; s <= variation && !found; ++s) {
                    bool all = true;
                    for (int32_t j = 1; j <= count; ++j) {
                        // The remainder of a negative number is negative in C++, hence the added
                        // size and the second remainder. On a 32 pixel tile a joint at 1 moved by
                        // -3 gives -2, then 30; a joint at 31 moved by 3 gives 34, then 2.
                        const int32_t at = ((own.Bricks.Grid(c, j) + s) % size + size) % size;
                        bool hit = false;
                        // A joint that wraps around the border changes its place in the order, so
                        // it is looked for among all joints of the course and not under its old
                        // number j.
                        for (int32_t i = 1; i <= count; ++i)
                            hit = hit || varied.Bricks.Grid(c, i) == at;
                        all = all && hit;
                    }
                    found = all;
                    if (all && s != 0) ++moved;
                }
                EXPECT_TRUE(found) << "course " << c;
                // Ordered joints inside the tile: the rectangles cover the course.
                for (int32_t j = 1; j <= count; ++j) {
                    // A joint never starts at column 0, and its mortar ends within the tile, so no
                    // joint is split by the border even after a wrap.
                    EXPECT_GE(varied.Bricks.Grid(c, j), 1);
                    EXPECT_LE(varied.Bricks.Grid(c, j) + own.Params.MortarSize, size);
                    if (j > 1) {
                        // Strictly increasing: two joints at one position would leave a brick
                        // without width.
                        EXPECT_GT(varied.Bricks.Grid(c, j), varied.Bricks.Grid(c, j - 1));
                    }
                }
            }
            // Exactly one brick toned, within its bound (the two parts of a brick across the
            // border count as one), and exactly one brick corner chipped.
            int32_t toned = 0, chipped = 0;
            for (int32_t c = 1; c <= own.Params.Layers; ++c) {
                for (int32_t r = 1; r <= varied.Bricks.RectCount(c); ++r) {
                    const Touch& touch = varied.Touches.Brick(c, r);
                    // A tone of 100 percent is an untouched brick. Rectangles numbered past
                    // BrickCount are the second parts of bricks cut by the border, and counting
                    // them too would give 2 for one such brick.
                    if (touch.TonePercent != 100 && r <= varied.Bricks.BrickCount(c)) ++toned;
                    EXPECT_LE(std::abs(touch.TonePercent - 100), kTonePercentPerStep * variation);
                    // Each set bit of Chips is one chipped corner. Unlike the tone, chips are
                    // summed over all rectangles, so a brick in two parts may carry its chip on
                    // one of them only.
                    chipped += __builtin_popcount(touch.Chips);
                }
            }
            EXPECT_EQ(toned, 1);
            EXPECT_EQ(chipped, 1);
            EXPECT_EQ(varied.Touches.ChipSize, ChipSizeFor(variation));
        }
        EXPECT_GT(moved, 0);
    }
    // Either condition alone is enough to get the state back unchanged: variant 1 at a variation
    // of 3, or variant 5 at a variation of 0.
    EXPECT_EQ(VariedTileState(own, 3, kSeed, 1), own);
    EXPECT_EQ(VariedTileState(own, 0, kSeed, 5), own);
}

}  // namespace
}  // namespace tessarine
