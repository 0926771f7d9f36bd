#pragma once

#include <QString>

namespace tessarine {

// The message as the error box shows it: a full stop is added when the message ends in a letter
// or a decimal digit of any script, else it is returned unchanged. Combining marks after the
// last letter belong to that letter ("é" written as e + U+0301 ends in a letter).
QString WithFullStop(const QString& message);

// The message with a zero-width space after each "/" and every 32 characters of a run without
// a blank that is longer than that, so a label that wraps at word boundaries can show a path
// of any length. Shorter runs are left as they are.
QString WithBreakOpportunities(const QString& message);

}  // namespace tessarine
