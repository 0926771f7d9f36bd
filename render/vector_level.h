#pragma once

// Which vector instructions the renderers' hottest loop uses.
//
// The program is built for any x86-64 processor, which guarantees SSE2. The noise's numbers
// also come in a version for AVX2, and the renderers take it where the processor has it; both
// versions compute exactly the same numbers. Wider versions (AVX-512), and an AVX2 version of
// the scaling of pixel runs, were measured and dropped: none made a whole change in the window
// faster (docs/performance.md).

namespace tessarine {

enum class VectorLevel {
    Baseline,  // what every processor the program runs on has
    Avx2,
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
