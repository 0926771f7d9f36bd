#include "render/shading.h"

#include "render/draw_batch.h"
#include "render/pixel_scaling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

// ScaleColor(c, f) with the factor already widened to double. The three channels go through
// the same double products and the same rounding to nearest even as ScaleColor's, two at a
// time; saturating packs cap at 255 and give 0 for what is negative.
inline TColor ScaleByDouble(TColor c, double factor) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(c & 0x00FFFFFFu));
    const __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
    const __m128d f = _mm_set1_pd(factor);
    const __m128d red_green = _mm_mul_pd(_mm_cvtepi32_pd(channels), f);
    const __m128d blue = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(channels, 0xEE)), f);
    const __m128i rounded = _mm_unpacklo_epi64(_mm_cvtpd_epi32(red_green), _mm_cvtpd_epi32(blue));
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    return static_cast<TColor>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    return ScaleColor(c, static_cast<float>(factor));
#endif
}

// -- Noise ------------------------------------------------------------------------------------
//
// AddNoise draws its numbers per pixel in a fixed order, x outer and y inner, so the numbers
// of a pixel depend on how many earlier pixels were chosen. Done literally, that is a branch
// per pixel that goes either way at random, the generator's numbers one after the other, and
// a walk down the columns of the image that misses the cache on large tiles. Here the work is
// split:
//
//  1. The generator's numbers are computed ahead in batches (render/draw_batch.h).
//  2. A walk over the batch, in the pixel order, finds each pixel's numbers without branching
//     (a chosen pixel takes three numbers, any other one) and writes its noise code: 0 for an
//     unchosen pixel, else 1 + 2 m + (1 when darker).
//  3. The codes are applied row by row, touching only the chosen pixels.
//
// Steps 2 and 3 work on strips of kStrip columns: the codes of a strip stay in the cache
// however tall the image, and the pixels are changed along rows. A batch holding a number that the
// bounded draw would reject (about one in forty million) is not used: its pixels are drawn one
// number at a time with the generator's own Below.

constexpr int32_t kStrip = 64;
// Codes are bytes: 1 + 2 * (strength - 1) + 1 <= 255. The controls and presets allow 0..100;
// any other strength takes the literal path.
constexpr int kMaxCodedStrength = 127;
constexpr int32_t kBatch = 1024;
constexpr int32_t kPrefetchRows = 8;

// The factor of every code, exactly as the literal loop computes it. Kept as floats, the
// type the factors have: GCC 12 at -O2 vectorises this loop into one that drops the rounding
// to float when the results go straight into a double table.
class NoiseFactors {
  public:
    explicit NoiseFactors(int strength) {
        factor_[0] = 1.0f;
        // A strength of 0 or less still chooses pixels, with m = 0.
        for (int m = 0; m < std::max(strength, 1); ++m) {
            const double change = m / 100.0;
            factor_[1 + 2 * m] = static_cast<float>(1.0 + change);
            factor_[2 + 2 * m] = static_cast<float>(1.0 - change);
        }
    }
    double operator[](uint8_t code) const { return factor_[code]; }

  private:
    std::array<float, 2 * kMaxCodedStrength + 2> factor_{};
};

// Writes the noise codes of the image strip by strip, drawing from the generator exactly as
// the literal loop does.
class NoiseWalk {
  public:
    NoiseWalk(int chance, int strength, SplitMix64& generator)
        : chance_(chance),
          strength_(strength),
          // d1 = Below(100) + 1 <= chance  <=>  h * 100 < chance * 2^32, h the upper half.
          chosen_below_(((static_cast<uint64_t>(std::min(chance, 100)) << 32) + 99) / 100),
          bound_(static_cast<uint32_t>(std::max(strength, 0))),
          // Below(n) for n <= 0 draws nothing: a chosen pixel then takes two numbers.
          extra_step_(strength > 0 ? 2 : 1),
          level_(FastestVectorLevel()),
          generator_(generator) {}

    // Leaves the generator after the last number used.
    ~NoiseWalk() { generator_.state += next_ * SplitMix64::kGamma; }

    // Row y's codes of columns 0..columns-1 go to codes[y * kStrip + column].
    void CodeStrip(int32_t columns, int32_t height, uint8_t* codes) {
        for (int32_t column = 0; column < columns; ++column) {
            uint8_t* out = codes + column;
            int32_t y = 0;
            while (y < height) {
                if (literal_pixels_ > 0) {
                    const int32_t n = std::min(height - y, literal_pixels_);
                    for (int32_t i = 0; i < n; ++i, out += kStrip)
                        *out = LiteralCode();
                    literal_pixels_ -= n;
                    y += n;
                } else if (end_ - next_ < 3) {
                    Refill();
                } else {
                    // As many pixels as the batch serves even if every one is chosen.
                    const int32_t n = std::min(height - y, static_cast<int32_t>(end_ - next_) / 3);
                    out = extra_step_ == 2 ? Walk<2>(n, out) : Walk<1>(n, out);
                    y += n;
                }
            }
        }
    }

  private:
    // Which way a pixel goes is random, so it must not be a branch: the code is computed for
    // both ways and masked. Where the next pixel's numbers start depends on this pixel, a
    // chain through every pixel: a select keeps it to a load, a comparison and a move.
    template <uint32_t kExtraStep>
    uint8_t* Walk(int32_t pixels, uint8_t* out) {
        const uint32_t* d = draws_.data() + next_;
        for (int32_t i = 0; i < pixels; ++i, out += kStrip) {
            const uint32_t chosen = d[0] < chosen_below_ ? 1u : 0u;
            // d2 = Below(100) + 1 > 50 (darker) <=> h >= 2^31; m = Below(strength).
            const uint32_t m = static_cast<uint32_t>((static_cast<uint64_t>(d[2]) * bound_) >> 32);
            const uint32_t code = 1 + 2 * m + (d[1] >> 31);
            *out = static_cast<uint8_t>(code & (0u - chosen));
            const uint32_t* unchosen_next = d + 1;
            const uint32_t* chosen_next = d + 1 + kExtraStep;
            d = chosen != 0 ? chosen_next : unchosen_next;
        }
        next_ = static_cast<uint32_t>(d - draws_.data());
        return out;
    }

    void Refill() {
        generator_.state += next_ * SplitMix64::kGamma;
        next_ = 0;
        end_ = kBatch;
        if (!DrawBatch(level_, generator_.state, draws_.data(), kBatch, 100, strength_)) {
            // One number at a time for as many pixels as a batch would at most serve.
            end_ = 0;
            literal_pixels_ = kBatch / 3;
        }
    }

    uint8_t LiteralCode() {
        const int32_t d1 = generator_.Below(100) + 1;
        if (d1 > chance_) return 0;
        const int32_t d2 = generator_.Below(100) + 1;
        const int32_t m = generator_.Below(strength_);
        return static_cast<uint8_t>(1 + 2 * m + (d2 > 50 ? 1 : 0));
    }

    const int chance_;
    const int strength_;
    const uint64_t chosen_below_;
    const uint32_t bound_;
    const uint32_t extra_step_;
    const VectorLevel level_;
    SplitMix64& generator_;
    std::array<uint32_t, kBatch> draws_;
    uint32_t next_ = 0;  // the first number of draws_ not yet used
    uint32_t end_ = 0;   // the end of the numbers in draws_
    int32_t literal_pixels_ = 0;
};

// The chosen pixels among 16 codes, one bit each.
inline uint32_t ChosenOf16(const uint8_t* codes) {
#if defined(__SSE2__)
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
    return 0xFFFFu &
           ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_setzero_si128())));
#else
    uint32_t chosen = 0;
    for (int32_t i = 0; i < 16; ++i)
        chosen |= (codes[i] != 0 ? 1u : 0u) << i;
    return chosen;
#endif
}

void ApplyStrip(Bitmap& image, int32_t left, int32_t columns, const uint8_t* codes,
                const NoiseFactors& factors) {
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* row_codes = codes + static_cast<std::size_t>(y) * kStrip;
        TColor* pixels = image.Row(y) + left;
#if defined(__SSE2__)
        // Rows of a large tile lie a page apart, where the processor's own prefetching stops.
        if (y + kPrefetchRows < image.Height()) {
            const char* ahead = reinterpret_cast<const char*>(image.Row(y + kPrefetchRows) + left);
            for (int32_t b = 0; b < columns * 4; b += 64)
                _mm_prefetch(ahead + b, _MM_HINT_T0);
        }
#endif
        for (int32_t first = 0; first < columns; first += 16) {
            uint32_t chosen = ChosenOf16(row_codes + first);
            if (columns - first < 16) chosen &= (1u << (columns - first)) - 1;
            while (chosen != 0) {
                const int i = first + __builtin_ctz(chosen);
                chosen &= chosen - 1;
                pixels[i] = ScaleByDouble(pixels[i], factors[row_codes[i]]);
            }
        }
    }
}

// The definition of the noise, one number at a time; for scripted sources and the strengths
// codes cannot hold.
void AddNoiseLiterally(Bitmap& image, int chance, int strength, RandomSource& random) {
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    random.Drawing([&](auto below) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                const int32_t d1 = below(100) + 1;
                if (d1 > chance) continue;
                const int32_t d2 = below(100) + 1;
                const int32_t m = below(strength);
                const double change = m / 100.0;
                const float f = static_cast<float>(d2 > 50 ? 1.0 - change : 1.0 + change);
                TColor* row = image.Row(y);
                row[x] = ScaleColor(row[x], f);
            }
        }
    });
}

}  // namespace

void ScaleRegion(Bitmap& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float f) {
    // Every pixel is read and written once, so visiting rows first gives the same result as
    // columns first, and is kinder to memory.
    const ClippedRect r = ClipRect(x1, y1, x2, y2, image.Width(), image.Height());
    if (r.Empty()) return;
    const std::size_t count = static_cast<std::size_t>(r.right - r.left) + 1;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        TColor* row = image.Row(y) + r.left;
        ScalePixels(row, row, count, f);
    }
}

void BlendPixel(Bitmap& image, int32_t x, int32_t y, TColor base, float weight) {
    if (image.Contains(x, y)) image.SetPixel(x, y, BlendColor(base, image.Pixel(x, y), weight));
}

void AddNoise(Bitmap& image, int chance, int strength, RandomSource& random) {
    if (chance <= 0) return;
    SplitMix64* generator = random.Generator();
    if (generator == nullptr || strength > kMaxCodedStrength) {
        AddNoiseLiterally(image, chance, strength, random);
        return;
    }
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    if (width <= 0 || height <= 0) return;
    const NoiseFactors factors(strength);
    std::vector<uint8_t> codes(static_cast<std::size_t>(height) * kStrip, 0);
    NoiseWalk walk(chance, strength, *generator);
    for (int32_t left = 0; left < width; left += kStrip) {
        const int32_t columns = std::min(kStrip, width - left);
        walk.CodeStrip(columns, height, codes.data());
        ApplyStrip(image, left, columns, codes.data(), factors);
    }
}

}  // namespace tessarine
