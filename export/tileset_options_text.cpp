/*
 * Converts tileset options to one line of key=value items and back. Both directions walk the same
 * format table and take a format's name from the same helper, so the names written are the names
 * looked up. The reader fills a local options value item by item and returns it only once the
 * whole text has passed; any failure yields nullopt instead. No state is kept between calls.
 */
#include "export/tileset_options_text.h"

#include <sstream>
#include <vector>

#include "model/number_text.h"
#include "map/dungeon.h"

namespace tessarine {

namespace {

// A format's name in the text: the name of the first file it writes.
std::string NameOf(const ExportFormatInfo& format) {
    // Needs at least one entry in Files, since front() on an empty container is undefined. A null
    // FixedExtension leaves the bare stem as the name.
    const FormatFile& file = format.Files.front();
    return std::string(file.Stem) + (file.FixedExtension != nullptr ? file.FixedExtension : "");
}

std::string Size(int32_t columns, int32_t rows) {
    return std::to_string(columns) + "x" + std::to_string(rows);
}

// "<columns>x<rows>", each side in [min, max], or 0x0.
std::optional<std::pair<int32_t, int32_t>> ParseSize(std::string_view text, int32_t min,
                                                     int32_t max) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> columns = ParseDecimal32(text.substr(0, x));
    const std::optional<int32_t> rows = ParseDecimal32(text.substr(x + 1));
    if (!columns || !rows) return std::nullopt;
    // Tested before the range, so 0x0 passes even when min is above zero. A single zero side gets
    // no such exemption: 0x48 still has to fit min.
    if (*columns == 0 && *rows == 0) return std::pair{0, 0};
    const auto fits = [&](int32_t side) { return side >= min && side <= max; };
    if (!fits(*columns) || !fits(*rows)) return std::nullopt;
    return std::pair{*columns, *rows};
}

std::optional<FormatSet> ParseFiles(std::string_view text) {
    FormatSet formats;
    // Empty text gives no names and so an empty set, which is what the writer's bare "files="
    // needs to read back.
    std::stringstream in{std::string(text)};
    for (std::string name; std::getline(in, name, ',');) {
        bool known = false;
        for (const ExportFormatInfo& format : ExportFormats()) {
            if (format.Asked != AskedBy::Switch || NameOf(format) != name) continue;
            formats.Set(format.Format);
            known = true;
        }
        if (!known) return std::nullopt;
    }
    return formats;
}

}  // namespace

// Values are written without a range check, so options outside the parser's limits give a line it
// refuses.
std::string TilesetOptionsText(const TilesetOptions& options) {
    std::string files;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (format.Asked != AskedBy::Switch || !options.Formats.Has(format.Format)) continue;
        files += (files.empty() ? "" : ",") + NameOf(format);
    }
    return "variants=" + std::to_string(options.Variants) +
           " extrude=" + std::to_string(options.Extrude) +
           " room=" + Size(options.RoomColumns, options.RoomRows) +
           " dungeon=" + Size(options.DungeonColumns, options.DungeonRows) + " files=" + files;
}

std::optional<TilesetOptions> ParseTilesetOptionsText(std::string_view text) {
    TilesetOptions options;
    std::stringstream in{std::string(text)};
    std::vector<std::string> seen;
    // Extraction splits on any whitespace, so items may come in any order, but a file name
    // containing a space would be cut in two.
    for (std::string item; in >> item;) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const std::string key = item.substr(0, eq);
        // Views into item, so it is valid only until the next extraction overwrites that string.
        const std::string_view value = std::string_view(item).substr(eq + 1);
        for (const std::string& earlier : seen) {
            if (earlier == key) return std::nullopt;
        }
        seen.push_back(key);
        if (key == "variants" || key == "extrude") {
            const std::optional<int32_t> number = ParseDecimal32(value);
            const int32_t min = key == "variants" ? 1 : 0;
            const int32_t max = key == "variants" ? kMaxVariants : kMaxExtrude;
            // Both limits are inclusive: variants=0 is refused, while extrude=0 is accepted.
            if (!number || *number < min || *number > max) return std::nullopt;
            (key == "variants" ? options.Variants : options.Extrude) = *number;
        } else if (key == "room") {
            const auto size = ParseSize(value, kMinRoomSide, kMaxRoomSide);
            if (!size) return std::nullopt;
            std::tie(options.RoomColumns, options.RoomRows) = *size;
        } else if (key == "dungeon") {
            const auto size = ParseSize(value, kMinDungeonSide, kMaxDungeonSide);
            if (!size) return std::nullopt;
            std::tie(options.DungeonColumns, options.DungeonRows) = *size;
        } else if (key == "files") {
            const std::optional<FormatSet> formats = ParseFiles(value);
            if (!formats) return std::nullopt;
            options.Formats = *formats;
        } else {
            return std::nullopt;
        }
    }
    // Unknown and repeated keys have already been refused, so five entries mean every key was
    // present. A new key must raise this count and be written above too.
    if (seen.size() != 5) return std::nullopt;
    return options;
}

}  // namespace tessarine
