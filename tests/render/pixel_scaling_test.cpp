#include "render/pixel_scaling.h"
#include "support/vector_level_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tessarine {
namespace {

// Each channel takes every value, in a different order per channel, and every other pixel
// carries a top byte that must not survive.
std::vector<TColor> EveryChannelValue() {
    std::vector<TColor> pixels;
    for (int v = 0; v < 256; ++v) {
        const TColor top = v % 2 == 1 ? 0xFF000000u : 0u;
        pixels.push_back(top | MakeColor(v, (v * 7 + 3) & 255, 255 - v));
    }
    return pixels;
}

TEST(ScalePixels, AsScaleColor) {
    const float factors[] = {0.0f,
                             0.5f,
                             Factor(10),
                             Factor(85),
                             1.0f,
                             Factor(115),
                             1.5f,
                             Factor(200),
                             300.0f,
                             -0.75f,
                             1e30f,
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    const std::vector<TColor> source = EveryChannelValue();
    for (float f : factors) {
        SCOPED_TRACE("factor " + std::to_string(f));
        std::vector<TColor> want;
        for (TColor c : source)
            want.push_back(ScaleColor(c, f));
        std::vector<TColor> in_place = source;
        ScalePixels(in_place.data(), in_place.data(), in_place.size(), f);
        EXPECT_EQ(in_place, want);
        // Every run length from 0 to 9 and every start, so that every way of splitting a run
        // into vector steps and a rest is taken.
        for (std::size_t count = 0; count <= 9; ++count) {
            for (std::size_t start = 0; start + count <= 32; start += 3) {
                std::vector<TColor> out(source.size(), 0x12345678u);
                ScalePixels(source.data() + start, out.data() + start, count, f);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const bool inside = i >= start && i < start + count;
                    ASSERT_EQ(out[i], inside ? want[i] : 0x12345678u)
                        << "pixel " << i << " of " << count << " from " << start;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
