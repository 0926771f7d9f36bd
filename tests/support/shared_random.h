#pragma once

// One draw from the program-wide random source, for tests that check what the shared source
// answers.

#include <cstdint>

#include "render/random_source.h"

namespace tessarine {

// SharedRandom().Below(n).
inline int32_t RandomBelow(int32_t n) {
    return SharedRandom().Below(n);
}

}  // namespace tessarine
