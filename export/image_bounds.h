#pragma once

// The largest picture any export writes: 16384 pixels a side, and so at most 2^28 pixels. At
// four bytes a pixel, as Qt's readers and tmxrasterizer hold an image, that is 1 GiB, within
// the 2 GiB a Qt 5 image can hold (Tiled and tmxrasterizer on Debian 12); Qt 6's default
// reader refuses more than 256 MiB unless told, PIL warns past 89 million pixels and refuses
// twice that, and a picture wider than 16384 opens in hardly any viewer or engine (it is the
// largest texture most graphics cards take). Every picture is checked before anything is
// rendered, so a refusal comes at once, not after minutes of encoding.

#include <cstdint>
#include <string>

namespace tessarine {

inline constexpr int64_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = kMaxImageSide * kMaxImageSide;

// Empty when a picture of width x height pixels is within the bounds; else the words that
// say by how much, such as "more than the 16384 px a side an image reader opens", for the
// caller's message.
std::string ImageBoundProblem(int64_t width, int64_t height);

}  // namespace tessarine
