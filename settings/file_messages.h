#pragma once

// How a message names a file and tells of a link a write replaced: words for the user, made
// of what the file layer reports, so the window writes its messages without calling it.

#include <QString>

#include "io/atomic_write.h"

namespace tessarine {

// The path as a message shows it, readably and on one line: the rule of the file layer's own
// errors (io/path_bytes.h: ShownPath), so a message and an error name a file alike.
QString ShownFileName(const QString& path);

// What the user is told about a replaced link.
QString LinkNotice(const ReplacedLink& link);

}  // namespace tessarine
