// Palette files come from palette sites and other programs, and a user may pick any file in
// the open dialog. Whatever bytes it holds, under whichever extension:
// - reading either gives 1 to 256 colours or refuses with a PaletteFileError whose message
//   names the file on one line; nothing else escapes and nothing crashes;
// - every colour read can be written in each writable format and reads back the same, in the
//   same order;
// - mapping pixels onto the colours read, with each dither mode, gives only those colours.
//
// The first byte chooses the extension the file is read under; the rest is the file.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/palette_files.h"
#include "fuzz/fuzz_check.h"
#include "render/palette_mapping.h"

namespace {

using namespace tessarine;

const char* const kNames[] = {"f.gpl", "f.hex", "f.pal", "f.png", "f.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString name = QString::fromLatin1(kNames[data[0] % std::size(kNames)]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    PaletteColors colors;
    try {
        colors = ParsePalette(name, bytes);
    } catch (const PaletteFileError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.starts_with("Cannot load palette " + name.toStdString() + ": "));
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(!colors.empty() && colors.size() <= static_cast<size_t>(kMaxPaletteColors));
    for (const TColor color : colors)
        FUZZ_CHECK(color <= 0x00FFFFFFu);

    for (const PaletteFormatInfo& info : PaletteFormats()) {
        if (!info.Writable) continue;
        const QString written = QStringLiteral("w") + QLatin1String(info.Extension);
        FUZZ_CHECK(ParsePalette(written, PaletteFileBytes(info.Format, colors, name)) == colors);
    }

    Bitmap image(9, 7);
    for (int32_t y = 0; y < image.Height(); ++y) {
        for (int32_t x = 0; x < image.Width(); ++x) {
            const size_t at = static_cast<size_t>(y * image.Width() + x) % size;
            image.SetPixel(x, y, MakeColor(data[at], data[(at * 7) % size], x * 30 + y));
        }
    }
    for (const DitherInfo& dither : DitherModes()) {
        Bitmap mapped = image;
        PaletteMapper(colors).MapImage(mapped, dither.Mode);
        for (int32_t y = 0; y < mapped.Height(); ++y) {
            for (int32_t x = 0; x < mapped.Width(); ++x) {
                bool found = false;
                for (const TColor color : colors)
                    found = found || color == mapped.Pixel(x, y);
                FUZZ_CHECK(found);
            }
        }
    }
    return 0;
}
