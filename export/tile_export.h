#pragma once

// "Export tiles": the three tiles as the window shows them, written into the Tiles folder
// beside the program as one set.

#include <vector>

#include "export/export_plan.h"
#include "presets/program_folders.h"
#include "render/tile_images.h"

namespace tessarine {

// Wall, Wall_top and Floor in that format, named as every export names them.
std::vector<ExportFile> TileFiles(const TileImages& tiles, ImageFormat format);

// Creates folders.Tiles with its parents when missing, then writes "Wall.bmp", "Wall_top.bmp"
// and "Floor.bmp" there as one set (a symbolic link among them is replaced, not followed).
// Throws FileError("Cannot create folder <path>: <reason>") or FileError("Cannot create file
// <path>: <reason>") for the first file that fails; either way every old file stays as it was.
// Returns the links replaced.
std::vector<ReplacedLink> ExportTiles(const ProgramFolders& folders, const Bitmap& wall,
                                      const Bitmap& wall_top, const Bitmap& floor);

}  // namespace tessarine
