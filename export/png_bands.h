#pragma once

// The PNG encoder's path for a large image: its rows cut into bands of a fixed height, each
// band's colours found, its rows indexed and deflated on a thread of its own, and the bands
// joined into one zlib stream as parallel gzip tools join theirs: every band but the last
// ends on a sync flush, so the next one starts on a byte; each band is deflated with the 32
// KiB of rows before it as its dictionary, so a match may reach back across the cut as in one
// stream; and the checksum is the bands' checksums combined (adler32_combine). The band's
// height depends on the image's width alone, so the file is the same for any number of
// threads. An indexed image's band is deflated twice, with matches and with Huffman codes
// alone, and the smaller kept, the choice the whole-image path makes for the whole file; an
// RGB image's with matches alone, as there.

#include <cstdint>
#include <span>

#include "export/png_encoder.h"
#include "io/byte_sink.h"
#include "render/parallel_work.h"

namespace tessarine {

// The rows of a band: a band holds at least this many pixels, in whole rows.
inline constexpr int64_t kPngBandPixels = int64_t{1} << 20;

// The height of a band of an image this wide.
int32_t PngBandRows(int32_t width);

// Whether an image of this size is cut into bands (it has more rows than one band).
bool UsesPngBands(int32_t width, int32_t height);

// The file, as WritePngRows says (a transparent pixel included), written band by band into
// `out`. `row` is called from
// several threads at once, each with a scratch of its own. Throws WorkStopped when `work`
// is asked to stop, with part of the file written.
void WriteBandedPng(int32_t width, int32_t height, const PngRowSource& row,
                    std::span<const TColor> palette, bool transparent, const WorkOptions& work,
                    ByteSink& out);

}  // namespace tessarine
