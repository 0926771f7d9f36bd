#include "render/kit_tiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/materials/material_table.h"
#include "render/shading.h"
#include "render/wall_top_tile.h"

namespace tessarine {

namespace {

// Where a pixel is copied from: the top's surface or the face's bricks, each plain, lit or
// dark.
enum Source : uint8_t {
    kSurface,
    kSurfaceLit,
    kSurfaceDark,
    kBricks,
    kBricksLit,
    kBricksDark,
    kSources,
};

// As a brick's top-left corner, the top's keeps more of its lit pixel.
constexpr float kTopLeftCornerBoost = 1.2f;

bool Has(uint8_t mask, uint8_t bit) {
    return (mask & bit) != 0;
}

// The shade of a pixel of the upper surface. `height` is the surface's height (a top's size,
// or a face's lip); `turn` is the row where a top's neighbours beside a clear lower corner
// stop being upper surface (the lip in the three-quarter look, the size in the top-down look).
Source SurfaceShade(uint8_t mask, int32_t x, int32_t y, const KitGeometry& g, int32_t height,
                    int32_t turn) {
    const int32_t size = g.Size;
    const int32_t rim = g.Rim;
    // The rims of the sides that meet floor or a face: the nearest wins, lit on a tie, as a
    // brick's lit edges take its mixed corners.
    int32_t best = rim;
    Source shade = kSurface;
    const auto side = [&](bool meets, int32_t depth, Source s) {
        if (!meets || depth >= rim) return;
        if (depth < best || (depth == best && s == kSurfaceLit)) {
            best = depth;
            shade = s;
        }
    };
    const bool north = Has(mask, kNorth), east = Has(mask, kEast);
    const bool south = Has(mask, kSouth), west = Has(mask, kWest);
    side(!north, y, kSurfaceLit);
    side(!south, height - 1 - y, kSurfaceDark);
    side(!west, x, kSurfaceLit);
    side(!east, size - 1 - x, kSurfaceDark);
    const bool face_west = south && west && !Has(mask, kSouthWest);
    const bool face_east = south && east && !Has(mask, kSouthEast);
    side(face_west && y >= turn, x, kSurfaceLit);
    side(face_east && y >= turn, size - 1 - x, kSurfaceDark);
    if (shade != kSurface) return shade;

    // Inner corners: the notch belongs to the rim it lies closer to in line with, the
    // diagonal through the corner point going to the lit one.
    const bool left = x < rim, right = x >= size - rim;
    if (north && west && !Has(mask, kNorthWest) && left && y < rim) return kSurfaceLit;
    if (north && east && !Has(mask, kNorthEast) && right && y < rim)
        return size - 1 - x > y ? kSurfaceDark : kSurfaceLit;
    const bool turning = y < turn && y >= turn - rim;
    if (face_west && left && turning) return turn - 1 - y > x ? kSurfaceDark : kSurfaceLit;
    if (face_east && right && turning) return kSurfaceDark;
    return kSurface;
}

Source BrickShade(uint8_t mask, int32_t x, const KitGeometry& g) {
    if (!Has(mask, kWest) && x < g.Rim) return kBricksLit;
    if (!Has(mask, kEast) && x >= g.Size - g.Rim) return kBricksDark;
    return kBricks;
}

}  // namespace

KitGeometry KitGeometryOf(const TileParameters& params, const KitParameters& kit) {
    KitGeometry g;
    g.Size = std::max(params.TileSize, 0);
    g.Rim = std::min(KitPixels(kit.RimWidth, g.Size), g.Size / 2);
    g.Faces = kit.WallLook != Look::TopDown;
    g.Lip = g.Faces ? std::min(KitPixels(kit.LipHeight, g.Size), g.Size) : g.Size;
    return g;
}

struct KitPlan {
    struct Run {
        int32_t Left;
        int32_t Count;
        Source From;
    };
    // A pixel blended towards the mortar: a rounded outer corner.
    struct Corner {
        int32_t X, Y;
        bool TopLeft;
    };
    struct Shape {
        std::vector<Run> Runs;
        std::vector<int32_t> RowStart;  // Runs of row y: RowStart[y] .. RowStart[y + 1] - 1
        std::vector<Corner> Corners;
    };

    KitGeometry Of;
    std::array<Shape, kBlobMaskCount> Shapes;
};

namespace {

KitPlan::Shape PlanShape(uint8_t mask, const KitGeometry& g) {
    const int32_t size = g.Size;
    const bool face = g.Faces && !Has(mask, kSouth);
    const int32_t height = face ? g.Lip : size;
    const int32_t turn = g.Lip;
    KitPlan::Shape shape;
    shape.RowStart.reserve(static_cast<std::size_t>(size) + 1);
    std::vector<Source> row(static_cast<std::size_t>(size));
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Between the rims nothing depends on the column.
            const bool between = x > g.Rim && x < size - g.Rim;
            row[static_cast<std::size_t>(x)] = between ? row[static_cast<std::size_t>(g.Rim)]
                                               : y < height
                                                   ? SurfaceShade(mask, x, y, g, height, turn)
                                                   : BrickShade(mask, x, g);
        }
        shape.RowStart.push_back(static_cast<int32_t>(shape.Runs.size()));
        for (int32_t x = 0; x < size;) {
            int32_t end = x + 1;
            while (end < size &&
                   row[static_cast<std::size_t>(end)] == row[static_cast<std::size_t>(x)])
                ++end;
            shape.Runs.push_back({x, end - x, row[static_cast<std::size_t>(x)]});
            x = end;
        }
    }
    shape.RowStart.push_back(static_cast<int32_t>(shape.Runs.size()));

    if (height > 0 && size > 0) {
        const bool north = Has(mask, kNorth), east = Has(mask, kEast);
        const bool south = Has(mask, kSouth), west = Has(mask, kWest);
        if (!north && !west) shape.Corners.push_back({0, 0, true});
        if (!north && !east) shape.Corners.push_back({size - 1, 0, false});
        // A face's lip has no lower corners: its end edges run on down the bricks.
        const bool bottom = height == size;
        if (bottom && !south && !west) shape.Corners.push_back({0, height - 1, false});
        if (bottom && !south && !east) shape.Corners.push_back({size - 1, height - 1, false});
    }
    return shape;
}

std::shared_ptr<const KitPlan> PlanFor(const KitGeometry& g) {
    auto plan = std::make_shared<KitPlan>();
    plan->Of = g;
    for (int32_t i = 0; i < kBlobMaskCount; ++i)
        plan->Shapes[static_cast<std::size_t>(i)] =
            PlanShape(kBlobMasks[static_cast<std::size_t>(i)], g);
    return plan;
}

void SizeTo(Bitmap& image, int32_t size) {
    if (image.Width() != size || image.Height() != size) image.SetSize(size, size);
}

void ScaledCopy(const Bitmap& from, Bitmap& to, float factor) {
    to = from;
    ScaleRegion(to, 0, 0, to.Width() - 1, to.Height() - 1, factor);
}

// The marks of a ScaledCopy: the same bodies, every pixel shaded by the factor.
void ScaledCopyMarks(const ShadingMarks& from, ShadingMarks& to, float factor) {
    to = from;
    MarkRegion(to, 0, 0, to.Body.Width() - 1, to.Body.Height() - 1, factor);
}

// What every shape of one variant is copied from.
class KitSources {
  public:
    KitSources(const TileState& state, const KitParameters& kit, const KitGeometry& g,
               Bitmap& floor, RandomSource& random, ShadingMarks* floor_marks) {
        const TileParameters& params = state.Params;
        marking_ = floor_marks != nullptr;
        Bitmap wall;
        ShadingMarks wall_marks;
        // The wall material draws the face's bricks (or stones, rock, planks) and the top.
        RenderWallFace(state, wall, random, marking_ ? &wall_marks : nullptr);
        RenderFloor(state, floor, random, floor_marks);

        Bitmap& surface = images_[kSurface];
        RenderWallTop(state, kit, surface, random, marking_ ? &marks_[kSurface] : nullptr);
        ScaledCopy(surface, images_[kSurfaceLit], Factor(kit.RimLightFactor));
        ScaledCopy(surface, images_[kSurfaceDark], Factor(kit.RimDarkFactor));
        if (marking_) {
            ScaledCopyMarks(marks_[kSurface], marks_[kSurfaceLit], Factor(kit.RimLightFactor));
            ScaledCopyMarks(marks_[kSurface], marks_[kSurfaceDark], Factor(kit.RimDarkFactor));
        }

        if (g.Faces) {
            // The courses start under the lip; the rows the lip covers take the wall's last
            // rows, as the courses repeat.
            Bitmap shifted(g.Size, g.Size);
            ShadingMarks shifted_marks;
            if (marking_) StartMarks(shifted, shifted_marks);
            for (int32_t y = 0; y < g.Size; ++y) {
                const int32_t from = (y - g.Lip + g.Size) % std::max(g.Size, 1);
                std::memcpy(shifted.Row(y), wall.Row(from), sizeof(TColor) * g.Size);
                if (marking_) {
                    std::memcpy(shifted_marks.Body.Row(y), wall_marks.Body.Row(from),
                                sizeof(TColor) * g.Size);
                    std::memcpy(shifted_marks.ShadeRow(y), wall_marks.ShadeRow(from),
                                static_cast<std::size_t>(g.Size));
                }
            }
            RenderWallTopTile(params, shifted, images_[kBricks],
                              marking_ ? &shifted_marks : nullptr,
                              marking_ ? &marks_[kBricks] : nullptr);
            ScaledCopy(images_[kBricks], images_[kBricksLit], Factor(kit.RimLightFactor));
            ScaledCopy(images_[kBricks], images_[kBricksDark], Factor(kit.RimDarkFactor));
            if (marking_) {
                ScaledCopyMarks(marks_[kBricks], marks_[kBricksLit], Factor(kit.RimLightFactor));
                ScaledCopyMarks(marks_[kBricks], marks_[kBricksDark], Factor(kit.RimDarkFactor));
            }
        }
        mortar_ = params.MortarColor;
        rounded_ = params.RoundCornerFactor < 100;
        corner_ = Factor(params.RoundCornerFactor);
        top_left_corner_ = CappedProduct(corner_, kTopLeftCornerBoost, 1.0f);
    }

    // `tile_marks` is filled only when the sources were made with marks.
    void Paint(const KitPlan::Shape& shape, int32_t size, Bitmap& tile,
               ShadingMarks* tile_marks) const {
        SizeTo(tile, size);
        const bool marking = marking_ && tile_marks != nullptr;
        if (marking) StartMarks(tile, *tile_marks);
        for (int32_t y = 0; y < size; ++y) {
            TColor* to = tile.Row(y);
            for (int32_t k = shape.RowStart[static_cast<std::size_t>(y)];
                 k < shape.RowStart[static_cast<std::size_t>(y) + 1]; ++k) {
                const KitPlan::Run& run = shape.Runs[static_cast<std::size_t>(k)];
                std::memcpy(to + run.Left, images_[run.From].Row(y) + run.Left,
                            sizeof(TColor) * static_cast<std::size_t>(run.Count));
                if (marking) {
                    const ShadingMarks& from = marks_[run.From];
                    std::memcpy(tile_marks->Body.Row(y) + run.Left, from.Body.Row(y) + run.Left,
                                sizeof(TColor) * static_cast<std::size_t>(run.Count));
                    std::memcpy(tile_marks->ShadeRow(y) + run.Left, from.ShadeRow(y) + run.Left,
                                static_cast<std::size_t>(run.Count));
                }
            }
        }
        if (!rounded_) return;
        for (const KitPlan::Corner& c : shape.Corners) {
            BlendPixel(tile, c.X, c.Y, mortar_, c.TopLeft ? top_left_corner_ : corner_);
            if (marking) MarkAgainstBody(*tile_marks, c.X, c.Y, tile.Pixel(c.X, c.Y));
        }
    }

  private:
    std::array<Bitmap, kSources> images_;
    std::array<ShadingMarks, kSources> marks_;
    bool marking_ = false;
    TColor mortar_ = 0;
    bool rounded_ = false;
    float corner_ = 1.0f;
    float top_left_corner_ = 1.0f;
};

const KitPlan& CurrentPlan(std::shared_ptr<const KitPlan>& plan, const KitGeometry& g) {
    if (!plan || !(plan->Of == g)) plan = PlanFor(g);
    return *plan;
}

}  // namespace

void RenderKit(const TileState& state, const KitParameters& kit, KitImages& images,
               RandomSource& random, KitMarks* marks) {
    const KitGeometry g = KitGeometryOf(state.Params, kit);
    const KitPlan& plan = CurrentPlan(images.Plan, g);
    const KitSources sources(state, kit, g, images.Floor, random,
                             marks != nullptr ? &marks->Floor : nullptr);
    for (std::size_t i = 0; i < images.Shapes.size(); ++i)
        sources.Paint(plan.Shapes[i], g.Size, images.Shapes[i],
                      marks != nullptr ? &marks->Shapes[i] : nullptr);
}

void RenderKitTile(const TileState& state, const KitParameters& kit, uint8_t mask, Bitmap& tile,
                   RandomSource& random) {
    const KitGeometry g = KitGeometryOf(state.Params, kit);
    Bitmap floor;
    const KitSources sources(state, kit, g, floor, random, nullptr);
    sources.Paint(PlanShape(ReducedMask(mask), g), g.Size, tile, nullptr);
}

}  // namespace tessarine
