#pragma once

// A level a designer painted elsewhere, read to be shown in the map window and exported in
// place of the sample dungeon:
//   - a Tiled map, .tmx (XML) or .tmj (JSON), orthogonal and finite, painted with Paint.tsx
//     (its tileset found by the file name of its source, or of its image Paint.png when
//     embedded) on the tile layer "Painted", or on its first tile layer without one; its
//     layer data CSV, or Base64 uncompressed or zlib-compressed, as Tiled writes them;
//   - an LDtk project (.ldtk): the first IntGrid layer ("Painted" first) of its first level,
//     painted with our IntGrid values.
// An empty cell counts as wall, as AutoMap and the rules take it. The kinds are the paint
// tiles' of export/automap_files.h and the IntGrid values of export/ldtk_files.h, so a kind
// added there is read here too.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "map/dungeon.h"
#include "map/placement.h"

namespace tessarine {

struct PaintedLevel {
    // The file's name without its extension: the map files an export writes of it are named
    // after it ("castle.tmx" gives castle.tmx, castle.tmj, castle.png, castle.tscn).
    std::string Name;
    PaintedGrid Grid;

    friend bool operator==(const PaintedLevel&, const PaintedLevel&) = default;
};

// The largest level, each side, as for the sample dungeon; and the largest file read.
inline constexpr int32_t kMaxPaintingSide = kMaxDungeonSide;
inline constexpr qint64 kMaxPaintingFileSize = 64 * 1024 * 1024;

// What is wrong with a painting: one sentence naming the file.
class PaintingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Which reader a file's extension asks for; none for another extension.
enum class PaintingFormat { Tmx, Tmj, Ldtk };
std::optional<PaintingFormat> PaintingFormatOf(const QString& path);

// The level in the file at `path` (through io/read_capped.h). Throws PaintingError for a file
// that is missing, unreadable, too large, malformed, of another extension, painted with
// another tileset or values, or of a size out of 1..kMaxPaintingSide.
PaintedLevel ReadPainting(const QString& path);

// The level in `bytes` of that format, the file named `file` in messages.
PaintedLevel PaintingFromBytes(const QByteArray& bytes, PaintingFormat format,
                               const QString& file);

}  // namespace tessarine
