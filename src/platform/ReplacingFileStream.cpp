#include "ReplacingFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all bytes, going on after interrupted or partial writes.
bool WriteAll(int fd, const uint8_t* src, size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(fd, src, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        src += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

ReplacingFileStream::ReplacingFileStream(const std::string& path) : m_path(path)
{
    // A name of our own beside the target (hidden, with the process id and
    // a clock-based suffix), created exclusively so that two programs saving
    // at once never share a temporary file. The umask applies as for any new
    // file; an existing target's permissions are kept.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long suffix = static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(now.tv_sec);
    int err = 0;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, ".%ld.%lx", static_cast<long>(::getpid()), suffix + attempt);
        m_tempPath = dir + "." + base + tail;
        m_fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        err = errno;
        if (m_fd < 0 && err != EEXIST)
            break;
    }
    if (m_fd < 0)
        throw std::runtime_error("cannot create " + m_tempPath + ": " + std::strerror(err));
    struct stat target{};
    if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode))
        ::fchmod(m_fd, target.st_mode & 07777);
    m_buffer.reserve(kBufferSize);
}

ReplacingFileStream::~ReplacingFileStream()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.c_str());
    }
}

void ReplacingFileStream::Write(const uint8_t* src, size_t n)
{
    if (m_fd < 0)
        throw WriteError("the file is closed");
    if (m_buffer.size() + n > kBufferSize) {
        Flush();
        if (n >= kBufferSize) {
            if (!WriteAll(m_fd, src, n))
                throw WriteError(std::strerror(errno));
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), src, src + n);
}

void ReplacingFileStream::Flush()
{
    if (m_fd < 0 || m_buffer.empty())
        return;
    bool ok = WriteAll(m_fd, m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    if (!ok)
        throw WriteError(std::strerror(errno));
}

void ReplacingFileStream::Commit()
{
    Flush();
    if (::fsync(m_fd) != 0)
        throw WriteError(std::strerror(errno));
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        int err = errno;
        ::unlink(m_tempPath.c_str());
        throw WriteError(std::strerror(err));
    }
    // Makes the rename itself durable; a failure here loses nothing that a
    // later save would not redo.
    int dirFd = ::open(DirectoryOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}
