#include "map/dungeon.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "render/random_source.h"

namespace tessarine {

namespace {

constexpr int32_t kMinRoomSideInDungeon = 3;
constexpr int32_t kMaxRoomSideInDungeon = 12;
// Wall cells that must lie between two rooms: with fewer, two rooms would read as one.
constexpr int32_t kRoomGap = 2;
// A room this big on both sides may get pillars; smaller ones would be crowded by them.
constexpr int32_t kPillarRoomSide = 7;
// One room per this many cells of the map at most, and this many tries per room (at least
// kLeastTries on a small map, where few places are free): enough to fill the map with rooms and
// corridors while leaving rock between them.
constexpr int32_t kCellsPerRoom = 64;
constexpr int32_t kTriesPerRoom = 8;
constexpr int32_t kLeastTries = 256;

struct RoomRect {
    int32_t Left;
    int32_t Top;
    int32_t Columns;
    int32_t Rows;

    int32_t Right() const { return Left + Columns - 1; }
    int32_t Bottom() const { return Top + Rows - 1; }
    int32_t CentreColumn() const { return Left + Columns / 2; }
    int32_t CentreRow() const { return Top + Rows / 2; }

    bool FarFrom(const RoomRect& other) const {
        return Left > other.Right() + kRoomGap || other.Left > Right() + kRoomGap ||
               Top > other.Bottom() + kRoomGap || other.Top > Bottom() + kRoomGap;
    }
};

class Canvas {
  public:
    // With `keep`, no cell that is floor in it is ever walled: the corridors' cells, so that
    // what is built in a room leaves every corridor through it open.
    explicit Canvas(PaintedGrid& grid, const PaintedGrid* keep = nullptr)
        : grid_(grid), keep_(keep) {}

    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, PaintedCell cell) {
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column)
                Set(column, row, cell);
        }
    }

    void Set(int32_t column, int32_t row, PaintedCell cell) {
        if (cell == PaintedCell::Wall && keep_ != nullptr && keep_->IsFloor(column, row)) return;
        grid_.Cells[CellIndex(grid_.Columns, column, row)] = cell;
    }

    bool AllFloor(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                if (!grid_.IsFloor(column, row)) return false;
            }
        }
        return true;
    }

    bool AllWall(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                if (grid_.IsFloor(column, row)) return false;
            }
        }
        return true;
    }

    // Inside the border: the border stays wall whatever is dug.
    bool Inner(int32_t column, int32_t row) const {
        return column > 0 && row > 0 && column < grid_.Columns - 1 && row < grid_.Rows - 1;
    }

    PaintedGrid& Grid() { return grid_; }

  private:
    PaintedGrid& grid_;
    const PaintedGrid* keep_;
};

// The rooms' sides and how many rooms a map of some size tries to hold.
struct RoomSizes {
    int32_t Least;
    int32_t Most;
    int32_t CellsPerRoom;
};
constexpr RoomSizes kClassicRooms{kMinRoomSideInDungeon, kMaxRoomSideInDungeon, kCellsPerRoom};
// The kit's rooms are larger, so most have room for a feature; on a map under 32 cells a
// side they would be one or two, and it takes the classic's.
constexpr RoomSizes kKitRooms{7, 16, 64};
constexpr int32_t kKitRoomsMapSide = 32;
// A room of the kit's dungeon this big on both sides gets a feature.
constexpr int32_t kFeatureRoomSide = 6;

// A room spans at most a third of the map, so that a small map holds several rooms.
int32_t MostRoomSide(int32_t map_side, const RoomSizes& sizes) {
    return std::clamp(map_side / 3, sizes.Least + 2, sizes.Most);
}

// Rooms at random places inside the border, each kept only when it is far from every room
// kept before. The first try always fits, so there is at least one room.
std::vector<RoomRect> PlaceRooms(int32_t columns, int32_t rows, const RoomSizes& sizes,
                                 RandomSource& random) {
    const int32_t inner_columns = columns - 2;
    const int32_t inner_rows = rows - 2;
    const int32_t wanted = std::max(2, columns * rows / sizes.CellsPerRoom);
    std::vector<RoomRect> rooms;
    for (int32_t attempt = 0; attempt < std::max(wanted * kTriesPerRoom, kLeastTries); ++attempt) {
        if (static_cast<int32_t>(rooms.size()) == wanted) break;
        RoomRect room{};
        const int32_t most_columns = MostRoomSide(columns, sizes);
        const int32_t most_rows = MostRoomSide(rows, sizes);
        room.Columns = sizes.Least + random.Below(most_columns - sizes.Least + 1);
        room.Rows = sizes.Least + random.Below(most_rows - sizes.Least + 1);
        room.Left = 1 + random.Below(inner_columns - room.Columns + 1);
        room.Top = 1 + random.Below(inner_rows - room.Rows + 1);
        const bool fits = std::all_of(rooms.begin(), rooms.end(),
                                      [&](const RoomRect& kept) { return room.FarFrom(kept); });
        if (fits) rooms.push_back(room);
    }
    return rooms;
}

int32_t Distance(const RoomRect& a, const RoomRect& b) {
    return std::abs(a.CentreColumn() - b.CentreColumn()) + std::abs(a.CentreRow() - b.CentreRow());
}

// An L-shaped corridor from a's centre to b's, `width` cells wide to the right of and below
// the centre line. A room's centre lies at least one cell inside its right and bottom edges,
// so a corridor two wide stays inside the border.
void DigCorridor(Canvas& canvas, const RoomRect& a, const RoomRect& b, int32_t width,
                 bool across_first) {
    const int32_t column_a = a.CentreColumn(), row_a = a.CentreRow();
    const int32_t column_b = b.CentreColumn(), row_b = b.CentreRow();
    const int32_t bend_column = across_first ? column_b : column_a;
    const int32_t bend_row = across_first ? row_a : row_b;
    const auto dig = [&](int32_t column_from, int32_t row_from, int32_t column_to, int32_t row_to) {
        canvas.Fill(std::min(column_from, column_to), std::min(row_from, row_to),
                    std::max(column_from, column_to) + width - 1,
                    std::max(row_from, row_to) + width - 1, PaintedCell::Floor);
    };
    dig(column_a, row_a, bend_column, bend_row);
    dig(bend_column, bend_row, column_b, row_b);
}

// Joins the rooms into one tree, Prim's way: the next room is the one nearest to any room
// already joined (the lowest index among equals), dug to the joined room it is nearest to.
void JoinRooms(Canvas& canvas, const std::vector<RoomRect>& rooms, RandomSource& random) {
    const std::size_t count = rooms.size();
    std::vector<bool> joined(count, false);
    std::vector<int32_t> nearest_distance(count, std::numeric_limits<int32_t>::max());
    std::vector<std::size_t> nearest_room(count, 0);
    std::size_t newest = 0;
    joined[0] = true;
    for (std::size_t step = 1; step < count; ++step) {
        std::size_t next = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (joined[i]) continue;
            const int32_t distance = Distance(rooms[i], rooms[newest]);
            if (distance < nearest_distance[i]) {
                nearest_distance[i] = distance;
                nearest_room[i] = newest;
            }
            if (next == count || nearest_distance[i] < nearest_distance[next]) next = i;
        }
        const int32_t width = random.Below(3) == 0 ? 2 : 1;
        const bool across_first = random.Below(2) == 0;
        DigCorridor(canvas, rooms[nearest_room[next]], rooms[next], width, across_first);
        joined[next] = true;
        newest = next;
    }
}

// Up to two pillars in each big room, one or two cells tall, each only where all eight cells
// around it are floor: the floor around a pillar stays one ring, so nothing is cut off.
void RaisePillars(Canvas& canvas, const std::vector<RoomRect>& rooms, RandomSource& random) {
    for (const RoomRect& room : rooms) {
        if (room.Columns < kPillarRoomSide || room.Rows < kPillarRoomSide) continue;
        const int32_t pillars = random.Below(3);
        for (int32_t p = 0; p < pillars; ++p) {
            const int32_t height = 1 + random.Below(2);
            const int32_t column = room.Left + 2 + random.Below(room.Columns - 4);
            const int32_t row = room.Top + 2 + random.Below(room.Rows - 3 - height);
            const int32_t bottom = row + height - 1;
            if (canvas.AllFloor(column - 1, row - 1, column + 1, bottom + 1))
                canvas.Fill(column, row, column, bottom, PaintedCell::Wall);
        }
    }
}

// The corridors' cells outside every room, and the room cells next to them (the doorways): the
// rest of a corridor lies inside a room, whose floor joins its doorways.
void KeepDoorways(PaintedGrid& corridors, const PaintedGrid& rooms_only,
                  const std::vector<RoomRect>& rooms) {
    std::vector<bool> in_room(corridors.Cells.size(), false);
    for (const RoomRect& room : rooms) {
        for (int32_t r = room.Top; r <= room.Bottom(); ++r)
            for (int32_t c = room.Left; c <= room.Right(); ++c)
                in_room[CellIndex(corridors.Columns, c, r)] = true;
    }
    const PaintedGrid dug = corridors;
    for (int32_t r = 0; r < corridors.Rows; ++r) {
        for (int32_t c = 0; c < corridors.Columns; ++c) {
            const std::size_t at = CellIndex(corridors.Columns, c, r);
            if (!in_room[at] || !dug.IsFloor(c, r)) continue;
            const auto outside_corridor = [&](int32_t cc, int32_t rr) {
                return dug.IsFloor(cc, rr) && !rooms_only.IsFloor(cc, rr);
            };
            const bool doorway = outside_corridor(c - 1, r) || outside_corridor(c + 1, r) ||
                                 outside_corridor(c, r - 1) || outside_corridor(c, r + 1);
            if (!doorway) corridors.Cells[at] = PaintedCell::Wall;
        }
    }
}

// The kit's dungeon shows its shapes: what a room of it may hold besides its floor.
enum class RoomFeature { Cave, Chambers, Pillars, Screen, Diagonal, Partition };
// The order the big rooms take them in.
constexpr RoomFeature kFeatureTurns[] = {
    RoomFeature::Cave,     RoomFeature::Chambers,  RoomFeature::Screen,   RoomFeature::Pillars,
    RoomFeature::Chambers, RoomFeature::Screen,    RoomFeature::Diagonal, RoomFeature::Chambers,
    RoomFeature::Screen,   RoomFeature::Partition,
};

// A wall one cell thick across the room, splitting it into two rooms joined by a door of one or
// two cells; across or down the room, whichever is longer.
void BuildPartition(Canvas& canvas, const RoomRect& room, RandomSource& random) {
    const bool down = room.Columns >= room.Rows;
    const int32_t span = down ? room.Rows : room.Columns;
    const int32_t at = down ? room.Left + 2 + random.Below(room.Columns - 4)
                            : room.Top + 2 + random.Below(room.Rows - 4);
    const int32_t door = random.Below(span - 1);
    const int32_t door_width = 1 + random.Below(2);
    for (int32_t k = 0; k < span; ++k) {
        if (k >= door && k < door + door_width) continue;
        const int32_t column = down ? at : room.Left + k;
        const int32_t row = down ? room.Top + k : at;
        canvas.Fill(column, row, column, row, PaintedCell::Wall);
    }
}

// Walls one cell thick that split the room into chambers: one across it and one down it, or two
// down a wide room, each stretch between two crossings or a crossing and the room's side with a
// door away from the crossing. A crossing is a cross of thin walls; every one but the first of
// the map has one of the four cells between its arms filled, or two opposite ones, the next
// of these six each time (`fills` counts them): the joints of thin walls with a block, which
// the shapes with one or two corners of four draw.
void BuildChambers(Canvas& canvas, const RoomRect& room, int32_t turn, int32_t& fills,
                   RandomSource& random) {
    // Where the walls run: two in a wide (tall) room, at its thirds, else one at random.
    const auto lines = [&](int32_t first, int32_t count) -> std::vector<int32_t> {
        if (count >= 13) return {first + count / 3, first + 2 * count / 3};
        return {first + 2 + random.Below(count - 4)};
    };
    const std::vector<int32_t> columns = lines(room.Left, room.Columns);
    const std::vector<int32_t> rows = lines(room.Top, room.Rows);
    // A wall along one line from `first` to `last`, cut by the crossings at `crossings`; each
    // stretch gets a door, a cell away from any crossing it meets.
    const auto wall = [&](int32_t first, int32_t last, const std::vector<int32_t>& crossings,
                          const auto& cell) {
        int32_t from = first;
        for (std::size_t i = 0; i <= crossings.size(); ++i) {
            const int32_t to = i < crossings.size() ? crossings[i] - 1 : last;
            const int32_t lo = from + (i > 0 ? 1 : 0);
            const int32_t hi = to - (i < crossings.size() ? 1 : 0);
            const int32_t door = lo <= hi ? lo + random.Below(hi - lo + 1) : from;
            for (int32_t k = from; k <= to; ++k)
                if (k != door) cell(k);
            if (i < crossings.size()) cell(crossings[i]);
            from = to + 2;
        }
    };
    for (const int32_t column : columns)
        wall(room.Top, room.Bottom(), rows,
             [&](int32_t k) { canvas.Fill(column, k, column, k, PaintedCell::Wall); });
    for (const int32_t row : rows)
        wall(room.Left, room.Right(), columns,
             [&](int32_t k) { canvas.Fill(k, row, k, row, PaintedCell::Wall); });
    // The cells filled, as (column, row) steps from the crossing: a corner alone, or two
    // opposite ones.
    constexpr int32_t kFills[6][2][2] = {{{-1, 1}, {-1, 1}},   {{1, -1}, {-1, 1}},
                                         {{-1, -1}, {1, 1}},   {{1, -1}, {1, -1}},
                                         {{-1, -1}, {-1, -1}}, {{1, 1}, {1, 1}}};
    bool first = turn == 0;  // the first crossing of all stays a plain cross
    for (const int32_t row : rows) {
        for (const int32_t column : columns) {
            if (first) {
                first = false;
                continue;
            }
            for (const auto& step : kFills[fills % 6])
                canvas.Fill(column + step[0], row + step[1], column + step[0], row + step[1],
                            PaintedCell::Wall);
            ++fills;
        }
    }
}

// Freestanding walls one cell thick, floor all around them: an H, lying or standing, whose bar
// meets its two posts in a T each, or a bend (an L in one of its four turns). Which one follows
// `turn`, so a few rooms show them all.
void BuildScreen(Canvas& canvas, const RoomRect& room, int32_t turn) {
    const int32_t left = room.Left + 1, right = room.Right() - 1;
    const int32_t top = room.Top + 1, bottom = room.Bottom() - 1;
    const int32_t middle_column = (left + right) / 2, middle_row = (top + bottom) / 2;
    const auto wall = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        canvas.Fill(l, t, r, b, PaintedCell::Wall);
    };
    switch (turn % 4) {
        case 1:  // standing H: two posts, a bar between them
            wall(left + 1, top + 1, left + 1, bottom - 1);
            wall(right - 1, top + 1, right - 1, bottom - 1);
            wall(left + 2, middle_row, right - 2, middle_row);
            break;
        case 0:  // lying H
            wall(left + 1, top + 1, right - 1, top + 1);
            wall(left + 1, bottom - 1, right - 1, bottom - 1);
            wall(middle_column, top + 2, middle_column, bottom - 2);
            break;
        case 2:  // a bend turning down from its west end (a diagonal's steps turn the others)
            wall(left + 1, top + 1, right - 1, top + 1);
            wall(left + 1, top + 2, left + 1, bottom - 1);
            break;
        default:  // a bend turning up from its east end
            wall(left + 1, bottom - 1, right - 1, bottom - 1);
            wall(right - 1, top + 1, right - 1, bottom - 2);
            break;
    }
}

// Pillars with a ring of floor around them: first one of one cell, one of two by two and two
// blocks of three by two with one corner cut away (the next corner each time, `cuts` counting
// them), then perhaps one more of one or four cells.
void BuildPillars(Canvas& canvas, const RoomRect& room, int32_t& cuts, RandomSource& random) {
    const int32_t pillars = 4 + random.Below(2);
    for (int32_t p = 0; p < pillars; ++p) {
        const bool cut = p == 2 || p == 3;
        const int32_t columns = cut ? 3 : p < 2 ? 1 + p : 1 + random.Below(2);
        const int32_t rows = cut ? 2 : columns;
        if (room.Columns < columns + 2 || room.Rows < rows + 2) continue;
        const int32_t column = room.Left + 1 + random.Below(room.Columns - columns - 1);
        const int32_t row = room.Top + 1 + random.Below(room.Rows - rows - 1);
        if (!canvas.AllFloor(column - 1, row - 1, column + columns, row + rows)) continue;
        canvas.Fill(column, row, column + columns - 1, row + rows - 1, PaintedCell::Wall);
        if (!cut) continue;
        const int32_t corner_column = cuts % 2 == 0 ? column : column + columns - 1;
        const int32_t corner_row = cuts / 2 % 2 == 0 ? row + rows - 1 : row;
        ++cuts;
        canvas.Fill(corner_column, corner_row, corner_column, corner_row, PaintedCell::Floor);
    }
}

// Runs of walls down a diagonal, two cells in each row, each row one cell further along: the
// stair-stepped wall a map draws for a slanted cliff. A wide room gets two, stepping towards
// each other, so both ways of stepping show; floor stays all around them.
void BuildDiagonal(Canvas& canvas, const RoomRect& room, RandomSource& random) {
    const bool both = room.Columns >= 10;
    const int32_t length = both ? std::min(room.Columns / 2 - 2, room.Rows - 2)
                                : std::min(room.Columns - 3, room.Rows - 2);
    const bool rightwards = both || random.Below(2) == 0;
    for (int32_t k = 0; k < length; ++k) {
        const int32_t row = room.Top + 1 + k;
        if (rightwards)
            canvas.Fill(room.Left + 1 + k, row, room.Left + 2 + k, row, PaintedCell::Wall);
        if (!rightwards || both)
            canvas.Fill(room.Right() - 2 - k, row, room.Right() - 1 - k, row, PaintedCell::Wall);
    }
}

// The room turned into a cave: every cell of it and of a ring one cell deep around it drawn at
// random, rock more likely towards the edge, then smoothed once (a cell becomes what at least
// five of the nine cells around and at it are; with four each it stays), so the edge wanders in
// bays and spurs and clumps of rock stand inside.
void BuildCave(Canvas& canvas, const RoomRect& room, RandomSource& random) {
    PaintedGrid& grid = canvas.Grid();
    const int32_t left = room.Left - 1, top = room.Top - 1;
    const int32_t right = room.Right() + 1, bottom = room.Bottom() + 1;
    for (int32_t r = top; r <= bottom; ++r) {
        for (int32_t c = left; c <= right; ++c) {
            if (!canvas.Inner(c, r)) continue;
            const int32_t from_edge = std::min({c - left, right - c, r - top, bottom - r});
            const int32_t rock = from_edge == 0 ? 60 : from_edge == 1 ? 45 : 30;
            canvas.Set(c, r, random.Below(100) < rock ? PaintedCell::Wall : PaintedCell::Floor);
        }
    }
    const PaintedGrid before = grid;
    for (int32_t r = top; r <= bottom; ++r) {
        for (int32_t c = left; c <= right; ++c) {
            if (!canvas.Inner(c, r)) continue;
            int32_t walls = 0;
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc)
                    walls += before.IsFloor(c + dc, r + dr) ? 0 : 1;
            if (walls != 4) canvas.Set(c, r, walls >= 5 ? PaintedCell::Wall : PaintedCell::Floor);
        }
    }
    // Its middle row and column stay open, so the cave's floor holds together round its rock.
    canvas.Fill(room.Left, room.CentreRow(), room.Right(), room.CentreRow(), PaintedCell::Floor);
    canvas.Fill(room.CentreColumn(), room.Top, room.CentreColumn(), room.Bottom(),
                PaintedCell::Floor);
}

// Alcoves: a cell dug out of the rock behind a room's wall, one or two deep, where the rock
// around it is whole, so it opens onto that room alone.
void DigAlcoves(Canvas& canvas, const RoomRect& room, RandomSource& random) {
    const int32_t alcoves = 1 + random.Below(3);
    for (int32_t a = 0; a < alcoves; ++a) {
        const int32_t side = random.Below(4);  // north, east, south, west
        const int32_t depth = 1 + random.Below(2);
        const bool across = side == 0 || side == 2;
        const int32_t along = across ? room.Left + 1 + random.Below(std::max(room.Columns - 2, 1))
                                     : room.Top + 1 + random.Below(std::max(room.Rows - 2, 1));
        int32_t column = across ? along : (side == 1 ? room.Right() + 1 : room.Left - depth);
        int32_t row = across ? (side == 2 ? room.Bottom() + 1 : room.Top - depth) : along;
        const int32_t right = across ? column : column + depth - 1;
        const int32_t bottom = across ? row + depth - 1 : row;
        if (!canvas.Inner(column - 1, row - 1) || !canvas.Inner(right + 1, bottom + 1)) continue;
        // The rock it is dug from, with a cell of rock on every side but the room's.
        const int32_t l = column - 1 - (side == 3 ? 1 : 0) + (side == 1 ? 1 : 0);
        const int32_t t = row - 1 - (side == 0 ? 1 : 0) + (side == 2 ? 1 : 0);
        const int32_t r = right + 1 + (side == 1 ? 1 : 0) - (side == 3 ? 1 : 0);
        const int32_t b = bottom + 1 + (side == 2 ? 1 : 0) - (side == 0 ? 1 : 0);
        if (!canvas.AllWall(l, t, r, b)) continue;
        canvas.Fill(column, row, right, bottom, PaintedCell::Floor);
    }
}

// The largest stretch of floor a walk in the four directions covers is kept, every other one
// walled up again: a feature that cut a corner off (a cave's bay that closed, a partition
// against a corridor) leaves no floor that cannot be walked to.
void KeepLargestFloor(PaintedGrid& grid) {
    std::vector<int32_t> part(grid.Cells.size(), -1);
    std::vector<int64_t> sizes;
    std::vector<std::pair<int32_t, int32_t>> open;
    for (int32_t row = 0; row < grid.Rows; ++row) {
        for (int32_t column = 0; column < grid.Columns; ++column) {
            if (!grid.IsFloor(column, row) || part[CellIndex(grid.Columns, column, row)] >= 0)
                continue;
            const auto label = static_cast<int32_t>(sizes.size());
            sizes.push_back(0);
            part[CellIndex(grid.Columns, column, row)] = label;
            open.emplace_back(column, row);
            while (!open.empty()) {
                const auto [c0, r0] = open.back();
                open.pop_back();
                ++sizes.back();
                const std::pair<int32_t, int32_t> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& [dc, dr] : steps) {
                    const int32_t c = c0 + dc, r = r0 + dr;
                    if (!grid.IsFloor(c, r) || part[CellIndex(grid.Columns, c, r)] >= 0) continue;
                    part[CellIndex(grid.Columns, c, r)] = label;
                    open.emplace_back(c, r);
                }
            }
        }
    }
    const auto largest =
        static_cast<int32_t>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (std::size_t i = 0; i < grid.Cells.size(); ++i)
        if (part[i] != largest) grid.Cells[i] = PaintedCell::Wall;
}

class Furnisher {
  public:
    // Without `caves`, no room becomes a cave: on a map of a room or two a cave's rock would
    // take most of the floor there is.
    Furnisher(Canvas& canvas, RandomSource& random, bool caves)
        : canvas_(canvas), random_(random), caves_allowed_(caves) {}

    // The next feature in turn, or the first after it that fits, which then takes its turn;
    // one that does not fit waits for a bigger room. A room twice as big as a freestanding
    // feature needs is furnished as two halves.
    void Furnish(const RoomRect& room) {
        constexpr auto kTurns = static_cast<int32_t>(std::size(kFeatureTurns));
        int32_t k = 0;
        while (k < kTurns && !Fits(Turn(next_ + k), room))
            ++k;
        if (k == kTurns) return;
        const RoomFeature feature = Turn(next_ + k);
        const bool freestanding = feature == RoomFeature::Screen ||
                                  feature == RoomFeature::Pillars ||
                                  feature == RoomFeature::Diagonal;
        if (freestanding && (room.Columns >= 2 * kHalf || room.Rows >= 2 * kHalf)) {
            const bool side_by_side = room.Columns >= room.Rows;
            RoomRect first = room, second = room;
            if (side_by_side) {
                first.Columns = room.Columns / 2;
                second.Left = room.Left + first.Columns;
                second.Columns = room.Columns - first.Columns;
            } else {
                first.Rows = room.Rows / 2;
                second.Top = room.Top + first.Rows;
                second.Rows = room.Rows - first.Rows;
            }
            Furnish(first);
            Furnish(second);
            return;
        }
        std::swap(Turn(next_ + k), Turn(next_));
        next_ = (next_ + 1) % kTurns;
        Build(feature, room);
    }

  private:
    static constexpr int32_t kHalf = 7;

    // The least side each needs: chambers need space for four rooms and their doors.
    bool Fits(RoomFeature feature, const RoomRect& room) const {
        if (feature == RoomFeature::Cave && !caves_allowed_) return false;
        const int32_t least = feature == RoomFeature::Chambers    ? 9
                              : feature == RoomFeature::Partition ? kFeatureRoomSide
                                                                  : kHalf;
        return room.Columns >= least && room.Rows >= least;
    }

    RoomFeature& Turn(int32_t at) { return turns_[static_cast<std::size_t>(at) % turns_.size()]; }

    void Build(RoomFeature feature, const RoomRect& room) {
        switch (feature) {
            case RoomFeature::Partition:
                BuildPartition(canvas_, room, random_);
                break;
            case RoomFeature::Pillars:
                BuildPillars(canvas_, room, cuts_, random_);
                break;
            case RoomFeature::Diagonal:
                BuildDiagonal(canvas_, room, random_);
                break;
            case RoomFeature::Cave:
                BuildCave(canvas_, room, random_);
                caves_.push_back(room);
                break;
            case RoomFeature::Chambers:
                BuildChambers(canvas_, room, chambers_++, fills_, random_);
                break;
            case RoomFeature::Screen:
                BuildScreen(canvas_, room, screens_++);
                break;
        }
    }

  public:
    // The rooms made caves: their rock may stand across a corridor's way through them.
    const std::vector<RoomRect>& Caves() const { return caves_; }

  private:
    Canvas& canvas_;
    RandomSource& random_;
    std::vector<RoomRect> caves_;
    bool caves_allowed_;
    std::vector<RoomFeature> turns_{std::begin(kFeatureTurns), std::end(kFeatureTurns)};
    int32_t next_ = 0, screens_ = 0, chambers_ = 0, fills_ = 0, cuts_ = 0;
};

// What each room of the kit's dungeon holds: alcoves around every room, and the big rooms take
// the features in turn, a cave first, so a map of a few rooms already shows each of them.
// The corridors through a cave are dug again: its rock may have closed their way.
void FurnishRooms(Canvas& canvas, const std::vector<RoomRect>& rooms, const PaintedGrid& corridors,
                  RandomSource& random) {
    Furnisher furnisher(canvas, random, rooms.size() >= 3);
    for (const RoomRect& room : rooms) {
        DigAlcoves(canvas, room, random);
        furnisher.Furnish(room);
    }
    for (const RoomRect& cave : furnisher.Caves()) {
        for (int32_t r = cave.Top - 1; r <= cave.Bottom() + 1; ++r)
            for (int32_t c = cave.Left - 1; c <= cave.Right() + 1; ++c)
                if (corridors.IsFloor(c, r)) canvas.Set(c, r, PaintedCell::Floor);
    }
}

}  // namespace

uint64_t DungeonSeed(uint64_t seed) {
    return SplitMix64::Mix(seed - SplitMix64::kGamma);
}

std::string DungeonSizeProblem(int32_t columns, int32_t rows) {
    const auto fits = [](int32_t side) {
        return side >= kMinDungeonSide && side <= kMaxDungeonSide;
    };
    if (fits(columns) && fits(rows)) return {};
    const bool too_small = columns < kMinDungeonSide || rows < kMinDungeonSide;
    return "A dungeon of " + std::to_string(columns) + " x " + std::to_string(rows) +
           " tiles is too " + (too_small ? "small" : "large") + ": each side must be from " +
           std::to_string(kMinDungeonSide) + " to " + std::to_string(kMaxDungeonSide) + " tiles";
}

PaintedGrid SampleDungeon(int32_t columns, int32_t rows, uint64_t seed, Look look) {
    const std::string problem = DungeonSizeProblem(columns, rows);
    if (!problem.empty()) throw MapSizeError(problem);
    PaintedGrid grid{columns, rows, {}};
    grid.Cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                      PaintedCell::Wall);
    Canvas canvas(grid);
    RandomSource random(DungeonSeed(seed));
    const bool classic = look == Look::Classic;
    const std::vector<RoomRect> rooms = PlaceRooms(
        columns, rows,
        classic || std::min(columns, rows) < kKitRoomsMapSide ? kClassicRooms : kKitRooms, random);
    for (const RoomRect& room : rooms)
        canvas.Fill(room.Left, room.Top, room.Right(), room.Bottom(), PaintedCell::Floor);
    if (classic) {
        JoinRooms(canvas, rooms, random);
        RaisePillars(canvas, rooms, random);
        return grid;
    }
    // The corridors are dug on a map of their own first, the same draws as the classic's, and
    // only their stretches between the rooms are kept, with the room's cell at each end: what
    // is built in a room keeps clear of them, and leaves its floor joined (a ring of floor
    // around what stands free, a door in every wall from side to side), so every room stays
    // joined to the others without a corridor cutting through what it holds.
    PaintedGrid corridors{columns, rows,
                          std::vector<PaintedCell>(grid.Cells.size(), PaintedCell::Wall)};
    Canvas corridor_canvas(corridors);
    JoinRooms(corridor_canvas, rooms, random);
    const PaintedGrid whole_corridors = corridors;
    KeepDoorways(corridors, grid, rooms);
    Canvas furnishing(grid, &corridors);
    FurnishRooms(furnishing, rooms, whole_corridors, random);
    for (std::size_t i = 0; i < grid.Cells.size(); ++i)
        if (corridors.Cells[i] == PaintedCell::Floor) grid.Cells[i] = PaintedCell::Floor;
    KeepLargestFloor(grid);
    return grid;
}

}  // namespace tessarine
