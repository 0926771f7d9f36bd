// Paintings for the tests that hand them to Tiled, and the picture of the placement rule in
// docs/placement.png. A painting is rows of '#' (wall) and '.' (floor) separated by '/'.
//
//   placement_tool paint PAINTING VARIANTS TILE_SIZE OUT.tmx
//       writes the painting as a map ready for Tiled's AutoMap, as the export's Painted.tmx is
//   placement_tool place PAINTING
//       prints our placement: rows of W (wall), t (wall-top), f (floor) separated by '/'
//   placement_tool picture OUT.png
//       draws each case of docs/placement.md: the painting beside the tiles placed from it
//
// Exit status 2 for a bad command line or a file that cannot be written.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "export/automap_files.h"
#include "map/placement.h"
#include "render/random_source.h"
#include "render/render_tiles.h"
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
    const QImage paint = ToQImage(PaintImage(t));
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

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "paint" && argc == 6) {
        const PaintedGrid painted = exporttest::PaintedFromText(argv[2]);
        const TilesetGeometry geometry{std::stoi(argv[4]), std::stoi(argv[3]), 0};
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
    if (command == "picture" && argc == 3) return Picture(QString::fromLocal8Bit(argv[2]));
    return Fail(
        "usage: paint PAINTING VARIANTS TILE_SIZE OUT.tmx | place PAINTING | picture OUT.png");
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
