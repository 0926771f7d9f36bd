#pragma once

// One writer of a set of files per folder at a time: the lock is flock(2) on the folder
// itself, so it leaves no file behind, and the system lets it go when its process ends however
// it ends, so the lock of a process that was killed never blocks another.

#include <QString>
#include <chrono>

namespace tessarine {

class FolderLock {
  public:
    // Waits up to `wait` for the lock on `folder`. Held() says whether it was got. A file
    // system that has no locks (some network file systems) counts as held: there is nothing
    // better to wait for. Throws FileError("Cannot open file <folder>: <reason>") when the
    // folder cannot be opened.
    FolderLock(const QString& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace tessarine
