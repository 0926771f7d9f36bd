#include "io/atomic_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "io/byte_sink.h"
#include "io/file_error.h"
#include "io/folder_lock.h"
#include "io/path_bytes.h"
#include "io/set_journal.h"
#include "io/temporary_file.h"

namespace tessarine {
namespace {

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
    PendingFile(const QString& path, const ContentWriter& write)
        : path_(path), name_(EncodePath(path)) {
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
        DescriptorSink sink(fd, path);
        write(sink);
        sink.Finish();
        if ((keep_mode && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0 || !temp_->Close()) {
            throw FileError::CannotCreateFile(path, errno);
        }
    }

    void Commit() {
        if (::rename(temp_->Name().constData(), name_.constData()) != 0) {
            throw FileError::CannotCreateFile(path_, errno);
        }
        temp_->Release();
    }

    // Left on disk under its temporary name, for a journal's next reader to put in place.
    void Keep() { temp_->Release(); }

    const std::optional<ReplacedLink>& Link() const { return link_; }
    const QByteArray& TemporaryName() const { return temp_->Name(); }
    const QByteArray& FinalName() const { return name_; }

  private:
    QString path_;
    QByteArray name_;
    std::optional<ReplacedLink> link_;
    std::unique_ptr<TemporaryFile> temp_;
};

}  // namespace

namespace {

ContentWriter BytesWriter(QByteArrayView bytes) {
    return [bytes](ByteSink& sink) {
        sink.Write(bytes.data(), static_cast<std::size_t>(bytes.size()));
    };
}

// The name of the entry, without its folder.
QByteArray EntryName(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

}  // namespace

std::optional<ReplacedLink> WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    PendingFile file(path, BytesWriter(bytes));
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
        pending.push_back(std::make_unique<PendingFile>(path, BytesWriter(bytes)));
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

FolderBusyError::FolderBusyError(const QString& folder)
    : std::runtime_error(("Another writer holds " + ShownPath(folder)).toStdString()),
      folder_(folder) {}

std::vector<ReplacedLink> WriteSetIntoFolder(const QString& folder,
                                             const std::vector<FileContent>& files,
                                             const std::function<void()>& before_commit,
                                             std::chrono::milliseconds lock_wait) {
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileContent& file : files) {
        if (file.Name.isEmpty() || file.Name.contains(QLatin1Char('/')) ||
            file.Name == QLatin1String(".") || file.Name == QLatin1String("..")) {
            throw FileError::CannotCreateFile(folder + QLatin1Char('/') + file.Name,
                                              QStringLiteral("not a name inside the folder"));
        }
        const QString path =
            (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + file.Name;
        pending.push_back(
            std::make_unique<PendingFile>(path, file.Write ? file.Write : BytesWriter(file.Bytes)));
    }

    // Nothing is put in place, nor anything of an earlier writer mended, without the lock.
    const FolderLock lock(folder, lock_wait);
    if (!lock.Held()) throw FolderBusyError(folder);
    FinishInterruptedSet(folder);
    RemoveTemporaryFilesOfEndedProcesses(EncodePath(folder));
    if (before_commit) before_commit();
    {
        const CommitWindow window;
        std::vector<JournalEntry> entries;
        for (const auto& file : pending) {
            entries.push_back({EntryName(file->TemporaryName()), EntryName(file->FinalName())});
        }
        WriteJournal(folder, entries);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            try {
                pending[i]->Commit();
            } catch (...) {
                // The journal still lists the rest; the next writer into the folder puts
                // them in place, so the set does not stay half old, half new.
                for (std::size_t j = i; j < pending.size(); ++j)
                    pending[j]->Keep();
                throw;
            }
        }
        RemoveJournal(folder);
    }
    std::vector<ReplacedLink> links;
    for (const auto& file : pending) {
        if (file->Link()) links.push_back(*file->Link());
    }
    return links;
}

}  // namespace tessarine
