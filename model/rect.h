#pragma once

#include <cstdint>

namespace tessarine {

// A rectangle of tile pixels, inclusive on all four sides. Right < Left or Bottom < Top
// describes an empty rectangle; edited layouts can produce those.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tessarine
