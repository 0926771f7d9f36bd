#include "io/set_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/read_capped.h"
#include "io/temporary_file.h"

namespace tessarine {
namespace {

constexpr char kHeader[] = "Tessarine set journal 1";
constexpr char kEnd[] = "end";

QString InFolder(const QString& folder, const QByteArray& name) {
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) +
           DecodePath(name);
}

bool IsFinalName(const QByteArray& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\t') && !name.contains('\n') && !name.contains('\r');
}

bool IsPlainFileAt(const QString& path) {
    struct stat info {};
    return ::lstat(EncodePath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// A rename is on disk once the folder is; a kill needs no sync, a power cut does.
void SyncFolder(const QString& folder) {
    const int fd = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<std::vector<JournalEntry>> ParseJournal(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || lines.takeFirst() != kHeader || lines.takeLast() != "" ||
        lines.takeLast() != kEnd) {
        return std::nullopt;
    }
    std::vector<JournalEntry> entries;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> names = line.split('\t');
        if (names.size() != 2 || OwnerOfTemporaryName(names[0]) == 0 || !IsFinalName(names[1])) {
            return std::nullopt;
        }
        entries.push_back({names[0], names[1]});
    }
    return entries;
}

}  // namespace

void WriteJournal(const QString& folder, const std::vector<JournalEntry>& entries) {
    const QString path = InFolder(folder, kJournalName);
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const JournalEntry& entry : entries) {
        if (OwnerOfTemporaryName(entry.Temporary) == 0 || !IsFinalName(entry.Final)) {
            throw FileError::CannotCreateFile(InFolder(folder, entry.Final),
                                              QStringLiteral("not a name a journal can hold"));
        }
        text += entry.Temporary + '\t' + entry.Final + '\n';
    }
    text += QByteArray(kEnd) + '\n';

    TemporaryFile temp(EncodePath(folder), 0666);
    if (!temp.Opened()) throw FileError::CannotCreateFile(path, temp.Error());
    const char* data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.Descriptor(), data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw FileError::CannotCreateFile(path, written < 0 ? errno : EIO);
        data += written;
        left -= written;
    }
    if (::fsync(temp.Descriptor()) != 0 || !temp.Close()) {
        throw FileError::CannotCreateFile(path, errno);
    }
    if (::rename(temp.Name().constData(), EncodePath(path).constData()) != 0) {
        throw FileError::CannotCreateFile(path, errno);
    }
    temp.Release();
    SyncFolder(folder);
}

void RemoveJournal(const QString& folder) {
    const QString path = InFolder(folder, kJournalName);
    SyncFolder(folder);
    if (::unlink(EncodePath(path).constData()) != 0 && errno != ENOENT) {
        throw FileError::CannotDeleteFile(path, errno);
    }
}

void FinishInterruptedSet(const QString& folder) {
    const QString path = InFolder(folder, kJournalName);
    struct stat info {};
    if (::lstat(EncodePath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const std::optional<QByteArray> text = ReadSmallFile(path);
    const std::optional<std::vector<JournalEntry>> entries =
        text ? ParseJournal(*text) : std::nullopt;
    if (entries) {
        std::size_t first = 0;  // the first rename not made
        while (first < entries->size() &&
               !IsPlainFileAt(InFolder(folder, (*entries)[first].Temporary)))
            ++first;
        bool whole = true;
        for (std::size_t i = first; i < entries->size(); ++i)
            whole = whole && IsPlainFileAt(InFolder(folder, (*entries)[i].Temporary));
        for (std::size_t i = first; i < entries->size(); ++i) {
            const QByteArray from = EncodePath(InFolder(folder, (*entries)[i].Temporary));
            if (!whole) {
                ::unlink(from.constData());
                continue;
            }
            const QString to = InFolder(folder, (*entries)[i].Final);
            if (::rename(from.constData(), EncodePath(to).constData()) != 0) {
                throw FileError::CannotCreateFile(to, errno);
            }
        }
    }
    RemoveJournal(folder);
}

}  // namespace tessarine
