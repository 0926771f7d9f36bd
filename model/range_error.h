#pragma once

// The layout lives in fixed tables (4 courses, 5 joints, 5 rectangles, 4 plates). Values from
// a preset can point past them; such an access stops the action with this error before
// anything is written outside a table.

#include <cstdint>
#include <stdexcept>

namespace tessarine {

class RangeError : public std::out_of_range {
  public:
    RangeError() : std::out_of_range("Range check error") {}
};

// Turns a 1-based index into a 0-based one, or throws RangeError when it is outside 1..count.
inline int32_t CheckedIndex(int32_t index, int32_t count) {
    if (index < 1 || index > count) throw RangeError();
    return index - 1;
}

}  // namespace tessarine
