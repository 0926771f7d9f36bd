#pragma once

// The journal of a set of files being put in place (io/atomic_write.h: WriteSetIntoFolder):
// a small file in the folder, ".tessarine-journal", that lists each temporary name and the
// final name it is renamed to, in the order of the renames. It is in place from before the
// first rename until after the last, so a writer killed in between leaves it behind, and the
// next writer into the folder finishes what it lists.
//
//   Tessarine set journal 1
//   .tessarine-4711-1x2y3z.tmp<TAB>Wall.bmp
//   ...
//   end
//
// Only the holder of the folder's lock (io/folder_lock.h) reads or writes it.

#include <QByteArray>
#include <QString>
#include <vector>

namespace tessarine {

inline constexpr char kJournalName[] = ".tessarine-journal";

struct JournalEntry {
    QByteArray Temporary;  // names in the folder
    QByteArray Final;
};

// Puts the journal in place whole: written and synced under a temporary name, renamed, and
// the folder synced, so that it is on disk before any rename it lists. Throws FileError.
void WriteJournal(const QString& folder, const std::vector<JournalEntry>& entries);

// Removes the journal once every rename it lists is done. Throws FileError.
void RemoveJournal(const QString& folder);

// What a journal left in the folder asks for. The renames it lists are made in order, so after
// a kill the files whose temporary file is gone are in place and the rest still wait under
// their temporary names: those renames are finished, and the folder holds the new set. Where
// a temporary file is missing after one that is there (someone else removed it), the set
// cannot be finished: the temporary files left are removed and the files stay as they are. A
// journal that is no journal of ours is removed, and nothing is renamed by it. Throws
// FileError when a rename fails.
void FinishInterruptedSet(const QString& folder);

}  // namespace tessarine
