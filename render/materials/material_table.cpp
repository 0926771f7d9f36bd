/*
 * Picks the functions that draw a tile's wall face, wall top and floor, and those that give their
 * height fields, by the materials in the tile's parameters. Two constant tables tie each
 * material's value, names and description to a set of function pointers; the entry points at the
 * end look up a row and call through it. Bricks and plates have drawing functions of their own,
 * while the other materials go through templates that build a sheet, choose its colours and hand
 * both to the shared sheet painter. Nothing is kept between calls: pixels and heights agree
 * because both are worked out from the same TileState.
 */
#include "render/materials/material_table.h"

#include "render/floor_tile.h"
#include "render/materials/material_sheets.h"
#include "render/shading.h"
#include "render/wall_tile.h"

namespace tessarine {

namespace {

// The joints and cracks of a top, in percent of the top colour.
constexpr int kTopJointPercent = 60;

// -- Bricks and plates: the tiles as they always were --------------------------------------

void BrickFace(const TileState& state, Bitmap& wall, RandomSource& random, ShadingMarks* marks) {
    RenderWallTile(state.Params, state.Bricks, wall, random, &state.Touches, marks);
}

HeightField BrickFaceHeights(const TileState& state) {
    return WallHeights(state.Params, state.Bricks);
}

// The top colour with the top's speckle, flat.
void BrickTop(const TileState& state, const KitParameters& kit, Bitmap& top, RandomSource& random,
              ShadingMarks* marks) {
    // A negative tile size gives an empty bitmap, the same clamp MaterialSheet applies to its
    // size.
    const int32_t size = std::max(state.Params.TileSize, 0);
    if (top.Width() != size || top.Height() != size) top.SetSize(size, size);
    top.Fill(TopColorOf(kit, state.Params));
    // The marks start from the flat fill, before the noise, so that the comparison after AddNoise
    // finds just the speckled pixels. PaintSheet keeps the same order.
    if (marks != nullptr) StartMarks(top, *marks);
    AddNoise(top, kit.TopNoiseChance, kit.TopNoiseFactor, random);
    if (marks != nullptr) MarkChangesFromBody(top, *marks);
}

HeightField FlatHeights(const TileState& state) {
    return HeightField(state.Params.TileSize);
}

void PlateFloor(const TileState& state, Bitmap& floor, RandomSource& random, ShadingMarks* marks) {
    RenderFloorTile(state.Params, state.PlateRects, floor, random, &state.Touches, marks);
}

HeightField PlateHeights(const TileState& state) {
    return FloorHeights(state.Params, state.PlateRects);
}

// -- The sheets -------------------------------------------------------------------------------

SheetLook WallLook(const TileParameters& p) {
    // Filled by position in SheetLook's order: body, ground, noise chance and factor, then light,
    // dark and corner percent. The last five are all int, so two of them swapped would still
    // compile.
    return {p.BrickColor,      p.MortarColor,    p.NoiseChance,      p.NoiseFactor,
            p.LightEdgeFactor, p.DarkEdgeFactor, p.RoundCornerFactor};
}

// Halfway from a factor to 100: the tops' relief is shaded more softly than the face's, so the
// wall's mass reads as one surface above its faces.
int Softened(int percent) {
    // The division drops the fraction towards zero, so lighter and darker factors soften alike:
    // 115 gives 107 and 85 gives 93. A factor of 99 becomes 100, and at a corner factor of 100
    // PaintSheet skips its corner pass.
    return 100 + (percent - 100) / 2;
}

// A top is the wall's body seen from above: the top colour, its joints and cracks a darker
// shade of it, speckled by the top's noise, bevelled by the wall's factors softened.
SheetLook TopLook(const TileParameters& p, const KitParameters& kit) {
    const TColor top = TopColorOf(kit, p);
    return {top,
            ScaleColor(top, Factor(kTopJointPercent)),
            kit.TopNoiseChance,
            kit.TopNoiseFactor,
            Softened(p.LightEdgeFactor),
            Softened(p.DarkEdgeFactor),
            Softened(p.RoundCornerFactor)};
}

SheetLook FloorLook(const TileParameters& p) {
    return {p.PlateColor,           p.SeamColor,           p.FloorNoiseChance, p.FloorNoiseFactor,
            p.PlateLightEdgeFactor, p.PlateDarkEdgeFactor, p.PlateCornerFactor};
}

// Earth has no seams: its ground is the plate colour too.
SheetLook EarthLook(const TileParameters& p) {
    SheetLook look = FloorLook(p);
    // With body and ground the same colour, pebbles and tufts stand out by their tones and bevels
    // alone, and a blended corner fades into the earth.
    look.Ground = p.PlateColor;
    return look;
}

using SheetOf = MaterialSheet (*)(const TileState&);

// The layout is a template argument, not a captured value, so each material gets a plain function
// whose address fits in the constant tables.
template <SheetOf Sheet>
void SheetFace(const TileState& state, Bitmap& wall, RandomSource& random, ShadingMarks* marks) {
    PaintSheet(Sheet(state), WallLook(state.Params), wall, random, marks);
}

template <SheetOf Sheet>
void SheetTop(const TileState& state, const KitParameters& kit, Bitmap& top, RandomSource& random,
              ShadingMarks* marks) {
    PaintSheet(Sheet(state), TopLook(state.Params, kit), top, random, marks);
}

using LookOf = SheetLook (*)(const TileParameters&);

template <SheetOf Sheet, LookOf Look>
void SheetFloor(const TileState& state, Bitmap& floor, RandomSource& random, ShadingMarks* marks) {
    PaintSheet(Sheet(state), Look(state.Params), floor, random, marks);
}

// Lays the sheet out afresh instead of sharing the painted one. The relief still fits the picture,
// because a layout is given the state alone and no random source; a layout that drew on anything
// else would break this.
template <SheetOf Sheet>
HeightField HeightsOf(const TileState& state) {
    return SheetHeights(Sheet(state));
}

// Order matters: face, face heights, top, top heights. Both height functions have the same type,
// so swapping them would compile and give the face the top's relief.
template <SheetOf Face, SheetOf Top>
constexpr WallMaterialRenderer SheetWall() {
    return {&SheetFace<Face>, &HeightsOf<Face>, &SheetTop<Top>, &HeightsOf<Top>};
}

// The look affects colours only, so the heights need just the layout.
template <SheetOf Sheet, LookOf Look = &FloorLook>
constexpr FloorMaterialRenderer SheetFloorRenderer() {
    return {&SheetFloor<Sheet, Look>, &HeightsOf<Sheet>};
}

// The first row is also what InfoOf falls back to, and the row order is the order in which the
// names are listed.
constexpr WallMaterialInfo kWallMaterials[] = {
    {WallMaterial::Brick,
     "brick",
     "Brick",
     "Courses of bricks in mortar, laid out by the brick layout you edit with the mouse.",
     {&BrickFace, &BrickFaceHeights, &BrickTop, &FlatHeights}},
    {WallMaterial::Stone, "stone", "Stone",
     "Dressed stone blocks on the brick layout's courses, of irregular widths, with chipped "
     "corners and deep mortar; the tops are cut slabs.",
     SheetWall<&StoneWallSheet, &StoneTopSheet>()},
    {WallMaterial::Rock, "rock", "Rock",
     "Rough cave rock: rounded boulders packed with dark cracks, no courses; the tops are rough "
     "rock.",
     SheetWall<&RockWallSheet, &RockTopSheet>()},
    {WallMaterial::Timber, "timber", "Timber",
     "Vertical planks of varying width with grain and nail heads, a beam across them; the "
     "tops are broad boards.",
     SheetWall<&TimberWallSheet, &TimberTopSheet>()},
};

constexpr FloorMaterialInfo kFloorMaterials[] = {
    {FloorMaterial::Plates,
     "plates",
     "Plates",
     "A plain floor, or one or four bevelled plates framed by seams.",
     {&PlateFloor, &PlateHeights}},
    {FloorMaterial::Cobble, "cobble", "Cobble",
     "Rounded cobblestones of varying size packed in mortar (the seam colour).",
     SheetFloorRenderer<&CobbleFloorSheet>()},
    {FloorMaterial::Planks, "planks", "Planks",
     "Horizontal floorboards with staggered end joints and grain, the seam colour between them.",
     SheetFloorRenderer<&PlankFloorSheet>()},
    {FloorMaterial::Dirt, "dirt", "Dirt",
     "Packed earth with pebbles and small tufts, no grid at all.",
     SheetFloorRenderer<&DirtFloorSheet, &EarthLook>()},
};

template <class Info>
std::string NamesOf(std::span<const Info> infos) {
    std::string names;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // The last name is joined with "or", the earlier ones with commas: four names read "a, b,
        // c or d", two read "a or b", and a single name stands alone.
        if (i > 0) names += i + 1 == infos.size() ? " or " : ", ";
        names += infos[i].Name;
    }
    return names;
}

}  // namespace

std::span<const WallMaterialInfo> WallMaterials() {
    return kWallMaterials;
}

std::span<const FloorMaterialInfo> FloorMaterials() {
    return kFloorMaterials;
}

// A value without a row yields the first one, so callers can use the result unchecked; the
// reference is to a constant table and stays valid.
const WallMaterialInfo& InfoOf(WallMaterial material) {
    for (const WallMaterialInfo& info : kWallMaterials) {
        if (info.Value == material) return info;
    }
    return kWallMaterials[0];
}

const FloorMaterialInfo& InfoOf(FloorMaterial material) {
    for (const FloorMaterialInfo& info : kFloorMaterials) {
        if (info.Value == material) return info;
    }
    return kFloorMaterials[0];
}

// The comparison is exact, including case. An unknown or empty name gives nullopt, not the first
// row as in InfoOf, so a caller can tell a wrong name from a real choice.
std::optional<WallMaterial> WallMaterialNamed(std::string_view name) {
    for (const WallMaterialInfo& info : kWallMaterials) {
        if (name == info.Name) return info.Value;
    }
    return std::nullopt;
}

std::optional<FloorMaterial> FloorMaterialNamed(std::string_view name) {
    for (const FloorMaterialInfo& info : kFloorMaterials) {
        if (name == info.Name) return info.Value;
    }
    return std::nullopt;
}

std::string WallMaterialNames() {
    return NamesOf(WallMaterials());
}

std::string FloorMaterialNames() {
    return NamesOf(FloorMaterials());
}

bool ValueInUse(const MaterialValueInfo& value, const MaterialParameters& materials) {
    // The surface decides which material the code is compared with, so a floor value never matches
    // through the wall's code.
    return value.Surface == MaterialSurface::Wall ? value.Material == MaterialCode(materials.Wall)
                                                  : value.Material == MaterialCode(materials.Floor);
}

void RenderWallFace(const TileState& state, Bitmap& wall, RandomSource& random,
                    ShadingMarks* marks) {
    InfoOf(state.Params.Materials.Wall).Renderer.Face(state, wall, random, marks);
}

void RenderWallTop(const TileState& state, const KitParameters& kit, Bitmap& top,
                   RandomSource& random, ShadingMarks* marks) {
    InfoOf(state.Params.Materials.Wall).Renderer.Top(state, kit, top, random, marks);
}

void RenderFloor(const TileState& state, Bitmap& floor, RandomSource& random, ShadingMarks* marks) {
    InfoOf(state.Params.Materials.Floor).Renderer.Floor(state, floor, random, marks);
}

HeightField WallFaceHeights(const TileState& state) {
    return InfoOf(state.Params.Materials.Wall).Renderer.FaceHeights(state);
}

HeightField WallTopHeights(const TileState& state) {
    return InfoOf(state.Params.Materials.Wall).Renderer.TopHeights(state);
}

HeightField FloorSurfaceHeights(const TileState& state) {
    return InfoOf(state.Params.Materials.Floor).Renderer.Heights(state);
}

bool WallTopSameInEveryVariant(const TileState& state) {
    // The brick top reads only parameters and the noise, nothing of the tile's layout; the other
    // tops are sheets laid out from the whole state. Giving bricks a laid-out top would mean
    // changing this too.
    return state.Params.Materials.Wall == WallMaterial::Brick;
}

}  // namespace tessarine
