/*
 * Lets a set of renames in one folder be finished after the process that began it was cut short.
 * WriteJournal puts the planned renames on disk first; a later FinishInterruptedSet reads them
 * back, compares each with what the folder holds, and then completes the set or removes its new
 * files. The state lies wholly in the folder: the journal, the temporary files and the final
 * names. The temporary files must exist before the journal is written, since it records their
 * inodes, and the journal goes last, so that a failure on the way leaves it for another try.
 */
#include "io/set_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSet>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/read_capped.h"
#include "io/temporary_file.h"

namespace tessarine {
namespace {

// The text is this header, one line per rename (temporary name, final name and inode, split by
// tabs), then the end line, each closed by a newline.
constexpr char kHeader[] = "Tessarine set journal 2";
constexpr char kFirstHeader[] = "Tessarine set journal 1";  // no inodes
constexpr char kEnd[] = "end";
// Names a notice lists before it counts the rest.
constexpr int kNamesListed = 5;

QString InFolder(const QString& folder, const QByteArray& name) {
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) +
           DecodePath(name);
}

// Applied both when writing and when reading. A slash would lead out of the folder, a tab or line
// break would split the journal's line wrongly, and the temporary prefix would let a final name
// pass for a temporary file.
bool IsFinalName(const QByteArray& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\t') && !name.contains('\n') && !name.contains('\r') &&
           !name.startsWith(kTemporaryPrefix);
}

// lstat() shows a link as itself, so that no rename is judged by what a link points to. SetAside
// reads errno after an empty result.
std::optional<struct stat> EntryAt(const QString& path) {
    struct stat info {};
    if (::lstat(EncodePath(path).constData(), &info) != 0) return std::nullopt;
    return info;
}

// A rename is on disk once the folder is; a kill needs no sync, a power cut does.
void SyncFolder(const QString& folder) {
    const int fd = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing is best effort: the renames it follows are already made, so a failure here is not
    // reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString NameList(const QStringList& names) {
    QString text = names.mid(0, kNamesListed).join(QStringLiteral(", "));
    // With seven names the text lists five and ends in " and 2 more".
    if (names.size() > kNamesListed)
        text += QStringLiteral(" and %1 more").arg(names.size() - kNamesListed);
    return text;
}

struct ParsedJournal {
    std::vector<JournalEntry> Entries;
    QStringList Ignored;  // each line that is no rename of ours, with why
};

std::optional<ino_t> InodeText(const QByteArray& text) {
    bool ok = false;
    const qulonglong inode = text.toULongLong(&ok);
    // The conversion also takes a sign, so the first character must be a digit: "+12" is refused.
    if (!ok || text.isEmpty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    return static_cast<ino_t>(inode);
}

// The renames of a journal, or nothing when the text is no journal of ours. A line that names
// no temporary file of ours, or a final name that is none of ours, is ignored and kept for the
// notice.
std::optional<ParsedJournal> ParseJournal(const QByteArray& text, const OurFileName& ours) {
    QList<QByteArray> lines = text.split('\n');
    // The shortest journal, a header and an end line, splits into three pieces, the last one empty
    // after the final newline. A text cut off before its end line is refused whole, because the
    // renames missing from it could not be known.
    if (lines.size() < 3 || lines.takeLast() != "" || lines.takeLast() != kEnd) return std::nullopt;
    const QByteArray header = lines.takeFirst();
    const bool with_inodes = header == kHeader;
    if (!with_inodes && header != kFirstHeader) return std::nullopt;
    ParsedJournal journal;
    QSet<QByteArray> temporaries, finals;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // A journal of the first kind has no inode field and gets 0, which StatesOf takes as "not
        // known". A line with the wrong number of fields gets 0 too, but the next check drops it.
        const std::optional<ino_t> inode =
            with_inodes && fields.size() == 3 ? InodeText(fields[2]) : std::optional<ino_t>(0);
        const QString shown = ShownPath(DecodePath(fields.size() >= 2 ? fields[1] : line));
        if (fields.size() != (with_inodes ? 3 : 2) || !inode) {
            journal.Ignored << QStringLiteral("\"%1\" (no line of a journal)").arg(shown);
        } else if (OwnerOfTemporaryName(fields[0]) == 0 || temporaries.contains(fields[0])) {
            journal.Ignored << QStringLiteral("%1 (from no temporary file of ours)").arg(shown);
        } else if (!IsFinalName(fields[1]) || !ours(fields[1]) || finals.contains(fields[1])) {
            journal.Ignored << QStringLiteral("%1 (no file an export writes)").arg(shown);
        } else {
            // Names are remembered for accepted lines alone, so an ignored line blocks no later
            // one. Of two lines that share a temporary or a final name, the first valid one
            // counts: one file cannot be renamed twice, and a second rename to the same name would
            // replace the first file.
            temporaries.insert(fields[0]);
            finals.insert(fields[1]);
            journal.Entries.push_back({fields[0], fields[1], *inode});
        }
    }
    return journal;
}

// Renames the journal out of the way, to the first free set-aside name; the notice names it.
QString SetAside(const QString& folder, const QString& why) {
    const QString path = InFolder(folder, kJournalName);
    QString aside;
    for (int n = 1; n < 1000; ++n) {
        aside = InFolder(folder, kSetAsideJournalName) +
                (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        // Only ENOENT shows that a name is free. After any other failure the next number is tried,
        // since rename() would replace a file standing there. The first name has no number, the
        // next ones end in "-2", "-3" and so on.
        if (!EntryAt(aside) && errno == ENOENT) break;
    }
    if (::rename(EncodePath(path).constData(), EncodePath(aside).constData()) != 0) {
        throw FileError(QStringLiteral("The journal %1 is %2 and cannot be set aside (%3): "
                                       "removing it frees the folder")
                            .arg(ShownPath(path), why, FileError::Reason(errno)));
    }
    SyncFolder(folder);
    return QStringLiteral("The journal %1 was %2: set aside as %3, nothing it lists was renamed")
        .arg(ShownPath(path), why, ShownPath(aside));
}

// The journal's text, or why it is none: a plain file of at most kMaxJournalSize bytes that can
// be read.
std::optional<QByteArray> JournalText(const QString& path, const struct stat& info, QString& why) {
    if (S_ISDIR(info.st_mode)) {
        why = QStringLiteral("a folder");
    } else if (S_ISLNK(info.st_mode)) {
        why = QStringLiteral("a symbolic link");
    } else if (!S_ISREG(info.st_mode)) {
        why = QStringLiteral("no plain file");
    } else if (info.st_size > kMaxJournalSize) {
        why = QStringLiteral("larger than a journal can be (%1 bytes)").arg(info.st_size);
    } else {
        try {
            // ReadSmallFile follows links, so links had to be turned away above by the lstat()
            // result. It gives nothing when the entry has vanished or changed its kind since then.
            if (const std::optional<QByteArray> text = ReadSmallFile(path)) return text;
            why = QStringLiteral("no plain file");
        } catch (const FileError& e) {
            why = QStringLiteral("unreadable (%1)").arg(QString::fromStdString(e.what()));
        }
    }
    return std::nullopt;
}

}  // namespace

// The text goes to a temporary file in the same folder, is synced, and then takes the journal's
// name in one rename, so a reader finds a whole journal or none of this one. The set's own renames
// may start once this returns, not before.
void WriteJournal(const QString& folder, const std::vector<JournalEntry>& entries) {
    const QString path = InFolder(folder, kJournalName);
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const JournalEntry& entry : entries) {
        // The names are checked by the same rules ParseJournal uses, before any file is created,
        // so that a rename is not dropped from the journal when it is read back.
        if (OwnerOfTemporaryName(entry.Temporary) == 0 || !IsFinalName(entry.Final)) {
            throw FileError::CannotCreateFile(InFolder(folder, entry.Final),
                                              QStringLiteral("not a name a journal can hold"));
        }
        text += entry.Temporary + '\t' + entry.Final + '\t' +
                QByteArray::number(static_cast<qulonglong>(entry.Inode)) + '\n';
    }
    text += QByteArray(kEnd) + '\n';

    TemporaryFile temp(EncodePath(folder), 0666);
    if (!temp.Opened()) throw FileError::CannotCreateFile(path, temp.Error());
    const char* data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.Descriptor(), data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        // A write() that returns 0 sets no errno, so EIO stands for it.
        if (written <= 0) throw FileError::CannotCreateFile(path, written < 0 ? errno : EIO);
        data += written;
        left -= written;
    }
    // The content must be on disk before the rename, or a power cut could leave the journal's name
    // on an incomplete file.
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
    // The set's renames must reach the disk before the journal goes. In the other order a power
    // cut could undo a rename with no journal left to finish it. A journal that is already gone
    // counts as removed.
    SyncFolder(folder);
    if (::unlink(EncodePath(path).constData()) != 0 && errno != ENOENT) {
        throw FileError::CannotDeleteFile(path, errno);
    }
}

namespace {

// Renamed means the final name already has the new file, Waiting that the temporary file is there
// and can still be renamed, Lost that the rename can no longer be made.
enum class EntryState { Renamed, Waiting, Lost };

// Also serves as a marker: CarryOut compares Why with it to tell a new file that is gone from a
// final name that is blocked.
const QString kRemoved = QStringLiteral("its new file was removed");

struct EntryFound {
    EntryState State;
    QString Why;  // for a lost rename: why it cannot be made
};

// Where each rename of the journal stands. A file is renamed when its final name holds its
// inode; a journal without inodes counts the files before the first one still waiting as
// renamed, since the renames are made in order. A final name that is a link or no plain file
// is never renamed over: the rename is lost.
std::vector<EntryFound> StatesOf(const QString& folder, const std::vector<JournalEntry>& entries) {
    std::vector<EntryFound> states;
    std::size_t first_waiting = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& entry = entries[i];
        const std::optional<struct stat> temporary = EntryAt(InFolder(folder, entry.Temporary));
        const std::optional<struct stat> final_entry = EntryAt(InFolder(folder, entry.Final));
        // The inode guards against another file that has since taken the temporary name. With
        // inode 0 any plain file of that name is accepted.
        const bool there = temporary && S_ISREG(temporary->st_mode) &&
                           (entry.Inode == 0 || temporary->st_ino == entry.Inode);
        if (there && final_entry && !S_ISREG(final_entry->st_mode)) {
            states.push_back(
                {EntryState::Lost, S_ISLNK(final_entry->st_mode)
                                       ? QStringLiteral("a link stands there")
                                       : QStringLiteral("no plain file stands there")});
        } else if (there) {
            first_waiting = std::min(first_waiting, i);
            states.push_back({EntryState::Waiting, {}});
        } else if (entry.Inode != 0) {
            const bool renamed = !temporary && final_entry && S_ISREG(final_entry->st_mode) &&
                                 final_entry->st_ino == entry.Inode;
            states.push_back({renamed ? EntryState::Renamed : EntryState::Lost, kRemoved});
        } else {
            states.push_back({EntryState::Renamed, kRemoved});  // settled below
        }
    }
    // Example without inodes: of three entries just the second still has its temporary file, so
    // first_waiting is 1. The first stays Renamed, but the third becomes Lost, because renames
    // made in order cannot have reached it before the second.
    for (std::size_t i = first_waiting; i < entries.size(); ++i) {
        if (entries[i].Inode == 0 && states[i].State == EntryState::Renamed)
            states[i].State = EntryState::Lost;
    }
    return states;
}

// Carries out the renames of a parsed journal: all of them, or none when one is lost before
// any was made, or, when one is lost after others were made, the rest, reporting the mix.
void CarryOut(const QString& folder, const std::vector<JournalEntry>& entries,
              InterruptedSet& result) {
    // All states are taken before the first change, so the choice between finishing and removing
    // rests on the whole set.
    const std::vector<EntryFound> states = StatesOf(folder, entries);
    bool renamed_any = false;
    QStringList lost, why;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        renamed_any = renamed_any || states[i].State == EntryState::Renamed;
        if (states[i].State != EntryState::Lost) continue;
        lost << DecodePath(entries[i].Final);
        why << QStringLiteral("%1 (%2)").arg(lost.back(), states[i].Why);
    }
    // While nothing was renamed, the earlier set is still complete and removing the waiting files
    // keeps it. Once one file was renamed there is no way back. With A renamed, B lost and C
    // waiting, C is still renamed: NewNames gets A and C, OldNames gets B. Had A been waiting too,
    // A and C would be removed.
    const bool roll_back = !lost.isEmpty() && !renamed_any;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (states[i].State != EntryState::Waiting) {
            if (!lost.isEmpty() && states[i].State == EntryState::Renamed)
                result.NewNames << DecodePath(entries[i].Final);
            continue;
        }
        const QByteArray from = EncodePath(InFolder(folder, entries[i].Temporary));
        if (roll_back) {
            ::unlink(from.constData());
            continue;
        }
        const QString to = InFolder(folder, entries[i].Final);
        if (::rename(from.constData(), EncodePath(to).constData()) != 0) {
            // Thrown before RemoveJournal is reached, so the journal stays and a later run can go
            // on from the renames already made.
            throw FileError::CannotCreateFile(to, errno);
        }
        if (!lost.isEmpty()) result.NewNames << DecodePath(entries[i].Final);
    }
    // A set finished in full leaves no notice and no names in the result.
    if (lost.isEmpty()) return;
    if (roll_back) {
        result.Notices << QStringLiteral(
                              "An export into %1 that was cut short could not be finished, for "
                              "%2: its other new files were removed, and the set before it stays")
                              .arg(ShownPath(folder), NameList(why));
    } else {
        // Removed files are named by the mixed set's message; what stood in the way is said
        // here.
        QStringList in_the_way;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (states[i].State == EntryState::Lost && states[i].Why != kRemoved)
                in_the_way << QStringLiteral("%1 (%2)").arg(DecodePath(entries[i].Final),
                                                            states[i].Why);
        }
        if (!in_the_way.isEmpty()) {
            result.Notices << QStringLiteral(
                                  "An export into %1 that was cut short could only be "
                                  "finished in part, for %2")
                                  .arg(ShownPath(folder), NameList(in_the_way));
        }
        result.OldNames = lost;
    }
}

}  // namespace

InterruptedSet FinishInterruptedSet(const QString& folder) {
    // Accepts every final name, though ParseJournal still applies IsFinalName.
    return FinishInterruptedSet(folder, [](const QByteArray&) { return true; });
}

// Takes no lock itself. The journal of an export still at work looks just like one that was cut
// short, so the caller has to keep other writers out of the folder meanwhile.
InterruptedSet FinishInterruptedSet(const QString& folder, const OurFileName& ours) {
    InterruptedSet result;
    const QString path = InFolder(folder, kJournalName);
    const std::optional<struct stat> info = EntryAt(path);
    if (!info) return result;
    QString why;
    const std::optional<QByteArray> text = JournalText(path, *info, why);
    const std::optional<ParsedJournal> journal = text ? ParseJournal(*text, ours) : std::nullopt;
    if (!journal) {
        // An empty reason means the text could be read but ParseJournal did not accept it.
        result.Notices << SetAside(folder,
                                   why.isEmpty() ? QStringLiteral("no journal of ours") : why);
        return result;
    }
    if (!journal->Ignored.isEmpty()) {
        result.Notices << QStringLiteral(
                              "The journal %1 names what no export of ours writes, "
                              "left as it is: %2")
                              .arg(ShownPath(path), NameList(journal->Ignored));
    }
    CarryOut(folder, journal->Entries, result);
    RemoveJournal(folder);
    return result;
}

}  // namespace tessarine
