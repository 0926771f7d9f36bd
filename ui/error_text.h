#pragma once

#include <QString>

namespace tessarine {

// The message as the error box shows it: a full stop is added when the message ends in a letter
// or a decimal digit of any script, else it is returned unchanged. Combining marks after the
// last letter belong to that letter ("é" written as e + U+0301 ends in a letter).
QString WithFullStop(const QString& message);

}  // namespace tessarine
