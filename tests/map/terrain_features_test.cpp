#include "map/terrain_features.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "map/dungeon.h"
#include "map/terrain_kinds.h"

namespace tessarine {
namespace {

bool Walkable(PaintedCell cell) {
    return cell == PaintedCell::Floor || cell == PaintedCell::Grass || cell == PaintedCell::Sand;
}

// The walkable cells reached from the first one, by steps to the four sides.
std::size_t Reached(const PaintedGrid& grid) {
    std::vector<bool> seen(grid.Cells.size());
    std::vector<std::pair<int32_t, int32_t>> todo;
    for (std::size_t i = 0; i < grid.Cells.size() && todo.empty(); ++i) {
        if (Walkable(grid.Cells[i])) {
            todo.emplace_back(static_cast<int32_t>(i) % grid.Columns,
                              static_cast<int32_t>(i) / grid.Columns);
            seen[i] = true;
        }
    }
    std::size_t count = todo.size();
    while (!todo.empty()) {
        const auto [c, r] = todo.back();
        todo.pop_back();
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (!Walkable(grid.At(c + dc, r + dr))) continue;
            const std::size_t i = CellIndex(grid.Columns, c + dc, r + dr);
            if (seen[i]) continue;
            seen[i] = true;
            ++count;
            todo.emplace_back(c + dc, r + dr);
        }
    }
    return count;
}

// The features turn floor into every kind and nothing else: the walls stay where they were, a
// pool, chasm or river keeps floor between it and any wall, and every cell one can walk on is
// still reached from every other.
TEST(TerrainFeatures, TheSampleDungeonHoldsEveryKindAndStaysOneWalkableWhole) {
    for (const uint64_t seed : {1ull, 7ull, 42ull, 1234567ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PaintedGrid plain = SampleDungeon(64, 48, seed, Look::ThreeQuarter);
        const PaintedGrid with = SampleDungeonWithKinds(64, 48, seed);
        ASSERT_EQ(with.Cells.size(), plain.Cells.size());
        std::set<PaintedCell> kinds;
        std::size_t walkable = 0;
        for (std::size_t i = 0; i < with.Cells.size(); ++i) {
            kinds.insert(with.Cells[i]);
            walkable += Walkable(with.Cells[i]) ? 1 : 0;
            if (with.Cells[i] != plain.Cells[i]) {
                EXPECT_EQ(plain.Cells[i], PaintedCell::Floor) << "cell " << i;
            }
            if (!PaintKindOf(with.Cells[i]).Lowered) continue;
            const int32_t c = static_cast<int32_t>(i) % with.Columns;
            const int32_t r = static_cast<int32_t>(i) / with.Columns;
            for (int32_t dr = -1; dr <= 1; ++dr) {
                for (int32_t dc = -1; dc <= 1; ++dc)
                    EXPECT_NE(with.At(c + dc, r + dr), PaintedCell::Wall) << c << "," << r;
            }
        }
        EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kPaintKindCount));
        EXPECT_EQ(Reached(with), walkable);
    }
    // A dungeon too small for a feature goes without it.
    EXPECT_NO_THROW(SampleDungeonWithKinds(kMinDungeonSide, kMinDungeonSide, 5));
}

}  // namespace
}  // namespace tessarine
