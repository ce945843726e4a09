#include "platform/SingleCopyLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

SingleCopyLock::~SingleCopyLock()
{
    // The file stays: removing it could let two copies lock two files of
    // the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleCopyLock::Result SingleCopyLock::Take(const std::string& path)
{
    if (m_fd >= 0)
        return Result::Taken;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    int taken;
    do
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Taken;
}
