#include "io/atomic_write.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSet>

#include <cerrno>
#include <memory>
#include <thread>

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
        struct stat made {};
        if (::fstat(fd, &made) != 0) throw FileError::CannotCreateFile(path, errno);
        inode_ = made.st_ino;
        DescriptorSink sink(fd, path);
        write(sink);
        sink.Finish();
        if ((keep_mode && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0 || !temp_->Close()) {
            throw FileError::CannotCreateFile(path, errno);
        }
    }

    void Commit() {
        if (::rename(temp_->Name().constData(), name_.constData()) != 0) {
            const int error = errno;
            struct stat left {};
            if (error == ENOENT && ::lstat(temp_->Name().constData(), &left) != 0) {
                // Not "No such file or directory" about a file the user never named.
                throw FileError::CannotCreateFile(
                    path_, QStringLiteral("its temporary file %1 was removed by another program")
                               .arg(ShownPath(DecodePath(temp_->Name()))));
            }
            throw FileError::CannotCreateFile(path_, error);
        }
        temp_->Release();
    }

    // Left on disk under its temporary name, for a journal's next reader to put in place.
    void Keep() { temp_->Release(); }

    const std::optional<ReplacedLink>& Link() const { return link_; }
    const QByteArray& TemporaryName() const { return temp_->Name(); }
    const QByteArray& FinalName() const { return name_; }
    ino_t Inode() const { return inode_; }

  private:
    ino_t inode_ = 0;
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

namespace {

QString Seconds(std::chrono::milliseconds wait) {
    return QString::number(static_cast<double>(wait.count()) / 1000.0, 'g', 6);
}

}  // namespace

FolderBusyError::FolderBusyError(const QString& folder, bool by_export,
                                 std::chrono::milliseconds waited)
    : std::runtime_error(
          (by_export ? QStringLiteral("Another export is writing into %1").arg(ShownPath(folder))
                     : QStringLiteral("%1 is held by another program, not an export of ours, "
                                      "which did not let go within %2 s")
                           .arg(ShownPath(folder), Seconds(waited)))
              .toStdString()),
      folder_(folder),
      by_export_(by_export) {}

WriteCancelledError::WriteCancelledError(const QString& folder)
    : std::runtime_error(QStringLiteral("Cancelled while waiting for %1: nothing was written")
                             .arg(ShownPath(folder))
                             .toStdString()) {}

QString HeldByAnotherProgramNotice(const QString& folder, std::chrono::milliseconds wait) {
    return QStringLiteral(
               "%1 is held by another program, not an export of ours: waiting up to %2 s "
               "for it to let go")
        .arg(ShownPath(folder), Seconds(wait));
}

namespace {

// Whether what holds the folder's lock is an export of ours: its lock bears our mark, or it
// leaves its journal or its temporary files, locked, in the folder. The waiting writer's own
// files do not count.
bool AnExportWritesInto(const QString& folder, const QSet<QByteArray>& own) {
    if (FolderLock::HeldByOurWriter(folder)) return true;
    const QByteArray name = EncodePath(folder);
    struct stat info {};
    if (::lstat((name + "/" + kJournalName).constData(), &info) == 0) return true;
    DIR* dir = ::opendir(name.constData());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entry_name(entry->d_name);
        if (OwnerOfTemporaryName(entry_name) == 0 || own.contains(entry_name)) continue;
        if (TemporaryFileHeld(name + "/" + entry_name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Takes the folder's lock, saying at once when another program holds it, and mends what an
// earlier writer left. The lock is held while the returned lock lives.
std::unique_ptr<FolderLock> LockAndMend(const QString& folder, std::chrono::milliseconds wait,
                                        const SetWriteControl& control, const QSet<QByteArray>& own,
                                        InterruptedSet& found) {
    LockWaitHooks hooks;
    hooks.Cancelled = control.Cancelled;
    hooks.Held = [&] {
        if (!control.Notice) return;
        // Asked twice, a moment apart, while the lock stays taken: a writer of ours sets its
        // mark a moment after it gets the lock, and lets the lock go to the next one.
        for (int ask = 0; ask < 2; ++ask) {
            if (AnExportWritesInto(folder, own) || !FolderLock::Taken(folder)) return;
            if (ask == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        control.Notice(HeldByAnotherProgramNotice(folder, wait));
    };
    auto lock = std::make_unique<FolderLock>(folder, wait, hooks);
    if (lock->Cancelled()) throw WriteCancelledError(folder);
    if (!lock->Held()) throw FolderBusyError(folder, AnExportWritesInto(folder, own), wait);
    InterruptedSet mended = control.OurName ? FinishInterruptedSet(folder, control.OurName)
                                            : FinishInterruptedSet(folder);
    RemoveTemporaryFilesOfEndedProcesses(EncodePath(folder));
    for (const QString& notice : mended.Notices) {
        if (control.Notice) control.Notice(notice);
    }
    found.NewNames += mended.NewNames;
    found.OldNames += mended.OldNames;
    return lock;
}

// What stays of a set that could not be made whole once `written` are this set's: empty when
// the names left of it are all the interrupted export's or all the earlier one's.
QString MixedSetMessage(const QString& folder, const InterruptedSet& found,
                        const QSet<QString>& written) {
    QStringList new_left, old_left;
    for (const QString& name : found.NewNames) {
        if (!written.contains(name) && !new_left.contains(name)) new_left << name;
    }
    for (const QString& name : found.OldNames) {
        if (!written.contains(name) && !old_left.contains(name)) old_left << name;
    }
    if (new_left.isEmpty() || old_left.isEmpty()) return {};
    return QStringLiteral(
               "The set in %1 is mixed: %2 are from an export that was cut short, %3 "
               "from the export before it (the new ones could not be put in place); export "
               "that set again to make it whole")
        .arg(ShownPath(folder), new_left.join(QStringLiteral(", ")),
             old_left.join(QStringLiteral(", ")));
}

void CommitSet(const QString& folder, std::vector<std::unique_ptr<PendingFile>>& pending) {
    const CommitWindow window;
    std::vector<JournalEntry> entries;
    for (const auto& file : pending) {
        entries.push_back(
            {EntryName(file->TemporaryName()), EntryName(file->FinalName()), file->Inode()});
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

}  // namespace

std::vector<ReplacedLink> WriteSetIntoFolder(const QString& folder,
                                             const std::vector<FileContent>& files,
                                             const std::function<void()>& before_commit,
                                             std::chrono::milliseconds lock_wait,
                                             const SetWriteControl& control) {
    QSet<QString> written;
    for (const FileContent& file : files) {
        if (file.Name.isEmpty() || file.Name.contains(QLatin1Char('/')) ||
            file.Name == QLatin1String(".") || file.Name == QLatin1String("..")) {
            throw FileError::CannotCreateFile(folder + QLatin1Char('/') + file.Name,
                                              QStringLiteral("not a name inside the folder"));
        }
        written.insert(file.Name);
    }
    // What an earlier writer left is mended first: finishing its journal needs only renames,
    // so it works on a full disk, where writing this set would fail.
    InterruptedSet found;
    LockAndMend(folder, lock_wait, control, {}, found);
    std::vector<std::unique_ptr<PendingFile>> pending;
    try {
        for (const FileContent& file : files) {
            const QString path =
                (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) +
                file.Name;
            pending.push_back(std::make_unique<PendingFile>(
                path, file.Write ? file.Write : BytesWriter(file.Bytes)));
        }
        // Nothing is put in place, nor anything of an earlier writer mended, without the lock.
        QSet<QByteArray> own;
        for (const auto& file : pending)
            own.insert(EntryName(file->TemporaryName()));
        const std::unique_ptr<FolderLock> lock =
            LockAndMend(folder, lock_wait, control, own, found);
        if (before_commit) before_commit();
        CommitSet(folder, pending);
    } catch (const FileError& e) {
        const QString mixed = MixedSetMessage(folder, found, {});
        if (mixed.isEmpty()) throw;
        throw FileError(QString::fromStdString(e.what()) + QStringLiteral("; ") + mixed);
    }
    const QString mixed = MixedSetMessage(folder, found, written);
    if (!mixed.isEmpty()) throw FileError(mixed);
    std::vector<ReplacedLink> links;
    for (const auto& file : pending) {
        if (file->Link()) links.push_back(*file->Link());
    }
    return links;
}

}  // namespace tessarine
