/*
 * Tests the pixel count before the sides and words only the first bound broken.
 */
#include "export/image_bounds.h"

namespace tessarine {

std::string ImageBoundProblem(int64_t width, int64_t height) {
    if (width * height > kMaxImagePixels) {
        return "more than the " + std::to_string(kMaxImagePixels) + " (" +
               std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide) +
               ") an image reader opens";
    }
    // A long, thin picture gets this far: 20000 x 100 is only 2,000,000 pixels.
    if (width > kMaxImageSide || height > kMaxImageSide) {
        return "more than the " + std::to_string(kMaxImageSide) +
               " px a side an image reader opens";
    }
    return {};
}

}  // namespace tessarine
