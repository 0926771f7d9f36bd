// A painting is another program's file, picked in the open dialog, dropped on the window or
// named on the command line. Whatever bytes it holds, read as a Tiled map (.tmx, .tmj) or an
// LDtk project:
// - reading either gives a level of 1 to kMaxPaintingSide cells a side, every cell a kind, or
//   refuses with a PaintingError whose message names the file on one line; nothing else
//   escapes and nothing crashes;
// - a level read is placed by both placements without fault.
//
// The first byte chooses the format; the rest is the file.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/painting_files.h"
#include "fuzz/fuzz_check.h"
#include "map/kit_shapes.h"

namespace {

using namespace tessarine;

const PaintingFormat kFormats[] = {PaintingFormat::Tmx, PaintingFormat::Tmj, PaintingFormat::Ldtk};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const PaintingFormat format = kFormats[data[0] % std::size(kFormats)];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const QString file = QStringLiteral("/levels/level.tmx");
    PaintedLevel level;
    try {
        level = PaintingFromBytes(bytes, format, file);
    } catch (const PaintingError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.starts_with(file.toStdString() + ": "));
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        return 0;
    }
    const PaintedGrid& grid = level.Grid;
    FUZZ_CHECK(grid.Columns >= 1 && grid.Rows >= 1);
    FUZZ_CHECK(grid.Columns <= kMaxPaintingSide && grid.Rows <= kMaxPaintingSide);
    FUZZ_CHECK(grid.Cells.size() == static_cast<size_t>(grid.Columns) * grid.Rows);
    FUZZ_CHECK(level.Name == "level");
    FUZZ_CHECK(Place(grid).Cells.size() == grid.Cells.size());
    FUZZ_CHECK(PlaceKit(grid).Cells.size() == grid.Cells.size());
    return 0;
}
