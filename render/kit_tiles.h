#pragma once

// The tiles of the terrain kit: one for each of the 47 masks of a wall cell
// (model/neighbour_mask.h) and the floor, drawn from the document's tiles and the kit's
// parameters. A tile depends on its own mask alone, because that is all an autotiling rule
// can see; so wherever the kit's shapes are placed by their masks, neighbouring tiles meet
// without a seam.
//
// A top is the upper surface of the wall mass: the top colour with the top's speckle, flat
// (nothing in it repeats from tile to tile, so a mass of tops reads as one surface), framed
// by a rim along each side that meets floor. The rim is lit along sides facing up or left and
// dark along those facing down or right, as a brick's bevel; where two rims meet at an outer
// corner they are mitred and the corner pixel is rounded towards the mortar as a brick's
// corner is. A clear corner bit with both sides beside it set is an inner corner: the rims of
// the two neighbours meet in a notch in that corner, split along the diagonal by which rim it
// continues. The south side is the exception in the three-quarter look: a top cannot tell
// whether the wall below it shows its top or its face, so a top over a face and a top over a
// top are the same tile, and the face draws the edge between them. Where a lower corner bit
// is clear, the neighbour beside that corner is a face, and the top's rim runs down that side
// beside the face's bricks, turning into the face's lip.
//
// A face (three-quarter look, S bit clear) is the wall seen from the south: at its top the
// wall's upper surface reaching down `lip height` rows, drawn as a top whose south side meets
// floor (its rim there is the lip, the top's edge seen from the front; along the upper edge
// the top's rim too where the cell above is floor), and below it the wall tile's brick
// courses, shifted down under the lip and darkened towards the floor as the classic wall-top
// tile is. Where its west or east neighbour is floor, the face ends in a vertical edge as
// wide as the rim, lit on the west and dark on the east; where it is wall, the face runs on.
// A face whose north neighbour is floor stands alone, with no top cell above it: it carries its
// own top, `cap height` rows of upper surface above the lip, rimmed on the north and on its
// open ends, so a pillar or a wall one cell thick reads as tall as a thick wall; its bricks
// start under the cap.
//
// In the top-down look every shape is a top, the faces' 13 masks with their rim along the
// south edge. The classic look places no kit; asked for one, it is drawn as three-quarter.
// The floor is the classic floor tile.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/kit_parameters.h"
#include "model/neighbour_mask.h"
#include "model/tile_state.h"
#include "render/bitmap.h"
#include "render/random_source.h"
#include "render/shading_marks.h"

namespace tessarine {

// The kit's lengths in pixels at one tile size, as every shape is drawn from them.
struct KitGeometry {
    int32_t Size = 0;
    int32_t Rim = 0;
    // Rows of a face that show the wall's upper surface; the tile's size in the top-down look.
    int32_t Lip = 0;
    // Rows of the top a face whose north neighbour is floor shows above its lip.
    int32_t Cap = 0;
    bool Faces = false;  // the three-quarter look: a wall above floor shows its face

    friend bool operator==(const KitGeometry&, const KitGeometry&) = default;
};
KitGeometry KitGeometryOf(const TileParameters& params, const KitParameters& kit);

// The rows of a shape that show the wall's upper surface, from its top: a top's whole tile, a
// face's lip and, where its north neighbour is floor, its cap; the face's bricks start below.
int32_t KitSurfaceRows(uint8_t mask, const KitGeometry& g);

// Which source every pixel of every shape is copied from, for one tile size, rim, lip and
// look; kept by KitImages while those stay the same.
struct KitPlan;

// One variant of the kit. Shapes[i] draws the mask kBlobMasks[i].
struct KitImages {
    std::array<Bitmap, kBlobMaskCount> Shapes;
    Bitmap Floor;
    // The walls' shadow, one translucent tile per shadow shape in the order of its masks
    // (map/shadow_shapes.h); empty when the walls cast none. A map lays variant 1's over
    // every variant's floor.
    std::vector<Bitmap> Shadows;
    std::shared_ptr<const KitPlan> Plan;
};

// What a palette needs of one variant of the kit besides its pixels.
struct KitMarks {
    std::array<ShadingMarks, kBlobMaskCount> Shapes;
    ShadingMarks Floor;
};

// Renders the 47 shapes and the floor. Draws the wall's noise, then the floor's (exactly as
// RenderTiles does, so Floor is the classic floor tile of the same seed), then the top's.
// The rectangles of `state` must be current (BuildRects after every change); its touches (a
// variant's) reach the faces' bricks and the floor. `marks`, when given, receives what a
// palette needs.
void RenderKit(const TileState& state, const KitParameters& kit, KitImages& images,
               RandomSource& random, KitMarks* marks = nullptr);

// The one shape of that mask, as RenderKit draws it from the same numbers. The mask must be
// one of the 47 (IsBlobMask); any other set of neighbours is drawn as its reduced mask.
void RenderKitTile(const TileState& state, const KitParameters& kit, uint8_t mask, Bitmap& tile,
                   RandomSource& random);

}  // namespace tessarine
