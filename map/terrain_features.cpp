#include "map/terrain_features.h"

#include <optional>

#include "map/dungeon.h"
#include "render/random_source.h"

namespace tessarine {

namespace {

// A rectangle of cells, inclusive of its first cells, exclusive of Column + Columns.
struct Area {
    int32_t Column, Row, Columns, Rows;
};

bool AllFloor(const PaintedGrid& grid, const Area& a) {
    for (int32_t r = a.Row; r < a.Row + a.Rows; ++r) {
        for (int32_t c = a.Column; c < a.Column + a.Columns; ++c) {
            if (grid.At(c, r) != PaintedCell::Floor) return false;
        }
    }
    return true;
}

// A place for an area of that size with a border of floor `margin` wide all round: the first
// that fits, looking row by row from a random cell on and round to it; none when none fits.
std::optional<Area> FindArea(const PaintedGrid& grid, int32_t columns, int32_t rows, int32_t margin,
                             RandomSource& random) {
    const int32_t span_c = grid.Columns - columns - 2 * margin + 1;
    const int32_t span_r = grid.Rows - rows - 2 * margin + 1;
    if (span_c <= 0 || span_r <= 0) return std::nullopt;
    const int32_t places = span_c * span_r, start = random.Below(places);
    for (int32_t k = 0; k < places; ++k) {
        const int32_t place = (start + k) % places;
        const Area outer{place % span_c, place / span_c, columns + 2 * margin, rows + 2 * margin};
        if (AllFloor(grid, outer))
            return Area{outer.Column + margin, outer.Row + margin, columns, rows};
    }
    return std::nullopt;
}

void Paint(PaintedGrid& grid, int32_t column, int32_t row, PaintedCell cell) {
    if (grid.At(column, row) == PaintedCell::Floor)
        grid.Cells[CellIndex(grid.Columns, column, row)] = cell;
}

// An area filled with a kind, its corners left floor so the shape reads as a blob.
void Blob(PaintedGrid& grid, const Area& a, PaintedCell cell) {
    for (int32_t r = a.Row; r < a.Row + a.Rows; ++r) {
        for (int32_t c = a.Column; c < a.Column + a.Columns; ++c) {
            const bool corner_column = c == a.Column || c == a.Column + a.Columns - 1;
            const bool corner_row = r == a.Row || r == a.Row + a.Rows - 1;
            // A blob too small to lose its corners keeps them.
            const bool round = a.Columns >= 3 && a.Rows >= 3;
            if (!(round && corner_column && corner_row)) Paint(grid, c, r, cell);
        }
    }
}

// A river two cells wide running down the area, a floor bridge across its middle row.
void River(PaintedGrid& grid, const Area& a, PaintedCell cell) {
    const int32_t bridge = a.Row + a.Rows / 2;
    for (int32_t r = a.Row; r < a.Row + a.Rows; ++r) {
        if (r == bridge) continue;
        // The river bends: one column over in the lower half.
        const int32_t left = a.Column + (r > bridge ? 1 : 0);
        Paint(grid, left, r, cell);
        Paint(grid, left + 1, r, cell);
    }
}

// A patch of cover: the floor cells within a rough disc around a floor cell.
void Patch(PaintedGrid& grid, PaintedCell cell, int32_t radius, RandomSource& random) {
    for (int32_t attempt = 0; attempt < 200; ++attempt) {
        const int32_t column = random.Below(grid.Columns), row = random.Below(grid.Rows);
        if (grid.At(column, row) != PaintedCell::Floor) continue;
        for (int32_t dr = -radius; dr <= radius; ++dr) {
            for (int32_t dc = -radius; dc <= radius; ++dc) {
                const int32_t reach = radius * radius + random.Below(radius + 1);
                if (dc * dc + dr * dr <= reach) Paint(grid, column + dc, row + dr, cell);
            }
        }
        return;
    }
}

}  // namespace

void AddTerrainFeatures(PaintedGrid& dungeon, uint64_t seed) {
    // Its own draws, after every number the dungeon and the tiles use.
    RandomSource random(SplitMix64::Mix(DungeonSeed(seed) ^ 0x7465727261696E73ull));
    // Each feature as large as a room holds, smaller sizes tried where none does.
    const auto place = [&](std::initializer_list<std::pair<int32_t, int32_t>> sizes, auto&& draw) {
        for (const auto& [columns, rows] : sizes) {
            if (const auto area = FindArea(dungeon, columns, rows, 1, random)) {
                draw(*area);
                return;
            }
        }
    };
    place({{4, 3}, {3, 3}, {2, 2}}, [&](const Area& a) { Blob(dungeon, a, PaintedCell::Water); });
    place({{3, 6}, {3, 4}, {3, 3}}, [&](const Area& a) { River(dungeon, a, PaintedCell::Lava); });
    place({{3, 3}, {2, 2}}, [&](const Area& a) { Blob(dungeon, a, PaintedCell::Chasm); });
    for (int32_t i = 0; i < 3; ++i)
        Patch(dungeon, PaintedCell::Grass, 2, random);
    for (int32_t i = 0; i < 2; ++i)
        Patch(dungeon, PaintedCell::Sand, 2, random);
}

PaintedGrid SampleDungeonWithKinds(int32_t columns, int32_t rows, uint64_t seed, Look look) {
    PaintedGrid dungeon = SampleDungeon(columns, rows, seed, look);
    AddTerrainFeatures(dungeon, seed);
    return dungeon;
}

}  // namespace tessarine
