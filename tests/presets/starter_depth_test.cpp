// Every starter preset reads as a level with height: in the three-quarter look the floor where
// the player walks stands out from the wall mass (the tops) by at least 0.08 in OKLab lightness,
// either way, and each face is darker than the top it hangs from. Measured on the real render:
// the 64 x 48 sample dungeon's Dungeon.png of each starter.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <string>

#include "export/export_plan.h"
#include "io/folders.h"
#include "map/dungeon.h"
#include "map/kit_shapes.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "render/palette_mapping.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

const QString kStarters = QStringLiteral(TESSARINE_STARTER_PRESETS);
constexpr int32_t kColumns = 64, kRows = 48;
constexpr uint64_t kSeed = 42;

struct Lightness {
    double Floor = 0, Tops = 0, Faces = 0;
};

// The mean OKLab L of the floor cells, of the top cells and of the face cells of the dungeon.
Lightness MeasuredLightness(const Document& document) {
    TilesetOptions tileset;
    tileset.Variants = 4;
    tileset.TileLook = Look::ThreeQuarter;
    tileset.DungeonColumns = kColumns;
    tileset.DungeonRows = kRows;
    tileset.Formats = {};
    tileset.Formats.Set(ExportFormat::DungeonImage);
    QByteArray bytes;
    for (const ExportFile& f :
         PlanExport(document, kSeed, {false, ImageFormat::Png, false, tileset}))
        if (f.Name == "Dungeon.png") bytes = ContentOf(f);
    const QImage image = QImage::fromData(bytes, "png").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.width(), kColumns * document.Tile.Params.TileSize);
    const int32_t size = document.Tile.Params.TileSize;
    const KitGrid kit = PlaceKit(SampleDungeon(kColumns, kRows, kSeed, Look::ThreeQuarter));
    double sums[3] = {0, 0, 0};
    int64_t counts[3] = {0, 0, 0};
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t index = kit.At(column, row);
            const int32_t kind = index == kKitFloorIndex ? 0
                                 : KitKindOf(KitMaskAt(index), Look::ThreeQuarter) == KitKind::Top
                                     ? 1
                                     : 2;
            for (int32_t y = 0; y < size; ++y) {
                const auto* line =
                    reinterpret_cast<const QRgb*>(image.constScanLine(row * size + y));
                for (int32_t x = 0; x < size; ++x) {
                    const QRgb p = line[column * size + x];
                    sums[kind] += ToOkLab(MakeColor(qRed(p), qGreen(p), qBlue(p))).L;
                    ++counts[kind];
                }
            }
        }
    }
    return {sums[0] / std::max<int64_t>(counts[0], 1), sums[1] / std::max<int64_t>(counts[1], 1),
            sums[2] / std::max<int64_t>(counts[2], 1)};
}

TEST(StarterDepth, EveryStarterFloorStandsOutFromItsTopsAndItsFacesAreDarker) {
    const QStringList names = ListFileNames(kStarters, kPresetExtension);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::string text =
            filetest::ReadBytes(QDir(kStarters).filePath(name + kPresetExtension));
        const Lightness l = MeasuredLightness(LoadPresetText(text, DefaultDocument()));
        EXPECT_GE(std::abs(l.Floor - l.Tops), 0.08)
            << "floor " << l.Floor << ", tops " << l.Tops << ", faces " << l.Faces;
        EXPECT_LT(l.Faces, l.Tops) << "floor " << l.Floor << ", tops " << l.Tops;
    }
}

}  // namespace
}  // namespace tessarine
