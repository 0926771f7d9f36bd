#pragma once

// The materials: for each its name (the preset's and the command line's value), its label, its
// own numbers with their ranges, defaults and words, and its renderer. The document holds the
// choice (model/material_parameters.h); the tiles, the kit, the normal maps, the presets, the
// command line and the window all read this one table.
//
// A wall material draws the wall tile (the face a kit shows under its lip) and the upper
// surface of the wall mass (a kit's top), a floor material the floor tile; each with the
// height field its normal map is drawn from and, when asked, the marks a palette keeps. brick
// and plates are the tiles as they always were; the others are sheets of pieces
// (render/materials/material_sheet.h) drawn from the same colours and factors.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/kit_parameters.h"
#include "model/material_parameters.h"
#include "model/tile_parameters.h"
#include "model/tile_state.h"
#include "render/bitmap.h"
#include "render/height_field.h"
#include "render/random_source.h"
#include "render/shading_marks.h"

namespace tessarine {

enum class MaterialSurface : uint8_t { Wall, Floor };

// One number of one material: its name stem, the label and words of its control, the range,
// its preset key (the command line's option is the key with dashes) and where it lives in
// MaterialParameters. Its default is the member initialiser of that field.
struct MaterialValueInfo {
    MaterialSurface Surface;
    uint8_t Material;  // a WallMaterial or a FloorMaterial, as Surface says
    const char* Stem;
    const char* Label;
    IntRange Range;
    const char* PresetKey;
    int16_t MaterialParameters::*Field;
    const char* Unit;     // follows every number of the help: " %", " px"
    const char* Meaning;  // the tooltip's and Help > Fields' text

    constexpr int16_t Default() const { return MaterialParameters{}.*Field; }
};

constexpr uint8_t MaterialCode(WallMaterial m) {
    return static_cast<uint8_t>(m);
}
constexpr uint8_t MaterialCode(FloorMaterial m) {
    return static_cast<uint8_t>(m);
}

// In the order presets list them, the walls' first.
inline constexpr std::array<MaterialValueInfo, 18> kMaterialValues{{
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Stone),
     "StoneIrregularity",
     "Irregularity",
     {0, 100},
     "stone_irregularity",
     &MaterialParameters::StoneIrregularity,
     " %",
     "How far the stone blocks' joints and bed lines stray from the brick layout's, in percent "
     "of a block; 0 lays the blocks exactly on the bricks."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Stone),
     "StoneChip",
     "Chipped corners",
     {0, 6},
     "stone_chip",
     &MaterialParameters::StoneChip,
     " px",
     "How deep the chipped corners of the stone blocks are, in pixels of a 32 px tile; 0 "
     "chips none."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Stone),
     "StoneDepth",
     "Mortar depth",
     {1, 4},
     "stone_depth",
     &MaterialParameters::StoneDepth,
     " px",
     "How far each block stands out of the mortar, in pixels of a 32 px tile: the width of "
     "its bevel and the depth of its edge in the normal map."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Rock),
     "RockSize",
     "Boulder size",
     {4, 16},
     "rock_size",
     &MaterialParameters::RockSize,
     " px",
     "The mean width of a boulder, in pixels of a 32 px tile."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Rock),
     "RockIrregularity",
     "Irregularity",
     {0, 100},
     "rock_irregularity",
     &MaterialParameters::RockIrregularity,
     " %",
     "How far the boulders stray from a regular grid, in percent of half a boulder."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Rock),
     "RockCrack",
     "Crack width",
     {1, 4},
     "rock_crack",
     &MaterialParameters::RockCrack,
     " px",
     "The width of the dark cracks between the boulders, in pixels of a 32 px tile; they "
     "widen where three boulders meet."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Timber),
     "TimberPlank",
     "Plank width",
     {3, 16},
     "timber_plank",
     &MaterialParameters::TimberPlank,
     " px",
     "The mean width of a plank, in pixels of a 32 px tile; the gap between planks is as "
     "wide as the mortar."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Timber),
     "TimberGrain",
     "Grain",
     {0, 100},
     "timber_grain",
     &MaterialParameters::TimberGrain,
     " %",
     "How strongly the grain of the wood shows; 0 leaves the planks plain."},
    {MaterialSurface::Wall,
     MaterialCode(WallMaterial::Timber),
     "TimberBeam",
     "Beam height",
     {0, 12},
     "timber_beam",
     &MaterialParameters::TimberBeam,
     " px",
     "The height of the beam across the planks, in pixels of a 32 px tile; 0 draws no beam."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Cobble),
     "CobbleSize",
     "Cobble size",
     {3, 16},
     "cobble_size",
     &MaterialParameters::CobbleSize,
     " px",
     "The mean width of a cobblestone, in pixels of a 32 px tile."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Cobble),
     "CobbleIrregularity",
     "Irregularity",
     {0, 100},
     "cobble_irregularity",
     &MaterialParameters::CobbleIrregularity,
     " %",
     "How far the cobblestones stray from a regular grid, in percent of half a stone."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Cobble),
     "CobbleGap",
     "Mortar width",
     {1, 4},
     "cobble_gap",
     &MaterialParameters::CobbleGap,
     " px",
     "The width of the mortar between the cobblestones, in pixels of a 32 px tile."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Planks),
     "PlankWidth",
     "Board width",
     {3, 16},
     "planks_width",
     &MaterialParameters::PlankWidth,
     " px",
     "The width of a floorboard, in pixels of a 32 px tile; the gap between boards is as wide "
     "as the seam."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Planks),
     "PlankGrain",
     "Grain",
     {0, 100},
     "planks_grain",
     &MaterialParameters::PlankGrain,
     " %",
     "How strongly the grain of the boards shows; 0 leaves them plain."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Planks),
     "PlankJoints",
     "End joints",
     {0, 4},
     "planks_joints",
     &MaterialParameters::PlankJoints,
     "",
     "Of every four boards, how many end in a tile: the fewer, the longer the boards. The "
     "joints of neighbouring boards are staggered."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Dirt),
     "DirtPebbles",
     "Pebbles",
     {0, 100},
     "dirt_pebbles",
     &MaterialParameters::DirtPebbles,
     " %",
     "How many pebbles lie in the earth; 0 for none."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Dirt),
     "DirtTufts",
     "Tufts",
     {0, 100},
     "dirt_tufts",
     &MaterialParameters::DirtTufts,
     " %",
     "How many small tufts grow from the earth; 0 for none."},
    {MaterialSurface::Floor,
     MaterialCode(FloorMaterial::Dirt),
     "DirtMottle",
     "Mottle",
     {0, 100},
     "dirt_mottle",
     &MaterialParameters::DirtMottle,
     " %",
     "How strongly the earth is mottled, lighter and darker in broad patches."},
}};

// What a wall material draws, each with its own height field: the wall tile, which a kit's
// face shows under its lip, and the upper surface of the wall mass, a kit's top before its
// rims. Noise comes from `random`: the wall's noise for the face, the kit's top noise for the
// top.
struct WallMaterialRenderer {
    void (*Face)(const TileState& state, Bitmap& wall, RandomSource& random, ShadingMarks* marks);
    HeightField (*FaceHeights)(const TileState& state);
    void (*Top)(const TileState& state, const KitParameters& kit, Bitmap& top, RandomSource& random,
                ShadingMarks* marks);
    HeightField (*TopHeights)(const TileState& state);
};

// What a floor material draws: the floor tile and its height field.
struct FloorMaterialRenderer {
    void (*Floor)(const TileState& state, Bitmap& floor, RandomSource& random, ShadingMarks* marks);
    HeightField (*Heights)(const TileState& state);
};

struct WallMaterialInfo {
    WallMaterial Value;
    const char* Name;   // in presets and on the command line
    const char* Label;  // in the window
    const char* Meaning;
    WallMaterialRenderer Renderer;
};

struct FloorMaterialInfo {
    FloorMaterial Value;
    const char* Name;
    const char* Label;
    const char* Meaning;
    FloorMaterialRenderer Renderer;
};

std::span<const WallMaterialInfo> WallMaterials();
std::span<const FloorMaterialInfo> FloorMaterials();
const WallMaterialInfo& InfoOf(WallMaterial material);
const FloorMaterialInfo& InfoOf(FloorMaterial material);
std::optional<WallMaterial> WallMaterialNamed(std::string_view name);
std::optional<FloorMaterial> FloorMaterialNamed(std::string_view name);
// "brick, stone, rock or timber"
std::string WallMaterialNames();
std::string FloorMaterialNames();

// Whether the value belongs to the material the document's wall or floor is made of.
bool ValueInUse(const MaterialValueInfo& value, const MaterialParameters& materials);

inline constexpr const char* kWallMaterialKey = "wall_material";
inline constexpr const char* kFloorMaterialKey = "floor_material";

// The document's materials, drawn through the table. The rectangles of `state` must be
// current.
void RenderWallFace(const TileState& state, Bitmap& wall, RandomSource& random,
                    ShadingMarks* marks = nullptr);
void RenderWallTop(const TileState& state, const KitParameters& kit, Bitmap& top,
                   RandomSource& random, ShadingMarks* marks = nullptr);
void RenderFloor(const TileState& state, Bitmap& floor, RandomSource& random,
                 ShadingMarks* marks = nullptr);
HeightField WallFaceHeights(const TileState& state);
HeightField WallTopHeights(const TileState& state);
HeightField FloorSurfaceHeights(const TileState& state);

// Whether the wall's top is the same in every variant (a brick wall's plain top): a variant's
// kit may then take its tops from another's.
bool WallTopSameInEveryVariant(const TileState& state);

}  // namespace tessarine
