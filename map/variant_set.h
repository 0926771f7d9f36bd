#pragma once

// The rendered variants of one document and seed: the classic tiles, the terrain kit's shapes
// in a look and the normal maps of either, each variant rendered on first need and kept until
// the document or the seed changes. The main window's views, the map window and an export
// read their tiles from one set, so what one of them rendered the others take as it is, and
// every variant is the one map/variants.h defines for the seed.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "editor/document.h"
#include "model/kit_parameters.h"
#include "render/kit_tiles.h"
#include "render/parallel_work.h"
#include "render/tile_images.h"

namespace tessarine {

// How a set renders each thing; by default the renderers of map/variants.h and
// render/normal_map.h. Another can be put in their place, to watch what a set renders.
struct VariantRenderers {
    std::function<void(const Document&, uint64_t seed, int32_t variant, TileImages&)> Tiles;
    std::function<void(const Document&, Look, uint64_t seed, int32_t variant, KitImages&)> Kit;
    std::function<void(const TileState&, int32_t steepness, TileImages&)> TileNormals;
    std::function<void(const TileState&, const KitParameters&, int32_t steepness, KitImages&,
                       const KitImages* tops_from)>
        KitNormals;
};
VariantRenderers DefaultVariantRenderers();

// What the rendered variants are, for one who takes them out of the set (an export's sources).
struct RenderedVariants {
    std::vector<TileImages> Tiles;        // [0] is variant 1, the tiles of the seed
    std::vector<KitImages> Kits;          // in the look of the last Kits call
    std::vector<TileImages> TileNormals;  // the classic tiles' normal maps
    std::vector<KitImages> KitNormals;    // the kit's, in the look of the last KitNormals call
};

class VariantSet {
  public:
    explicit VariantSet(VariantRenderers renderers = DefaultVariantRenderers());

    // Renders from `document` and `seed` from now on. What was rendered for another document
    // or seed is dropped; the same one keeps everything.
    void Use(const Document& document, uint64_t seed);
    const Document& Doc() const { return document_; }
    uint64_t Seed() const { return seed_; }

    // Variants 1..count (1..16) of each, rendered where they are not yet. A kit or its normals
    // in another look than before are rendered anew.
    std::span<const TileImages> Tiles(int32_t count);
    std::span<const KitImages> Kits(Look look, int32_t count);
    std::span<const TileImages> TileNormals(int32_t count);
    std::span<const KitImages> KitNormals(Look look, int32_t count);

    // What is rendered so far, variant 1 first, without rendering more.
    std::span<const TileImages> RenderedTiles() const {
        return std::span<const TileImages>(images_.Tiles).first(tiles_);
    }
    std::span<const KitImages> RenderedKits() const {
        return std::span<const KitImages>(images_.Kits).first(kits_);
    }

    // Hands over what was rendered; the set is empty afterwards, as if it had a new document.
    RenderedVariants Take();

    void SetRenderers(VariantRenderers renderers) { renderers_ = std::move(renderers); }
    // The threads the variants are rendered on, one variant a piece (render/parallel_work.h),
    // and the flag that stops it; by default one thread, the caller's, which the renderers
    // may then count on. The images are the same for any number.
    void SetWork(const WorkOptions& work) { work_ = work; }
    // Drops what was rendered: everything asked for next is rendered anew.
    void Clear() { Forget(); }

  private:
    void Forget();
    // Renders the items from `done` up to `wanted` with render(index), the first alone
    // before the others when first_alone; `done` is then `wanted`.
    void RenderUpTo(std::size_t& done, std::size_t wanted, bool first_alone,
                    const std::function<void(std::size_t)>& render);

    VariantRenderers renderers_;
    WorkOptions work_{1, nullptr};
    Document document_;
    uint64_t seed_ = 0;
    bool used_ = false;
    // The vectors keep their images when forgotten: a kit keeps the plan of its shapes while
    // the tile size, rim, lip and look stay.
    RenderedVariants images_;
    std::size_t tiles_ = 0;  // how many of each are current
    std::size_t kits_ = 0;
    Look kitLook_ = Look::Classic;
    std::size_t tileNormals_ = 0;
    std::size_t kitNormals_ = 0;
    Look kitNormalsLook_ = Look::Classic;
};

}  // namespace tessarine
