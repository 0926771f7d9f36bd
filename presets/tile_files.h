#pragma once

// The tile images as files: the export of the three tiles beside the program, single image
// files for the command line, and the tile images as QImage for drawing.

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "presets/program_folders.h"
#include "presets/text_file.h"
#include "render/bitmap.h"

namespace tessarine {

enum class ImageFormat { Bmp, Png };

// Creates folders.Tiles with its parents when missing, then writes "Wall.bmp", "Wall_top.bmp"
// and "Floor.bmp" there, in that order, each replacing its file atomically (a symbolic link
// among them is replaced, not followed). Throws FileError("Cannot create folder <path>:
// <reason>") with nothing written, or FileError("Cannot create file <path>: <reason>") for the
// first file that fails; the files before it stay written, the later ones are not written.
// Returns the links replaced.
std::vector<ReplacedLink> ExportTiles(const ProgramFolders& folders, const Bitmap& wall,
                                      const Bitmap& wall_top, const Bitmap& floor);

// The bytes of an image file with exactly the image's pixels; empty when the format cannot
// hold the image (a PNG of a 0 x 0 image).
QByteArray EncodeImage(const Bitmap& image, ImageFormat format);

// Writes image to path as a 24-bit BMP or a PNG with exactly its pixels, as WriteFileAtomically
// writes, and returns the link it replaced, if any. Throws FileError("Cannot create file
// <path>: <reason>"); the folder must exist. A PNG cannot hold an empty image, so a 0 x 0
// image fails as PNG.
std::optional<ReplacedLink> WriteImageFile(const QString& path, const Bitmap& image,
                                           ImageFormat format);

// The image as QImage::Format_RGB32 with exactly its pixels; a null QImage for an empty one.
QImage ToQImage(const Bitmap& image);

}  // namespace tessarine
