#pragma once

// The temporary files under the atomic writers (io/atomic_write.h), and what a termination
// signal does to them. Every temporary file is known to the signal handler from before it
// exists until it has its final name, so SIGINT, SIGTERM or SIGHUP never leave one behind; and
// while a set of files is being renamed into place, such a signal waits until the set is whole.
// What SIGKILL leaves, nothing in the process can remove: the writer holds a lock on each of its
// temporary files for as long as the file is its own, and the system lets the lock go however
// the process ends, so the next writer into the folder tells such files from those still being
// written by asking for the lock. A process number would not do: a container, a sandbox or a
// second machine on a network folder each count processes of their own.

#include <sys/types.h>

#include <QByteArray>

namespace tessarine {

// Every temporary file is named ".tessarine-<process id>-<random>.tmp".
inline constexpr char kTemporaryPrefix[] = ".tessarine-";
inline constexpr char kTemporarySuffix[] = ".tmp";

// A new file beside the one it will replace: the same file system, so the final rename is
// atomic. Its name is short on purpose, so that any name the file system takes for the final
// file can be written. Its name is in the signal handler's table before the file exists, so a
// signal at any moment finds it. Where the file system can, the file is made without a name,
// locked, and only then given its name, so that no other writer ever sees it unlocked; elsewhere
// it is locked at once after it is made. The lock is held until Release, past Close. Unless
// released, it is closed and removed when it goes out of scope.
class TemporaryFile {
  public:
    // In `folder`, with `mode` less the umask, as for any new file.
    TemporaryFile(const QByteArray& folder, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    // Why it could not be made.
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }
    const QByteArray& Name() const { return name_; }

    // close() is where some file systems report a failed write, so its result counts. The
    // lock stays held on a descriptor of its own.
    bool Close();
    // The file now has its final name, or is left for a journal's next reader: nothing is to
    // be removed, and the lock is let go.
    void Release();

  private:
    bool MakeUnnamed(const QByteArray& folder, mode_t mode);
    bool MakeNamed(const QByteArray& folder, mode_t mode);
    QByteArray FreshName(const QByteArray& folder) const;

    QByteArray name_;
    int fd_ = -1;
    int lock_fd_ = -1;  // the same open file as fd_, kept past Close for its lock
    int slot_ = -1;     // in the table, and the file is ours to remove
    int error_ = 0;
};

// The process that made the temporary file of that name (no folder), or 0 for a name that is
// none of ours.
pid_t OwnerOfTemporaryName(const QByteArray& name);

// Whether a process of that number runs (as any user) in this process's namespace.
bool ProcessRuns(pid_t pid);

// Whether some writer, in any process, namespace or machine that shares the file's locks,
// holds the lock on the temporary file at `path`. Where the file system keeps no locks, or
// the file may not be read, the process number in its name decides, and a file made in the
// last minute that is still empty counts as held (its writer may not have locked it yet).
bool TemporaryFileHeld(const QByteArray& path);

// Removes from `folder` every temporary file of ours that no writer holds: what a process
// killed by SIGKILL, or by a crash, could not remove itself. The files of a writer that runs,
// anywhere, are left alone; so is anything that is no plain file.
void RemoveTemporaryFilesOfEndedProcesses(const QByteArray& folder);

// Holds termination back while files are renamed into place: a signal that arrives meanwhile
// ends the process only once the last window closes.
class CommitWindow {
  public:
    CommitWindow();
    ~CommitWindow();
    CommitWindow(const CommitWindow&) = delete;
    CommitWindow& operator=(const CommitWindow&) = delete;
};

// From now on SIGINT, SIGTERM and SIGHUP remove every temporary file the writers have made and
// end the process with status 128 + the signal, saying so on one line of standard error. A set
// of files that is being put in place is finished first, so that it is either the old set or
// the new one, whole, and the line says that it was. A signal that was
// ignored when this is called stays ignored.
void EndOnTerminationSignals();

}  // namespace tessarine
