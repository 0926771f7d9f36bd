#pragma once

// Two game palettes of 16 colours the tests map onto, in their files' order (as
// docs/palettes/pico-8.hex and docs/palettes/dawnbringer-16.gpl hold them).

#include "model/palette.h"

namespace tessarine {

// RRGGBB as the palette files write it.
constexpr TColor Rgb(uint32_t rrggbb) {
    return MakeColor(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
                     static_cast<int>(rrggbb & 0xFF));
}

inline const PaletteColors kPico8 = {
    Rgb(0x000000), Rgb(0x1d2b53), Rgb(0x7e2553), Rgb(0x008751), Rgb(0xab5236), Rgb(0x5f574f),
    Rgb(0xc2c3c7), Rgb(0xfff1e8), Rgb(0xff004d), Rgb(0xffa300), Rgb(0xffec27), Rgb(0x00e436),
    Rgb(0x29adff), Rgb(0x83769c), Rgb(0xff77a8), Rgb(0xffccaa),
};

inline const PaletteColors kDawnBringer16 = {
    Rgb(0x140c1c), Rgb(0x442434), Rgb(0x30346d), Rgb(0x4e4a4e), Rgb(0x854c30), Rgb(0x346524),
    Rgb(0xd04648), Rgb(0x757161), Rgb(0x597dce), Rgb(0xd27d2c), Rgb(0x8595a1), Rgb(0x6daa2c),
    Rgb(0xd2aa99), Rgb(0x6dc2ca), Rgb(0xdad45e), Rgb(0xdeeed6),
};

}  // namespace tessarine
