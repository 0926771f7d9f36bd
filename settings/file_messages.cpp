/*
 * Puts paths into messages by passing each through ShownPath; LinkNotice names the target twice,
 * which one arg() call fills in.
 */
#include "settings/file_messages.h"

#include "io/path_bytes.h"

namespace tessarine {

QString ShownFileName(const QString& path) {
    return ShownPath(path);
}

QString LinkNotice(const ReplacedLink& link) {
    return QStringLiteral(
               "%1 was a symbolic link to %2; the link itself was replaced by the new file, and "
               "%2 was left as it was")
        .arg(ShownPath(link.Path), ShownPath(link.Target));
}

}  // namespace tessarine
