#pragma once

// tessarine-render: renders the tiles of a preset without a window, for asset pipelines and
// for checking the output on a machine without a display.
//
//   tessarine-render [--preset FILE] [--no-noise] [--seed N] [--preview]
//                    [--format bmp|png] [--tileset [--variants N] [--extrude P]
//                    [--room COLSxROWS]] [--print-preset] --out DIR
//
// It starts from the state the window shows once it has started, applies the preset exactly
// as the window's Load does, and hands it to the export pipeline (export/export_plan.h):
// Wall, Wall_top and Floor, with --preview the 384 x 384 room, with --tileset the tileset
// image, its Tiled description and the room map. Either every file is written or none is.

#include <QStringList>
#include <ostream>

#include "cli/progress_line.h"

namespace tessarine {

// Runs the command with `args` (without the program name). Files go to the --out folder,
// the preset text of --print-preset to `out`, and a failure to `err` as one line. Returns
// the exit status: 0 on success, 1 when rendering or writing failed, 2 for a bad command line.
// An export that runs longer than progress.After shows its progress on `err` when
// progress.Shown (ProgressLine).
int RunRenderCommand(const QStringList& args, std::ostream& out, std::ostream& err,
                     const ProgressDisplay& progress = {});

}  // namespace tessarine
