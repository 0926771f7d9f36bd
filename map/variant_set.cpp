#include "map/variant_set.h"

#include <utility>

#include "map/variants.h"
#include "map/variation.h"
#include "render/normal_map.h"
#include "render/parallel_work.h"

namespace tessarine {

namespace {

std::size_t Count(int32_t count) {
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

template <typename Images>
void Grow(std::vector<Images>& images, std::size_t count) {
    if (images.size() < count) images.resize(count);
}

// Whether variant k's layout is variant 1's, as at a variation of 0: its normals, which are
// made from the layout alone, are then variant 1's.
bool LayoutOfFirst(const TileState& tile, const Document& document, int32_t variant) {
    // A material's pieces follow the variant's pattern as bricks follow its joints.
    return variant > 1 && tile.Bricks == document.Tile.Bricks &&
           tile.PlateRects == document.Tile.PlateRects &&
           tile.Touches.Pattern == document.Tile.Touches.Pattern;
}

}  // namespace

void VariantSet::RenderUpTo(std::size_t& done, std::size_t wanted, bool first_alone,
                            const std::function<void(std::size_t)>& render) {
    if (done >= wanted) return;
    if (first_alone && done == 0) {
        work_.ThrowIfStopped();
        render(0);
        done = 1;
    }
    const std::size_t from = done;
    ParallelFor(static_cast<int32_t>(wanted - from), work_.Jobs, [&](int32_t i) {
        work_.ThrowIfStopped();
        render(from + static_cast<std::size_t>(i));
    });
    done = wanted;
}

VariantRenderers DefaultVariantRenderers() {
    return {.Tiles = RenderVariant,
            .Kit = RenderKitVariant,
            .TileNormals = RenderTileNormals,
            .KitNormals = RenderKitNormals};
}

VariantSet::VariantSet(VariantRenderers renderers) : renderers_(std::move(renderers)) {}

void VariantSet::Use(const Document& document, uint64_t seed) {
    if (used_ && seed == seed_ && document == document_) return;
    document_ = document;
    seed_ = seed;
    used_ = true;
    Forget();
}

void VariantSet::Forget() {
    tiles_ = 0;
    kits_ = 0;
    tileNormals_ = 0;
    kitNormals_ = 0;
}

std::span<const TileImages> VariantSet::Tiles(int32_t count) {
    const std::size_t wanted = Count(count);
    Grow(images_.Tiles, wanted);
    RenderUpTo(tiles_, wanted, false, [&](std::size_t at) {
        renderers_.Tiles(document_, seed_, static_cast<int32_t>(at + 1), images_.Tiles[at]);
    });
    return std::span<const TileImages>(images_.Tiles).first(wanted);
}

std::span<const KitImages> VariantSet::Kits(Look look, int32_t count) {
    if (look != kitLook_) kits_ = 0;
    kitLook_ = look;
    const std::size_t wanted = Count(count);
    Grow(images_.Kits, wanted);
    // Where each shape's pixels come from depends on the sizes alone, the same for every
    // variant: made once, for variant 1, before the others.
    RenderUpTo(kits_, wanted, true, [&](std::size_t at) {
        KitImages& kit = images_.Kits[at];
        if (at > 0) kit.Plan = images_.Kits[0].Plan;
        renderers_.Kit(document_, look, seed_, static_cast<int32_t>(at + 1), kit);
    });
    return std::span<const KitImages>(images_.Kits).first(wanted);
}

std::span<const TileImages> VariantSet::TileNormals(int32_t count) {
    const std::size_t wanted = Count(count);
    Grow(images_.TileNormals, wanted);
    // Each variant's normals from its own layout (the variation moves its joints); variant 1's
    // first, which a variant of its layout copies.
    RenderUpTo(tileNormals_, wanted, true, [&](std::size_t at) {
        const auto k = static_cast<int32_t>(at + 1);
        const TileState tile = VariedTileState(document_.Tile, document_.Variation, seed_, k);
        if (LayoutOfFirst(tile, document_, k)) {
            images_.TileNormals[at] = images_.TileNormals[0];
            return;
        }
        renderers_.TileNormals(tile, document_.BevelSteepness, images_.TileNormals[at]);
    });
    return std::span<const TileImages>(images_.TileNormals).first(wanted);
}

std::span<const KitImages> VariantSet::KitNormals(Look look, int32_t count) {
    if (look != kitNormalsLook_) kitNormals_ = 0;
    kitNormalsLook_ = look;
    KitParameters kit = document_.Kit;
    kit.WallLook = look;
    const std::size_t wanted = Count(count);
    Grow(images_.KitNormals, wanted);
    // Variant 1's first: the others take their tops from it.
    RenderUpTo(kitNormals_, wanted, true, [&](std::size_t at) {
        const auto k = static_cast<int32_t>(at + 1);
        const TileState tile = VariedTileState(document_.Tile, document_.Variation, seed_, k);
        KitImages& normals = images_.KitNormals[at];
        if (LayoutOfFirst(tile, document_, k)) {
            normals = images_.KitNormals[0];
            return;
        }
        renderers_.KitNormals(tile, kit, document_.BevelSteepness, normals,
                              k > 1 ? &images_.KitNormals[0] : nullptr);
    });
    return std::span<const KitImages>(images_.KitNormals).first(wanted);
}

RenderedVariants VariantSet::Take() {
    RenderedVariants taken = std::move(images_);
    taken.Tiles.resize(tiles_);
    taken.Kits.resize(kits_);
    taken.TileNormals.resize(tileNormals_);
    taken.KitNormals.resize(kitNormals_);
    images_ = {};
    Forget();
    return taken;
}

}  // namespace tessarine
