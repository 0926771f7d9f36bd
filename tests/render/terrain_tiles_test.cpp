#include "render/terrain_tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/terrain_floor_edge.h"

namespace tessarine {
namespace {

constexpr Terrain kKinds[] = {Terrain::Water, Terrain::Lava, Terrain::Chasm, Terrain::Grass,
                              Terrain::Sand};

std::string NameOf(Terrain kind) {
    const char* names[] = {"water", "lava", "chasm", "grass", "sand"};
    return names[static_cast<int>(kind)];
}

// A floor that tiles, with a pattern across its rows and columns, so a tile that shows it
// shows where from.
Bitmap PatternedFloor(int32_t size, int shift) {
    Bitmap floor(size, size);
    const double turn = 2 * 3.14159265358979 / size;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            floor.SetPixel(x, y,
                           MakeColor(110 + static_cast<int>(30 * std::sin(turn * x)) + shift,
                                     100 + static_cast<int>(30 * std::cos(turn * y)), 70 + shift));
        }
    }
    return floor;
}

int Difference(TColor a, TColor b) {
    return std::abs(GetRed(a) - GetRed(b)) + std::abs(GetGreen(a) - GetGreen(b)) +
           std::abs(GetBlue(a) - GetBlue(b));
}

// What a tile shows over the floor, so cover's transparent pixels count as the floor.
Bitmap Shown(const TerrainTile& tile, const Bitmap& floor) {
    return OverFloor(tile, floor);
}

// Two tiles side by side (or one above the other) both of the kind: the step across their
// common edge is no larger than the steps beside it inside either tile, so no seam shows.
// `a` and `b` are neighbours' masks that agree on what they both see.
struct Pair {
    uint8_t a, b;
    bool across;  // true: b east of a; false: b south of a
};

// The mean step from line `from` of `a` to line `to` of `b` (columns when `across`, else
// rows), over the pixels of the line from `first` on.
double Step(const Bitmap& a, int32_t from, const Bitmap& b, int32_t to, bool across,
            int32_t first = 0) {
    const int32_t n = a.Width();
    double sum = 0;
    for (int32_t i = first; i < n; ++i) {
        const TColor left = across ? a.Pixel(from, i) : a.Pixel(i, from);
        const TColor right = across ? b.Pixel(to, i) : b.Pixel(i, to);
        sum += Difference(left, right);
    }
    return sum / (n - first);
}

std::vector<Pair> NeighbourPairs() {
    // Every pair of the 47 masks that can stand side by side: a's east side set, b's west side
    // set, and the cells they both see the same (a's NE is b's N, a's SE is b's S, and back).
    std::vector<Pair> pairs;
    for (const uint8_t a : kBlobMasks) {
        for (const uint8_t b : kBlobMasks) {
            const auto has = [](uint8_t m, uint8_t bit) { return (m & bit) != 0; };
            if (has(a, kEast) && has(b, kWest) &&
                has(a, kNorthEast) == (has(b, kNorth) && has(a, kNorth)) &&
                has(b, kNorthWest) == (has(a, kNorth) && has(b, kNorth)) &&
                has(a, kSouthEast) == (has(b, kSouth) && has(a, kSouth)) &&
                has(b, kSouthWest) == (has(a, kSouth) && has(b, kSouth)))
                pairs.push_back({a, b, true});
            if (has(a, kSouth) && has(b, kNorth) &&
                has(a, kSouthWest) == (has(b, kWest) && has(a, kWest)) &&
                has(b, kNorthWest) == (has(a, kWest) && has(b, kWest)) &&
                has(a, kSouthEast) == (has(b, kEast) && has(a, kEast)) &&
                has(b, kNorthEast) == (has(a, kEast) && has(b, kEast)))
                pairs.push_back({a, b, false});
        }
    }
    return pairs;
}

// A neighbour's mask is consistent only where a corner both see is the same cell; the pairs
// above are exactly the 3 x 2 blocks of cells two such tiles can sit in.
TEST(TerrainTiles, EveryFrameOfEveryShapeMeetsItsNeighboursWithoutASeam) {
    const std::vector<Pair> pairs = NeighbourPairs();
    ASSERT_FALSE(pairs.empty());
    TerrainParameters params;
    params.FrameCount = 4;
    for (const int32_t size : {16, 32}) {
        const Bitmap floor = PatternedFloor(size, 0);
        for (const Terrain kind : kKinds) {
            for (int32_t frame = 0; frame < TerrainFrames(kind, params); ++frame) {
                SCOPED_TRACE(NameOf(kind) + " at " + std::to_string(size) + ", frame " +
                             std::to_string(frame));
                TerrainShapes shapes;
                RenderTerrainShapes(kind, params, floor, frame, shapes);
                std::vector<Bitmap> shown;
                for (const TerrainTile& tile : shapes.Shapes)
                    shown.push_back(Shown(tile, floor));
                for (const Pair& p : pairs) {
                    const Bitmap& a = shown[static_cast<std::size_t>(BlobIndexOf(p.a))];
                    const Bitmap& b = shown[static_cast<std::size_t>(BlobIndexOf(p.b))];
                    const int32_t last = size - 1;
                    // Where one of two tiles side by side shows the floor's drop and the other
                    // does not, the drop ends there, an edge by design: the rows below it count.
                    const bool drop_ends =
                        IsLowered(kind) && p.across && ((p.a & kNorth) != (p.b & kNorth));
                    const int32_t first = drop_ends ? 6 * size / 32 : 0;
                    const double seam = Step(a, last, b, 0, p.across, first);
                    // The largest step between two lines inside either tile: a seam would be a
                    // step no line inside makes.
                    double inside = 0;
                    for (int32_t k = 0; k + 1 < size; ++k) {
                        inside = std::max({inside, Step(a, k, a, k + 1, p.across, first),
                                           Step(b, k, b, k + 1, p.across, first)});
                    }
                    EXPECT_LE(seam, 1.25 * inside + 4.0)
                        << int(p.a) << (p.across ? " beside " : " above ") << int(p.b);
                }
            }
        }
    }
}

// Along each side the tile meets another kind where the bit is clear and its own kind where it
// is set. Grass and sand show the floor through at a clear side's middle and cover it at a set
// one; the lowered kinds show the floor's own edge in their top rows under a clear north side,
// and nothing of the floor there under a set one.
TEST(TerrainTiles, EachSideMeetsTheFloorOnlyWhereItsBitIsClear) {
    const TerrainParameters params;
    const int32_t size = 32, middle = size / 2;
    const Bitmap floor = PatternedFloor(size, 0), other = PatternedFloor(size, 40);
    for (const Terrain kind : kKinds) {
        for (const uint8_t mask : kBlobMasks) {
            SCOPED_TRACE(NameOf(kind) + ", mask " + std::to_string(mask));
            TerrainTile tile, on_other;
            RenderTerrainTile(kind, params, floor, mask, 0, tile);
            RenderTerrainTile(kind, params, other, mask, 0, on_other);
            if (!IsLowered(kind)) {
                const struct {
                    uint8_t bit;
                    int32_t x, y;
                } sides[] = {{kNorth, middle, 0},
                             {kEast, size - 1, middle},
                             {kSouth, middle, size - 1},
                             {kWest, 0, middle}};
                for (const auto& s : sides)
                    EXPECT_EQ(tile.AlphaAt(s.x, s.y), (mask & s.bit) ? 255 : 0) << int(s.bit);
                EXPECT_EQ(tile.AlphaAt(middle, middle), 255);
                continue;
            }
            EXPECT_TRUE(std::all_of(tile.Alpha.begin(), tile.Alpha.end(),
                                    [](uint8_t a) { return a == 255; }));
            const bool shows_floor =
                tile.Pixels.Pixel(middle, 0) != on_other.Pixels.Pixel(middle, 0);
            EXPECT_EQ(shows_floor, (mask & kNorth) == 0);
            if (kind == Terrain::Water && (mask & kNorth) == 0) {
                EXPECT_EQ(tile.Pixels.Pixel(middle, 0), FloorEdgePixel(floor, middle, 0, 6));
            }
        }
    }
}

// The motion loops: frame f moves on from frame f - 1 by as much as any other frame from the
// one before it, the first from the last included, and it does move.
TEST(TerrainTiles, TheAnimatedKindsLoopWithoutAJump) {
    for (const int16_t frames : {4, 6, 8}) {
        TerrainParameters params;
        params.FrameCount = frames;
        const Bitmap floor = PatternedFloor(32, 0);
        for (const Terrain kind : {Terrain::Water, Terrain::Lava}) {
            for (const uint8_t mask : {uint8_t{0}, uint8_t{255}, uint8_t{kEast | kSouth}}) {
                SCOPED_TRACE(NameOf(kind) + ", " + std::to_string(frames) + " frames, mask " +
                             std::to_string(mask));
                ASSERT_EQ(TerrainFrames(kind, params), frames);
                std::vector<TerrainTile> tiles(static_cast<std::size_t>(frames));
                for (int32_t f = 0; f < frames; ++f)
                    RenderTerrainTile(kind, params, floor, mask, f, tiles[std::size_t(f)]);
                std::vector<double> steps;
                for (int32_t f = 0; f < frames; ++f) {
                    const Bitmap& from = tiles[std::size_t(f)].Pixels;
                    const Bitmap& to = tiles[std::size_t((f + 1) % frames)].Pixels;
                    double sum = 0;
                    for (int32_t y = 0; y < 32; ++y) {
                        for (int32_t x = 0; x < 32; ++x)
                            sum += Difference(from.Pixel(x, y), to.Pixel(x, y));
                    }
                    steps.push_back(sum / (32 * 32));
                }
                const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
                EXPECT_GT(*low, 1.0) << "a frame that does not move";
                EXPECT_LE(*high, 1.25 * *low) << "steps from " << *low << " to " << *high;
            }
        }
    }
    // The still kinds come in one frame.
    for (const Terrain kind : {Terrain::Chasm, Terrain::Grass, Terrain::Sand})
        EXPECT_EQ(TerrainFrames(kind, TerrainParameters{}), 1) << NameOf(kind);
}

}  // namespace
}  // namespace tessarine
