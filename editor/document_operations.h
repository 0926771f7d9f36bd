#pragma once

// Every change to a document, with the reactions of its controls: a changed tile size, mortar
// size, seam size or plate item throws the brick layout away for the default one; a colour is
// composed from its three channels; values are limited to what their control offers.
//
// The window calls these for the user's edits and the preset loader for a preset's values, so
// the two cannot drift apart. Each works in place and leaves the rectangles current; whether
// anything changed is SameContent of the document before and after.

#include <cstdint>

#include "editor/document.h"
#include "render/materials/material_table.h"

namespace tessarine {

// The colour groups, numbered as the window numbers them.
enum class ColorGroup { Brick = 1, Mortar = 2, Plate = 3, Seam = 4 };
enum class Channel { Red = 0, Green = 1, Blue = 2 };

// The group's colour; RangeError for a number that is no group.
TColor& GroupColor(TileParameters& params, ColorGroup group);
TColor GroupColor(const TileParameters& params, ColorGroup group);

// One channel of a group's colour, limited to 0..255.
void SetChannel(Document& document, ColorGroup group, Channel channel, int32_t value);

// What a colour group's brighten and darken buttons add to or take from each channel.
inline constexpr int32_t kColorGroupStep = 5;

// Adds `step` to each channel, each stopping at 0 or 255.
void StepColorGroup(Document& document, ColorGroup group, int32_t step);

// The target's colour becomes the source's.
void CopyColorGroup(Document& document, ColorGroup from, ColorGroup to);

// A colour from the colour dialog; bits above the blue channel are dropped.
void SetGroupColor(Document& document, ColorGroup group, TColor color);

// The tile-size selector moves to `item` (0..2). A change of item takes its size and resets
// the layout; the item already shown changes nothing, even when a preset set a size no item
// offers.
void SelectTileSizeItem(Document& document, int32_t item);

// The user chooses one of kOfferedTileSizes from the menu: a size other than the one in use
// is taken with a layout reset, as a selector item does, and the selector shows its item, or
// none for a size no item offers. The size in use changes nothing. Any other size throws
// RangeError.
void SelectTileSize(Document& document, int32_t size);

// A size as a preset or the command line gives it, any size the renderers draw: a size other
// than the one in use is taken with its default layout, as the menu takes one, and the
// selector follows only for a size it offers (it stays as it was for 16, say). The size in use
// changes nothing. The caller checks the range.
void SetTileSize(Document& document, int32_t size);

// The mortar or seam size up-down takes `value`, limited to 0..2, and the layout is reset,
// also when the size stays what it was.
void SetMortarSize(Document& document, int32_t value);
void SetSeamSize(Document& document, int32_t value);

// The user chooses item 0..2 of the plates list: its count, then a layout reset.
void SelectPlatesItem(Document& document, int32_t item);

// The plate count as a preset stores it, taken as it is; the list follows only for the
// counts it offers, and the layout stays.
void SetPlateCount(Document& document, int32_t plates);

// The palette the tiles are mapped onto, 1 to kMaxPaletteColors colours in their file's
// order (RangeError beyond that, nothing changed); bits above the blue channel are dropped.
void SetPalette(Document& document, const PaletteColors& colors);
void ClearPalette(Document& document);
void SetDither(Document& document, DitherMode mode);

// A shading factor, limited to its range.
void SetFactor(Document& document, const FactorInfo& factor, int32_t value);

// How much the variants differ (kVariation); a value outside its range throws RangeError and
// changes nothing.
void SetVariation(Document& document, int32_t variation);

// No speckle noise on the wall or the floor: both noise chances 0, the rest as it was.
void RemoveNoise(Document& document);

// The edits of the wall view, applied to the brick under tile pixel (x, y). A pixel on
// mortar, or an edit at its limit, changes nothing.
enum class LayoutEdit {
    NarrowBrick,  // the joint right of the brick moves one pixel left
    WidenBrick,   // ... one pixel right
    RemoveJoint,  // one joint fewer in the course, then the even split
    AddJoint,     // one joint more
};
void EditBrickLayout(Document& document, LayoutEdit edit, int32_t x, int32_t y);

// The brick layout alone goes back to the default for the current parameters.
void ResetBrickLayout(Document& document);

// Every parameter, selector and layout back to the defaults. The seed stays.
void ResetToDefaults(Document& document);

// The seed the tiles are rendered from.
void SetSeed(Document& document, uint64_t seed);

// -- The terrain kit (model/kit_parameters.h) --
// How the map's walls are drawn; a number that is no Look throws RangeError.
void SetLook(Document& document, Look look);

// One number of the kit, within its range (kKitValues); a value outside it throws
// RangeError, nothing changed: a rim wider than half the tile or a lip taller than the tile
// would draw nothing anyone asked for.
void SetKitValue(Document& document, const KitValueInfo& value_info, int32_t value);

// The colour of the wall's upper surface; bits above the blue channel are dropped, and 0
// derives it from the brick colour again (TopColorOf).
void SetTopColor(Document& document, TColor color);

// -- Light (model/light_parameters.h) --
// The bevels' steepness in the normal map, within kBevelSteepness's range; a value outside it
// throws RangeError, nothing changed.
void SetBevelSteepness(Document& document, int32_t steepness);

// What the wall and the floor are made of (render/materials/material_table.h); a material the
// table does not hold throws RangeError, nothing changed. The other material's numbers stay.
void SetWallMaterial(Document& document, WallMaterial material);
void SetFloorMaterial(Document& document, FloorMaterial material);

// One number of a material, within its range (kMaterialValues); a value outside it throws
// RangeError, nothing changed.
void SetMaterialValue(Document& document, const MaterialValueInfo& value_info, int32_t value);

}  // namespace tessarine
