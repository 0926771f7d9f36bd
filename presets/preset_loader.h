#pragma once

// Applies a preset text to a document the way the user would through the controls: a value
// different from the one a control shows is limited to the control's range and the control's
// reaction runs (a changed tile size, mortar size or seam size resets the brick layout); a
// value equal to it changes nothing. "size", "layers" and "plates" are program state and are
// taken as read, a new "size" with its default layout (SetTileSize) whether or not the
// selector offers it; the selectors follow them only for the values they list. The layout keys are
// read last, so a reset on the way is replaced by the stored layout, and a key that is missing
// or not a number keeps the value it has when it is read.
//
// The load is all or nothing: it works on a copy, and any failure throws before the caller's
// document is touched. The seed is not part of a preset.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "editor/document.h"
#include "model/range_error.h"

namespace tessarine {

// A preset value that parses but that the program refuses to apply.
class PresetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value the tables or an up-down cannot hold, with the key that brought it, when the text
// holds that key: the command line names them. what() stays "Range check error", as the window
// shows it.
class PresetRangeError : public RangeError {
  public:
    PresetRangeError() = default;
    PresetRangeError(std::string key, int32_t value) : key_(std::move(key)), value_(value) {}

    // Empty when no key of the text caused it.
    const std::string& Key() const { return key_; }
    int32_t Value() const { return value_; }

  private:
    std::string key_;
    int32_t value_ = 0;
};

// Tile sizes a preset may set. The renderers draw any of these; the room preview clips.
inline constexpr int32_t kMinPresetTileSize = 1;
inline constexpr int32_t kMaxPresetTileSize = 1024;

// The document after loading `text` into `current`, brick and plate rectangles rebuilt.
//
// Throws, leaving nothing applied:
// - PresetError "Tile size %d is not supported (1 to 1024)" for a size outside 1..1024;
// - PresetRangeError "Range check error" for a control value outside -32768..32767, for
//   "layers" above 4, for a count above 5 or below 0, and for a count of 5 that leaves room for
//   a sixth brick;
// - PresetError for a malformed palette or dithering (presets/preset_palette.h), for a look
//   that is none of the kit's, and for a key of the kit, the variation or the bevels that
//   holds no number or one outside its range, naming the key, the value and the range
//   (presets/preset_number_key.h).
Document LoadPresetText(const std::string& text, const Document& current);

// Whether the text holds at least one key the loader reads, as "<key>" with a "</key>" after
// it. A text without any (another encoding, another program's file, "<SIZE>") loads as no
// change at all, which the command line points out.
bool HoldsPresetKey(std::string_view text);

}  // namespace tessarine
