#pragma once

// Files replaced whole: one at a time or several as one set. A failure or a crash at any point
// leaves either the old content or the new one, never a mix, and a symbolic link at the name
// is replaced, never followed. Paths are taken byte for byte (io/path_bytes.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tessarine {

// A symbolic link found at the name a file was written to. The write replaced the link itself
// and never followed it, so whatever it pointed to was left as it was.
struct ReplacedLink {
    QString Path;
    QString Target;  // as the link holds it

    friend bool operator==(const ReplacedLink&, const ReplacedLink&) = default;
};

// What the user is told about a replaced link.
QString LinkNotice(const ReplacedLink& link);

// bytes become the file's content, or FileError("Cannot create file <path>: <reason>"). The
// bytes go to a new file in the folder of the name as given; it is synced and then renamed
// over the old one, so a failure or a crash at any point leaves either the old file or the new
// one, whole. A file that is there keeps its permissions; one that may not be written
// (read-only) or is no plain file (a folder, a FIFO) is refused. A symbolic link is never
// followed: the link itself is replaced by the new file, and returned so that the user can be
// told.
std::optional<ReplacedLink> WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Several files as one: every file's new content is written under a temporary name first, and
// only when all of them are ready does each take its place. A failure before that leaves
// every old file as it was. before_commit, when given, runs once all are ready and before the
// first takes its place; if it throws, nothing is replaced either. Throws FileError("Cannot
// create file <path>: <reason>") for the first file that fails. Returns the links replaced.
std::vector<ReplacedLink> WriteFilesAtomically(
    const std::vector<std::pair<QString, QByteArray>>& files,
    const std::function<void()>& before_commit = {});

}  // namespace tessarine
