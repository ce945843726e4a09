#pragma once
// A lock on a file beside the save file, held for as long as the program
// runs, so that a second copy started on the same save can tell that the
// first is still there. The kernel holds the lock (flock), so a copy that
// was killed holds nothing and leaves no stale lock behind.
#include <string>

class SingleCopyLock {
public:
    enum class Result { Taken, HeldByAnother, Unavailable };

    SingleCopyLock() = default;
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // Takes the lock on the file at `path`, creating it when needed.
    // Unavailable when the file cannot be made (a read-only directory, say):
    // the program then runs unlocked, as its saves fail there anyway.
    Result Take(const std::string& path);

private:
    int m_fd = -1;
};
