#pragma once

// A sample dungeon: a painting of rooms and the corridors between them, to show the tiles on
// a map of some size and to give a designer something to repaint in Tiled. The same seed and
// size always give the same dungeon, wherever it is drawn (the exported maps, the map view).
//
// The layout, all from one RandomSource seeded with DungeonSeed(seed):
//   - rooms of 3 x 3 up to 12 x 12 cells are tried at random places; a room is kept when at
//     least two wall cells lie between it and every room kept before, so rooms never merge;
//   - the rooms are joined into one tree, each new room to the nearest room already joined
//     (by their centres), with an L-shaped corridor one or two cells wide;
//   - a big room may get a pillar or two, one or two cells tall, only where every cell
//     around the pillar is floor, so no floor is cut off from the rest;
//   - every other cell, the border of the map included, is wall.
// Only integer arithmetic and the seeded draws decide the layout, so it is the same on every
// machine.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "map/placement.h"
#include "model/kit_parameters.h"

namespace tessarine {

inline constexpr int32_t kMinDungeonSide = 16;
inline constexpr int32_t kMaxDungeonSide = 256;

// The seed the dungeon's layout is drawn with: number -1 of the SplitMix64 sequence that
// starts at the seed, Mix(seed - 0x9E3779B97F4A7C15). The tile noise draws the numbers from
// 1 on and the room's scatter number 0 (RoomScatterSeed), so the layout repeats none of them.
uint64_t DungeonSeed(uint64_t seed);

// Empty when each side is from kMinDungeonSide to kMaxDungeonSide, else one sentence for the
// user naming the size and the range.
std::string DungeonSizeProblem(int32_t columns, int32_t rows);

// A map size out of range; the message is DungeonSizeProblem's sentence.
class MapSizeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The dungeon of that size drawn from the seed for a look. Throws MapSizeError for a size out
// of range.
//
// The classic look's is the layout above. The kit's looks (three-quarter, top-down) place and
// join their rooms the same way, larger ones (7 to 16 cells a side), and furnish them to show
// the kit's shapes: alcoves dug into the
// rock around every room (one or two deep), and in each big room in turn a wall one cell thick
// splitting it in two with a door, walls one cell thick splitting it into chambers (their
// crossings plain or with a block at a corner), freestanding H shapes and bends, pillars of
// 1 x 1, 2 x 2 and 3 x 2 less a corner with floor all round, diagonal runs of walls stepping one
// cell a row; the first big room becomes a cave, its edge roughened into bays and spurs and
// rocks standing inside. The corridors keep clear of what the rooms hold, and floor a cave cut
// off is walled up again, so every floor cell can still be walked to. On a map under 32 cells a
// side the rooms take the classic's sizes, and a map of fewer than three rooms has no cave.
PaintedGrid SampleDungeon(int32_t columns, int32_t rows, uint64_t seed, Look look = Look::Classic);

}  // namespace tessarine
