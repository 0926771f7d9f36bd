#pragma once

// Pixels pinned by a hash: FNV-1a over an image's size and its pixels, so a golden test can
// hold a whole picture in one number.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "render/bitmap.h"

namespace tessarine {

// FNV-1a, 64 bits.
class Fnv1a {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    // Four bytes, lowest first, whatever the machine's byte order.
    void Add32(uint32_t v) {
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Add(bytes, 4);
    }
    uint64_t Value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

inline std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIX64, v);
    return text;
}

// The size, then every pixel row by row from the top.
inline uint64_t HashOf(const Bitmap& image) {
    Fnv1a h;
    h.Add32(static_cast<uint32_t>(image.Width()));
    h.Add32(static_cast<uint32_t>(image.Height()));
    for (int32_t y = 0; y < image.Height(); ++y) {
        const TColor* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x)
            h.Add32(row[x]);
    }
    return h.Value();
}

}  // namespace tessarine
