#include "map/dungeon.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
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
    explicit Canvas(PaintedGrid& grid) : grid_(grid) {}

    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, PaintedCell cell) {
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column)
                grid_.Cells[CellIndex(grid_.Columns, column, row)] = cell;
        }
    }

    bool AllFloor(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                if (!grid_.IsFloor(column, row)) return false;
            }
        }
        return true;
    }

  private:
    PaintedGrid& grid_;
};

// A room spans at most a third of the map, so that a small map holds several rooms.
int32_t MostRoomSide(int32_t map_side) {
    return std::clamp(map_side / 3, kMinRoomSideInDungeon + 2, kMaxRoomSideInDungeon);
}

// Rooms at random places inside the border, each kept only when it is far from every room
// kept before. The first try always fits, so there is at least one room.
std::vector<RoomRect> PlaceRooms(int32_t columns, int32_t rows, RandomSource& random) {
    const int32_t inner_columns = columns - 2;
    const int32_t inner_rows = rows - 2;
    const int32_t wanted = std::max(2, columns * rows / kCellsPerRoom);
    std::vector<RoomRect> rooms;
    for (int32_t attempt = 0; attempt < std::max(wanted * kTriesPerRoom, kLeastTries); ++attempt) {
        if (static_cast<int32_t>(rooms.size()) == wanted) break;
        RoomRect room{};
        const int32_t most_columns = MostRoomSide(columns);
        const int32_t most_rows = MostRoomSide(rows);
        room.Columns =
            kMinRoomSideInDungeon + random.Below(most_columns - kMinRoomSideInDungeon + 1);
        room.Rows = kMinRoomSideInDungeon + random.Below(most_rows - kMinRoomSideInDungeon + 1);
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

PaintedGrid SampleDungeon(int32_t columns, int32_t rows, uint64_t seed) {
    const std::string problem = DungeonSizeProblem(columns, rows);
    if (!problem.empty()) throw MapSizeError(problem);
    PaintedGrid grid{columns, rows, {}};
    grid.Cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                      PaintedCell::Wall);
    Canvas canvas(grid);
    RandomSource random(DungeonSeed(seed));
    const std::vector<RoomRect> rooms = PlaceRooms(columns, rows, random);
    for (const RoomRect& room : rooms)
        canvas.Fill(room.Left, room.Top, room.Right(), room.Bottom(), PaintedCell::Floor);
    JoinRooms(canvas, rooms, random);
    RaisePillars(canvas, rooms, random);
    return grid;
}

}  // namespace tessarine
