#pragma once
// Little-endian records over a memory buffer or a buffered file, with the
// length-prefixed strings of the program's files. Every read past the end of
// the data throws EndOfData; nothing is allocated for a length that the data
// cannot hold.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class CodePage;

// The one error a read past the end of the data raises.
class EndOfData : public std::runtime_error {
public:
    EndOfData() : std::runtime_error("unexpected end of data") {}
};

// A failure to write (disk full, permission denied, not a file); reported
// as a failed save with its reason.
class WriteError : public std::runtime_error {
public:
    // `error` is an errno value, or kNotRegularFile (platform/FileSystem.h).
    explicit WriteError(int error);
    int m_nError;
};

// A file that cannot be opened for reading, with the reason.
class OpenError : public std::runtime_error {
public:
    OpenError(const std::string& path, int error);
    int m_nError;
};

// Where the bytes come from or go to.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Reads up to n bytes; returns how many were read (0 at the end).
    virtual size_t Read(uint8_t* dest, size_t n) = 0;
    // Writes all n bytes or throws WriteError.
    virtual void Write(const uint8_t* src, size_t n) = 0;
    // Bytes left to read from the current position; used to refuse a length
    // prefix that claims more than the stream holds.
    virtual uint64_t Remaining() const = 0;
    // Moves past n bytes without handing them out (n is at most
    // Remaining()); by reading them into a small buffer unless the stream
    // can do better.
    virtual void Skip(uint64_t n);
    // Pushes buffered bytes to the underlying storage (throws WriteError).
    virtual void Flush() {}
};

// Reads from or appends to a vector of bytes.
class MemoryStream : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    size_t Read(uint8_t* dest, size_t n) override;
    void Write(const uint8_t* src, size_t n) override;
    uint64_t Remaining() const override { return m_bytes.size() - m_pos; }
    void Skip(uint64_t n) override { m_pos += static_cast<size_t>(std::min<uint64_t>(n, Remaining())); }

    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
};

// A file opened for reading or writing, buffered.
class FileStream : public ByteStream {
public:
    enum class Mode { Read, Write };
    // Throws OpenError naming the file when it cannot be opened. Only a
    // regular file is opened for reading, and opening never blocks.
    FileStream(const std::string& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(uint8_t* dest, size_t n) override;
    void Write(const uint8_t* src, size_t n) override;
    uint64_t Remaining() const override;
    // Seeks past what the buffer does not hold, so a long skip reads nothing.
    void Skip(uint64_t n) override;
    void Flush() override;
    // Flushes, syncs to disk and closes; throws WriteError on failure.
    void Close();
    uint64_t Length() const { return m_length; }

private:
    std::FILE* m_file = nullptr;
    Mode m_mode;
    uint64_t m_length = 0;
    uint64_t m_consumed = 0;
    std::vector<uint8_t> m_buffer;
    size_t m_bufPos = 0;
    size_t m_bufLen = 0;
};

// Reads or writes typed fields over a stream, in one direction.
class Archive {
public:
    enum class Direction { Load, Store };
    Archive(ByteStream& stream, Direction direction, const CodePage* codePage = nullptr)
        : m_stream(stream), m_direction(direction), m_codePage(codePage) {}

    bool IsLoading() const { return m_direction == Direction::Load; }
    bool IsStoring() const { return m_direction == Direction::Store; }

    uint8_t ReadU8();
    int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
    uint16_t ReadU16();
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    uint32_t ReadU32();
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    // A date-and-time field: seconds since 1970-01-01 UTC, unsigned 32 bits.
    uint32_t ReadTime() { return ReadU32(); }
    // A length-prefixed string, returned as bytes of the multi-byte code
    // page; the wide form is converted through the archive's code page. A
    // length beyond `most` bytes (or code units) is refused like one beyond
    // the data, before anything is allocated for it.
    std::string ReadString(uint32_t most = UINT32_MAX);
    // Moves past a length-prefixed string without holding it, whatever
    // length it claims (within the data).
    void SkipString();
    // Reads exactly n bytes.
    void ReadBytes(uint8_t* dest, size_t n);

    void WriteU8(uint8_t v);
    void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteTime(uint32_t v) { WriteU32(v); }
    void WriteString(const std::string& bytes);
    void WriteBytes(const uint8_t* src, size_t n);

    // One call for both directions, so that a record's field order is
    // written down once.
    void Transfer(int32_t& v) { if (IsLoading()) v = ReadI32(); else WriteI32(v); }
    void Transfer(uint32_t& v) { if (IsLoading()) v = ReadU32(); else WriteU32(v); }
    void Transfer(uint8_t& v) { if (IsLoading()) v = ReadU8(); else WriteU8(v); }
    void Transfer(std::string& v) { if (IsLoading()) v = ReadString(); else WriteString(v); }

    ByteStream& m_stream;

private:
    // A length prefix; nothing when it is the wide-form marker instead.
    std::optional<uint32_t> ReadLength();
    // The wide form's count of 16-bit units, after its marker.
    uint32_t ReadWideUnits(uint32_t most);
    Direction m_direction;
    const CodePage* m_codePage;
};
