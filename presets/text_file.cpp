#include "presets/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "presets/file_error.h"
#include "presets/path_bytes.h"

namespace tessarine {
namespace {

// -- Temporary files a signal handler can find ------------------------------------------------
//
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

// Holds termination back while files are renamed into place.
class CommitWindow {
  public:
    CommitWindow() {
        int state = g_state.load();
        do {
            // A signal handler on another thread is ending the process; it does not come back.
            while (state == kEnding) {
                ::pause();
                state = g_state.load();
            }
        } while (!g_state.compare_exchange_weak(state, state + 1));
    }
    ~CommitWindow() {
        if (g_state.fetch_sub(1) == 1 && g_pending_signal.load() != 0) {
            EndIfNothingIsRenamed();
        }
    }
    CommitWindow(const CommitWindow&) = delete;
    CommitWindow& operator=(const CommitWindow&) = delete;
};

// A new file beside the one it will replace: the same file system, so the final rename is
// atomic. Its name is short on purpose, so that any name the file system takes for the final
// file can be written. Its name is in the table before the file exists, so a signal at any
// moment finds it. Unless released, it is closed and removed when it goes out of scope.
class TemporaryFile {
  public:
    TemporaryFile(const QByteArray& folder, mode_t mode) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            name_ = folder + "/.tessarine-" +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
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
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (slot_ >= 0) {
            ::unlink(name_.constData());
            UnregisterTemporary(slot_);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    // Why it could not be made.
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }
    const QByteArray& Name() const { return name_; }

    // close() is where some file systems report a failed write, so its result counts.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // The file now has its final name; nothing is to be removed.
    void Release() {
        UnregisterTemporary(slot_);
        slot_ = -1;
    }

  private:
    QByteArray name_;
    int fd_ = -1;
    int slot_ = -1;  // in the table, and the file is ours to remove
    int error_ = 0;
};

// errno is set on failure.
bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // A short write is followed by the call that reports why; 0 would loop forever.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A descriptor for reading, closed when it goes out of scope.
class ReadingFile {
  public:
    explicit ReadingFile(int fd) : fd_(fd) {}
    ~ReadingFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Where the temporary file for `name` goes: the folder of the name as given, never the folder
// of a link's target.
QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return name.left(slash);
}

QString LinkTarget(const QByteArray& name) {
    QByteArray target(256, '\0');
    for (;;) {
        const ssize_t length =
            ::readlink(name.constData(), target.data(), static_cast<std::size_t>(target.size()));
        if (length < 0) return {};
        if (length < target.size()) return DecodePath(target.left(length));
        target.resize(target.size() * 2);
    }
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    return SplitAllLines(text.substr(0, std::min(text.find('\0'), text.size())));
}

std::vector<std::string> SplitAllLines(const std::string& text) {
    const std::size_t end = text.size();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        lines.emplace_back(text, start, stop - start);
        if (stop < end && text[stop] == '\r') ++stop;
        if (stop < end && text[stop] == '\n') ++stop;
        start = stop;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<QByteArray> ReadSmallFile(const QString& path) {
    const QByteArray name = EncodePath(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileError::CannotOpenFile(path, errno);
    }
    // Only a regular file: opening a FIFO or a device could block or never end.
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    if (info.st_size > kMaxTextFileSize) {
        throw FileError::TooLarge(path, info.st_size, kMaxTextFileSize);
    }
    // Non-blocking, and checked again once open: the name may have been given to a FIFO since.
    const ReadingFile file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) throw FileError::CannotOpenFile(path, errno);
    if (::fstat(file.Get(), &info) != 0) throw FileError::CannotOpenFile(path, errno);
    if (!S_ISREG(info.st_mode)) return std::nullopt;

    // Read up to one byte past the limit, whatever the size said: a file can grow meanwhile,
    // and some report no size at all.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError::CannotOpenFile(path, errno);
        if (got == 0) break;
        bytes.append(buffer, got);
        if (bytes.size() > kMaxTextFileSize) {
            throw FileError::TooLarge(path, std::max<qint64>(info.st_size, bytes.size()),
                                      kMaxTextFileSize);
        }
    }
    return bytes;
}

std::string ReadTextFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) return {};
    return JoinLines(SplitLines(bytes->toStdString()));
}

QString LinkNotice(const ReplacedLink& link) {
    return QStringLiteral(
               "%1 was a symbolic link to %2; the link itself was replaced by the new file, and "
               "%2 was left as it was")
        .arg(ShownPath(link.Path), ShownPath(link.Target));
}

std::optional<ReplacedLink> WriteTextFile(const QString& path, const std::string& text) {
    const std::string content = JoinLines(SplitLines(text));
    return WriteFileAtomically(
        path, QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

namespace {

// A file's new content, written and synced beside it under a temporary name. Commit puts it
// in place with one rename; dropped before that, it leaves the old file as it was.
class PendingFile {
  public:
    PendingFile(const QString& path, QByteArrayView bytes) : path_(path), name_(EncodePath(path)) {
        // lstat, not stat: what stands at the name itself decides, never what a link there
        // points to. rename() below replaces a link and does not follow it either.
        mode_t mode = 0666;  // less the umask, as for any new file
        bool keep_mode = false;
        struct stat existing {};
        if (::lstat(name_.constData(), &existing) == 0) {
            if (S_ISLNK(existing.st_mode)) {
                link_ = ReplacedLink{path, LinkTarget(name_)};
            } else if (S_ISDIR(existing.st_mode)) {
                throw FileError::CannotCreateFile(path, EISDIR);
            } else if (!S_ISREG(existing.st_mode)) {
                throw FileError::CannotCreateFile(path, QStringLiteral("not a plain file"));
            } else {
                // A file that is there is replaced only when it may be written, and keeps
                // its permissions.
                if (::access(name_.constData(), W_OK) != 0) {
                    throw FileError::CannotCreateFile(path, errno);
                }
                mode = existing.st_mode & 07777;
                keep_mode = true;
            }
        } else if (errno != ENOENT) {
            throw FileError::CannotCreateFile(path, errno);
        }

        temp_ = std::make_unique<TemporaryFile>(FolderOf(name_), mode);
        if (!temp_->Opened()) throw FileError::CannotCreateFile(path, temp_->Error());
        const int fd = temp_->Descriptor();
        if (!WriteAll(fd, bytes) || (keep_mode && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0 ||
            !temp_->Close()) {
            throw FileError::CannotCreateFile(path, errno);
        }
    }

    void Commit() {
        if (::rename(temp_->Name().constData(), name_.constData()) != 0) {
            throw FileError::CannotCreateFile(path_, errno);
        }
        temp_->Release();
    }

    const std::optional<ReplacedLink>& Link() const { return link_; }

  private:
    QString path_;
    QByteArray name_;
    std::optional<ReplacedLink> link_;
    std::unique_ptr<TemporaryFile> temp_;
};

}  // namespace

std::optional<ReplacedLink> WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    PendingFile file(path, bytes);
    {
        const CommitWindow window;
        file.Commit();
    }
    return file.Link();
}

std::vector<ReplacedLink> WriteFilesAtomically(
    const std::vector<std::pair<QString, QByteArray>>& files,
    const std::function<void()>& before_commit) {
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const auto& [path, bytes] : files) {
        pending.push_back(std::make_unique<PendingFile>(path, bytes));
    }
    if (before_commit) before_commit();
    {
        const CommitWindow window;
        for (auto& file : pending)
            file->Commit();
    }
    std::vector<ReplacedLink> links;
    for (const auto& file : pending) {
        if (file->Link()) links.push_back(*file->Link());
    }
    return links;
}

void MakeFolders(const QString& path) {
    const QByteArray name = EncodePath(path);
    // Every folder on the way, from the top: "a", "a/b", "a/b/c".
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/') continue;
        const QByteArray folder = name.left(end);
        if (::mkdir(folder.constData(), 0777) == 0) continue;
        const int error = errno;
        // Whatever is there on the way, the next mkdir() says what is wrong with it.
        if (error == EEXIST && end < name.size()) continue;
        // A link to a folder is as good as a folder here: only the final name of a file is
        // never followed.
        struct stat info {};
        if (error == EEXIST && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        throw FileError::CannotCreateFolder(path, error);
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
