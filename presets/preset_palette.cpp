/*
 * Writes a document's palette and dither mode as tagged lines and reads them back. Reading parses
 * both tags into local values first and hands them to the document operations only once both are
 * accepted, so a bad dither name also keeps a good palette from being applied.
 */
#include "presets/preset_palette.h"

#include "editor/document_operations.h"
#include "model/number_text.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

constexpr std::string_view kPaletteKey = "palette";
constexpr std::string_view kDitherKey = "dither";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the content at blanks, line breaks included, so a palette may be spread over several
// lines. Blank content gives an empty list, not an error.
PaletteColors ParseColors(std::string_view content) {
    PaletteColors colors;
    std::size_t i = 0;
    while (i < content.size()) {
        while (i < content.size() && IsSpace(content[i]))
            ++i;
        const std::size_t start = i;
        while (i < content.size() && !IsSpace(content[i]))
            ++i;
        const std::string_view word = content.substr(start, i - start);
        // Blanks after the last colour leave an empty word here, which would otherwise be refused
        // as a bad colour.
        if (word.empty()) break;
        const std::optional<TColor> color = ParseRgbHex(word);
        if (!color) {
            throw PresetError("Palette colour \"" + std::string(word.substr(0, 16)) +
                              "\" is not RRGGBB hex");
        }
        // Checked before the push, so a list of exactly kMaxPaletteColors passes and the next
        // valid colour throws.
        if (colors.size() == static_cast<std::size_t>(kMaxPaletteColors)) {
            throw PresetError("The palette holds more than " + std::to_string(kMaxPaletteColors) +
                              " colours");
        }
        colors.push_back(*color);
    }
    return colors;
}

}  // namespace

std::string PaletteTags(const Document& document) {
    std::string text;
    if (!document.Palette.empty()) {
        std::string colors;
        for (std::size_t i = 0; i < document.Palette.size(); ++i) {
            if (i > 0) colors += ' ';
            colors += RgbHex(document.Palette[i]);
        }
        text += TagLine(kPaletteKey, colors);
    }
    // Dithering without a palette still gets its line, and a palette without dithering is followed
    // by the mode's name for None.
    if (!document.Palette.empty() || document.Dither != DitherMode::None)
        text += TagLine(kDitherKey, InfoOf(document.Dither).Name);
    return text;
}

void ReadPaletteTags(Document& document, std::string_view text) {
    const std::string palette = ExtractTag(kPaletteKey, 0, text);
    const std::string dither = ExtractTag(kDitherKey, 0, text);
    PaletteColors colors = ParseColors(palette);
    std::optional<DitherMode> mode;
    if (!dither.empty()) {
        mode = DitherNamed(dither);
        if (!mode) {
            throw PresetError("Dither \"" + dither.substr(0, 16) +
                              "\" is not one of none, bayer4 and bayer8");
        }
    }
    // An empty list means the key was missing or blank, so a preset text cannot clear the
    // document's palette.
    if (!colors.empty()) SetPalette(document, colors);
    if (mode) SetDither(document, *mode);
}

bool HoldsPaletteKey(std::string_view text) {
    return !ExtractTag(kPaletteKey, 0, text).empty() || !ExtractTag(kDitherKey, 0, text).empty();
}

}  // namespace tessarine
