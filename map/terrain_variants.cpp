/*
 * Renders every kind's frames into blocks numbered as the tileset layout numbers them, and makes
 * flat normal blocks to match. Each shape gets its coverage first and is then, if the document has
 * a palette, reduced to it in place.
 */
#include "map/terrain_variants.h"

#include <optional>

#include "map/terrain_layout.h"
#include "render/palette_mapping.h"

namespace tessarine {

namespace {

// The normal map's "facing the viewer", as its flat floor is.
constexpr TColor kFlatNormal = MakeColor(128, 128, 255);

// Alpha 127 becomes kUncovered and 128 takes a palette colour, so soft edges turn hard. The mapper
// is handed the low 24 bits only, without the alpha.
void OnPalette(Bitmap& shape, PaletteMapper& mapper) {
    for (int32_t y = 0; y < shape.Height(); ++y) {
        for (int32_t x = 0; x < shape.Width(); ++x) {
            const TColor c = shape.Pixel(x, y);
            shape.SetPixel(x, y, AlphaOf(c) < 128 ? kUncovered : mapper.Nearest(c & 0xFFFFFFu));
        }
    }
}

}  // namespace

std::vector<ShapeBlock> RenderTerrainBlocks(const Document& document, const Bitmap& floor) {
    const TerrainParameters& params = document.Terrain;
    std::vector<ShapeBlock> blocks(static_cast<std::size_t>(TerrainBlockCount(params)));
    std::optional<PaletteMapper> mapper;
    // With an empty palette there is no mapper, and the shapes keep their own colours and partial
    // alpha.
    if (!document.Palette.empty()) mapper.emplace(document.Palette);
    TerrainShapes shapes;
    for (int32_t k = 0; k < kTerrainCount; ++k) {
        const auto kind = static_cast<Terrain>(k);
        for (int32_t frame = 0; frame < TerrainFramesOf(kind, params); ++frame) {
            ShapeBlock& block =
                blocks[static_cast<std::size_t>(TerrainBlockOf(kind, frame, params))];
            RenderTerrainShapes(kind, params, floor, frame, shapes);
            for (int32_t i = 0; i < kBlobMaskCount; ++i) {
                Bitmap& shape = block[static_cast<std::size_t>(i)];
                // `shapes` is refilled for each frame, so its results go into the block before the
                // next render. OnPalette decides by alpha and therefore has to follow
                // WithCoverage.
                shape = WithCoverage(shapes.Shapes[static_cast<std::size_t>(i)]);
                if (mapper) OnPalette(shape, *mapper);
            }
        }
    }
    return blocks;
}

std::vector<ShapeBlock> FlatTerrainNormals(const std::vector<ShapeBlock>& blocks) {
    // The copy supplies the block count and bitmap sizes; every pixel is then overwritten,
    // uncovered ones included, and the caller's blocks stay unchanged.
    std::vector<ShapeBlock> normals = blocks;
    for (ShapeBlock& block : normals) {
        for (Bitmap& shape : block) {
            for (int32_t y = 0; y < shape.Height(); ++y) {
                for (int32_t x = 0; x < shape.Width(); ++x)
                    shape.SetPixel(x, y, kFlatNormal);
            }
        }
    }
    return normals;
}

}  // namespace tessarine
