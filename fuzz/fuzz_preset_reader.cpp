// Presets are small text files that users share and edit by hand, so the reader sees any bytes
// at all. Whatever it is given:
// - ExtractTag and ReadTagInt agree with a plain restatement of their rules, for the keys the
//   loader asks for and for an arbitrary key taken from the input;
// - a load either applies or throws RangeError or PresetError, the only two errors the window
//   and the command line expect from it;
// - a loaded state keeps every value within what its control holds (the kit's within its
//   ranges), renders and composes within bounds, and saving it gives a text that loads back
//   to the very same state.
//
// The whole input is the preset text; its first line doubles as an arbitrary key pattern for
// the text after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/document.h"
#include "fuzz/fuzz_check.h"
#include "model/kit_parameters.h"
#include "model/range_error.h"
#include "presets/preset_keys.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"

namespace {

using namespace tessarine;

// -- The reading rules, restated as plainly as possible --------------------------------------

std::string ReferenceName(std::string_view pattern, int32_t index) {
    std::string name(pattern);
    const size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(index));
    return name;
}

std::string ReferenceExtract(std::string_view pattern, int32_t index, std::string_view text) {
    const std::string name = ReferenceName(pattern, index);
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t at = text.find(open);
    if (at == std::string_view::npos) return {};
    const size_t begin = at + open.size();
    const size_t end = text.find(close, begin);
    if (end == std::string_view::npos) return {};
    return std::string(text.substr(begin, end - begin));
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<int32_t> ReferenceNumber(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);

    size_t prefix = 0;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        prefix = 2;
    } else if (s.starts_with("$") || s.starts_with("x") || s.starts_with("X")) {
        prefix = 1;
    }
    if (prefix > 0) {
        std::string_view digits = s.substr(prefix);
        if (digits.empty()) return std::nullopt;
        for (char c : digits) {
            if (!IsHexDigit(c)) return std::nullopt;
        }
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        if (digits.size() > 8) return std::nullopt;
        return static_cast<int32_t>(std::stoul(std::string(digits), nullptr, 16));
    }

    bool negative = false;
    if (s.starts_with("+") || s.starts_with("-")) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s) {
        if (!IsDecimalDigit(c)) return std::nullopt;
    }
    while (s.size() > 1 && s.front() == '0')
        s.remove_prefix(1);
    if (s.size() > 10) return std::nullopt;
    const long long magnitude = std::stoll(std::string(s));
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// -- Reading one key ------------------------------------------------------------------------

void CheckKey(std::string_view pattern, int32_t index, std::string_view text) {
    FUZZ_CHECK(TagName(pattern, index) == ReferenceName(pattern, index));

    const std::string content = ExtractTag(pattern, index, text);
    FUZZ_CHECK(content == ReferenceExtract(pattern, index, text));

    // Two different fallbacks show whether the content was taken as a number.
    const int32_t a = ReadTagInt(pattern, index, text, 0);
    const int32_t b = ReadTagInt(pattern, index, text, 1);
    if (const std::optional<int32_t> number = ReferenceNumber(content)) {
        FUZZ_CHECK(a == *number && b == *number);
    } else {
        FUZZ_CHECK(a == 0 && b == 1);
    }

    // Whatever the key, the line written for a value reads back as that value.
    for (int32_t value : {a, INT32_MIN, INT32_MAX, -1}) {
        FUZZ_CHECK(ReadTagInt(pattern, index, FormatTag(pattern, index, value), value ^ 1) ==
                   value);
    }
}

uint32_t Hash(std::string_view bytes) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Keys the loader asks for. Every key goes through the same code, only the name differs, so
// a few per input, chosen by the input, cover them all over a run at a fraction of the cost.
void CheckLoaderKeys(std::string_view text) {
    const uint32_t pick = Hash(text);
    const int32_t course = static_cast<int32_t>(pick % BrickLayout::kCourses) + 1;
    const int32_t joint = static_cast<int32_t>(pick / 4 % BrickLayout::kJoints) + 1;
    const std::span<const ParameterKey> keys = ParameterKeys();
    CheckKey("size", 0, text);
    CheckKey("layers", 0, text);
    CheckKey("count_%d", course, text);
    CheckKey("grid_%d", 10 * course + joint, text);
    CheckKey(keys[pick / 32 % keys.size()].Key, 0, text);
    CheckKey(kKitValues[pick / 1024 % kKitValues.size()].PresetKey, 0, text);
    CheckKey(kTopColorPresetKeys[pick / 8192 % 3], 0, text);
}

// The first line as a key pattern, the rest as the text to find it in.
void CheckArbitraryKey(std::string_view input) {
    const size_t line_end = input.find('\n');
    if (line_end == std::string_view::npos || line_end > 64) return;
    const std::string_view pattern = input.substr(0, line_end);
    const std::string_view text = input.substr(line_end + 1);
    CheckKey(pattern, static_cast<int32_t>(Hash(pattern)), text);
}

// -- Loading, rendering, saving ---------------------------------------------------------------

bool ColourHasOnlyChannels(TColor color) {
    return (color >> 24) == 0;
}

void CheckLoad(const std::string& text) {
    const Document start = DefaultDocument();
    Document state;
    try {
        state = LoadPresetText(text, start);
    } catch (const RangeError&) {
        return;
    } catch (const PresetError&) {
        return;
    }

    // What the controls can show, and a tile size the renderers are built for.
    const TileParameters& p = state.Tile.Params;
    FUZZ_CHECK(p.TileSize >= kMinPresetTileSize && p.TileSize <= kMaxPresetTileSize);
    FUZZ_CHECK(state.MortarPosition == p.MortarSize &&
               kMortarSizeRange.Clamp(p.MortarSize) == p.MortarSize);
    FUZZ_CHECK(state.SeamPosition == p.SeamSize && kSeamSizeRange.Clamp(p.SeamSize) == p.SeamSize);
    for (const FactorInfo& factor : kFactors) {
        FUZZ_CHECK(factor.Range.Clamp(p.*factor.Field) == p.*factor.Field);
    }
    FUZZ_CHECK(ColourHasOnlyChannels(p.BrickColor) && ColourHasOnlyChannels(p.MortarColor) &&
               ColourHasOnlyChannels(p.PlateColor) && ColourHasOnlyChannels(p.SeamColor));
    FUZZ_CHECK(state.TileSizeItem >= 0 && state.TileSizeItem <= 2);
    FUZZ_CHECK(state.PlatesItem >= 0 && state.PlatesItem <= 2);
    const KitParameters& kit = state.Kit;
    FUZZ_CHECK(LookFromName(LookName(kit.WallLook)) == kit.WallLook);
    for (const KitValueInfo& value : kKitValues) {
        FUZZ_CHECK(value.Range.Clamp(kit.*value.Field) == kit.*value.Field);
    }
    FUZZ_CHECK(ColourHasOnlyChannels(kit.TopColor));

    // The load hands back current rectangles.
    TileState rebuilt = state.Tile;
    BuildRects(rebuilt);
    FUZZ_CHECK(rebuilt == state.Tile);

    TileImages tiles;
    RandomSource random(7);
    RenderTiles(state.Tile, tiles, random);
    for (const Bitmap* tile : {&tiles.Wall, &tiles.WallTop, &tiles.Floor}) {
        FUZZ_CHECK(tile->Width() == p.TileSize && tile->Height() == p.TileSize);
    }
    // Kept from run to run, as the window keeps its own: a fresh one per run would spend more
    // time on page faults than on the code under test. ComposePreview redraws every pixel.
    static Bitmap preview(kPreviewSize, kPreviewSize);
    ComposePreview(p.TileSize, tiles, preview);
    FUZZ_CHECK(preview.Width() == kPreviewSize && preview.Height() == kPreviewSize);

    // Whatever a load lets through can be saved, and the saved text brings it back: into the
    // state itself unchanged, and from the default state to the same parameters and layout.
    std::string saved;
    try {
        saved = BuildPresetText(state);
    } catch (const RangeError&) {
        FUZZ_CHECK(!"a state a preset produced cannot be saved");
    }
    FUZZ_CHECK(LoadPresetText(saved, state) == state);
    const Document fresh = LoadPresetText(saved, start);
    FUZZ_CHECK(fresh.Tile.Params == p);
    FUZZ_CHECK(fresh.Kit == kit);
    FUZZ_CHECK(BuildPresetText(fresh) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckLoaderKeys(input);
    CheckArbitraryKey(input);
    CheckLoad(input);
    return 0;
}
