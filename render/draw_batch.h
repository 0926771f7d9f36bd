#pragma once

// Many numbers of a SplitMix64 generator at once, for the noise.
//
// A noise pixel costs one to three numbers, and computing them one after the other was most
// of the time a rendering took. The k-th number from a state is independent of the others
// (SplitMix64::Mix(state + k * kGamma)), so they are computed several at a time, with the
// vector instructions the processor has; every level gives exactly the numbers Next64 would.

#include <cstdint>

#include "render/vector_level.h"

namespace tessarine {

// out[k] = the upper 32 bits of the (k+1)-th number a generator in `state` gives, for
// k = 0..count-1 (count a multiple of 8), without moving any generator; `level` must be
// available. True when SplitMix64::Below(n) would take every one of them, for n = bound_a and
// for n = bound_b; false when it would reject one (Lemire's method draws again then), so a
// caller drawing bounded numbers from `out` must not trust the batch. Bounds of 0 or less
// reject nothing.
bool DrawBatch(VectorLevel level, uint64_t state, uint32_t* out, int32_t count, int32_t bound_a,
               int32_t bound_b);

}  // namespace tessarine
