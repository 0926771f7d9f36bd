#pragma once

// One writer of a set of files per folder at a time: the lock is flock(2) on the folder
// itself, so it leaves no file behind, and the system lets it go when its process ends however
// it ends, so the lock of a process that was killed never blocks another.

#include <QString>
#include <chrono>
#include <functional>

namespace tessarine {

// What a wait for the lock tells and asks its caller; both may be empty.
struct LockWaitHooks {
    // Called once, on the waiting thread, when the lock is still held after a moment's grace
    // (the time an export of ours holds it to put its files in place): the caller can say at
    // once that it waits, and for whom.
    std::function<void()> Held;
    // Asked every few milliseconds while waiting; true ends the wait unheld, Cancelled() true.
    std::function<bool()> Cancelled;
};

class FolderLock {
  public:
    // Waits up to `wait` for the lock on `folder`. Held() says whether it was got. A file
    // system that has no locks (some network file systems) counts as held: there is nothing
    // better to wait for. Throws FileError("Cannot open folder <folder>: <reason>") when the
    // folder cannot be opened.
    FolderLock(const QString& folder, std::chrono::milliseconds wait,
               const LockWaitHooks& hooks = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }
    bool Cancelled() const { return cancelled_; }

    // Whether the folder's lock is held by a FolderLock, in any process that shares the
    // folder's locks, rather than by another program's flock(2).
    static bool HeldByOurWriter(const QString& folder);
    // Whether anything holds the folder's lock at this moment.
    static bool Taken(const QString& folder);

  private:
    int fd_ = -1;
    bool held_ = false;
    bool cancelled_ = false;
};

// How long a lock may be held before a waiter says that it waits.
inline constexpr std::chrono::milliseconds kLockGrace{200};

}  // namespace tessarine
