#pragma once
// Writes a file by way of a temporary file in the same directory that is
// renamed over the target only once every byte is on disk, so the file of
// that name is always either the previous one or the complete new one.
//
// A symbolic link is followed and its target replaced, in the target's
// directory, so the link stays. A path that names anything but a regular
// file (a directory, a FIFO, a device) is refused, never replaced.
#include <functional>
#include <string>
#include <vector>

#include "platform/Archive.h"

class FileSystem;

class ReplacingFileStream : public ByteStream {
public:
    // Creates the temporary file; throws WriteError with the reason when the
    // target cannot be written this way.
    ReplacingFileStream(const FileSystem& files, const std::string& path);
    // Removes the temporary file unless Commit has put it in place.
    ~ReplacingFileStream() override;
    ReplacingFileStream(const ReplacingFileStream&) = delete;
    ReplacingFileStream& operator=(const ReplacingFileStream&) = delete;

    size_t Read(uint8_t*, size_t) override { return 0; }
    void Write(const uint8_t* src, size_t n) override;
    uint64_t Remaining() const override { return 0; }
    void Flush() override;
    // Flushes, syncs to disk, closes and renames the temporary file over the
    // target; throws WriteError when any step fails (the target is then
    // untouched).
    void Commit();

    const std::string& TempPath() const { return m_tempPath; }

    // Removes the temporary files that saves to `path` left behind when
    // their process was killed part way (those of live processes stay).
    static void RemoveStaleTemporaries(const FileSystem& files, const std::string& path);

private:
    const FileSystem& m_files;
    std::string m_target;  // the path with its links followed
    std::string m_tempPath;
    int m_fd = -1;
    std::vector<uint8_t> m_buffer;
};

// Writes a file this way: `write` fills the stream, which is then committed.
// False with the reason (an errno value) in `error` when any step fails, the
// previous file then untouched.
bool WriteReplacing(const FileSystem& files, const std::string& path,
                    const std::function<void(ReplacingFileStream&)>& write, int& error);
