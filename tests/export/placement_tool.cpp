// Paintings for the tests that hand them to Tiled, and the picture of the placement rule in
// docs/placement.png. A painting is rows of '#' (wall) and '.' (floor) separated by '/'.
//
//   placement_tool paint PAINTING VARIANTS TILE_SIZE OUT.tmx [LOOK]
//       writes the painting as a map ready for Tiled's AutoMap, as the export's Painted.tmx is,
//       for a tileset of that look (default classic)
//   placement_tool place PAINTING
//       prints our placement: rows of W (wall), t (wall-top), f (floor) separated by '/'
//   placement_tool neighbourhoods
//       prints the painting that holds all 256 neighbourhoods of a wall cell
//   placement_tool check-kit PAINTING VARIANTS MAP.tmx
//       compares the layer "Tiles" of a map of the painting with the kit's placement: every
//       cell must hold a tile (of Tileset.tsx, kit ids) of the shape of its mask; prints the
//       cells compared and the variants seen, or the cells that differ (exit status 1)
//   placement_tool picture OUT.png
//       draws each case of docs/placement.md: the painting beside the tiles placed from it
//
// Exit status 2 for a bad command line or a file that cannot be written.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document.h"
#include "export/automap_files.h"
#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/placement.h"
#include "map/terrain_kinds.h"
#include "map/terrain_placement.h"
#include "render/random_source.h"
#include "render/render_tiles.h"
#include "support/neighbourhood_map.h"
#include "support/painted_text.h"
#include "support/to_qimage.h"

namespace tessarine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "placement_tool: %s\n", message.c_str());
    return 2;
}

struct PictureCase {
    const char* Title;
    const char* Painting;
};

// The cases docs/placement.md walks through, in its order.
constexpr PictureCase kPictureCases[] = {
    {"A room: the preview's room", "######/#....#/#....#/#....#/######"},
    {"Rooms side by side and one above the other",
     "#######/#..#..#/#..#..#/#######/#.....#/#######"},
    {"An L-shaped room: an inner corner", "#######/#...###/#...###/#.....#/#######"},
    {"Pillars of one and two cells", "#######/#.....#/#.#.#.#/#...#.#/#.....#/#######"},
    {"Corridors one cell wide",
     "#########/#...#####/#...#####/#.......#/#...###.#/#####.#.#/#####...#/#########"},
};

int Picture(const QString& path) {
    constexpr int32_t t = 32, gap = 24, label = 22, arrow = 40;
    Document document = DefaultDocument();
    document.Tile.Params.TileSize = t;
    TileImages tiles;
    RandomSource random(1);
    RenderTiles(document.Tile, tiles, random);
    const QImage paint = ToQImage(PaintImage(t, kClassicPaintKindCount));
    const QImage placed[kTileKinds] = {ToQImage(tiles.Wall), ToQImage(tiles.WallTop),
                                       ToQImage(tiles.Floor)};

    int32_t width = 0, height = gap;
    std::vector<PaintedGrid> paintings;
    for (const PictureCase& c : kPictureCases) {
        paintings.push_back(exporttest::PaintedFromText(c.Painting));
        width = std::max(width, 2 * paintings.back().Columns * t + arrow + 2 * gap);
        height += label + paintings.back().Rows * t + gap;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    int32_t y = gap;
    for (std::size_t i = 0; i < paintings.size(); ++i) {
        const PaintedGrid& painted = paintings[i];
        const KindGrid kinds = Place(painted);
        painter.setPen(Qt::black);
        painter.drawText(gap, y + 15, QString::fromLatin1(kPictureCases[i].Title));
        y += label;
        const int32_t right = gap + painted.Columns * t + arrow;
        for (int32_t row = 0; row < painted.Rows; ++row) {
            for (int32_t column = 0; column < painted.Columns; ++column) {
                const int32_t paint_id = PaintTileId(painted.At(column, row));
                painter.drawImage(gap + column * t, y + row * t, paint, paint_id * t, 0, t, t);
                painter.drawImage(right + column * t, y + row * t,
                                  placed[static_cast<int>(kinds.At(column, row))]);
            }
        }
        const int32_t middle = y + painted.Rows * t / 2;
        const int32_t from = gap + painted.Columns * t + 8, to = right - 8;
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(from, middle, to, middle);
        painter.drawLine(to - 6, middle - 5, to, middle);
        painter.drawLine(to - 6, middle + 5, to, middle);
        y += painted.Rows * t + gap;
    }
    painter.end();
    return picture.save(path, "PNG") ? 0 : Fail("cannot write " + path.toStdString());
}

// A painting as text, rows of '#' and '.' separated by '/'.
// The letters of tests/support/painted_text.h, in PaintedCell order.
constexpr std::string_view kKindLetters = "#.wlcgs";

std::string PaintingText(const PaintedGrid& painted) {
    std::string text;
    for (int32_t row = 0; row < painted.Rows; ++row) {
        if (row > 0) text += '/';
        for (int32_t column = 0; column < painted.Columns; ++column)
            text += kKindLetters[static_cast<std::size_t>(painted.At(column, row))];
    }
    return text;
}

// The gids of a map's layer, row by row, and the first gid of the tileset read from `source`.
struct LayerGids {
    int32_t FirstGid = -1;
    std::vector<int32_t> Gids;
    bool Found = false;
};

LayerGids ReadLayer(const QString& path, const QString& layer, const QString& source) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    LayerGids read;
    QXmlStreamReader xml(&file);
    bool in_layer = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("tileset") && a.value(QLatin1String("source")) == source) {
            read.FirstGid = a.value(QLatin1String("firstgid")).toInt();
        } else if (xml.name() == QLatin1String("layer")) {
            in_layer = a.value(QLatin1String("name")) == layer;
        } else if (xml.name() == QLatin1String("data") && in_layer) {
            if (a.value(QLatin1String("encoding")) != QLatin1String("csv"))
                throw std::runtime_error("the layer's data is not CSV");
            for (const QString& cell :
                 xml.readElementText().split(QLatin1Char(','), Qt::SkipEmptyParts))
                read.Gids.push_back(cell.trimmed().toInt());
            read.Found = true;
        }
    }
    if (xml.hasError()) throw std::runtime_error("not a map: " + xml.errorString().toStdString());
    return read;
}

int CheckKit(const PaintedGrid& painted, int32_t variants, const QString& path) {
    const LayerGids placed =
        ReadLayer(path, QLatin1String(kPlacedLayerName), QLatin1String(kTilesetSource));
    if (!placed.Found || placed.FirstGid < 0)
        return Fail("no layer Tiles or no Tileset.tsx in " + path.toStdString());
    if (placed.Gids.size() != painted.Cells.size()) {
        std::printf("the layer has %zu cells, the painting %zu\n", placed.Gids.size(),
                    painted.Cells.size());
        return 1;
    }
    const KitGrid expected = PlaceKit(painted);
    const int32_t tiles = KitImageColumns(variants) * kKitImageRows;
    std::set<int32_t> seen;
    int32_t wrong = 0;
    for (std::size_t i = 0; i < placed.Gids.size(); ++i) {
        const int32_t id = placed.Gids[i] - placed.FirstGid;
        const bool kit_tile = placed.Gids[i] != 0 && id >= 0 && id < tiles;
        const int32_t index = kit_tile ? KitIndexOfTileId(id, variants) : -1;
        if (kit_tile) seen.insert(KitVariantOfTileId(id, variants));
        if (index == expected.Cells[i]) continue;
        if (++wrong <= 10) {
            std::printf("cell %zu,%zu holds gid %d (shape %d), the mask's shape is %d\n",
                        i % static_cast<std::size_t>(painted.Columns),
                        i / static_cast<std::size_t>(painted.Columns), placed.Gids[i], index,
                        expected.Cells[i]);
        }
    }
    if (wrong > 0) {
        std::printf("%d of %zu cells differ\n", wrong, placed.Gids.size());
        return 1;
    }
    std::printf("%zu cells, variants", placed.Gids.size());
    for (const int32_t v : seen)
        std::printf(" %d", v);
    std::printf("\n");
    return 0;
}

// Each of the kinds' layers against the kinds' placement: every cell of a kind on the layer
// holds its shape's first frame, every other cell nothing.
int CheckKinds(const PaintedGrid& painted, int32_t variants, const QString& path) {
    int32_t wrong = 0, compared = 0;
    for (const KindLayerInfo& info : kKindLayers) {
        LayerGids placed = ReadLayer(path, QLatin1String(info.Name), QLatin1String(kTilesetSource));
        const std::vector<int32_t> expected =
            KindLayerIds(painted, info.Layer, variants, TerrainParameters{});
        // AutoMap makes an output layer only where a rule places a tile.
        if (!placed.Found) placed.Gids.assign(expected.size(), 0);
        if (placed.FirstGid < 0) return Fail("no Tileset.tsx in " + path.toStdString());
        if (placed.Gids.size() != expected.size()) {
            std::printf("%s has %zu cells, the painting %zu\n", info.Name, placed.Gids.size(),
                        expected.size());
            return 1;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int32_t want = expected[i] < 0 ? 0 : placed.FirstGid + expected[i];
            ++compared;
            if (placed.Gids[i] == want) continue;
            if (++wrong <= 10) {
                std::printf("%s: cell %zu,%zu holds gid %d, the kind's shape is gid %d\n",
                            info.Name, i % static_cast<std::size_t>(painted.Columns),
                            i / static_cast<std::size_t>(painted.Columns), placed.Gids[i], want);
            }
        }
    }
    if (wrong > 0) {
        std::printf("%d of %d cells differ\n", wrong, compared);
        return 1;
    }
    std::printf("%d cells\n", compared);
    return 0;
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "paint" && (argc == 6 || argc == 7)) {
        const PaintedGrid painted = exporttest::PaintedFromText(argv[2]);
        const std::optional<Look> look = LookFromName(argc == 7 ? argv[6] : "classic");
        if (!look) return Fail(std::string("no look ") + argv[6]);
        const TilesetGeometry geometry =
            WithTerrain({std::stoi(argv[4]), std::stoi(argv[3]), 0, *look});
        QFile file(QString::fromLocal8Bit(argv[5]));
        if (!file.open(QIODevice::WriteOnly) || file.write(PaintedMapTmx(geometry, painted)) < 0) {
            return Fail(std::string("cannot write ") + argv[5]);
        }
        return 0;
    }
    if (command == "place" && argc == 3) {
        std::printf("%s\n",
                    exporttest::KindText(Place(exporttest::PaintedFromText(argv[2]))).c_str());
        return 0;
    }
    if (command == "neighbourhoods" && argc == 2) {
        std::printf("%s\n", PaintingText(maptest::AllNeighbourhoods()).c_str());
        return 0;
    }
    if (command == "neighbourhoods" && argc == 4) {
        // The neighbourhoods of one kind's cell among another kind, by their letters.
        const PaintedGrid kinds = exporttest::PaintedFromText(std::string(argv[2]) + argv[3]);
        std::printf(
            "%s\n",
            PaintingText(maptest::AllNeighbourhoods(kinds.Cells[0], kinds.Cells[1])).c_str());
        return 0;
    }
    if (command == "check-kinds" && argc == 5) {
        return CheckKinds(exporttest::PaintedFromText(argv[2]), std::stoi(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    }
    if (command == "check-kit" && argc == 5) {
        return CheckKit(exporttest::PaintedFromText(argv[2]), std::stoi(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
    }
    if (command == "picture" && argc == 3) return Picture(QString::fromLocal8Bit(argv[2]));
    return Fail(
        "usage: paint PAINTING VARIANTS TILE_SIZE OUT.tmx [LOOK] | place PAINTING | "
        "neighbourhoods [KIND AMONG] | check-kit PAINTING VARIANTS MAP.tmx | "
        "check-kinds PAINTING VARIANTS MAP.tmx | picture OUT.png");
}

}  // namespace
}  // namespace tessarine

int main(int argc, char** argv) {
    // Only the picture draws text, which needs a GUI application and its platform.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::string(argv[1]) == "picture") {
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        return tessarine::Run(argc, argv);
    } catch (const std::exception& e) {
        return tessarine::Fail(e.what());
    }
}
