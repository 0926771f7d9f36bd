#pragma once

// Paintings and placements written as text, for the placement tests and the tools that
// hand paintings to Tiled: a painting is rows of '#' (wall) and '.' (floor), or of the other
// kinds' letters ('w' water, 'l' lava, 'c' chasm, 'g' grass, 's' sand), a placement rows
// of 'W' (wall), 't' (wall-top) and 'f' (floor); rows are separated by '/' or a line break.

#include <stdexcept>
#include <string>
#include <string_view>

#include "map/placement.h"

namespace tessarine::exporttest {

inline PaintedGrid PaintedFromText(std::string_view text) {
    PaintedGrid grid;
    int32_t column = 0;
    const auto end_row = [&] {
        if (column == 0) return;
        if (grid.Rows > 0 && column != grid.Columns)
            throw std::invalid_argument("rows of different lengths: " + std::string(text));
        grid.Columns = column;
        ++grid.Rows;
        column = 0;
    };
    for (const char c : text) {
        if (c == '/' || c == '\n') {
            end_row();
        } else if (const std::size_t kind = std::string_view("#.wlcgs").find(c);
                   kind != std::string_view::npos) {
            grid.Cells.push_back(static_cast<PaintedCell>(kind));
            ++column;
        } else {
            throw std::invalid_argument(std::string("not a painted cell: '") + c + "'");
        }
    }
    end_row();
    return grid;
}

inline char KindLetter(TileKind kind) {
    switch (kind) {
        case TileKind::Wall:
            return 'W';
        case TileKind::WallTop:
            return 't';
        case TileKind::Floor:
            return 'f';
    }
    return '?';
}

// Rows joined by '/'.
inline std::string KindText(const KindGrid& kinds) {
    std::string text;
    for (int32_t row = 0; row < kinds.Rows; ++row) {
        if (row > 0) text += '/';
        for (int32_t column = 0; column < kinds.Columns; ++column)
            text += KindLetter(kinds.At(column, row));
    }
    return text;
}

}  // namespace tessarine::exporttest
