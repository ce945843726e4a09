/*
 * Wraps the POSIX file calls so that failures come back as false or -1 with the reason in errno.
 * Reading goes through OpenForReading, which refuses anything but a regular file. The calls that
 * change the disk pass through Allowed first, where a hook can make them fail without being made.
 * Copy combines both sides: it reads, creates, writes, syncs and closes in that order. Because
 * cleanup calls can overwrite errno, methods save it before cleaning up and put it back
 * afterwards.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Links followed before a chain counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

}  // namespace

bool FileSystem::Allowed(DiskCall call) const
{
    if (!m_faultHook)
        return true;
    int error = m_faultHook(call);
    if (error == 0)
        return true;
    errno = error;
    return false;
}

int FileSystem::OpenForReading(const std::string& path) const
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st{};
    int error = 0;
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    // A regular file never blocks; reads then behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool FileSystem::ReadStart(const std::string& path, size_t limit, std::string& bytes) const
{
    bytes.clear();
    int fd = OpenForReading(path);
    if (fd < 0)
        return false;
    char buffer[64 * 1024];
    bool ok = true;
    while (bytes.size() < limit) {
        // Asking for no more than the remaining room keeps the result within limit, even when the
        // last read could fill the buffer.
        ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero is the end of the file, a success even when fewer than limit bytes came; a
            // negative count is a real error.
            ok = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

bool FileSystem::ReadAll(const std::string& path, std::string& bytes) const
{
    return ReadStart(path, std::string().max_size(), bytes);
}

PathKind FileSystem::KindOf(const std::string& path) const
{
    struct stat st{};
    // Any failure of stat counts as Missing, including a directory that may not be searched.
    if (::stat(path.c_str(), &st) != 0)
        return PathKind::Missing;
    if (S_ISREG(st.st_mode))
        return PathKind::RegularFile;
    return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::Other;
}

bool FileSystem::Exists(const std::string& path) const
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileSystem::FollowLinks(const std::string& path, std::string& target) const
{
    target = path;
    // Forty links may be followed, since the pass with hops at 40 still checks where the fortieth
    // one led. A forty-first link ends in ELOOP.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st{};
        if (::lstat(target.c_str(), &st) != 0)
            return errno == ENOENT;  // a file yet to be made
        if (!S_ISLNK(st.st_mode))
            return true;
        char buffer[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (n <= 0)
            return false;
        // readlink cuts a long target short without an error, so a completely filled buffer is
        // treated as too long.
        if (n >= static_cast<ssize_t>(sizeof buffer)) {
            errno = ENAMETOOLONG;
            return false;
        }
        // The length is at least 1 here, which front() below needs. A link /a/b holding "c" leads
        // to /a/c.
        std::string next(buffer, static_cast<size_t>(n));
        // A relative link is relative to the directory that holds it.
        target = next.front() == '/' || target.find('/') == std::string::npos ? next : DirectoryOf(target) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

std::string FileSystem::ExecutablePath() const
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer))
        return "";
    return std::string(buffer, static_cast<size_t>(n));
}

bool FileSystem::ChangeDirectory(const std::string& dir) const
{
    return ::chdir(dir.c_str()) == 0;
}

mode_t FileSystem::NewFileMode()
{
    // The umask can only be read by setting it; it is put back at once.
    mode_t mask = ::umask(022);
    ::umask(mask);
    // A umask of 022, for example, turns 0666 into 0644.
    return 0666 & ~mask;
}

int FileSystem::CreateExclusive(const std::string& path, mode_t mode) const
{
    if (!Allowed(DiskCall::Create))
        return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool FileSystem::WriteAll(int fd, const uint8_t* src, size_t n) const
{
    // The hook is asked once for the whole buffer, however many write calls it takes.
    if (!Allowed(DiskCall::Write))
        return false;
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

bool FileSystem::Sync(int fd) const
{
    return Allowed(DiskCall::Sync) && ::fsync(fd) == 0;
}

bool FileSystem::Close(int fd) const
{
    // A refused close still releases the descriptor, so callers must not use or close it again
    // after a failure.
    if (!Allowed(DiskCall::Close)) {
        int error = errno;
        ::close(fd);  // the descriptor goes all the same
        errno = error;
        return false;
    }
    return ::close(fd) == 0;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) const
{
    return Allowed(DiskCall::Rename) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Link(const std::string& from, const std::string& to) const
{
    return Allowed(DiskCall::Link) && ::link(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Remove(const std::string& path) const
{
    return Allowed(DiskCall::Remove) && ::unlink(path.c_str()) == 0;
}

bool FileSystem::Copy(const std::string& from, const std::string& to) const
{
    std::string bytes;
    if (!ReadAll(from, bytes))
        return false;
    // The copy starts readable and writable by its owner alone, whatever the mode of the source.
    int fd = CreateExclusive(to, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && Sync(fd);
    int error = errno;
    // Close runs in every case, but its error counts only if nothing failed earlier, so the first
    // failure is the one reported.
    if (!Close(fd) && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // Reached only after this call created the file, so a file that was already at the
        // destination is not deleted.
        Remove(to);
        errno = error;
    }
    return ok;
}

std::string DirectoryOf(const std::string& path)
{
    // "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DescribeFileError(int error)
{
    if (error == kNotRegularFile)
        return "Not a regular file";
    return std::strerror(error);
}

std::string FileErrorReason(int error, const char* otherwise)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "磁盘已满。";
    case EACCES:
    case EPERM: return "权限不足。";
    case EROFS: return "磁盘是只读的。";
    case EISDIR: return "这是一个目录。";
    case kNotRegularFile: return "这不是普通文件。";
    case EFBIG: return "文件超出了允许的大小。";
    case ENOENT: return "文件或目录不存在。";
    case ENOTDIR: return "路径中有一部分不是目录。";
    case ELOOP: return "符号链接太多。";
    case ENAMETOOLONG: return "路径太长。";
    case EIO: return "读写磁盘时出错。";
    // The default also takes an error of 0, so a caller can pass its own wording for a failure
    // that set no errno.
    default: return otherwise ? otherwise : DescribeFileError(error) + "。";
    }
}
