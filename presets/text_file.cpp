#include "presets/text_file.h"

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "presets/file_error.h"

namespace tessarine {
namespace {

// A new file beside the one it will replace: the same file system, so the final rename is
// atomic. Its name is short on purpose, so that any name the file system takes for the final
// file can be written. Unless released, it is closed and removed when it goes out of scope.
class TemporaryFile {
  public:
    TemporaryFile(const QString& folder, mode_t mode) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
            name_ = QFile::encodeName(folder + QStringLiteral("/.tessarine-") + suffix +
                                      QStringLiteral(".tmp"));
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST) return;
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!released_ && fd_ != kNeverOpened) ::unlink(name_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const QByteArray& Name() const { return name_; }

    // close() is where some file systems report a failed write, so its result counts.
    bool Close() {
        const int fd = fd_;
        fd_ = kClosed;
        return ::close(fd) == 0;
    }
    // The file now has its final name; nothing is to be removed.
    void Release() { released_ = true; }

  private:
    static constexpr int kNeverOpened = -1;
    static constexpr int kClosed = -2;
    QByteArray name_;
    int fd_ = kNeverOpened;
    bool released_ = false;
};

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        // A short write is followed by the call that reports why; 0 would loop forever.
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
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

std::string ReadTextFile(const QString& path) {
    // Only a regular file: opening a FIFO or a device could block or never end.
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {};
    return JoinLines(SplitLines(bytes.toStdString()));
}

void WriteTextFile(const QString& path, const std::string& text) {
    const std::string content = JoinLines(SplitLines(text));
    WriteFileAtomically(path,
                        QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

namespace {

// A file's new content, written and synced beside it under a temporary name. Commit puts it
// in place with one rename; dropped before that, it leaves the old file as it was.
class PendingFile {
  public:
    PendingFile(const QString& path, QByteArrayView bytes) : path_(path) {
        // Writing through a link replaces what it points to and keeps the link.
        QString target = path;
        const QFileInfo info(path);
        if (info.isSymLink() && !info.canonicalFilePath().isEmpty()) {
            target = info.canonicalFilePath();
        }
        target_ = QFile::encodeName(target);

        // A file that is there is replaced only when it may be written, and keeps its
        // permissions.
        mode_t mode = 0666;  // less the umask, as for any new file
        bool keep_mode = false;
        struct stat existing {};
        if (::stat(target_.constData(), &existing) == 0) {
            if (!S_ISREG(existing.st_mode) || ::access(target_.constData(), W_OK) != 0) {
                throw FileError::CannotCreateFile(path);
            }
            mode = existing.st_mode & 07777;
            keep_mode = true;
        }

        temp_ = std::make_unique<TemporaryFile>(QFileInfo(target).absolutePath(), mode);
        if (!temp_->Opened()) throw FileError::CannotCreateFile(path);
        if (!WriteAll(temp_->Descriptor(), bytes) ||
            (keep_mode && ::fchmod(temp_->Descriptor(), mode) != 0) ||
            ::fsync(temp_->Descriptor()) != 0 || !temp_->Close()) {
            throw FileError::CannotCreateFile(path);
        }
    }

    void Commit() {
        if (::rename(temp_->Name().constData(), target_.constData()) != 0) {
            throw FileError::CannotCreateFile(path_);
        }
        temp_->Release();
    }

  private:
    QString path_;
    QByteArray target_;
    std::unique_ptr<TemporaryFile> temp_;
};

}  // namespace

void WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    PendingFile(path, bytes).Commit();
}

void WriteFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const auto& [path, bytes] : files) {
        pending.push_back(std::make_unique<PendingFile>(path, bytes));
    }
    for (auto& file : pending)
        file->Commit();
}

}  // namespace tessarine
