#pragma once

// The journal of a set of files being put in place (io/atomic_write.h: WriteSetIntoFolder):
// a small file in the folder, ".tessarine-journal", that lists each temporary name, the final
// name it is renamed to and the temporary file's inode, in the order of the renames. It is in
// place from before the first rename until after the last, so a writer killed in between
// leaves it behind, and the next writer into the folder finishes what it lists.
//
//   Tessarine set journal 2
//   .tessarine-4711-1x2y3z.tmp<TAB>Wall.bmp<TAB>1234567
//   ...
//   end
//
// The inode tells a file that was renamed (the final name holds that inode) from one that was
// removed by hand since (neither name does), so a set that cannot be finished is known, not
// guessed. Journals of the first version, without inodes, are still read.
//
// Only the holder of the folder's lock (io/folder_lock.h) reads or writes it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include <sys/types.h>

namespace tessarine {

inline constexpr char kJournalName[] = ".tessarine-journal";
// A journal that cannot be carried out is renamed to this name (then "-2", "-3"...), so that
// it blocks nothing and can still be looked at.
inline constexpr char kSetAsideJournalName[] = ".tessarine-journal.set-aside";
// A journal is a few lines per file; anything larger is none of ours.
inline constexpr qint64 kMaxJournalSize = 1024 * 1024;

struct JournalEntry {
    QByteArray Temporary;  // names in the folder
    QByteArray Final;
    ino_t Inode = 0;  // the temporary file's; 0 where a journal of the first version is read
};

// Puts the journal in place whole: written and synced under a temporary name, renamed, and
// the folder synced, so that it is on disk before any rename it lists. Throws FileError.
void WriteJournal(const QString& folder, const std::vector<JournalEntry>& entries);

// Removes the journal once every rename it lists is done. Throws FileError.
void RemoveJournal(const QString& folder);

// Which final names a journal may rename to: the names an export of ours writes.
using OurFileName = std::function<bool(const QByteArray& name)>;

// What carrying out a journal found.
struct InterruptedSet {
    // One line each, for the user: a journal set aside, entries ignored, a set rolled back.
    QStringList Notices;
    // Where the set could not be made whole (a temporary file it needs was removed): the
    // final names that hold the interrupted writer's files, and those that kept the earlier
    // ones. Both empty when the folder holds one set.
    QStringList NewNames;
    QStringList OldNames;
};

// What a journal left in the folder asks for, needing no new space (renames and removals
// only):
//   - the renames it lists are made in order; those already made are known by their inode;
//     the rest are finished, so the folder holds the new set;
//   - where a temporary file is gone (removed by hand) and nothing was renamed yet, the rest
//     are removed and the old set stays; where some were renamed already, the rest are
//     finished and the names that stay old are reported in NewNames and OldNames;
//   - an entry is carried out only when its temporary file is a plain file of ours and its
//     final name one that `ours` accepts, inside the folder, and no link or other non-file is
//     at the final name; anything else is ignored and named in a notice;
//   - a journal that is no plain file, is larger than kMaxJournalSize, cannot be read or is
//     no journal of ours is set aside (kSetAsideJournalName) and named in a notice.
// Throws FileError when a rename fails.
InterruptedSet FinishInterruptedSet(const QString& folder, const OurFileName& ours);
// Every final name that is a plain name inside the folder is taken as ours.
InterruptedSet FinishInterruptedSet(const QString& folder);

}  // namespace tessarine
