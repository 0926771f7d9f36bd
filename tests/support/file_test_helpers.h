#pragma once

// Small tools for the file tests: raw bytes in and out, a listing of a folder, everything under
// it with its bytes, and a file size limit that makes writes fail even for root, where
// permission bits stop nothing.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <csignal>
#include <map>
#include <string>

namespace tessarine::filetest {

inline void WriteBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        throw std::runtime_error("test setup cannot write " + path.toStdString());
    }
}

inline std::string ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

// Every entry under a folder, hidden ones included: files with their bytes, folders as such.
using Tree = std::map<QString, std::string>;

inline Tree Snapshot(const QString& root) {
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[path] = QFileInfo(path).isDir() ? "<folder>" : ReadBytes(path);
    }
    return tree;
}

// Every entry of folder, hidden ones included, sorted by name.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While alive, holds the lock a writer holds on its own temporary file (io/temporary_file.h):
// an open file lock on the whole file, as a writer in another process, namespace or machine
// would.
class HeldLock {
  public:
    explicit HeldLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd_ < 0 || ::fcntl(fd_, F_OFD_SETLK, &lock) != 0)
            throw std::runtime_error("test setup cannot lock " + path.toStdString());
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    int fd_;
};

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// While alive, no file of this process can grow past maxBytes: a write beyond fails with
// EFBIG (the signal it would raise is ignored), as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t maxBytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// While alive, the file cannot be deleted or renamed, not even by root: the immutable flag of
// the file systems that have one (ext4, btrfs, xfs). Set() is false where it cannot be set
// (another file system, or no right to), and the test then skips.
class ImmutableFile {
  public:
    explicit ImmutableFile(const QString& path) : path_(QFile::encodeName(path)) {}
    bool Set() { return set_ = Flag(true); }
    ~ImmutableFile() {
        if (set_) Flag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

  private:
    bool Flag(bool on) const {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray path_;
    bool set_ = false;
};

}  // namespace tessarine::filetest
