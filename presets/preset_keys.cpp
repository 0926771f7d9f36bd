/*
 * Ties each preset key to the part of the document it reads and sets. One constant table holds the
 * keys in preset order, and each entry's From tells which of its other fields count. ShownValue
 * and SetKeyValue both switch on From, so a new source needs a case in each. Reading looks
 * directly into the document, while setting goes through the document operations.
 */
#include "presets/preset_keys.h"

#include <array>

namespace tessarine {

namespace {

using Source = ParameterKey::Source;

constexpr ParameterKey ChannelKey(const char* key, ColorGroup group, Channel channel) {
    return {key, Source::Channel, group, channel, nullptr};
}

// Group and channel are mere fillers here, as a factor entry is reached through its pointer into
// kFactors alone.
constexpr ParameterKey FactorKey(size_t i) {
    return {kFactors[i].PresetKey, Source::Factor, ColorGroup::Brick, Channel::Red, &kFactors[i]};
}

// The indices follow the order of kFactors, so reordering that table changes which key stands at
// each place here. Too few entries would still compile, leaving the last ones with a null Key.
constexpr std::array<ParameterKey, 28> kParameterKeys{{
    ChannelKey("brick_r", ColorGroup::Brick, Channel::Red),
    ChannelKey("brick_g", ColorGroup::Brick, Channel::Green),
    ChannelKey("brick_b", ColorGroup::Brick, Channel::Blue),
    {"mortar", Source::MortarSize},
    ChannelKey("mortar_r", ColorGroup::Mortar, Channel::Red),
    ChannelKey("mortar_g", ColorGroup::Mortar, Channel::Green),
    ChannelKey("mortar_b", ColorGroup::Mortar, Channel::Blue),
    FactorKey(0),  // wall_noise
    FactorKey(1),
    FactorKey(2),
    FactorKey(3),
    FactorKey(4),
    FactorKey(5),
    FactorKey(6),
    FactorKey(7),  // wall_darken_end
    {"plates", Source::Plates},
    ChannelKey("plate_r", ColorGroup::Plate, Channel::Red),
    ChannelKey("plate_g", ColorGroup::Plate, Channel::Green),
    ChannelKey("plate_b", ColorGroup::Plate, Channel::Blue),
    {"seam", Source::SeamSize},
    ChannelKey("seam_r", ColorGroup::Seam, Channel::Red),
    ChannelKey("seam_g", ColorGroup::Seam, Channel::Green),
    ChannelKey("seam_b", ColorGroup::Seam, Channel::Blue),
    FactorKey(8),  // floor_noise
    FactorKey(9),
    FactorKey(10),
    FactorKey(11),
    FactorKey(12),  // floor_corner
}};

}  // namespace

std::span<const ParameterKey> ParameterKeys() {
    return kParameterKeys;
}

int32_t ShownValue(const Document& document, const ParameterKey& key) {
    const TileParameters& p = document.Tile.Params;
    switch (key.From) {
        case Source::Channel: {
            // Relies on Channel counting in the byte order of TColor: a component of value 1
            // shifts by 8 and reads bits 8..15.
            const int shift = 8 * static_cast<int>(key.Component);
            return static_cast<int32_t>((GroupColor(p, key.Group) >> shift) & 0xFFu);
        }
        case Source::MortarSize:
            // The up-down's position, not Params.MortarSize: the two differ after a number outside
            // 0..2 is typed.
            return document.MortarPosition;
        case Source::SeamSize:
            return document.SeamPosition;
        case Source::Factor:
            return p.*(key.Factor->Field);
        case Source::Plates:
            return p.Plates;
    }
    // Reached only when From holds none of the enumerators.
    return 0;
}

void SetKeyValue(Document& document, const ParameterKey& key, int32_t value) {
    switch (key.From) {
        case Source::Channel:
            SetChannel(document, key.Group, key.Component, value);
            return;
        case Source::MortarSize:
            SetMortarSize(document, value);
            return;
        case Source::SeamSize:
            SetSeamSize(document, value);
            return;
        case Source::Factor:
            SetFactor(document, *key.Factor, value);
            return;
        case Source::Plates:
            SetPlateCount(document, value);
            return;
    }
}

}  // namespace tessarine
