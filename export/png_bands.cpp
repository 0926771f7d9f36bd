#include "export/png_bands.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/png_colour_index.h"

namespace tessarine {

namespace {

constexpr int kLevel = 6;  // as the whole-image path: see png_encoder.h
constexpr std::size_t kDictionary = 32768;
constexpr std::size_t kIdatSize = 65536;

struct Band {
    int32_t First;  // its first row
    int32_t Rows;
};

Band BandAt(int32_t band, int32_t band_rows, int32_t height) {
    const int32_t first = band * band_rows;
    return {first, std::min(band_rows, height - first)};
}

int32_t BandCount(int32_t band_rows, int32_t height) {
    return (height + band_rows - 1) / band_rows;
}

// A band's own colours in order of first appearance; Overflow when it has more than 256.
struct BandColours {
    std::vector<TColor> Colours;
    bool Overflow = false;
};

BandColours ColoursOfBand(const PngRowSource& source, int32_t width, Band band) {
    BandColours found;
    ColourIndex index;
    std::vector<TColor> scratch(static_cast<std::size_t>(width));
    for (int32_t y = band.First; y < band.First + band.Rows; ++y) {
        const TColor* row = source(y, scratch.data());
        for (int32_t x = 0; x < width; ++x) {
            if ((x > 0 && row[x] == row[x - 1]) || index.Find(row[x]) >= 0) continue;
            if (found.Colours.size() == kMaxPalette) {
                found.Overflow = true;
                return found;
            }
            index.Add(row[x], static_cast<int>(found.Colours.size()));
            found.Colours.push_back(row[x]);
        }
    }
    return found;
}

// The file's palette, as the whole-image path chooses it: `given` when it holds every
// colour, else the image's own in order of first appearance; none past 256 colours (RGB).
std::optional<std::vector<TColor>> PaletteOf(std::span<const TColor> given,
                                             const std::vector<BandColours>& bands) {
    std::vector<TColor> own;
    ColourIndex index;
    for (const BandColours& band : bands) {
        if (band.Overflow) return std::nullopt;
        for (TColor c : band.Colours) {
            if (index.Find(c) >= 0) continue;
            if (own.size() == kMaxPalette) return std::nullopt;
            index.Add(c, static_cast<int>(own.size()));
            own.push_back(c);
        }
    }
    if (!given.empty() && given.size() <= kMaxPalette) {
        ColourIndex in_given;
        for (std::size_t i = 0; i < given.size(); ++i)
            in_given.Add(given[i], static_cast<int>(i));
        // The transparent pixel may lie outside the palette: it then takes the entry after it.
        std::vector<TColor> kept(given.begin(), given.end());
        bool fits = true;
        for (TColor c : own) {
            if (in_given.Find(c) >= 0) continue;
            if (c != kTransparentPixel || kept.size() == kMaxPalette) {
                fits = false;
                break;
            }
            kept.push_back(c);
        }
        if (fits) return kept;
    }
    return own;
}

int BitDepthFor(std::size_t palette_size) {
    int bits = 1;
    while ((std::size_t{1} << bits) < palette_size)
        bits *= 2;
    return bits;
}

// How the rows become the bytes PNG filters and deflates: the palette's index table and
// bit depth, or none for RGB.
struct RowFormat {
    int32_t Width;
    const ColourIndex* Index;  // null: RGB, or RGBA with Alpha
    int Bits;
    bool Alpha = false;  // RGB rows that may hold kTransparentPixel
    std::size_t Bytes() const {
        const std::size_t w = static_cast<std::size_t>(Width);
        return 1 + (Index ? (w * static_cast<std::size_t>(Bits) + 7) / 8 : (Alpha ? 4 : 3) * w);
    }
};

// Row `row` as its filter byte (none) and its packed indices or RGB bytes.
void PutRow(const RowFormat& format, const TColor* row, unsigned char* out) {
    *out++ = 0;
    if (!format.Index) {
        for (int32_t x = 0; x < format.Width; ++x) {
            const TColor c = row[x];  // 0x00BBGGRR
            const bool clear = format.Alpha && c == kTransparentPixel;
            *out++ = clear ? 0 : static_cast<unsigned char>(c);
            *out++ = clear ? 0 : static_cast<unsigned char>(c >> 8);
            *out++ = clear ? 0 : static_cast<unsigned char>(c >> 16);
            if (format.Alpha) *out++ = clear ? 0 : 255;
        }
        return;
    }
    const int bits = format.Bits;
    const int per_byte = 8 / bits;
    unsigned char byte = 0;
    int filled = 0;
    int last = -1;
    for (int32_t x = 0; x < format.Width; ++x) {
        if (x == 0 || row[x] != row[x - 1]) last = format.Index->Find(row[x]);
        byte = static_cast<unsigned char>(byte | (last << (8 - bits * (filled + 1))));
        if (++filled == per_byte) {
            *out++ = byte;
            byte = 0;
            filled = 0;
        }
    }
    if (filled > 0) *out = byte;
}

// zlib's deflate state, ended however the band's encoding ends; its output grows as it is
// made, so memory holds the deflated bytes and zlib's own state, never the band's rows.
class RawDeflate {
  public:
    explicit RawDeflate(int strategy) {
        // Raw deflate (negative window bits): the stream's header and checksum are the file's.
        if (deflateInit2(&stream_, kLevel, Z_DEFLATED, -15, 8, strategy) != Z_OK)
            throw std::bad_alloc();
    }
    ~RawDeflate() { deflateEnd(&stream_); }
    RawDeflate(const RawDeflate&) = delete;
    RawDeflate& operator=(const RawDeflate&) = delete;

    void SetDictionary(const std::vector<unsigned char>& dictionary) {
        if (dictionary.empty()) return;
        deflateSetDictionary(&stream_, dictionary.data(), static_cast<uInt>(dictionary.size()));
    }

    // Deflates `size` more bytes; `flush` as zlib's deflate() takes it.
    void Feed(const unsigned char* data, std::size_t size, int flush) {
        stream_.next_in = const_cast<unsigned char*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            unsigned char chunk[16384];
            stream_.next_out = chunk;
            stream_.avail_out = sizeof chunk;
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("Cannot encode the PNG image: deflate failed");
            out_.insert(out_.end(), chunk, chunk + (sizeof chunk - stream_.avail_out));
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_out != 0) return;
        }
    }

    std::vector<unsigned char> Take() { return std::move(out_); }

  private:
    z_stream stream_{};
    std::vector<unsigned char> out_;
};

struct DeflatedBand {
    std::vector<unsigned char> Bytes;
    uLong Adler = 0;
    std::size_t RawSize = 0;
};

// The last 32 KiB (or fewer, at the top of the image) of the filtered rows before the band:
// the dictionary that lets its matches reach back across the cut.
std::vector<unsigned char> DictionaryOf(const PngRowSource& source, const RowFormat& format,
                                        Band band) {
    const std::size_t row_bytes = format.Bytes();
    const auto before = static_cast<int32_t>(std::min<std::size_t>(
        (kDictionary + row_bytes - 1) / row_bytes, static_cast<std::size_t>(band.First)));
    std::vector<unsigned char> rows(row_bytes * static_cast<std::size_t>(before));
    std::vector<TColor> scratch(static_cast<std::size_t>(format.Width));
    for (int32_t i = 0; i < before; ++i) {
        PutRow(format, source(band.First - before + i, scratch.data()),
               rows.data() + row_bytes * static_cast<std::size_t>(i));
    }
    const std::size_t kept = std::min(kDictionary, rows.size());
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(kept));
    return rows;
}

// The band's rows filtered and deflated row by row, each row asked of the source anew;
// `checksum`, when given, takes their Adler-32.
std::vector<unsigned char> DeflateRows(const PngRowSource& source, const RowFormat& format,
                                       Band band, bool last, int strategy,
                                       const std::vector<unsigned char>& dictionary,
                                       uLong* checksum) {
    std::vector<unsigned char> line(format.Bytes());
    std::vector<TColor> scratch(static_cast<std::size_t>(format.Width));
    RawDeflate stream(strategy);
    stream.SetDictionary(dictionary);
    for (int32_t y = band.First; y < band.First + band.Rows; ++y) {
        PutRow(format, source(y, scratch.data()), line.data());
        if (checksum) *checksum = adler32(*checksum, line.data(), static_cast<uInt>(line.size()));
        const bool end = y + 1 == band.First + band.Rows;
        stream.Feed(line.data(), line.size(), !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
    }
    return stream.Take();
}

// Band `band` filtered and deflated, the smaller of its two encodings.
DeflatedBand DeflateBand(const PngRowSource& source, const RowFormat& format, Band band,
                         bool last) {
    DeflatedBand result;
    result.RawSize = format.Bytes() * static_cast<std::size_t>(band.Rows);
    result.Adler = adler32(0, nullptr, 0);
    result.Bytes = DeflateRows(source, format, band, last, Z_DEFAULT_STRATEGY,
                               DictionaryOf(source, format, band), &result.Adler);
    // As the whole-image path: RGB rows hold matches, never worth the second encoding.
    if (!format.Index) return result;
    std::vector<unsigned char> codes =
        DeflateRows(source, format, band, last, Z_HUFFMAN_ONLY, {}, nullptr);
    if (codes.size() < result.Bytes.size()) result.Bytes = std::move(codes);
    return result;
}

// The deflated bands handed to `write` in their order as soon as each and all before it are
// made, by whichever thread made the last of them, so that no thread waits for a group to
// end. A band starts only while fewer than `ahead` bands wait to be written: memory holds
// that many deflated bands, whatever the image's size. After a failure the bands not yet
// started are skipped.
class OrderedBands {
  public:
    OrderedBands(int32_t bands, int32_t ahead, std::function<void(const DeflatedBand&)> write)
        : slots_(static_cast<std::size_t>(bands)), ahead_(ahead), write_(std::move(write)) {}

    // Waits until band b may start; false when the work has failed.
    bool WaitForRoom(int32_t b) {
        std::unique_lock lock(lock_);
        room_.wait(lock, [&] { return failed_ || b < written_ + ahead_; });
        return !failed_;
    }

    // Makes band b with make() and writes every band it completes the run of.
    void Done(int32_t b, const std::function<DeflatedBand()>& make) {
        try {
            DeflatedBand band = make();
            const std::lock_guard lock(lock_);
            slots_[static_cast<std::size_t>(b)] = std::move(band);
            while (written_ < static_cast<int32_t>(slots_.size()) &&
                   slots_[static_cast<std::size_t>(written_)]) {
                write_(*slots_[static_cast<std::size_t>(written_)]);
                slots_[static_cast<std::size_t>(written_)].reset();
                ++written_;
            }
        } catch (...) {
            {
                const std::lock_guard lock(lock_);
                failed_ = true;
            }
            room_.notify_all();
            throw;
        }
        room_.notify_all();
    }

  private:
    std::vector<std::optional<DeflatedBand>> slots_;
    const int32_t ahead_;
    std::function<void(const DeflatedBand&)> write_;
    std::mutex lock_;
    std::condition_variable room_;
    int32_t written_ = 0;  // under lock_, as slots_ and failed_
    bool failed_ = false;
};

// The file's chunks, the IDAT data cut into chunks of kIdatSize whatever the bands' sizes.
class ChunkWriter {
  public:
    explicit ChunkWriter(ByteSink& out) : out_(out) {}

    void Chunk(const char* type, const unsigned char* data, std::size_t size) {
        unsigned char head[8];
        PutBigEndian(static_cast<uint32_t>(size), head);
        std::copy(type, type + 4, head + 4);
        uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
        if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
        unsigned char tail[4];
        PutBigEndian(static_cast<uint32_t>(crc), tail);
        out_.Write(reinterpret_cast<const char*>(head), 8);
        if (size > 0) out_.Write(reinterpret_cast<const char*>(data), size);
        out_.Write(reinterpret_cast<const char*>(tail), 4);
    }

    void Data(const unsigned char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t taken = std::min(size, kIdatSize - idat_.size());
            idat_.insert(idat_.end(), data, data + taken);
            data += taken;
            size -= taken;
            if (idat_.size() == kIdatSize) EndData();
        }
    }

    void EndData() {
        if (!idat_.empty()) Chunk("IDAT", idat_.data(), idat_.size());
        idat_.clear();
    }

    static void PutBigEndian(uint32_t value, unsigned char* out) {
        out[0] = static_cast<unsigned char>(value >> 24);
        out[1] = static_cast<unsigned char>(value >> 16);
        out[2] = static_cast<unsigned char>(value >> 8);
        out[3] = static_cast<unsigned char>(value);
    }

  private:
    ByteSink& out_;
    std::vector<unsigned char> idat_;
};

void WriteHeader(ChunkWriter& chunks, ByteSink& out, int32_t width, int32_t height,
                 const std::optional<std::vector<TColor>>& palette, bool alpha) {
    static constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    out.Write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    unsigned char header[13];
    ChunkWriter::PutBigEndian(static_cast<uint32_t>(width), header);
    ChunkWriter::PutBigEndian(static_cast<uint32_t>(height), header + 4);
    header[8] = static_cast<unsigned char>(palette ? BitDepthFor(palette->size()) : 8);
    header[9] = palette ? 3 : alpha ? 6 : 2;  // indexed, RGBA or RGB
    header[10] = header[11] = header[12] = 0;
    chunks.Chunk("IHDR", header, sizeof header);
    if (!palette) return;
    std::vector<unsigned char> entries;
    for (TColor c : *palette) {
        entries.push_back(static_cast<unsigned char>(c));
        entries.push_back(static_cast<unsigned char>(c >> 8));
        entries.push_back(static_cast<unsigned char>(c >> 16));
    }
    chunks.Chunk("PLTE", entries.data(), entries.size());
    // As the whole-image path: the entries up to the transparent one get an alpha, it 0.
    for (std::size_t i = 0; i < palette->size(); ++i) {
        if ((*palette)[i] != kTransparentPixel) continue;
        std::vector<unsigned char> alphas(i + 1, 255);
        alphas[i] = 0;
        chunks.Chunk("tRNS", alphas.data(), alphas.size());
        break;
    }
}

}  // namespace

int32_t PngBandRows(int32_t width) {
    return static_cast<int32_t>(std::max<int64_t>(1, kPngBandPixels / std::max(1, width)));
}

bool UsesPngBands(int32_t width, int32_t height) {
    return width > 0 && height > PngBandRows(width);
}

void WriteBandedPng(int32_t width, int32_t height, const PngRowSource& row,
                    std::span<const TColor> palette, bool transparent, const WorkOptions& work,
                    ByteSink& out) {
    const int32_t band_rows = PngBandRows(width);
    const int32_t bands = BandCount(band_rows, height);
    std::vector<BandColours> colours(static_cast<std::size_t>(bands));
    ParallelFor(bands, work.Jobs, [&](int32_t b) {
        work.ThrowIfStopped();
        colours[static_cast<std::size_t>(b)] =
            ColoursOfBand(row, width, BandAt(b, band_rows, height));
    });
    const std::optional<std::vector<TColor>> chosen = PaletteOf(palette, colours);
    auto index = std::make_unique<ColourIndex>();
    if (chosen) {
        for (std::size_t i = 0; i < chosen->size(); ++i)
            index->Add((*chosen)[i], static_cast<int>(i));
    }
    const RowFormat format{width, chosen ? index.get() : nullptr,
                           chosen ? BitDepthFor(chosen->size()) : 8, !chosen && transparent};

    ChunkWriter chunks(out);
    WriteHeader(chunks, out, width, height, chosen, format.Alpha);
    static constexpr unsigned char kZlibHeader[2] = {0x78, 0x9C};  // 32 KiB window, level 6
    chunks.Data(kZlibHeader, sizeof kZlibHeader);
    uLong adler = adler32(0, nullptr, 0);
    OrderedBands ordered(bands, 4 * JobsOrCores(work.Jobs), [&](const DeflatedBand& band) {
        chunks.Data(band.Bytes.data(), band.Bytes.size());
        adler = adler32_combine(adler, band.Adler, static_cast<z_off_t>(band.RawSize));
    });
    ParallelFor(bands, work.Jobs, [&](int32_t b) {
        if (!ordered.WaitForRoom(b)) return;
        ordered.Done(b, [&] {
            work.ThrowIfStopped();
            return DeflateBand(row, format, BandAt(b, band_rows, height), b == bands - 1);
        });
    });
    unsigned char checksum[4];
    ChunkWriter::PutBigEndian(static_cast<uint32_t>(adler), checksum);
    chunks.Data(checksum, sizeof checksum);
    chunks.EndData();
    chunks.Chunk("IEND", nullptr, 0);
}

}  // namespace tessarine
