#include "render/normal_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/neighbour_mask.h"
#include "support/default_tile_state.h"

namespace tessarine {
namespace {

TileState StateAt(int32_t size) {
    TileState state = DefaultTileState();
    state.Params.TileSize = size;
    ResetLayout(state);
    return state;
}

// Which way a pixel faces, read back as a light reads it: "flat", or the directions it leans
// in ("left", "up", "up-left", ...), +Y being up.
std::string Facing(TColor pixel) {
    const Normal n = DecodeNormal(pixel);
    constexpr float kLean = 0.2f;
    std::string vertical = n.Y > kLean ? "up" : n.Y < -kLean ? "down" : "";
    std::string horizontal = n.X > kLean ? "right" : n.X < -kLean ? "left" : "";
    if (vertical.empty() && horizontal.empty()) return "flat";
    if (vertical.empty()) return horizontal;
    if (horizontal.empty()) return vertical;
    return vertical + "-" + horizontal;
}

float Length(Normal n) {
    return std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
}

// Every normal map the renderer makes, at a few sizes and steepnesses, in both kit looks.
std::vector<Bitmap> AllNormalMaps() {
    std::vector<Bitmap> all;
    for (const int32_t size : {16, 32, 64}) {
        const TileState state = StateAt(size);
        for (const int32_t steepness : {0, 100, 250, 400}) {
            TileImages tiles;
            RenderTileNormals(state, steepness, tiles);
            all.insert(all.end(), {tiles.Wall, tiles.WallTop, tiles.Floor});
            for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
                KitParameters kit;
                kit.WallLook = look;
                kit.RimWidth = 6;
                KitImages shapes;
                RenderKitNormals(state, kit, steepness, shapes);
                all.insert(all.end(), shapes.Shapes.begin(), shapes.Shapes.end());
                all.push_back(shapes.Floor);
            }
        }
    }
    return all;
}

TEST(NormalEncoding, FlatIs128128255AndADirectionComesBackAsItWent) {
    EXPECT_EQ(EncodeNormal({0, 0, 1}), MakeColor(128, 128, 255));
    EXPECT_EQ(kFlatNormal, MakeColor(128, 128, 255));
    EXPECT_EQ(EncodeNormal({0, 0, 0}), kFlatNormal);
    EXPECT_EQ(EncodeNormal({0, 0, 7}), kFlatNormal) << "scaled to unit length first";
    // +X right is red above 128, +Y up green above 128.
    EXPECT_EQ(EncodeNormal({1, 0, 0}), MakeColor(255, 128, 128));
    EXPECT_EQ(EncodeNormal({0, -1, 0}), MakeColor(128, 1, 128));
    const Normal n = DecodeNormal(EncodeNormal({-1, 2, 2}));
    EXPECT_NEAR(n.X, -1.0f / 3, 0.01f);
    EXPECT_NEAR(n.Y, 2.0f / 3, 0.01f);
    EXPECT_NEAR(n.Z, 2.0f / 3, 0.01f);
}

TEST(NormalMaps, EveryNormalDecodesToUnitLengthWithinTwoPercentAndFacesTheViewer) {
    for (const Bitmap& map : AllNormalMaps()) {
        ASSERT_GT(map.Width(), 0);
        for (int32_t y = 0; y < map.Height(); ++y) {
            for (int32_t x = 0; x < map.Width(); ++x) {
                const Normal n = DecodeNormal(map.Pixel(x, y));
                ASSERT_NEAR(Length(n), 1.0f, 0.02f) << x << ", " << y;
                ASSERT_GT(n.Z, 0.0f) << x << ", " << y;
            }
        }
    }
}

TEST(NormalMaps, AtSteepnessZeroEveryPixelIsFlat) {
    const TileState state = StateAt(32);
    TileImages tiles;
    RenderTileNormals(state, 0, tiles);
    KitImages kit;
    RenderKitNormals(state, KitParameters{}, 0, kit);
    std::vector<const Bitmap*> maps = {&tiles.Wall, &tiles.Floor, &kit.Floor};
    for (const Bitmap& shape : kit.Shapes)
        maps.push_back(&shape);
    for (const Bitmap* map : maps) {
        for (int32_t y = 0; y < map->Height(); ++y)
            for (int32_t x = 0; x < map->Width(); ++x)
                ASSERT_EQ(map->Pixel(x, y), kFlatNormal);
    }
}

TEST(NormalMaps, ASteeperBevelLeansFurther) {
    const TileState state = StateAt(32);
    const Rect& brick = state.Bricks.BrickRect(2, 1);
    float last = 0.0f;
    for (const int32_t steepness : {25, 100, 200, 400}) {
        TileImages tiles;
        RenderTileNormals(state, steepness, tiles);
        const float lean =
            DecodeNormal(tiles.Wall.Pixel(brick.Left, (brick.Top + brick.Bottom) / 2)).X;
        EXPECT_LT(lean, last) << steepness;
        last = lean;
    }
}

// The wall: every brick's edges, read from the same rectangles the renderer bevels. A brick's
// edge pixels lean outwards, its face and the mortar are flat, and a brick continued across
// the tile's border has no edge there.
TEST(NormalMaps, EveryBrickEdgeOfTheWallFacesOutwardsAndTheMortarIsFlat) {
    for (const int32_t size : {16, 32, 64}) {
        SCOPED_TRACE(size);
        const TileState state = StateAt(size);
        TileImages tiles;
        RenderTileNormals(state, 100, tiles);
        EXPECT_EQ(tiles.WallTop, tiles.Wall) << "the wall-top is a shaded copy of the wall";
        const Bitmap& wall = tiles.Wall;
        const int32_t last = size - 1;
        for (int32_t r = 1; r <= state.Params.Layers; ++r) {
            const int32_t count = state.Bricks.RectCount(r);
            const bool reaches = state.Bricks.BrickRect(r, count).Right >= last;
            for (int32_t k = 1; k <= count; ++k) {
                const Rect& b = state.Bricks.BrickRect(r, k);
                SCOPED_TRACE("course " + std::to_string(r) + ", brick " + std::to_string(k));
                const int32_t mid_x = (b.Left + b.Right) / 2, mid_y = (b.Top + b.Bottom) / 2;
                const bool left_runs_on = b.Left <= 0 && reaches;
                const bool right_runs_on = b.Right >= last;
                struct Case {
                    const char* edge;
                    int32_t x, y;
                    std::string facing;
                };
                const Case cases[] = {
                    {"face", mid_x, mid_y, "flat"},
                    {"top edge", mid_x, b.Top, "up"},
                    {"bottom edge", mid_x, b.Bottom, "down"},
                    {"left edge", b.Left, mid_y, left_runs_on ? "flat" : "left"},
                    {"right edge", b.Right, mid_y, right_runs_on ? "flat" : "right"},
                    {"top-left corner", b.Left, b.Top, left_runs_on ? "up" : "up-left"},
                    {"bottom-right corner", b.Right, b.Bottom,
                     right_runs_on ? "down" : "down-right"},
                    {"bed line below", mid_x, b.Bottom + 1, "flat"},
                };
                for (const Case& c : cases)
                    EXPECT_EQ(Facing(wall.Pixel(c.x, c.y)), c.facing) << c.edge;
                if (!left_runs_on && b.Left > 0) {
                    EXPECT_EQ(Facing(wall.Pixel(b.Left - 1, mid_y)), "flat") << "joint";
                }
            }
        }
    }
}

TEST(NormalMaps, AWallWithoutMortarIsFlat) {
    TileState state = StateAt(32);
    state.Params.MortarSize = 0;
    BuildRects(state);
    TileImages tiles;
    RenderTileNormals(state, 100, tiles);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(tiles.Wall.Pixel(x, y), kFlatNormal);
}

// The floor: every plate bevelled on all four sides, the seams between them flat; a floor of
// no plates flat throughout.
TEST(NormalMaps, EveryPlateEdgeOfTheFloorFacesOutwardsAndTheSeamsAreFlat) {
    for (const int32_t plates : {1, 4}) {
        SCOPED_TRACE(plates);
        TileState state = StateAt(32);
        state.Params.Plates = plates;
        BuildRects(state);
        TileImages tiles;
        RenderTileNormals(state, 100, tiles);
        for (int32_t p = 1; p <= plates; ++p) {
            const Rect& r = state.PlateRects.PlateRect(p);
            const int32_t mid_x = (r.Left + r.Right) / 2, mid_y = (r.Top + r.Bottom) / 2;
            struct Case {
                const char* edge;
                int32_t x, y;
                const char* facing;
            };
            const Case cases[] = {
                {"middle", mid_x, mid_y, "flat"},
                {"top edge", mid_x, r.Top, "up"},
                {"bottom edge", mid_x, r.Bottom, "down"},
                {"left edge", r.Left, mid_y, "left"},
                {"right edge", r.Right, mid_y, "right"},
                {"top-left corner", r.Left, r.Top, "up-left"},
                {"top-right corner", r.Right, r.Top, "up-right"},
                {"bottom-left corner", r.Left, r.Bottom, "down-left"},
                {"bottom-right corner", r.Right, r.Bottom, "down-right"},
                {"seam left of it", r.Left - 1, mid_y, "flat"},
                {"seam above it", mid_x, r.Top - 1, "flat"},
            };
            for (const Case& c : cases)
                EXPECT_EQ(Facing(tiles.Floor.Pixel(c.x, c.y)), c.facing)
                    << "plate " << p << ", " << c.edge;
        }
    }
    TileState plain = StateAt(32);
    plain.Params.Plates = 0;
    BuildRects(plain);
    TileImages tiles;
    RenderTileNormals(plain, 100, tiles);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(tiles.Floor.Pixel(x, y), kFlatNormal);
}

// The kit at 32 px: a rim of 4 pixels (RimWidth 4), a lip of 10 rows (LipHeight 10).
constexpr int32_t kKitSize = 32;
constexpr int32_t kRim = 4;
constexpr int32_t kLip = 10;

const Bitmap& Shape(const KitImages& kit, uint8_t mask) {
    return kit.Shapes[static_cast<std::size_t>(BlobIndexOf(mask))];
}

KitImages KitNormals(Look look) {
    KitParameters kit;
    kit.WallLook = look;
    kit.RimWidth = 4;
    kit.LipHeight = 10;
    KitImages normals;
    RenderKitNormals(StateAt(kKitSize), kit, 100, normals);
    return normals;
}

// The kit's rim: a top falls towards every side that meets floor, so its rim faces that side;
// the top's surface is flat; an inner corner's notch continues its neighbours' rims; a face's
// lip falls towards the floor below it, and its ends towards the floor beside it.
TEST(NormalMaps, TheKitsRimFacesTheFloorItFallsTo) {
    const uint8_t all = 255;
    const uint8_t lone = 0;
    const uint8_t notch_north_west = all & ~kNorthWest;
    // Walls on every side but the north: the rim along the top only.
    const uint8_t open_north = kEast | kSouthEast | kSouth | kSouthWest | kWest;
    // A face with walls left and right and above: its lip, then the wall's bricks.
    const uint8_t face_in_a_row = kWest | kNorthWest | kNorth | kNorthEast | kEast;
    const int32_t mid = kKitSize / 2;
    const int32_t edge = kKitSize - 1;
    struct Case {
        const char* what;
        Look look;
        uint8_t mask;
        int32_t x, y;
        const char* facing;
    };
    const Case cases[] = {
        {"a full top is flat", Look::TopDown, all, mid, mid, "flat"},
        {"a lone top's surface is flat", Look::TopDown, lone, mid, mid, "flat"},
        {"its left rim faces left", Look::TopDown, lone, 1, mid, "left"},
        {"its top rim faces up", Look::TopDown, lone, mid, 1, "up"},
        {"its right rim faces right", Look::TopDown, lone, edge - 1, mid, "right"},
        {"its bottom rim faces down", Look::TopDown, lone, mid, edge - 1, "down"},
        {"its rim's inner edge too", Look::TopDown, lone, kRim - 1, mid, "left"},
        {"inside the rim is flat", Look::TopDown, lone, kRim, mid, "flat"},
        {"an outer corner's mitre faces both ways", Look::TopDown, lone, 0, 0, "up-left"},
        {"the outer corner's mitre, lower right", Look::TopDown, lone, edge, edge, "down-right"},
        {"an open north side only: its rim faces up", Look::TopDown, open_north, 1, 1, "up"},
        {"an open north side only: no left rim", Look::TopDown, open_north, 1, mid, "flat"},
        {"a notch continues the north wall's west rim", Look::TopDown, notch_north_west, kRim - 1,
         0, "left"},
        {"a notch continues the west wall's north rim", Look::TopDown, notch_north_west, 0,
         kRim - 1, "up"},
        {"past the notch the top is flat", Look::TopDown, notch_north_west, kRim, kRim, "flat"},
        {"a face's lip is flat above its rim", Look::ThreeQuarter, face_in_a_row, mid, 2, "flat"},
        {"the lip's front edge falls towards the floor", Look::ThreeQuarter, face_in_a_row, mid,
         kLip - 1, "down"},
        {"a lone face's lip has a left rim", Look::ThreeQuarter, lone, 1, kLip / 2, "left"},
        {"a lone face's end faces left, and south as every face", Look::ThreeQuarter, lone, 1,
         kLip + 12, "down-left"},
        {"and its other end right", Look::ThreeQuarter, lone, edge - 1, kLip + 12, "down-right"},
        {"a top over a face in three-quarter: no rim below", Look::ThreeQuarter, open_north, mid,
         edge, "flat"},
    };
    const KitImages top_down = KitNormals(Look::TopDown);
    const KitImages three_quarter = KitNormals(Look::ThreeQuarter);
    for (const Case& c : cases) {
        const KitImages& kit = c.look == Look::TopDown ? top_down : three_quarter;
        EXPECT_EQ(Facing(Shape(kit, c.mask).Pixel(c.x, c.y)), c.facing) << c.what;
    }
}

// Below the lip a face shows the wall's bricks shifted down by the lip, as the colours do: so
// the face's normals there are the wall's rows, shifted, each leaning south by kFaceTilt.
TEST(NormalMaps, AFacesBricksAreTheWallsReliefShiftedUnderTheLip) {
    const TileState state = StateAt(kKitSize);
    TileImages tiles;
    RenderTileNormals(state, 100, tiles);
    const KitImages kit = KitNormals(Look::ThreeQuarter);
    const uint8_t face_in_a_row = kWest | kNorthWest | kNorth | kNorthEast | kEast;
    const Bitmap& face = Shape(kit, face_in_a_row);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    for (int32_t y = kLip; y < kKitSize; ++y) {
        for (int32_t x = 0; x < kKitSize; ++x) {
            const Normal w = DecodeNormal(tiles.Wall.Pixel(x, y - kLip));
            const TColor leaned = EncodeNormal({w.X, w.Y - kFaceTilt * w.Z, w.Z});
            const TColor got = face.Pixel(x, y);
            ASSERT_TRUE(near(GetRed(got), GetRed(leaned)) &&
                        near(GetGreen(got), GetGreen(leaned)) &&
                        near(GetBlue(got), GetBlue(leaned)))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(kit.Floor, tiles.Floor);
}

// A face stands upright looking south: taken over its rows below the lip, each face leans south
// (-Y), so a light in front of the wall (south of it, above the map) lights it well and one the
// same distance behind it hardly; the brick's bevels keep their relief on top. The top over it
// keeps facing straight up where flat.
TEST(NormalMaps, AFaceLooksSouthSoOnlyALightInFrontOfItLightsIt) {
    const KitImages kit = KitNormals(Look::ThreeQuarter);
    const Normal in_front{0.0f, -0.6f, 0.8f};  // towards a light below the wall on the map
    const Normal behind{0.0f, 0.6f, 0.8f};
    const auto dot = [](Normal a, Normal b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    int32_t faces = 0;
    for (std::size_t i = 0; i < kit.Shapes.size(); ++i) {
        if ((kBlobMasks[i] & kSouth) != 0) continue;
        ++faces;
        const Bitmap& face = kit.Shapes[i];
        double y_sum = 0, front = 0, back = 0;
        int32_t pixels = 0;
        for (int32_t y = kLip; y < kKitSize; ++y) {
            for (int32_t x = 0; x < kKitSize; ++x) {
                const Normal n = DecodeNormal(face.Pixel(x, y));
                y_sum += n.Y;
                front += std::max(0.0f, dot(n, in_front));
                back += std::max(0.0f, dot(n, behind));
                ++pixels;
            }
        }
        EXPECT_LT(y_sum / pixels, -0.4) << int(kBlobMasks[i]);
        EXPECT_GT(front, 2.5 * back) << int(kBlobMasks[i]);
    }
    EXPECT_EQ(faces, 13) << "the kit's faces, whose S bit is clear";
    const uint8_t enclosed = 255;
    EXPECT_EQ(Shape(kit, enclosed).Pixel(kKitSize / 2, kKitSize / 2), kFlatNormal);
}

// A kit shape's normals depend on its mask alone, as its colours do, so the shapes of a kit
// placed by their masks meet without a seam: wherever two tops share a side, the rims along it
// mirror each other or are both absent.
TEST(NormalMaps, NeighbouringKitTopsMeetWithoutASeam) {
    const KitImages kit = KitNormals(Look::TopDown);
    // A wall to the east of a wall: the west tile's east column and the east tile's west
    // column both lie inside the mass, flat along the shared side away from the corners.
    const uint8_t west_tile = kEast;  // open on three sides
    const uint8_t east_tile = kWest;
    for (int32_t y = kRim; y < kKitSize - kRim; ++y) {
        EXPECT_EQ(Facing(Shape(kit, west_tile).Pixel(kKitSize - 1, y)), "flat") << y;
        EXPECT_EQ(Facing(Shape(kit, east_tile).Pixel(0, y)), "flat") << y;
    }
    // Along the north side both rims face up, row by row the same.
    for (int32_t y = 0; y < kRim; ++y) {
        EXPECT_EQ(Shape(kit, west_tile).Pixel(kKitSize - 1, y), Shape(kit, east_tile).Pixel(0, y))
            << y;
    }
}

}  // namespace
}  // namespace tessarine
