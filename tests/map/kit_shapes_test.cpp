#include "map/kit_shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "map/dungeon.h"
#include "render/kit_tiles.h"
#include "support/default_tile_state.h"
#include "support/neighbourhood_map.h"

namespace tessarine {
namespace {

using maptest::AllNeighbourhoods;
using maptest::NeighbourhoodCentre;

// A 3 x 3 painting: the centre wall, each neighbour wall where its bit of `neighbours` is set.
PaintedGrid Neighbourhood(int32_t neighbours) {
    PaintedGrid painted{3, 3, std::vector<PaintedCell>(9, PaintedCell::Floor)};
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            const uint8_t bit = NeighbourBitOf({column - 1, row - 1});
            const bool wall = bit == 0 || (neighbours & bit) != 0;
            if (wall) painted.Cells[CellIndex(3, column, row)] = PaintedCell::Wall;
        }
    }
    return painted;
}

TEST(KitShapes, The256NeighbourhoodsComeDownToThe47Masks) {
    std::set<int32_t> masks;
    for (int32_t n = 0; n < 256; ++n) {
        const uint8_t mask = WallMask(Neighbourhood(n), 1, 1);
        // A corner survives only with both sides beside it.
        const struct {
            uint8_t corner, sides;
        } corners[] = {{kNorthEast, kNorth | kEast},
                       {kSouthEast, kSouth | kEast},
                       {kSouthWest, kSouth | kWest},
                       {kNorthWest, kNorth | kWest}};
        for (const auto& c : corners) {
            const bool both = (n & c.sides) == c.sides;
            EXPECT_EQ((mask & c.corner) != 0, both && (n & c.corner) != 0) << n;
        }
        EXPECT_EQ(mask & (kNorth | kEast | kSouth | kWest), n & (kNorth | kEast | kSouth | kWest));
        EXPECT_NE(KitIndexOf(mask), -1) << n;
        masks.insert(mask);
    }
    EXPECT_EQ(masks.size(), 47u);
    EXPECT_EQ(masks, std::set<int32_t>(kBlobMasks.begin(), kBlobMasks.end()));
}

TEST(KitShapes, MasksAndIndicesAreOneToOne) {
    std::set<int32_t> indices;
    for (int32_t m = 0; m < 256; ++m) {
        const int32_t index = KitIndexOf(static_cast<uint8_t>(m));
        if (ReducedMask(static_cast<uint8_t>(m)) != m) {
            EXPECT_EQ(index, -1) << m;
            continue;
        }
        ASSERT_GE(index, 0) << m;
        ASSERT_LT(index, kBlobMaskCount) << m;
        EXPECT_EQ(KitMaskAt(index), m);
        indices.insert(index);
    }
    EXPECT_EQ(indices.size(), 47u);
    EXPECT_THROW(KitMaskAt(-1), std::out_of_range);
    EXPECT_THROW(KitMaskAt(kBlobMaskCount), std::out_of_range);
}

TEST(KitShapes, TheLayoutIsTheDocumented7By7Arrangement) {
    // The table drawn in map/kit_shapes.h, row by row; 256 stands for the floor, -1 for the
    // empty cell.
    const int32_t drawn[kKitLayoutRows][kKitLayoutColumns] = {
        {0, 1, 4, 5, 7, 16, 17},
        {20, 21, 23, 28, 29, 31, 64},
        {65, 68, 69, 71, 80, 81, 84},
        {85, 87, 92, 93, 95, 112, 113},
        {116, 117, 119, 124, 125, 127, 193},
        {197, 199, 209, 213, 215, 221, 223},
        {241, 245, 247, 253, 255, 256, -1},
    };
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
        const LayoutCell cell = KitCellOf(index);
        ASSERT_GE(cell.Column, 0);
        ASSERT_LT(cell.Column, kKitLayoutColumns);
        ASSERT_GE(cell.Row, 0);
        ASSERT_LT(cell.Row, kKitLayoutRows);
        const int32_t shown = drawn[cell.Row][cell.Column];
        EXPECT_EQ(shown, index == kKitFloorIndex ? 256 : KitMaskAt(index)) << index;
        cells.insert({cell.Column, cell.Row});
    }
    EXPECT_EQ(cells.size(), 48u);
    EXPECT_THROW(KitCellOf(kKitFloorIndex + 1), std::out_of_range);
    EXPECT_THROW(KitCellOf(-1), std::out_of_range);
}

TEST(KitShapes, ThirteenFacesInThreeQuarterAndOnlyTopsTopDown) {
    int32_t faces = 0;
    for (const uint8_t mask : kBlobMasks) {
        const KitKind kind = KitKindOf(mask, Look::ThreeQuarter);
        EXPECT_EQ(kind == KitKind::Face, (mask & kSouth) == 0) << int{mask};
        EXPECT_EQ(KitKindOf(mask, Look::TopDown), KitKind::Top);
        EXPECT_EQ(KitKindOf(mask, Look::Classic), kind);
        faces += kind == KitKind::Face ? 1 : 0;
    }
    EXPECT_EQ(faces, kKitFaceCount);
    EXPECT_EQ(kBlobMaskCount - faces, 34);
    EXPECT_EQ(kKitTopCount, 34);
}

TEST(KitShapes, EveryCellOfAPaintingHoldingAll256NeighbourhoodsGetsTheShapeOfItsMask) {
    const PaintedGrid painted = AllNeighbourhoods();
    const KitGrid kit = PlaceKit(painted);
    ASSERT_EQ(kit.Columns, painted.Columns);
    ASSERT_EQ(kit.Rows, painted.Rows);
    // The centres, against the neighbourhood they were painted with.
    std::set<int32_t> shapes;
    for (int32_t n = 0; n < 256; ++n) {
        const maptest::CellAt centre = NeighbourhoodCentre(n);
        const int32_t index = kit.At(centre.Column, centre.Row);
        EXPECT_EQ(index, KitIndexOf(ReducedMask(static_cast<uint8_t>(n)))) << n;
        shapes.insert(index);
    }
    EXPECT_EQ(shapes.size(), 47u);
    // Every other cell, against its own mask.
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column) {
            const int32_t expected = painted.IsFloor(column, row)
                                         ? kKitFloorIndex
                                         : KitIndexOf(WallMask(painted, column, row));
            EXPECT_EQ(kit.At(column, row), expected) << column << ", " << row;
        }
    }
}

// Drawn with a flat grey surface, every pixel of a placed map is the plain surface ('p'), its
// rim ('r') or something else ('x': bricks, a face's end edge, a rounded corner).
constexpr TColor kGrey = MakeColor(100, 100, 100);

struct Drawn {
    KitImages Kit;
    std::vector<std::string> Classes;  // per shape index, row by row
};

Drawn DrawnKit(Look look, int32_t size, int16_t rim, int16_t lip) {
    TileState state = DefaultTileState();
    state.Params.TileSize = size;
    ResetLayout(state);
    KitParameters params;
    params.WallLook = look;
    params.TopColor = kGrey;
    params.TopNoiseChance = 0;
    params.RimWidth = rim;
    params.LipHeight = lip;
    Drawn drawn;
    RandomSource random(9);
    RenderKit(state, params, drawn.Kit, random);
    const TColor lit = ScaleColor(kGrey, Factor(params.RimLightFactor));
    const TColor dark = ScaleColor(kGrey, Factor(params.RimDarkFactor));
    for (const Bitmap& shape : drawn.Kit.Shapes) {
        std::string classes;
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                const TColor c = shape.Pixel(x, y);
                classes += c == kGrey ? 'p' : (c == lit || c == dark) ? 'r' : 'x';
            }
        }
        drawn.Classes.push_back(classes);
    }
    return drawn;
}

TEST(KitShapes, PlacedShapesJoinWithoutASeamAndFrameEveryFloor) {
    // Across the edge between two wall cells the upper surface runs on (plain meets plain) and
    // a rim never stops at the edge (a rim meets a rim, or a face's bricks beside it); a wall
    // pixel beside a floor cell is never plain surface. Checked on the painting of all 256
    // neighbourhoods and on a sample dungeon, in both looks.
    struct Case {
        Look look;
        int32_t size;
        int16_t rim, lip;
    };
    const Case cases[] = {
        {Look::ThreeQuarter, 16, 3, 6},  {Look::ThreeQuarter, 32, 3, 6},
        {Look::ThreeQuarter, 32, 8, 16}, {Look::ThreeQuarter, 16, 4, 2},
        {Look::TopDown, 16, 3, 6},       {Look::TopDown, 32, 1, 6},
    };
    const PaintedGrid paintings[] = {AllNeighbourhoods(), SampleDungeon(64, 48, 3)};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LookName(c.look)) + " " + std::to_string(c.size) + " rim " +
                     std::to_string(c.rim) + " lip " + std::to_string(c.lip));
        const Drawn drawn = DrawnKit(c.look, c.size, c.rim, c.lip);
        const int32_t s = c.size;
        const bool lip_is_rim = KitPixels(c.lip, s) <= KitPixels(c.rim, s);
        for (const PaintedGrid& painted : paintings) {
            const KitGrid kit = PlaceKit(painted);
            const auto class_at = [&](int32_t column, int32_t row, int32_t x, int32_t y) {
                return drawn.Classes[static_cast<std::size_t>(kit.At(column, row))]
                                    [static_cast<std::size_t>(y * s + x)];
            };
            int32_t faults = 0;
            for (int32_t row = 0; row < painted.Rows && faults < 5; ++row) {
                for (int32_t column = 0; column < painted.Columns && faults < 5; ++column) {
                    if (painted.IsFloor(column, row)) continue;
                    const auto check = [&](int32_t dc, int32_t dr) {
                        const int32_t nc = column + dc, nr = row + dr;
                        if (nc >= painted.Columns || nr >= painted.Rows) return;
                        const bool floor = painted.IsFloor(nc, nr);
                        for (int32_t i = 0; i < s; ++i) {
                            const int32_t x = dc != 0 ? s - 1 : i, y = dr != 0 ? s - 1 : i;
                            const char here = class_at(column, row, x, y);
                            if (floor) {
                                // A face stands on the floor below it with its bricks.
                                const bool face_bottom = c.look == Look::ThreeQuarter && dr != 0;
                                if (here == 'p' && !face_bottom) {
                                    ADD_FAILURE() << "no rim at " << column << ", " << row
                                                  << " pixel " << x << ", " << y;
                                    ++faults;
                                }
                                continue;
                            }
                            const char there = class_at(nc, nr, dc != 0 ? 0 : i, dr != 0 ? 0 : i);
                            // A lip no taller than the rim is all rim: the top's edge along the
                            // upper edge of a face, and of a top turning down beside a face.
                            const uint8_t below = KitMaskAt(kit.At(nc, nr));
                            const bool beside_face =
                                ((below & (kSouth | kWest | kSouthWest)) == (kSouth | kWest)) ||
                                ((below & (kSouth | kEast | kSouthEast)) == (kSouth | kEast));
                            const bool lip_under_top =
                                dr != 0 && lip_is_rim && c.look == Look::ThreeQuarter &&
                                (KitKindOf(below, c.look) == KitKind::Face || beside_face);
                            if ((here == 'p') != (there == 'p') && !lip_under_top) {
                                ADD_FAILURE()
                                    << "seam between " << column << ", " << row << " and " << nc
                                    << ", " << nr << " at " << i << ": " << here << there;
                                ++faults;
                            }
                        }
                    };
                    check(1, 0);
                    check(0, 1);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
