#pragma once

// The temporary files under the atomic writers (io/atomic_write.h), and what a termination
// signal does to them. Every temporary file is known to the signal handler from before it
// exists until it has its final name, so SIGINT, SIGTERM or SIGHUP never leave one behind; and
// while a set of files is being renamed into place, such a signal waits until the set is whole.
// What SIGKILL leaves, nothing in the process can remove: the process's number in the name
// lets the next writer into the folder tell such files from those still being written.

#include <sys/types.h>

#include <QByteArray>

namespace tessarine {

// Every temporary file is named ".tessarine-<process id>-<random>.tmp".
inline constexpr char kTemporaryPrefix[] = ".tessarine-";
inline constexpr char kTemporarySuffix[] = ".tmp";

// A new file beside the one it will replace: the same file system, so the final rename is
// atomic. Its name is short on purpose, so that any name the file system takes for the final
// file can be written. Its name is in the signal handler's table before the file exists, so a
// signal at any moment finds it. Unless released, it is closed and removed when it goes out of
// scope.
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

    // close() is where some file systems report a failed write, so its result counts.
    bool Close();
    // The file now has its final name; nothing is to be removed.
    void Release();

  private:
    QByteArray name_;
    int fd_ = -1;
    int slot_ = -1;  // in the table, and the file is ours to remove
    int error_ = 0;
};

// The process that made the temporary file of that name (no folder), or 0 for a name that is
// none of ours.
pid_t OwnerOfTemporaryName(const QByteArray& name);

// Whether a process of that number runs (as any user).
bool ProcessRuns(pid_t pid);

// Removes from `folder` every temporary file whose process no longer runs: what a process
// killed by SIGKILL, or by a crash, could not remove itself. The files of a process that runs,
// this one included, are left alone; so is anything that is no plain file.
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
// end the process with status 128 + the signal. A set of files that is being put in place is
// finished first, so that it is either the old set or the new one, whole. A signal that was
// ignored when this is called stays ignored.
void EndOnTerminationSignals();

}  // namespace tessarine
