#pragma once

// Palette files as game artists keep them, read and written here:
//
//   GIMP      .gpl  "GIMP Palette", then "R G B name" lines (0..255), "#" comments, and
//                   "Name:" / "Columns:" lines
//   hex       .hex  one RRGGBB a line, as palette sites offer them, "#" before it allowed
//   JASC      .pal  "JASC-PAL", "0100", the number of colours, then "R G B" lines
//   PNG image .png  its distinct colours in reading order (read only); transparent pixels
//                   are no colour
//
// A file's format is told by its first bytes (the PNG signature, "GIMP Palette", "JASC-PAL"),
// so a palette saved under another extension still loads; a file with none of them is read by
// the hex rules unless its extension promises another format. Colours keep the file's order and
// its repeats: an engine that swaps palettes indexes them in that order.

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <stdexcept>

#include "io/atomic_write.h"
#include "model/palette.h"

namespace tessarine {

enum class PaletteFormat { Gpl, Hex, Pal, Png };

struct PaletteFormatInfo {
    PaletteFormat Format;
    const char* Extension;    // with its dot
    const char* Description;  // as a file dialog's filter names it
    bool Writable;
};

std::span<const PaletteFormatInfo> PaletteFormats();

// A file that is no palette the program can use: what() names the file, the line where there
// is one, and the reason, as "Cannot load palette /a/b.gpl: line 7: ...".
class PaletteFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The colours of a palette file's content; `path` names it in errors and its extension
// decides the format of a file its first bytes do not tell. 1 to kMaxPaletteColors colours.
PaletteColors ParsePalette(const QString& path, const QByteArray& bytes);

// The same for the file at `path`, read whole if it holds at most 1 MiB. Throws
// PaletteFileError, or FileError when it cannot be read.
PaletteColors ReadPaletteFile(const QString& path);

// The writable format a file name asks for by its extension (any case); PaletteFileError
// naming the extensions that can be written for any other name.
PaletteFormat PaletteFormatToWrite(const QString& path);

// A palette file's content; `name` is the GIMP palette's "Name:".
QByteArray PaletteFileBytes(PaletteFormat format, const PaletteColors& colors, const QString& name);

// Writes the colours to `path` in the format its extension asks for (PaletteFormatToWrite,
// whose error leaves everything as it was), named after the file, as one atomic write: a link
// at `path` is replaced, not followed, and returned. Throws FileError when it cannot be written.
std::optional<ReplacedLink> WritePaletteFile(const QString& path, const PaletteColors& colors);

// The file a palette chosen to be saved as `chosen` is written to: `chosen` itself, or with
// ".gpl", the format read by the most programs, when its name has no extension.
QString PaletteFileToWrite(const QString& chosen);
// The name offered first for a palette written into `folder`.
QString DefaultPaletteFile(const QString& folder);

// "GIMP palette (*.gpl);;..." for the formats that can be read, or written.
QString PaletteFileFilter(bool writable);

}  // namespace tessarine
