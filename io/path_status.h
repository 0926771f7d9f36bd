#pragma once

// What a path names, as the system sees it once links are followed: for the places that must
// tell a missing file from one that is no plain file before they read it, and say which.

#include <QString>

namespace tessarine {

enum class PathKind {
    File,      // a plain file, or a link to one
    NotAFile,  // a folder, a device, a pipe...
    Missing,   // nothing of that name (ENOENT)
    Unknown,   // the system would not tell: Error says why
};

struct PathStatus {
    PathKind Kind = PathKind::Unknown;
    int Error = 0;  // the errno value for Unknown, else 0
};

PathStatus StatusOfPath(const QString& path);

// Whether the path names a plain file itself, no link, that this process may not write (its
// permissions, an immutable flag, a read-only mount). False for anything else, a missing file
// included: a write there creates it, or fails with the system's reason.
bool IsReadOnlyFile(const QString& path);

// Links followed, as a reader sees the path: whether anything is there, a folder, a plain file.
bool PathExists(const QString& path);
bool IsFolder(const QString& path);
bool IsPlainFile(const QString& path);
// Whether the entry itself is there, a link to nowhere included.
bool EntryExists(const QString& path);

// Whether this process may create and remove entries in the folder. access() asks the kernel,
// which knows about read-only mounts and the user's groups.
bool MayWriteInto(const QString& folder);

// Whether two paths are one entry with no other name: the entries themselves, not what a link
// points to, so a link is an entry of its own, and a hard link makes two names. False when
// either cannot be looked at.
bool SameSingleEntry(const QString& a, const QString& b);

}  // namespace tessarine
