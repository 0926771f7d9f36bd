#pragma once

// 32-bit integer arithmetic that wraps instead of overflowing.
//
// Joints, rectangles and sizes are 32-bit values that presets and mouse edits can push to
// the ends of the range. The layout formulas must still give a defined result there, so the
// arithmetic on them wraps around (two's complement) rather than invoking undefined behaviour.

#include <cstdint>
#include <limits>

namespace tessarine {

constexpr int32_t Wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

constexpr int32_t Add32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} + b);
}
constexpr int32_t Sub32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} - b);
}
constexpr int32_t Mul32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} * b);
}

// Integer division truncating toward zero. The one quotient that does not fit,
// INT32_MIN / -1, wraps to INT32_MIN. The caller guarantees b != 0.
constexpr int32_t Div32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} / b);
}

}  // namespace tessarine
