#pragma once

// What the wall and the floor are made of, and the few numbers each material has of its own.
// The names, ranges, words and renderers of the materials are one table in
// render/materials/material_table.h; here is only the value a document holds.
//
// Lengths are in pixels of a 32-pixel tile, as the kit's are (KitPixels scales them), so one
// value looks the same at every tile size.

#include <cstdint>

namespace tessarine {

// brick: courses of bricks laid out by the brick layout (the mouse edits it); stone: dressed
// blocks on the same courses; rock: rounded boulders packed with cracks; timber: vertical
// planks with a beam across them.
enum class WallMaterial : uint8_t { Brick, Stone, Rock, Timber };

// plates: none, one or four bevelled plates; cobble: rounded stones in mortar; planks:
// floorboards with staggered ends; dirt: packed earth with pebbles and tufts.
enum class FloorMaterial : uint8_t { Plates, Cobble, Planks, Dirt };

struct MaterialParameters {
    // The member initialisers are the defaults, the one place they are written down.
    WallMaterial Wall = WallMaterial::Brick;
    FloorMaterial Floor = FloorMaterial::Plates;

    int16_t StoneIrregularity = 40;  // percent: how far joints and bed lines wander
    int16_t StoneChip = 2;           // px of 32: how deep the corners are chipped
    int16_t StoneDepth = 2;          // px: how far a block stands out of its mortar

    int16_t RockSize = 10;          // px of 32: a boulder's width
    int16_t RockIrregularity = 60;  // percent: how far the boulders stray from a grid
    int16_t RockCrack = 1;          // px of 32: the cracks' width

    int16_t TimberPlank = 7;   // px of 32: a plank's mean width
    int16_t TimberGrain = 30;  // percent: the grain's strength
    int16_t TimberBeam = 6;    // px of 32: the beam's height; 0 for none

    int16_t CobbleSize = 10;          // px of 32: a cobble's width
    int16_t CobbleIrregularity = 50;  // percent
    int16_t CobbleGap = 1;            // px of 32: the mortar between cobbles

    int16_t PlankWidth = 8;   // px of 32: a floorboard's width
    int16_t PlankGrain = 30;  // percent
    int16_t PlankJoints = 2;  // of every four boards, how many end in a tile

    int16_t DirtPebbles = 30;  // percent: how many pebbles
    int16_t DirtTufts = 20;    // percent: how many tufts
    int16_t DirtMottle = 40;   // percent: how strongly the earth is mottled

    friend bool operator==(const MaterialParameters&, const MaterialParameters&) = default;
};

}  // namespace tessarine
