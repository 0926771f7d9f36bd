/*
 * Seeds a source from the clock's tick count and holds the shared one.
 */
#include "render/random_source.h"

#include <chrono>

namespace tessarine {

void RandomSource::SeedFromClock() {
    Seed(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

// Created on the first call with seed 0, so its numbers repeat until it is seeded.
RandomSource& SharedRandom() {
    static RandomSource source;
    return source;
}

}  // namespace tessarine
