#include "io/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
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

// Ends the process for the pending signal unless renames are in progress; the last of them
// calls this again. Async-signal-safe.
void EndIfNothingIsRenamed() {
    int expected = 0;
    if (g_state.compare_exchange_strong(expected, kEnding)) {
        RemoveTemporaryFiles();
        ::_exit(128 + g_pending_signal.load());
    }
}

void OnTerminationSignal(int number) {
    const int saved_errno = errno;
    // Noted before the check: a rename that ends meanwhile finds it.
    g_pending_signal.store(number);
    EndIfNothingIsRenamed();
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
        EndIfNothingIsRenamed();
    }
}

TemporaryFile::TemporaryFile(const QByteArray& folder, mode_t mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The process's number in the name tells a file left by a process that has ended
        // (killed before it could remove it) from one still being written.
        name_ = folder + "/" + kTemporaryPrefix + QByteArray::number(::getpid()) + "-" +
                QByteArray::number(QRandomGenerator::global()->generate64(), 36) + kTemporarySuffix;
        slot_ = RegisterTemporary(name_);
        if (slot_ < 0) {
            error_ = name_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
            return;
        }
        fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) return;
        error_ = errno;
        UnregisterTemporary(slot_);
        slot_ = -1;
        if (error_ != EEXIST) return;
    }
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (slot_ >= 0) {
        ::unlink(name_.constData());
        UnregisterTemporary(slot_);
    }
}

bool TemporaryFile::Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

void TemporaryFile::Release() {
    UnregisterTemporary(slot_);
    slot_ = -1;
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

void RemoveTemporaryFilesOfEndedProcesses(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) return;
    std::vector<QByteArray> ended;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const pid_t owner = OwnerOfTemporaryName(name);
        if (owner != 0 && owner != ::getpid() && !ProcessRuns(owner)) ended.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : ended) {
        const QByteArray path = folder + "/" + name;
        struct stat info {};
        // Only a plain file: a folder or a link of that name is no file of ours.
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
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
