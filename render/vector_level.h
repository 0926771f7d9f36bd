#pragma once

// Which vector instructions the renderers' hottest loops use.
//
// The program is built for any x86-64 processor, which guarantees SSE2. The loops that gain
// most from wider vectors (the noise's numbers, the scaling of long runs of pixels) also come
// in versions for AVX2 and AVX-512, and the renderers take the widest the processor has. All
// versions compute exactly the same numbers and pixels.

namespace tessarine {

enum class VectorLevel {
    Baseline,  // what every processor the program runs on has
    Avx2,
    Avx512,  // AVX-512 F, DQ, BW and VL
};

// Whether this processor and system can run code of the level; Baseline always can.
bool VectorLevelAvailable(VectorLevel level);

// The widest available level no wider than the limit below: the one the renderers use.
VectorLevel FastestVectorLevel();

// Keeps the renderers at `widest` or narrower from now on, so that every level's output can
// be compared on one processor. Not meant to be called while a rendering runs.
void LimitVectorLevel(VectorLevel widest);

// Clears the upper halves of the wide vector registers, where the processor has them. Code
// that runs before ours, in the libraries, can leave them in a state in which every later SSE
// instruction is slow until something clears them: in the window, putting the room into the
// screen's layout took five times as long. The loops over whole images that use SSE call this
// first; it is one instruction and changes no result.
void ClearUpperVectorState();

}  // namespace tessarine
