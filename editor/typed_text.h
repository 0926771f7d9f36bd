#pragma once

// What the user types, a number into an edit or a dialog, a noise seed, a preset's name, read
// by the rules of model/number_text.h, which reads the same text as bytes.

#include <QString>
#include <cstdint>
#include <optional>

#include "model/number_text.h"

namespace tessarine {

// Without blanks (codes 0..32) at either end.
QString TrimBlanks(const QString& text);

// An optional sign and at least one ASCII digit, nothing else (no blanks), within int32_t.
std::optional<int32_t> ParseDecimal32(const QString& text);

// ASCII digits only, at least one, within 0..18446744073709551615: a noise seed.
std::optional<uint64_t> ParseSeed(const QString& text);

}  // namespace tessarine
