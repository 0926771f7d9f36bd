#include "io/atomic_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/temporary_file.h"

namespace tessarine {
namespace {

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

QString LinkNotice(const ReplacedLink& link) {
    return QStringLiteral(
               "%1 was a symbolic link to %2; the link itself was replaced by the new file, and "
               "%2 was left as it was")
        .arg(ShownPath(link.Path), ShownPath(link.Target));
}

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

}  // namespace tessarine
