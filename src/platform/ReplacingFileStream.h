#pragma once
// Writes a file by way of a temporary file in the same directory that is
// renamed over the target only once every byte is on disk, so the file of
// that name is always either the previous one or the complete new one.
#include <string>
#include <vector>

#include "Archive.h"

class ReplacingFileStream : public ByteStream {
public:
    // Creates the temporary file; throws std::runtime_error naming the file
    // when it cannot be created.
    explicit ReplacingFileStream(const std::string& path);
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

private:
    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    std::vector<uint8_t> m_buffer;
};
