#pragma once

// The document: everything the user edits, as one plain value. The window shows it and turns
// widget events into operations on it (editor/document_operations.h); the preset loader and
// the command line use the same operations, and the edit history keeps copies of it.
//
// Colour channels are the colours' own channels, and factor values are the factor fields of
// TileParameters. What needs fields of its own is what can differ from the parameters: the
// item each selector shows (a preset can set a size or a plate count no item offers) and the
// positions of the size up-downs, which presets are written from.

#include <cstdint>

#include "model/kit_parameters.h"
#include "model/light_parameters.h"
#include "model/palette.h"
#include "model/terrain_parameters.h"
#include "model/tile_state.h"
#include "model/tile_variation.h"

namespace tessarine {

struct Document {
    TileState Tile;  // parameters and layout

    // Item the tile-size selector shows: 0 "32 x 32", 1 "48 x 48", 2 "64 x 64". A preset
    // size other than those leaves it where it was; a size chosen from the menu that no item
    // offers leaves none (-1), so a click on any item is a change.
    int32_t TileSizeItem = 0;

    // Item the plates list shows: 0 "0", 1 "1", 2 "4".
    int32_t PlatesItem = 1;

    // Positions of the mortar and seam size up-downs, always within 0..2.
    int32_t MortarPosition = 1;
    int32_t SeamPosition = 1;

    // The noise of a rendering is drawn from a generator seeded with this, so the same
    // document always gives the same tiles.
    uint64_t Seed = 0;

    // The game palette every rendered pixel is mapped onto; empty for none. The dither mode
    // is kept without a palette too, ready for the next one.
    PaletteColors Palette;
    DitherMode Dither = DitherMode::None;

    // How the walls of a map are drawn: the look, and the terrain kit's top, rims and lip.
    KitParameters Kit;

    // How much a tileset's variants differ beyond their noise (model/tile_variation.h); the
    // document's own tiles, variant 1, never change with it.
    int32_t Variation = kVariation.Default;

    // How steep the bevels are in the normal map (model/light_parameters.h).
    int32_t BevelSteepness = kBevelSteepness.Default;

    // How water, lava, chasms, grass and sand are drawn and move.
    TerrainParameters Terrain;

    friend bool operator==(const Document&, const Document&) = default;
};

// The document as the window creates it: every default except the colours, which stay 0
// until the first timer tick applies them (ApplyDefaultColors).
Document StartupDocument();

// Every default, the colours included: the window once it has started, and the result of
// "Reset to defaults".
Document DefaultDocument();

// What the tiles are rendered from and what a preset stores: everything but the seed. Two documents
// with the same content give the same tiles for one seed.
bool SameContent(const Document& a, const Document& b);

// The selector items offer these values, in item order.
inline constexpr int32_t kTileSizeOfItem[] = {32, 48, 64};

// The tile sizes the menu offers, smallest first: the selector's and two smaller ones, whose
// choice leaves the selector with no item.
inline constexpr int32_t kOfferedTileSizes[] = {16, 24, 32, 48, 64};
inline constexpr int32_t kPlatesOfItem[] = {0, 1, 4};

// The selector items for a tile size and a plate count, or -1 for a value no item shows.
int32_t TileSizeItemFor(int32_t tile_size);
int32_t PlatesItemFor(int32_t plates);

}  // namespace tessarine
