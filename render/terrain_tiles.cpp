#include "render/terrain_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/kit_parameters.h"
#include "render/terrain_floor_edge.h"

namespace tessarine {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

bool Has(uint8_t mask, uint8_t bit) {
    return (mask & bit) != 0;
}

TColor Mix(TColor a, TColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    return MakeColor(channel(GetRed(a), GetRed(b)), channel(GetGreen(a), GetGreen(b)),
                     channel(GetBlue(a), GetBlue(b)));
}

TColor Scale(TColor c, double f) {
    return ScaleColor(c, static_cast<float>(std::max(0.0, f)));
}

// A value in [0, 1) fixed for each pixel of the tile and kind, the same in every frame, so
// a surface's grain stays put while its ripples move.
double Grain(int32_t x, int32_t y, Terrain kind) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^
                 (static_cast<uint32_t>(kind) + 1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967296.0;
}

// A wave with whole periods across the tile: `a` periods along x and `b` along y, moved on
// by `phase`; periodic in the tile, so it continues into every neighbour.
double Wave(double px, double py, int32_t size, int32_t a, int32_t b, double phase) {
    return std::sin(kTau * (a * px + b * py) / size + phase);
}

// Where a pixel lies against the neighbours of another kind.
struct Edges {
    double Shore;       // distance to the nearest neighbour of another kind
    double Bank;        // the same, leaving out the north drop
    bool Face = false;  // in the drop rows under a north neighbour of another kind
    int32_t Depth = 0;  // the row within the drop
};

Edges EdgesAt(uint8_t mask, int32_t x, int32_t y, int32_t size, int32_t drop) {
    const double px = x + 0.5, py = y + 0.5, s = size;
    const double far = 4.0 * s;
    Edges e{far, far};
    const bool north = Has(mask, kNorth), east = Has(mask, kEast);
    const bool south = Has(mask, kSouth), west = Has(mask, kWest);
    const auto bank = [&](double d) {
        e.Bank = std::min(e.Bank, d);
        e.Shore = std::min(e.Shore, d);
    };
    if (!west) bank(px);
    if (!east) bank(s - px);
    if (!south) bank(s - py);
    if (south && west && !Has(mask, kSouthWest)) bank(std::hypot(px, s - py));
    if (south && east && !Has(mask, kSouthEast)) bank(std::hypot(s - px, s - py));
    const double below = py - drop;  // how far under the drop line
    if (!north) {
        if (y < drop) {
            e.Face = true;
            e.Depth = y;
        } else {
            e.Shore = std::min(e.Shore, below);
        }
    }
    // A notch: the neighbour beside drops into its own top rows, whose end lies at the edge;
    // beside it the surface meets the bank as along any side.
    const auto notch = [&](bool open, double across) {
        if (open) bank(y < drop ? across : std::hypot(across, below));
    };
    notch(north && west && !Has(mask, kNorthWest), px);
    notch(north && east && !Has(mask, kNorthEast), s - px);
    return e;
}

struct Context {
    Terrain Kind;
    const TerrainParameters& Params;
    const Bitmap& Floor;
    int32_t Size;
    int32_t Drop;
    double Scale;  // pixels per pixel of a 32-pixel tile
    double Phase;  // the frame's share of every motion's period, in radians
};

// What every shape of one kind's frame shares at each pixel, row by row: the motion (water's
// ripple, lava's veins, the cover's edge), water's lapping, and the grain; worked out once for
// all 47 shapes, as none of it depends on the mask.
struct Fields {
    std::vector<double> Motion, Lap, Grain, Streak;
};

double CoverEdge(const Context& c, double px, double py);

Fields FieldsOf(const Context& c) {
    const auto cells = static_cast<std::size_t>(c.Size) * static_cast<std::size_t>(c.Size);
    Fields f{std::vector<double>(cells), std::vector<double>(cells), std::vector<double>(cells),
             std::vector<double>(cells)};
    for (int32_t y = 0; y < c.Size; ++y) {
        for (int32_t x = 0; x < c.Size; ++x) {
            const auto i = static_cast<std::size_t>(y * c.Size + x);
            const double px = x + 0.5, py = y + 0.5;
            f.Grain[i] = Grain(x, y, c.Kind);
            switch (c.Kind) {
                case Terrain::Water:
                    f.Motion[i] = 0.5 * (Wave(px, py, c.Size, 2, 1, c.Phase) +
                                         Wave(px, py, c.Size, -1, 2, c.Phase));
                    f.Lap[i] = 0.5 + 0.5 * Wave(px, py, c.Size, 2, 2, c.Phase);
                    break;
                case Terrain::Lava: {
                    // Two networks of veins across each other, bent and flowing apart, so the
                    // cracks branch instead of running in one stripe.
                    const double bend = 0.9 * Wave(px, py, c.Size, 2, -1, c.Phase);
                    const double flow = std::sin(kTau * (px + 2 * py) / c.Size + c.Phase + bend);
                    const double bend2 = 1.1 * Wave(px, py, c.Size, -1, 3, -c.Phase);
                    const double flow2 = std::sin(kTau * (3 * px - py) / c.Size - c.Phase + bend2);
                    const double pulse = 0.7 + 0.3 * Wave(px, py, c.Size, 1, -1, -c.Phase);
                    const double vein = std::max(std::pow(1.0 - std::abs(flow), 5.0),
                                                 0.8 * std::pow(1.0 - std::abs(flow2), 6.0));
                    f.Motion[i] = vein * pulse;
                    break;
                }
                case Terrain::Chasm:
                    break;
                case Terrain::Grass:
                case Terrain::Sand:
                    f.Motion[i] = CoverEdge(c, px, py);
                    f.Streak[i] = Grain(x, y / 2, c.Kind);
                    break;
            }
        }
    }
    return f;
}

TColor WaterAt(const Context& c, const Edges& e, int32_t x, const Fields& f, std::size_t i) {
    const TColor water = c.Params.WaterColor;
    if (e.Face) {
        const TColor edge = FloorEdgePixel(c.Floor, x, e.Depth, c.Drop);
        return e.Depth == c.Drop - 1 ? Mix(edge, Scale(water, 1.6), 0.5) : edge;
    }
    const double ripple = f.Motion[i];
    const double deep = std::min(1.0, e.Shore / (0.4 * c.Size));
    const double amplitude = c.Params.WaveSize * 0.02;
    TColor colour =
        Scale(water, 1.15 - 0.3 * deep + amplitude * ripple + 0.04 * (f.Grain[i] - 0.5));
    if (amplitude > 0 && ripple > 0.8) colour = Mix(colour, MakeColor(230, 244, 255), 0.3);
    // The foam laps: its width swings with the frame, staggered along the shore.
    const double lap = f.Lap[i];
    const double foam = c.Scale * (1.2 + 1.3 * lap);
    if (e.Shore < foam) return Mix(colour, MakeColor(220, 236, 240), 0.65);
    if (e.Shore < foam + 1.5 * c.Scale) return Mix(colour, Scale(water, 1.45), 0.5);
    return colour;
}

TColor LavaAt(const Context& c, const Edges& e, int32_t x, const Fields& f, std::size_t i) {
    const TColor lava = c.Params.LavaColor;
    const double glow = c.Params.Glow / 100.0;
    const TColor hot = MakeColor(255, 200, 80);
    if (e.Face) {
        const TColor edge = FloorEdgePixel(c.Floor, x, e.Depth, c.Drop);
        const double lit = glow * 0.6 * (e.Depth + 1) / c.Drop;
        return Mix(edge, MakeColor(255, 120, 40), lit);
    }
    const TColor crust = Scale(lava, 0.5 + 0.06 * (f.Grain[i] - 0.5));
    TColor colour = Mix(crust, Mix(Scale(lava, 1.3), hot, 0.5), f.Motion[i]);
    const double burn = glow * std::max(0.0, 1.0 - e.Shore / (0.3 * c.Size));
    return Mix(colour, hot, burn * 0.9);
}

TColor ChasmAt(const Context& c, const Edges& e, int32_t x, int32_t y) {
    const TColor dark = c.Params.ChasmColor;
    if (e.Face) {
        const TColor edge = FloorEdgePixel(c.Floor, x, e.Depth, c.Drop);
        const double fall = 0.7 * (e.Depth + 1) / c.Drop;
        return Mix(edge, dark, fall);
    }
    const double rim = std::max(1.0, 2.0 * c.Scale);
    const TColor floor = c.Floor.Pixel(x, y);
    if (e.Bank < rim) return Scale(floor, 0.8);
    const double fall = std::min(1.0, (e.Shore - rim) / (0.35 * c.Size));
    return Mix(Mix(Scale(floor, 0.35), dark, 0.4), dark, fall);
}

// Grass and sand: the colour where they cover, and how far in from another kind they begin.
TColor CoverAt(const Context& c, const Fields& f, std::size_t i, double coverage) {
    const double grain = f.Grain[i];
    if (c.Kind == Terrain::Sand) {
        const double speck = grain > 0.94 ? 0.82 : 0.95 + 0.1 * grain;
        return Scale(c.Params.SandColor, speck);
    }
    // Blades: streaks two rows tall, lighter at the thinning edge.
    const double streak = f.Streak[i];
    const TColor grass = Scale(c.Params.GrassColor, 0.86 + 0.24 * streak);
    return coverage < 1.0 ? Mix(grass, Scale(c.Params.GrassColor, 1.25), 0.5 * (1.0 - coverage))
                          : grass;
}

double CoverEdge(const Context& c, double px, double py) {
    const double s = c.Scale;
    if (c.Kind == Terrain::Sand) {
        return s *
               (2.5 + 1.2 * Wave(px, py, c.Size, 2, 1, 0) + 0.8 * Wave(px, py, c.Size, -3, 2, 0));
    }
    const double blades = std::pow(std::max(0.0, Wave(px, py, c.Size, 6, 2, 0)), 6.0) +
                          std::pow(std::max(0.0, Wave(px, py, c.Size, 2, -7, 0)), 6.0);
    return s * (4.0 + 1.2 * Wave(px, py, c.Size, 3, 1, 0) + 0.8 * Wave(px, py, c.Size, 1, -3, 0) -
                4.0 * blades);
}

}  // namespace

int32_t TerrainFrames(Terrain kind, const TerrainParameters& params) {
    return TerrainFramesOf(kind, params);
}

namespace {

Context ContextOf(Terrain kind, const TerrainParameters& params, const Bitmap& floor,
                  int32_t frame) {
    const int32_t size = floor.Width();
    const int32_t frames = TerrainFrames(kind, params);
    return {kind,
            params,
            floor,
            size,
            IsLowered(kind) ? std::clamp(KitPixels(params.DropHeight, size), 1, size / 2) : 0,
            size / 32.0,
            kTau * (frame % frames) / frames};
}

void DrawShape(const Context& c, const Fields& f, uint8_t mask, TerrainTile& tile) {
    const int32_t size = c.Size;
    tile.Pixels.SetSize(size, size);
    tile.Alpha.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 255);
    const double soft = std::max(1, KitPixels(c.Params.EdgeSoftness, size));
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const auto i = static_cast<std::size_t>(y * size + x);
            const Edges e = EdgesAt(mask, x, y, size, c.Drop);
            TColor colour = 0;
            switch (c.Kind) {
                case Terrain::Water:
                    colour = WaterAt(c, e, x, f, i);
                    break;
                case Terrain::Lava:
                    colour = LavaAt(c, e, x, f, i);
                    break;
                case Terrain::Chasm:
                    colour = ChasmAt(c, e, x, y);
                    break;
                case Terrain::Grass:
                case Terrain::Sand: {
                    // The outermost pixels along another kind always show the floor, so the
                    // cover meets that kind's tile on the floor, never on a cut edge.
                    const double edge = std::max(f.Motion[i], 0.5 + soft / 2);
                    const double coverage = std::clamp((e.Shore - edge) / soft + 0.5, 0.0, 1.0);
                    colour = CoverAt(c, f, i, coverage);
                    tile.Alpha[i] = static_cast<uint8_t>(std::lround(coverage * 255));
                    break;
                }
            }
            tile.Pixels.SetPixel(x, y, colour);
        }
    }
}

}  // namespace

void RenderTerrainTile(Terrain kind, const TerrainParameters& params, const Bitmap& floor,
                       uint8_t mask, int32_t frame, TerrainTile& tile) {
    const Context c = ContextOf(kind, params, floor, frame);
    DrawShape(c, FieldsOf(c), mask, tile);
}

void RenderTerrainShapes(Terrain kind, const TerrainParameters& params, const Bitmap& floor,
                         int32_t frame, TerrainShapes& shapes) {
    const Context c = ContextOf(kind, params, floor, frame);
    const Fields fields = FieldsOf(c);
    for (int32_t i = 0; i < kBlobMaskCount; ++i) {
        DrawShape(c, fields, kBlobMasks[static_cast<std::size_t>(i)],
                  shapes.Shapes[static_cast<std::size_t>(i)]);
    }
}

Bitmap WithCoverage(const TerrainTile& tile) {
    Bitmap out = tile.Pixels;
    for (int32_t y = 0; y < out.Height(); ++y) {
        for (int32_t x = 0; x < out.Width(); ++x)
            out.SetPixel(x, y, WithAlpha(out.Pixel(x, y), tile.AlphaAt(x, y)));
    }
    return out;
}

Bitmap OverFloor(const TerrainTile& tile, const Bitmap& below) {
    Bitmap out = below;
    for (int32_t y = 0; y < out.Height(); ++y) {
        for (int32_t x = 0; x < out.Width(); ++x)
            out.SetPixel(
                x, y, Mix(below.Pixel(x, y), tile.Pixels.Pixel(x, y), tile.AlphaAt(x, y) / 255.0));
    }
    return out;
}

}  // namespace tessarine
