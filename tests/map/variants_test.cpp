// The variants of a kit on a map: each variant's noise its own, and a large top scattered so that
// no two cells side by side show the same noise, which the eye reads as a repeat.

#include "map/variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "map/kit_map.h"
#include "render/shading_marks.h"

namespace tessarine {
namespace {

constexpr uint64_t kSeed = 7;
constexpr uint8_t kEnclosed = 255;

// Pearson's correlation of two tiles' lumas, pixel by pixel.
double Correlation(const Bitmap& a, const Bitmap& b) {
    const double n = static_cast<double>(a.Width()) * a.Height();
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            const double p = LumaOf(a.Pixel(x, y)), q = LumaOf(b.Pixel(x, y));
            sa += p;
            sb += q;
            saa += p * p;
            sbb += q * q;
            sab += p * q;
        }
    }
    const double cov = sab / n - sa / n * (sb / n);
    const double va = saa / n - sa / n * (sa / n), vb = sbb / n - sb / n * (sb / n);
    return cov / std::sqrt(va * vb);
}

std::vector<KitImages> KitVariants(const Document& document, int32_t variants) {
    std::vector<KitImages> kits(static_cast<std::size_t>(variants));
    for (int32_t k = 1; k <= variants; ++k)
        RenderKitVariant(document, Look::ThreeQuarter, kSeed, k,
                         kits[static_cast<std::size_t>(k - 1)]);
    return kits;
}

const Bitmap& EnclosedTop(const KitImages& kit) {
    return kit.Shapes[static_cast<std::size_t>(KitIndexOf(kEnclosed))];
}

// At 64 px a top holds 4096 pixels, enough that two independent noises correlate by well under
// 0.05 by chance; noise drawn from related seeds would not.
TEST(KitVariants, TheEnclosedTopsOfAnyTwoVariantsCorrelateUnderFivePercent) {
    Document document = DefaultDocument();
    SelectTileSize(document, 64);
    const std::vector<KitImages> kits = KitVariants(document, 8);
    for (std::size_t i = 0; i < kits.size(); ++i) {
        ASSERT_NE(EnclosedTop(kits[i]), EnclosedTop(kits[(i + 1) % kits.size()]));
        for (std::size_t j = i + 1; j < kits.size(); ++j) {
            EXPECT_LT(std::abs(Correlation(EnclosedTop(kits[i]), EnclosedTop(kits[j]))), 0.05)
                << "variants " << i + 1 << " and " << j + 1;
        }
    }
}

// A large top under the map's scatter: the tile of each cell against the tile of its west and of
// its north neighbour, one tile's shift, correlates no more than any two variants do. Placed at
// random, a quarter of the neighbours would hold the same variant (a correlation of 0.25).
TEST(KitVariants, ALargeTopCorrelatesWithItselfShiftedByOneTileUnderFivePercent) {
    Document document = DefaultDocument();
    SelectTileSize(document, 64);
    const std::vector<KitImages> kits = KitVariants(document, 4);
    PaintedGrid painted{14, 14, std::vector<PaintedCell>(14 * 14, PaintedCell::Wall)};
    const RoomMap cells = KitTiles(painted, 4, kSeed);
    const auto top_at = [&](int32_t column, int32_t row) -> const Bitmap& {
        const int32_t id = cells.At(column, row);
        EXPECT_EQ(KitIndexOfTileId(id, 4), KitIndexOf(kEnclosed));
        return EnclosedTop(kits[static_cast<std::size_t>(KitVariantOfTileId(id, 4) - 1)]);
    };
    double sum = 0;
    int32_t pairs = 0;
    for (int32_t row = 1; row < 13; ++row) {
        for (int32_t column = 1; column < 13; ++column) {
            if (column > 1) sum += Correlation(top_at(column, row), top_at(column - 1, row));
            if (row > 1) sum += Correlation(top_at(column, row), top_at(column, row - 1));
            pairs += (column > 1 ? 1 : 0) + (row > 1 ? 1 : 0);
        }
    }
    EXPECT_LT(std::abs(sum / pairs), 0.05) << pairs << " pairs";
}

}  // namespace
}  // namespace tessarine
