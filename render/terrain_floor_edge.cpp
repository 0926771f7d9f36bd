#include "render/terrain_floor_edge.h"

namespace tessarine {

namespace {

// The lip catches the light as a bevel's lit edge does; the face below falls to this share of
// the floor's brightness at the water line.
constexpr float kLipFactor = 1.3f;
constexpr float kFaceTop = 0.75f;
constexpr float kFaceBottom = 0.35f;

}  // namespace

TColor FloorEdgePixel(const Bitmap& floor, int32_t x, int32_t depth, int32_t height) {
    // The face shows the floor's rows from its top, as the slab's side continues its surface.
    const TColor source = floor.Pixel(x, depth % (floor.Height() > 0 ? floor.Height() : 1));
    if (depth == 0) return ScaleColor(source, kLipFactor);
    const float along =
        height > 1 ? static_cast<float>(depth - 1) / static_cast<float>(height - 1) : 1.0f;
    return ScaleColor(source, kFaceTop + (kFaceBottom - kFaceTop) * along);
}

}  // namespace tessarine
