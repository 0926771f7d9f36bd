#include "io/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <errno.h>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

namespace tessarine {
namespace {

// A handler may only make async-signal-safe calls: no allocation, no lock. So the names live in
// a fixed table, each published by an atomic flag once it is complete, and the handler reads
// nothing else.

constexpr int kTemporarySlots = 32;

struct TemporarySlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> live{false};  // name is complete and may name a file of ours
    char name[PATH_MAX];
};

TemporarySlot g_temporary[kTemporarySlots];

// While a set of files is being renamed into place, a signal must not leave it half old, half
// new: the handler then only notes the signal, and the last rename in progress ends the
// process. g_state counts the renames in progress, or is kEnding once the process is being
// ended; it moves by compare-and-exchange only, so that a signal handled on another thread
// cannot slip between a check and the renames either.
constexpr int kEnding = -1;
std::atomic<int> g_state{0};
std::atomic<int> g_pending_signal{0};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

int RegisterTemporary(const QByteArray& name) {
    if (name.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kTemporarySlots; ++i) {
        bool expected = false;
        if (g_temporary[i].taken.compare_exchange_strong(expected, true)) {
            std::memcpy(g_temporary[i].name, name.constData(),
                        static_cast<std::size_t>(name.size()) + 1);
            g_temporary[i].live.store(true);
            return i;
        }
    }
    return -1;
}

void UnregisterTemporary(int slot) {
    g_temporary[slot].live.store(false);
    g_temporary[slot].taken.store(false);
}

void RemoveTemporaryFiles() {
    for (TemporarySlot& slot : g_temporary) {
        if (slot.live.load()) ::unlink(slot.name);
    }
}

// Writes the text to standard error. Async-signal-safe.
void SayOnStandardError(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// "<program>: stopped by SIGTERM...", the one line that tells a script why the run ended and
// what it left. Async-signal-safe: fixed names, no allocation.
void SayWhyItEnds(int number, bool waited_for_renames) {
    const char* name = number == SIGINT ? "SIGINT" : number == SIGHUP ? "SIGHUP" : "SIGTERM";
    SayOnStandardError(program_invocation_short_name);
    SayOnStandardError(": stopped by ");
    SayOnStandardError(name);
    SayOnStandardError(waited_for_renames
                           ? " once the files being put in place were all in place\n"
                           : "; its temporary files were removed, no set was left half "
                             "written\n");
}

// Ends the process for the pending signal unless renames are in progress; the last of them
// calls this again. Async-signal-safe.
void EndIfNothingIsRenamed(bool waited_for_renames) {
    int expected = 0;
    if (g_state.compare_exchange_strong(expected, kEnding)) {
        RemoveTemporaryFiles();
        SayWhyItEnds(g_pending_signal.load(), waited_for_renames);
        ::_exit(128 + g_pending_signal.load());
    }
}

void OnTerminationSignal(int number) {
    const int saved_errno = errno;
    // Noted before the check: a rename that ends meanwhile finds it.
    g_pending_signal.store(number);
    EndIfNothingIsRenamed(false);
    errno = saved_errno;
}

}  // namespace

CommitWindow::CommitWindow() {
    int state = g_state.load();
    do {
        // A signal handler on another thread is ending the process; it does not come back.
        while (state == kEnding) {
            ::pause();
            state = g_state.load();
        }
    } while (!g_state.compare_exchange_weak(state, state + 1));
}

CommitWindow::~CommitWindow() {
    if (g_state.fetch_sub(1) == 1 && g_pending_signal.load() != 0) {
        EndIfNothingIsRenamed(true);
    }
}

namespace {

// The writer's lock on its own file: a lock of the open file (F_OFD_SETLK), which every process
// that shares the file's locks sees, in another PID namespace too, and which a network file
// system hands to its server; the system lets it go when the last descriptor of the open file
// is closed, however the process ends.
void LockOwnFile(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
    // A kernel without such locks: flock(2) belongs to the open file as well.
    if (errno == EINVAL) ::flock(fd, LOCK_EX | LOCK_NB);
}

// The file may be given a name by linkat(2) once it is locked: through /proc, or, where /proc
// is not mounted, by the descriptor itself (which needs CAP_DAC_READ_SEARCH).
bool LinkUnnamed(int fd, const QByteArray& name) {
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
               0 ||
           (errno != EEXIST && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0);
}

}  // namespace

QByteArray TemporaryFile::FreshName(const QByteArray& folder) const {
    // The process's number in the name says who made it, for a person looking at the folder
    // and where the file system keeps no locks; whether the file is still being written is
    // its lock's to say.
    return folder + "/" + kTemporaryPrefix + QByteArray::number(::getpid()) + "-" +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36) + kTemporarySuffix;
}

// Made without a name (O_TMPFILE), locked, then named: no other writer can find it unlocked.
// False when the file system cannot, for MakeNamed to try.
bool TemporaryFile::MakeUnnamed(const QByteArray& folder, mode_t mode) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        error_ = errno;
        // Not on this file system, or a kernel that takes O_TMPFILE for O_DIRECTORY.
        return error_ != EOPNOTSUPP && error_ != EISDIR && error_ != EINVAL;
    }
    LockOwnFile(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        name_ = FreshName(folder);
        slot_ = RegisterTemporary(name_);
        if (slot_ < 0) {
            error_ = name_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
            ::close(fd);
            return true;
        }
        if (LinkUnnamed(fd, name_)) {
            fd_ = fd;
            return true;
        }
        error_ = errno;
        UnregisterTemporary(slot_);
        slot_ = -1;
        if (error_ != EEXIST) break;
    }
    ::close(fd);
    return false;
}

bool TemporaryFile::MakeNamed(const QByteArray& folder, mode_t mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name_ = FreshName(folder);
        slot_ = RegisterTemporary(name_);
        if (slot_ < 0) {
            error_ = name_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
            return false;
        }
        fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            // Until this lock, another writer takes the file for one still being made only
            // because it is new and empty (TemporaryFileHeld).
            LockOwnFile(fd_);
            return true;
        }
        error_ = errno;
        UnregisterTemporary(slot_);
        slot_ = -1;
        if (error_ != EEXIST) return false;
    }
    return false;
}

TemporaryFile::TemporaryFile(const QByteArray& folder, mode_t mode) {
    if (MakeUnnamed(folder, mode)) return;
    MakeNamed(folder, mode);
}

TemporaryFile::~TemporaryFile() {
    // Removed while still locked, so that no other writer finds it unlocked in between.
    if (slot_ >= 0) {
        ::unlink(name_.constData());
        UnregisterTemporary(slot_);
    }
    if (fd_ >= 0) ::close(fd_);
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool TemporaryFile::Close() {
    const int fd = fd_;
    fd_ = -1;
    lock_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return ::close(fd) == 0;
}

void TemporaryFile::Release() {
    UnregisterTemporary(slot_);
    slot_ = -1;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
}

pid_t OwnerOfTemporaryName(const QByteArray& name) {
    if (!name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix)) return 0;
    const QByteArray middle =
        name.mid(std::strlen(kTemporaryPrefix),
                 name.size() - std::strlen(kTemporaryPrefix) - std::strlen(kTemporarySuffix));
    const qsizetype dash = middle.indexOf('-');
    if (dash <= 0 || dash + 1 == middle.size()) return 0;
    for (qsizetype i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        const bool digit = c >= '0' && c <= '9';
        const bool base36 = digit || (c >= 'a' && c <= 'z');
        if (i < dash ? !digit : (i > dash && !base36)) return 0;
    }
    bool ok = false;
    const long pid = middle.left(dash).toLong(&ok);
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

bool ProcessRuns(pid_t pid) {
    // EPERM: it runs, as another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

namespace {

// Whether a lock is held on the open file by another open file: an open file lock, or a
// flock(2) of a writer whose kernel had none. Nothing when the file system keeps no locks.
std::optional<bool> LockedElsewhere(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return std::nullopt;
    if (lock.l_type != F_UNLCK) return true;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

}  // namespace

bool TemporaryFileHeld(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const pid_t owner = OwnerOfTemporaryName(path.mid(slash + 1));
    const bool owner_runs = owner == ::getpid() || ProcessRuns(owner);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT && owner_runs;
    const std::optional<bool> locked = LockedElsewhere(fd);
    struct stat info {};
    const bool new_and_empty =
        ::fstat(fd, &info) == 0 && info.st_size == 0 && std::time(nullptr) - info.st_mtime < 60;
    ::close(fd);
    return locked.value_or(owner_runs) || new_and_empty;
}

void RemoveTemporaryFilesOfEndedProcesses(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) return;
    std::vector<QByteArray> ours;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (OwnerOfTemporaryName(name) != 0) ours.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : ours) {
        const QByteArray path = folder + "/" + name;
        struct stat info {};
        // Only a plain file: a folder or a link of that name is no file of ours.
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            !TemporaryFileHeld(path)) {
            ::unlink(path.constData());
        }
    }
}

void EndOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, number);
    // A deferred signal returns to the renames, which must not fail with EINTR for it.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // nohup, or a shell's background job: the caller asked for the signal to pass by.
        if (::sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
    }
}

}  // namespace tessarine
