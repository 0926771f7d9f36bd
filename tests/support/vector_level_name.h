#pragma once

// The vector levels by name, for test names and failure messages.

#include "render/vector_level.h"

namespace tessarine {

// "Baseline" or "Avx2".
inline const char* VectorLevelName(VectorLevel level) {
    switch (level) {
        case VectorLevel::Baseline:
            return "Baseline";
        case VectorLevel::Avx2:
            return "Avx2";
    }
    return "Unknown";
}

}  // namespace tessarine
