#include "render/room_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarine {
namespace {

const TColor kWall = MakeColor(200, 0, 0);
const TColor kTop = MakeColor(0, 200, 0);
const TColor kFloor = MakeColor(0, 0, 200);

TileImages SolidTiles(int size) {
    TileImages t;
    for (auto [b, c] : {std::pair{&t.Wall, kWall}, {&t.WallTop, kTop}, {&t.Floor, kFloor}}) {
        b->SetSize(size, size);
        b->Fill(c);
    }
    return t;
}

char Letter(TColor c) {
    return c == kWall ? 'W' : c == kTop ? 't' : c == kFloor ? 'F' : c == 0 ? '.' : '?';
}

// The room as a grid of letters, one per tile, read at the tile's centre, plus a check that
// each tile's far corner has the same colour and the margin around the room is black.
void ExpectRoom(int size, int origin, const std::vector<std::string>& rows) {
    SCOPED_TRACE("tile size " + std::to_string(size));
    Bitmap preview(kPreviewSize, kPreviewSize);
    preview.Fill(MakeColor(9, 9, 9));  // leftovers of an earlier composition
    ComposePreview(size, SolidTiles(size), preview);
    const int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r) {
        std::string seen;
        for (int c = 0; c < n; ++c) {
            const int x = origin + c * size, y = origin + r * size;
            seen += Letter(preview.Pixel(x, y));
            EXPECT_EQ(preview.Pixel(x + size - 1, y + size - 1), preview.Pixel(x, y));
        }
        EXPECT_EQ(seen, rows[r]) << "row " << r;
    }
    const int end = origin + n * size;  // first pixel after the room
    for (int i = 0; i < kPreviewSize; ++i) {
        EXPECT_EQ(preview.Pixel(i, origin - 1), 0u);
        EXPECT_EQ(preview.Pixel(origin - 1, i), 0u);
        if (end < kPreviewSize) {
            EXPECT_EQ(preview.Pixel(i, end), 0u);
            EXPECT_EQ(preview.Pixel(end, i), 0u);
        }
    }
}

// A row of n tiles with a wall at each end. Not built as "W" + std::string(...) + "W": GCC 12
// at -O3 reports an overlapping copy there that cannot happen, which stops a Release build.
std::string Walled(int n, char inside) {
    std::string row(static_cast<std::size_t>(n), inside);
    row.front() = 'W';
    row.back() = 'W';
    return row;
}

std::vector<std::string> Room(int n) {
    std::vector<std::string> rows;
    rows.push_back(Walled(n, 't'));
    for (int r = 1; r <= n - 2; ++r)
        rows.push_back(Walled(n, 'F'));
    rows.push_back(std::string(n, 't'));
    return rows;
}

TEST(ComposePreview, LaysOutTheRoomForTheOfferedSizes) {
    ExpectRoom(32, 32, Room(10));
    ExpectRoom(48, 48, Room(6));
    ExpectRoom(64, 32, Room(5));
}

TEST(ComposePreview, OtherSizesFromPresets) {
    ExpectRoom(40, 32, Room(8));
    // n = 2: two walls on top, no middle rows, two wall-top tiles below.
    ExpectRoom(107, 85, {"WW", "tt"});
    ExpectRoom(128, 64, {"WW", "tt"});
    ExpectRoom(160, 32, {"WW", "tt"});
}

TEST(ComposePreview, SingleTileRoomsAreClippedAtTheEdge) {
    // n = 1 (161..320): a wall at column 0 and, one step right, a second one clipped at the
    // edge; the bottom row is row 1.
    Bitmap preview(kPreviewSize, kPreviewSize);
    ComposePreview(200, SolidTiles(200), preview);  // origin (320 - 200) div 2 + 32 = 92
    EXPECT_EQ(preview.Pixel(91, 92), 0u);
    EXPECT_EQ(preview.Pixel(92, 92), kWall);
    EXPECT_EQ(preview.Pixel(383, 291), kWall);  // the second wall, clipped
    EXPECT_EQ(preview.Pixel(92, 292), kTop);
    EXPECT_EQ(preview.Pixel(383, 383), 0u);  // no second tile in the bottom row

    // n = 0 (above 320): the origin is (192, 192) and only the first wall shows.
    for (int size : {321, 1000}) {
        ComposePreview(size, SolidTiles(size), preview);
        EXPECT_EQ(preview.Pixel(191, 191), 0u);
        EXPECT_EQ(preview.Pixel(192, 192), kWall);
        EXPECT_EQ(preview.Pixel(383, 383), kWall);
        EXPECT_EQ(preview.Pixel(100, 300), 0u);
    }
}

TEST(ComposePreview, NonPositiveSizeLeavesItBlack) {
    for (int size : {0, -32}) {
        Bitmap preview(kPreviewSize, kPreviewSize);
        preview.Fill(kWall);
        ComposePreview(size, SolidTiles(8), preview);
        EXPECT_EQ(preview, Bitmap(kPreviewSize, kPreviewSize));
    }
}

TEST(ComposePreview, IsRebuiltWholeEachTime) {
    const TileImages tiles = SolidTiles(48);
    Bitmap first(kPreviewSize, kPreviewSize), second(kPreviewSize, kPreviewSize);
    ComposePreview(32, SolidTiles(32), second);  // a different room first
    ComposePreview(48, tiles, first);
    ComposePreview(48, tiles, second);
    EXPECT_EQ(first, second);
}

// Every pixel that is no tile's takes the background, on every path: the square room (fast
// path), the clipped small rooms, sizes that leave holes, and no room at all.
TEST(ComposePreview, FillsEverythingButTheTilesWithTheBackground) {
    const TColor background = 0xFF000000u;
    for (int size : {32, 48, 64, 100, 160, 333, 0}) {
        SCOPED_TRACE(size);
        const TileImages tiles = SolidTiles(size > 0 ? size : 8);
        Bitmap black(kPreviewSize, kPreviewSize), other(kPreviewSize, kPreviewSize);
        ComposePreview(size, tiles, black);
        other.Fill(kWall);
        ComposePreview(size, tiles, other, background);
        for (int32_t y = 0; y < kPreviewSize; ++y) {
            for (int32_t x = 0; x < kPreviewSize; ++x) {
                const TColor b = black.Pixel(x, y);
                ASSERT_EQ(other.Pixel(x, y), b == 0 ? background : b) << x << ", " << y;
            }
        }
    }
}

// Into rows inside a wider and taller image, as a screen's: the same room as into a bitmap of
// its own, and not one pixel outside it, on the square-room path and the general one.
TEST(ComposePreview, IntoRowsOfALargerImageWritesOnlyTheirPart) {
    constexpr int32_t kMargin = 5, kWide = kPreviewSize + 2 * kMargin + 3;
    constexpr TColor kOutside = 0x12345678u;
    for (int size : {32, 64, 333}) {
        SCOPED_TRACE(size);
        const TileImages tiles = SolidTiles(size);
        Bitmap alone(kPreviewSize, kPreviewSize);
        ComposePreview(size, tiles, alone, 0xFF000000u);
        Bitmap screen(kWide, kPreviewSize + 2 * kMargin);
        screen.Fill(kOutside);
        const PixelRows part(screen.Row(kMargin) + kMargin, kWide, kPreviewSize, kPreviewSize);
        ComposePreview(size, tiles, part, 0xFF000000u);
        for (int32_t y = 0; y < screen.Height(); ++y) {
            for (int32_t x = 0; x < screen.Width(); ++x) {
                const bool inside = x >= kMargin && x < kMargin + kPreviewSize && y >= kMargin &&
                                    y < kMargin + kPreviewSize;
                const TColor expected = inside ? alone.Pixel(x - kMargin, y - kMargin) : kOutside;
                ASSERT_EQ(screen.Pixel(x, y), expected) << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
