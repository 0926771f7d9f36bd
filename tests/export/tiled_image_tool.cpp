// Pixel checks for the tests that hand the exported files to a real map editor, which writes
// PNG files of its own (with an alpha channel) that a shell script cannot compare by bytes.
//
//   tiled_image_tool size IMAGE
//       prints "WIDTH HEIGHT"
//   tiled_image_tool same IMAGE_A AX AY IMAGE_B BX BY WIDTH HEIGHT
//       exit 0 when the two regions hold the same opaque colours, 1 with the first difference
//   tiled_image_tool cells MAP_IMAGE TILESET_IMAGE TILE_SIZE EXTRUDE
//       prints one line per row of map cells, one letter per cell: the row of the tileset
//       whose tile, in some column, the cell equals exactly (W wall, t wall-top, f floor),
//       or ? for none
//
// Exit status 2 for a bad command line or an image that cannot be read.

#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "tiled_image_tool: %s\n", message.c_str());
    return 2;
}

bool Load(const char* path, QImage& image) {
    image = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_ARGB32);
    return !image.isNull();
}

// A transparent pixel is no colour of ours: every exported pixel is opaque.
bool SameRegion(const QImage& a, int ax, int ay, const QImage& b, int bx, int by, int width,
                int height, std::string* difference) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = a.valid(ax + x, ay + y) && b.valid(bx + x, by + y);
            const QRgb pa = inside ? a.pixel(ax + x, ay + y) : 0;
            const QRgb pb = inside ? b.pixel(bx + x, by + y) : 0;
            if (!inside || pa != pb || qAlpha(pa) != 255) {
                if (difference) {
                    char text[160];
                    std::snprintf(text, sizeof text, "at %d,%d: %08x against %08x", x, y, pa, pb);
                    *difference = text;
                }
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "size" && argc == 3) {
        QImage image;
        if (!Load(argv[2], image)) return Fail(std::string("cannot read ") + argv[2]);
        std::printf("%d %d\n", image.width(), image.height());
        return 0;
    }
    if (command == "same" && argc == 10) {
        QImage a, b;
        if (!Load(argv[2], a) || !Load(argv[5], b)) return Fail("cannot read the images");
        std::string difference;
        if (SameRegion(a, std::stoi(argv[3]), std::stoi(argv[4]), b, std::stoi(argv[6]),
                       std::stoi(argv[7]), std::stoi(argv[8]), std::stoi(argv[9]), &difference)) {
            return 0;
        }
        std::printf("different %s\n", difference.c_str());
        return 1;
    }
    if (command == "cells" && argc == 6) {
        QImage map, tileset;
        if (!Load(argv[2], map) || !Load(argv[3], tileset)) return Fail("cannot read the images");
        const int t = std::stoi(argv[4]), p = std::stoi(argv[5]), pitch = t + 2 * p;
        const int variants = tileset.width() / pitch;
        const char kinds[] = {'W', 't', 'f'};
        for (int row = 0; row < map.height() / t; ++row) {
            std::string line;
            for (int column = 0; column < map.width() / t; ++column) {
                char found = '?';
                for (int kind = 0; kind < 3 && found == '?'; ++kind) {
                    for (int v = 0; v < variants && found == '?'; ++v) {
                        if (SameRegion(map, column * t, row * t, tileset, p + v * pitch,
                                       p + kind * pitch, t, t, nullptr)) {
                            found = kinds[kind];
                        }
                    }
                }
                line += found;
            }
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    return Fail("usage: size IMAGE | same A AX AY B BX BY W H | cells MAP TILESET T P");
}
