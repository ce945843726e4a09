#pragma once
// The program's way to the disk: files opened for reading without ever
// waiting on a FIFO or a device, the kind of a path, symbolic links, the
// executable's own path, and the few calls a save makes. Failures are
// reported as errno values (see kNotRegularFile), which callers turn into
// the words they show.
//
// Every call that changes the disk asks `m_faultHook` first when it is set,
// so that a test can make any single one of them fail the way a full disk
// or a read-only directory would.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

// The reason given for a path that exists but is neither a regular file nor
// a directory (a FIFO, a device, a socket); directories give EISDIR.
constexpr int kNotRegularFile = 0x10000;

// The calls that change the disk, in the order a save makes them.
enum class DiskCall { Create, Write, Sync, Close, Rename, Link, Remove };

enum class PathKind { Missing, RegularFile, Directory, Other };

class FileSystem {
public:
    // Asked before each call that changes the disk: 0 lets it go on, any
    // other value is the errno it then fails with, without being made.
    std::function<int(DiskCall)> m_faultHook;

    // Opens a regular file for reading. A FIFO or device is opened without
    // blocking and refused, so nothing outside can hold the program up.
    // Returns the descriptor (blocking again, close-on-exec), or -1 with
    // errno set (EISDIR for a directory, kNotRegularFile for other kinds).
    int OpenForReading(const std::string& path) const;
    // Up to `limit` bytes from the start of a regular file; false with errno
    // set when it cannot be opened or read.
    bool ReadStart(const std::string& path, size_t limit, std::string& bytes) const;
    // The whole of a regular file.
    bool ReadAll(const std::string& path, std::string& bytes) const;
    // What the path names, following symbolic links; a dangling link is
    // Missing.
    PathKind KindOf(const std::string& path) const;
    // Whether anything, even a dangling link, is at the path.
    bool Exists(const std::string& path) const;
    // The path that symbolic links lead to, link by link, up to the first
    // thing that is not a link (or nothing, for a link to a file yet to be
    // made). The path itself when it is no link. False with errno set (ELOOP
    // for a loop).
    bool FollowLinks(const std::string& path, std::string& target) const;
    // The running executable's full path; empty when it cannot be found.
    std::string ExecutablePath() const;
    bool ChangeDirectory(const std::string& dir) const;
    // The mode a new file gets under the process's umask, from 0666.
    static mode_t NewFileMode();

    // Calls that change the disk; each returns false (or -1) with errno set.
    // Creates a file that must not exist yet, for writing.
    int CreateExclusive(const std::string& path, mode_t mode) const;
    // Writes all bytes, going on after interrupted or partial writes.
    bool WriteAll(int fd, const uint8_t* src, size_t n) const;
    bool Sync(int fd) const;
    bool Close(int fd) const;
    bool Rename(const std::string& from, const std::string& to) const;
    // A second name for an existing file; fails with EEXIST when `to` exists.
    bool Link(const std::string& from, const std::string& to) const;
    bool Remove(const std::string& path) const;
    // Copies a regular file to a new file `to` (EEXIST when it exists),
    // synced to disk; a partly written copy is removed again.
    bool Copy(const std::string& from, const std::string& to) const;

private:
    // True when the call may go on; otherwise errno holds the hook's answer.
    bool Allowed(DiskCall call) const;
};

// The directory part of a path ("." for a bare name), and the name part.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);
// The system's words for an errno value (or kNotRegularFile), in English.
std::string DescribeFileError(int error);
// The player's words for why a file could not be read or written, ending in
// "。"; for an errno value without words of ours, `otherwise` when given,
// else the system's words.
std::string FileErrorReason(int error, const char* otherwise = nullptr);
