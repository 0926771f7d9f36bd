#pragma once

// Files replaced whole: one at a time or several as one set. A failure or a crash at any point
// leaves either the old content or the new one, never a mix, and a symbolic link at the name
// is replaced, never followed. Paths are taken byte for byte (io/path_bytes.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "io/byte_sink.h"
#include "io/set_journal.h"

namespace tessarine {

// A symbolic link found at the name a file was written to. The write replaced the link itself
// and never followed it, so whatever it pointed to was left as it was.
struct ReplacedLink {
    QString Path;
    QString Target;  // as the link holds it

    friend bool operator==(const ReplacedLink&, const ReplacedLink&) = default;
};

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

// One file of a set written into a folder: its name in the folder (no "/") and its content,
// either the bytes or, for content too large to hold in memory, the function that writes it
// into the file as it is made.
struct FileContent {
    QString Name;
    QByteArray Bytes;
    ContentWriter Write = {};  // when set, Bytes is not used
};

// Another writer held the folder's lock (io/folder_lock.h) for longer than the wait: an export
// of ours (its temporary files, locked, or its journal are in the folder) or another program.
class FolderBusyError : public std::runtime_error {
  public:
    FolderBusyError(const QString& folder, bool by_export, std::chrono::milliseconds waited);
    const QString& Folder() const { return folder_; }
    bool ByExport() const { return by_export_; }

  private:
    QString folder_;
    bool by_export_;
};

// The wait for the folder's lock was cancelled (SetWriteControl::Cancelled); nothing was
// replaced.
class WriteCancelledError : public std::runtime_error {
  public:
    explicit WriteCancelledError(const QString& folder);
};

// What a writer of a set into a folder is told and asked while it works; every part may be
// left empty.
struct SetWriteControl {
    // One line each, at once, on the writing thread: the folder held by another program and
    // waited for, a journal set aside, what a journal named that is none of ours.
    std::function<void(const QString&)> Notice;
    // Asked while the folder's lock is waited for: true ends the wait (WriteCancelledError).
    std::function<bool()> Cancelled;
    // The names a journal left in the folder may rename to; empty: any plain name.
    OurFileName OurName;
};

// What the user is told when another program, no export of ours, holds the folder.
QString HeldByAnotherProgramNotice(const QString& folder, std::chrono::milliseconds wait);

// Several files of one folder as one set that survives a kill at any moment, and one writer
// at a time per folder:
//   1. the folder's lock is taken (waiting up to lock_wait, FolderBusyError after it), and
//      what an earlier writer left is mended: its journal carried out (io/set_journal.h),
//      needing no new space, and the temporary files no writer holds removed;
//   2. every file's content is written and synced under a temporary name (any failure
//      here, or a kill, leaves the old set);
//   3. the lock is taken again and step 1's mending repeated;
//   4. before_commit, when given, runs; if it throws, nothing is replaced;
//   5. the journal (each temporary and final name, in order) is put in place, then the files
//      are renamed over the old ones in that order, then the journal is removed.
// A kill before the journal is in place leaves the old set; after it, the next writer into
// the folder finishes the renames, so the folder holds the new set. Where an earlier set
// could not be made whole (its temporary file removed by hand) and this set does not cover
// it, FileError names which files are from which export once this set is in place. Throws
// FileError ("Cannot create file <path>: <reason>") for the first file that fails. Returns
// the links replaced.
std::vector<ReplacedLink> WriteSetIntoFolder(const QString& folder,
                                             const std::vector<FileContent>& files,
                                             const std::function<void()>& before_commit,
                                             std::chrono::milliseconds lock_wait,
                                             const SetWriteControl& control = {});

}  // namespace tessarine
