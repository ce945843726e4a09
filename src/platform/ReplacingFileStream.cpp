#include "platform/ReplacingFileStream.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>

#include "platform/FileSystem.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// The temporary files of a target "dir/name" are "dir/.name.PID.SUFFIX":
// hidden, with the writing process's id and a hexadecimal suffix.
// The path of `name` in the directory that holds `target`.
std::string Sibling(const std::string& target, const std::string& name)
{
    if (target.find('/') == std::string::npos)
        return name;
    std::string dir = DirectoryOf(target);
    return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string TemporaryPrefix(const std::string& target)
{
    return Sibling(target, "." + NameOf(target) + ".");
}

// The process id in a directory entry that is a temporary file of a target
// named `name`, or 0 when the entry is something else.
pid_t TemporaryOwner(const std::string& entry, const std::string& name)
{
    std::string prefix = "." + name + ".";
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char* digits = entry.c_str() + prefix.size();
    char* end = nullptr;
    long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '.' || pid <= 0 || end[1] == '\0')
        return 0;
    for (const char* p = end + 1; *p; ++p)
        if (!std::isxdigit(static_cast<unsigned char>(*p)))
            return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

ReplacingFileStream::ReplacingFileStream(const FileSystem& files, const std::string& path) : m_files(files)
{
    if (!m_files.FollowLinks(path, m_target))
        throw WriteError(errno);
    struct stat target{};
    const bool exists = ::stat(m_target.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        throw WriteError(S_ISDIR(target.st_mode) ? EISDIR : kNotRegularFile);

    // Created exclusively under a name of our own, so that two programs
    // saving at once never share a temporary file. An existing target's
    // permissions are kept, a new file gets the umask's; either way its
    // owner can read and write it, or the next start could not load it.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long suffix = static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(now.tv_sec);
    const mode_t mode = (exists ? target.st_mode & 07777 : FileSystem::NewFileMode()) | S_IRUSR | S_IWUSR;
    const std::string prefix = TemporaryPrefix(m_target);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "%ld.%lx", static_cast<long>(::getpid()), suffix + attempt);
        m_tempPath = prefix + tail;
        m_fd = m_files.CreateExclusive(m_tempPath, S_IRUSR | S_IWUSR);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        throw WriteError(errno);
    ::fchmod(m_fd, mode);
    m_buffer.reserve(kBufferSize);
}

ReplacingFileStream::~ReplacingFileStream()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_files.Remove(m_tempPath);
    }
}

void ReplacingFileStream::Write(const uint8_t* src, size_t n)
{
    if (m_fd < 0)
        throw WriteError(EBADF);
    if (m_buffer.size() + n > kBufferSize) {
        Flush();
        if (n >= kBufferSize) {
            if (!m_files.WriteAll(m_fd, src, n))
                throw WriteError(errno);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), src, src + n);
}

void ReplacingFileStream::Flush()
{
    if (m_fd < 0 || m_buffer.empty())
        return;
    bool ok = m_files.WriteAll(m_fd, m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    if (!ok)
        throw WriteError(errno);
}

void ReplacingFileStream::Commit()
{
    Flush();
    if (!m_files.Sync(m_fd))
        throw WriteError(errno);
    int fd = m_fd;
    m_fd = -1;
    if (!m_files.Close(fd) || !m_files.Rename(m_tempPath, m_target)) {
        int error = errno;
        m_files.Remove(m_tempPath);
        throw WriteError(error);
    }
    // Makes the rename itself durable; a failure here loses nothing that a
    // later save would not redo.
    int dirFd = ::open(DirectoryOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void ReplacingFileStream::RemoveStaleTemporaries(const FileSystem& files, const std::string& path)
{
    std::string target;
    if (!files.FollowLinks(path, target))
        return;
    const std::string name = NameOf(target);
    DIR* dir = ::opendir(DirectoryOf(target).c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        pid_t owner = TemporaryOwner(entry->d_name, name);
        // kill with no signal tells whether the process is still there.
        if (owner > 0 && (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)))
            files.Remove(Sibling(target, entry->d_name));
    }
    ::closedir(dir);
}

bool WriteReplacing(const FileSystem& files, const std::string& path,
                    const std::function<void(ReplacingFileStream&)>& write, int& error)
{
    try {
        ReplacingFileStream file(files, path);
        write(file);
        file.Commit();
        return true;
    } catch (const WriteError& e) {
        error = e.m_nError;
    } catch (const std::exception&) {
        error = EIO;
    }
    return false;
}
