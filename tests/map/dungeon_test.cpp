#include "map/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "map/kit_shapes.h"
#include "map/variants.h"
#include "render/random_source.h"

namespace tessarine {
namespace {

struct Size {
    int32_t Columns;
    int32_t Rows;
};

std::string SizeText(const Size& size) {
    return std::to_string(size.Columns) + " x " + std::to_string(size.Rows);
}

int64_t FloorCount(const PaintedGrid& grid) {
    int64_t count = 0;
    for (const PaintedCell cell : grid.Cells)
        count += cell == PaintedCell::Floor ? 1 : 0;
    return count;
}

// The floor cells a walk in the four directions reaches from the first floor cell.
int64_t ReachableFloor(const PaintedGrid& grid) {
    std::vector<bool> seen(grid.Cells.size(), false);
    const auto index = [&](int32_t column, int32_t row) {
        return CellIndex(grid.Columns, column, row);
    };
    std::deque<std::pair<int32_t, int32_t>> open;
    for (int32_t row = 0; row < grid.Rows && open.empty(); ++row) {
        for (int32_t column = 0; column < grid.Columns && open.empty(); ++column) {
            if (grid.IsFloor(column, row)) open.emplace_back(column, row);
        }
    }
    if (open.empty()) return 0;
    seen[index(open.front().first, open.front().second)] = true;
    int64_t reached = 0;
    while (!open.empty()) {
        const auto [column, row] = open.front();
        open.pop_front();
        ++reached;
        const std::pair<int32_t, int32_t> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& [dc, dr] : steps) {
            const int32_t c = column + dc, r = row + dr;
            if (!grid.IsFloor(c, r) || seen[index(c, r)]) continue;
            seen[index(c, r)] = true;
            open.emplace_back(c, r);
        }
    }
    return reached;
}

// Floor cells with wall on both sides across or both sides down: a corridor one cell wide.
bool HasNarrowPassage(const PaintedGrid& grid) {
    for (int32_t row = 0; row < grid.Rows; ++row) {
        for (int32_t column = 0; column < grid.Columns; ++column) {
            if (!grid.IsFloor(column, row)) continue;
            const bool across = !grid.IsFloor(column, row - 1) && !grid.IsFloor(column, row + 1) &&
                                grid.IsFloor(column - 1, row) && grid.IsFloor(column + 1, row);
            const bool down = !grid.IsFloor(column - 1, row) && !grid.IsFloor(column + 1, row) &&
                              grid.IsFloor(column, row - 1) && grid.IsFloor(column, row + 1);
            if (across || down) return true;
        }
    }
    return false;
}

// Two rows of floor with wall above and below for three cells across, or the same down the
// map: a corridor two cells wide (a room is at least three cells on each side).
bool HasWidePassage(const PaintedGrid& grid) {
    const auto wide_at = [&](int32_t column, int32_t row, bool across) {
        for (int32_t along = 0; along < 3; ++along) {
            for (int32_t side = -1; side <= 2; ++side) {
                const int32_t c = across ? column + along : column + side;
                const int32_t r = across ? row + side : row + along;
                const bool floor_wanted = side == 0 || side == 1;
                if (grid.IsFloor(c, r) != floor_wanted) return false;
            }
        }
        return true;
    };
    for (int32_t row = 0; row < grid.Rows; ++row) {
        for (int32_t column = 0; column < grid.Columns; ++column) {
            if (wide_at(column, row, true) || wide_at(column, row, false)) return true;
        }
    }
    return false;
}

// One or two wall cells, one above the other, with floor in all the cells around them.
bool HasPillar(const PaintedGrid& grid) {
    for (int32_t row = 0; row < grid.Rows; ++row) {
        for (int32_t column = 0; column < grid.Columns; ++column) {
            for (const int32_t height : {1, 2}) {
                bool pillar = true;
                for (int32_t r = row - 1; r <= row + height && pillar; ++r) {
                    for (int32_t c = column - 1; c <= column + 1 && pillar; ++c) {
                        const bool inside = c == column && r >= row && r < row + height;
                        pillar = grid.IsFloor(c, r) != inside;
                    }
                }
                if (pillar) return true;
            }
        }
    }
    return false;
}

const Size kSizes[] = {{16, 16}, {256, 256}, {16, 256}, {256, 16}, {24, 16}, {40, 30}, {97, 61}};

TEST(Dungeon, EveryFloorCellIsReachableAndTheBorderIsWall) {
    for (const Size& size : kSizes) {
        for (const uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
            for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
                SCOPED_TRACE(SizeText(size) + ", seed " + std::to_string(seed) + ", " +
                             LookName(look));
                const PaintedGrid dungeon = SampleDungeon(size.Columns, size.Rows, seed, look);
                ASSERT_EQ(dungeon.Columns, size.Columns);
                ASSERT_EQ(dungeon.Rows, size.Rows);
                ASSERT_EQ(dungeon.Cells.size(), static_cast<std::size_t>(size.Columns) *
                                                    static_cast<std::size_t>(size.Rows));
                for (int32_t column = 0; column < size.Columns; ++column) {
                    EXPECT_FALSE(dungeon.IsFloor(column, 0)) << "top, column " << column;
                    EXPECT_FALSE(dungeon.IsFloor(column, size.Rows - 1))
                        << "bottom, column " << column;
                }
                for (int32_t row = 0; row < size.Rows; ++row) {
                    EXPECT_FALSE(dungeon.IsFloor(0, row)) << "left, row " << row;
                    EXPECT_FALSE(dungeon.IsFloor(size.Columns - 1, row)) << "right, row " << row;
                }
                const int64_t floor = FloorCount(dungeon);
                EXPECT_EQ(ReachableFloor(dungeon), floor);
                // Enough floor to walk around in, enough rock to see the rooms as rooms.
                const double share =
                    static_cast<double>(floor) / static_cast<double>(dungeon.Cells.size());
                EXPECT_GE(share, 0.15);
                EXPECT_LE(share, 0.6);
            }
        }
    }
}

TEST(Dungeon, TheSameSeedAndSizeGiveTheSameDungeonAndOtherSeedsOthers) {
    for (const Size& size : kSizes) {
        for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
            SCOPED_TRACE(SizeText(size) + ", " + LookName(look));
            const PaintedGrid first = SampleDungeon(size.Columns, size.Rows, 7, look);
            EXPECT_EQ(SampleDungeon(size.Columns, size.Rows, 7, look).Cells, first.Cells);
            for (const uint64_t other : {8ull, 7ull + SplitMix64::kGamma, 0ull}) {
                EXPECT_NE(SampleDungeon(size.Columns, size.Rows, other, look).Cells, first.Cells)
                    << "seed " << other;
            }
        }
    }
    // The kit's looks share one dungeon, which differs from the classic's.
    EXPECT_EQ(SampleDungeon(64, 48, 7, Look::TopDown).Cells,
              SampleDungeon(64, 48, 7, Look::ThreeQuarter).Cells);
    EXPECT_NE(SampleDungeon(64, 48, 7, Look::Classic).Cells,
              SampleDungeon(64, 48, 7, Look::ThreeQuarter).Cells);
}

TEST(Dungeon, TheLayoutDrawsNoNumberTheNoiseOrTheRoomScatterDraws) {
    for (const uint64_t seed : {uint64_t{0}, uint64_t{42}, ~uint64_t{0}}) {
        // Number -1 of the sequence the noise draws from: a source started two steps
        // earlier draws it, then the room's scatter (number 0), then the noise's first.
        RandomSource earlier(seed - 2 * SplitMix64::kGamma);
        EXPECT_EQ(earlier.NextSeed(), DungeonSeed(seed));
        EXPECT_EQ(earlier.NextSeed(), RoomScatterSeed(seed));
        EXPECT_EQ(earlier.NextSeed(), RandomSource(seed).NextSeed());
        EXPECT_NE(DungeonSeed(seed), RoomScatterSeed(seed));
        RandomSource noise(seed);
        for (int32_t k = 1; k <= 4096; ++k)
            ASSERT_NE(DungeonSeed(seed), noise.NextSeed()) << seed << " number " << k;
    }
}

TEST(Dungeon, BigDungeonsHaveNarrowAndWideCorridorsAndPillars) {
    for (const uint64_t seed : {1ull, 2ull, 3ull}) {
        SCOPED_TRACE(seed);
        const PaintedGrid dungeon = SampleDungeon(96, 64, seed);
        EXPECT_TRUE(HasNarrowPassage(dungeon));
        EXPECT_TRUE(HasWidePassage(dungeon));
        EXPECT_TRUE(HasPillar(dungeon));
    }
}

TEST(Dungeon, SizesOutOfRangeAreRefusedNamingTheSizeAndTheRange) {
    struct Case {
        Size size;
        const char* message;
    };
    const Case cases[] = {
        {{15, 16},
         "A dungeon of 15 x 16 tiles is too small: each side must be from 16 to 256 tiles"},
        {{16, 15},
         "A dungeon of 16 x 15 tiles is too small: each side must be from 16 to 256 tiles"},
        {{257, 16},
         "A dungeon of 257 x 16 tiles is too large: each side must be from 16 to 256 tiles"},
        {{16, 257},
         "A dungeon of 16 x 257 tiles is too large: each side must be from 16 to 256 tiles"},
        {{0, 0}, "A dungeon of 0 x 0 tiles is too small: each side must be from 16 to 256 tiles"},
        {{-1, 300},
         "A dungeon of -1 x 300 tiles is too small: each side must be from 16 to 256 tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SizeText(c.size));
        EXPECT_EQ(DungeonSizeProblem(c.size.Columns, c.size.Rows), c.message);
        try {
            SampleDungeon(c.size.Columns, c.size.Rows, 1);
            ADD_FAILURE() << "not refused";
        } catch (const MapSizeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    for (const Size& size : kSizes)
        EXPECT_EQ(DungeonSizeProblem(size.Columns, size.Rows), "") << SizeText(size);
}

// The kit's dungeon furnishes its rooms to show the kit: over a 64 x 48 map at least 40 of the 47
// shapes, among them the lone pillar (mask 0), the 2 x 2 pillar's four corners, a wall one cell
// thick across (a face with floor above and below) and down (a top with floor west and east),
// and a diagonal run's steps. Every seed tried, in either kit look.
TEST(Dungeon, TheKitsDungeonUsesAtLeastFortyOfTheFortySevenShapes) {
    const uint8_t wanted[] = {
        0,                            // a lone pillar
        kEast | kSouthEast | kSouth,  // a 2 x 2 pillar's top left
        kWest | kSouthWest | kSouth,  // its top right
        kNorth | kNorthEast | kEast,  // its bottom left
        kWest | kNorthWest | kNorth,  // its bottom right
        kWest | kEast,                // a wall across, one thick
        kNorth | kSouth,              // a wall down, one thick
    };
    for (const uint64_t seed : {1ull, 2ull, 3ull, 7ull, 42ull}) {
        for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + LookName(look));
            const PaintedGrid dungeon = SampleDungeon(64, 48, seed, look);
            std::vector<bool> used(kKitFloorIndex, false);
            for (const int32_t index : PlaceKit(dungeon).Cells)
                if (index != kKitFloorIndex) used[static_cast<std::size_t>(index)] = true;
            EXPECT_GE(std::count(used.begin(), used.end(), true), 40);
            for (const uint8_t mask : wanted)
                EXPECT_TRUE(used[static_cast<std::size_t>(KitIndexOf(mask))]) << int(mask);
        }
    }
}

}  // namespace
}  // namespace tessarine
