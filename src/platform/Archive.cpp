/*
 * Reads and writes little-endian numbers and length-prefixed strings over a stream, held in memory
 * or in a file. Archive takes its values through ReadBytes, which turns a short read into
 * EndOfData, and checks string lengths against the stream's Remaining before it allocates.
 * FileStream keeps its own read buffer and counts the bytes handed out, which is what Remaining is
 * worked out from. A written file should be ended with Close, since the destructor neither syncs
 * nor reports a failure.
 */
#include "platform/Archive.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {
constexpr size_t kFileBufferSize = 64 * 1024;
}

void ByteStream::Skip(uint64_t n)
{
    uint8_t scratch[4096];
    while (n > 0) {
        const size_t got = Read(scratch, static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch)));
        // Read gives 0 only at the end, so the loop cannot spin when n claims more than there is.
        if (got == 0)
            throw EndOfData();
        n -= got;
    }
}

size_t MemoryStream::Read(uint8_t* dest, size_t n)
{
    size_t count = std::min(n, m_bytes.size() - m_pos);
    if (count)
        std::memcpy(dest, m_bytes.data() + m_pos, count);
    m_pos += count;
    return count;
}

void MemoryStream::Write(const uint8_t* src, size_t n)
{
    m_bytes.insert(m_bytes.end(), src, src + n);
    // The position moves to the end with each write, so nothing remains to be read until m_pos is
    // set back.
    m_pos = m_bytes.size();
}

WriteError::WriteError(int error) : std::runtime_error(DescribeFileError(error)), m_nError(error) {}

OpenError::OpenError(const std::string& path, int error)
    : std::runtime_error("cannot open " + path + ": " + DescribeFileError(error)), m_nError(error)
{
}

FileStream::FileStream(const std::string& path, Mode mode) : m_mode(mode), m_buffer(kFileBufferSize)
{
    if (mode == Mode::Read) {
        int fd = FileSystem().OpenForReading(path);
        m_file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
        // fdopen takes over the descriptor only when it succeeds; otherwise it would leak if not
        // closed here.
        if (fd >= 0 && !m_file)
            ::close(fd);
    } else {
        m_file = std::fopen(path.c_str(), "wb");
    }
    if (!m_file)
        throw OpenError(path, errno);
    if (mode == Mode::Read) {
        // The length is taken once, at opening. If it cannot be found it stays 0, and Remaining
        // then reports nothing left.
        if (std::fseek(m_file, 0, SEEK_END) == 0) {
            long end = std::ftell(m_file);
            m_length = end > 0 ? static_cast<uint64_t>(end) : 0;
        }
        std::fseek(m_file, 0, SEEK_SET);
    }
}

FileStream::~FileStream()
{
    // Close sets m_file to null, so a file already closed is not closed again.
    if (m_file)
        std::fclose(m_file);
}

size_t FileStream::Read(uint8_t* dest, size_t n)
{
    size_t done = 0;
    while (done < n) {
        if (m_bufPos == m_bufLen) {
            // Tested only when the buffer is used up, so the bytes already buffered are handed out
            // first and the order holds. fread goes on until it has all it was asked for or meets
            // the end or an error, hence no second try.
            if (n - done >= m_buffer.size()) {
                // Large reads bypass the buffer.
                size_t got = std::fread(dest + done, 1, n - done, m_file);
                done += got;
                m_consumed += got;
                break;
            }
            m_bufLen = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
            m_bufPos = 0;
            if (m_bufLen == 0)
                break;
        }
        size_t count = std::min(n - done, m_bufLen - m_bufPos);
        std::memcpy(dest + done, m_buffer.data() + m_bufPos, count);
        m_bufPos += count;
        done += count;
        m_consumed += count;
    }
    return done;
}

void FileStream::Write(const uint8_t* src, size_t n)
{
    if (!m_file || std::fwrite(src, 1, n, m_file) != n)
        throw WriteError(errno);
}

uint64_t FileStream::Remaining() const
{
    // Compared before subtracting, as the unsigned difference would wrap if more was read than the
    // length taken at opening.
    return m_consumed < m_length ? m_length - m_consumed : 0;
}

void FileStream::Skip(uint64_t n)
{
    // The file's own position is already past the buffered bytes, so these are used up first and
    // only the rest is sought. With 100 bytes buffered, a skip of 250 seeks 150.
    const size_t buffered = std::min<uint64_t>(n, m_bufLen - m_bufPos);
    m_bufPos += buffered;
    m_consumed += buffered;
    const uint64_t beyond = n - buffered;
    if (beyond == 0)
        return;
    // Seeking beyond the end of a regular file succeeds, so the caller has to compare n with
    // Remaining() first, as SkipString does.
    if (::fseeko(m_file, static_cast<off_t>(beyond), SEEK_CUR) != 0)
        throw EndOfData();
    m_consumed += beyond;
}

void FileStream::Flush()
{
    if (m_file && std::fflush(m_file) != 0)
        throw WriteError(errno);
}

void FileStream::Close()
{
    if (!m_file)
        return;
    std::FILE* file = m_file;
    // Cleared before anything can throw, so the destructor does not close the same file a second
    // time.
    m_file = nullptr;
    bool ok = true;
    if (m_mode == Mode::Write) {
        // The order matters: fflush hands the buffered bytes to the system, and only then can
        // fsync bring them to the disk.
        ok = std::fflush(file) == 0;
        ok = ok && ::fsync(fileno(file)) == 0;
    }
    int err = errno;
    // fclose stands first in the condition so that it runs even after a failed flush or sync.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        throw WriteError(err ? err : errno);
}

void Archive::ReadBytes(uint8_t* dest, size_t n)
{
    if (m_stream.Read(dest, n) != n)
        throw EndOfData();
}

uint8_t Archive::ReadU8()
{
    uint8_t b;
    ReadBytes(&b, 1);
    return b;
}

uint16_t Archive::ReadU16()
{
    uint8_t b[2];
    ReadBytes(b, 2);
    // The low byte comes first: 34 12 is read as 0x1234.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t Archive::ReadU32()
{
    uint8_t b[4];
    ReadBytes(b, 4);
    // Each byte is widened before the shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

// The length prefix: one byte below 255; 0xFF and 16 bits below 0xFFFE;
// 0xFF, 0xFFFF and 32 bits otherwise. 0xFF 0xFFFE marks the wide form; a
// 32-bit length may be any value, 0xFFFFFFFF included.
std::optional<uint32_t> Archive::ReadLength()
{
    uint8_t b = ReadU8();
    if (b < 0xFF)
        return b;
    uint16_t w = ReadU16();
    if (w < 0xFFFE)
        return w;
    if (w == 0xFFFE)
        return std::nullopt;
    return ReadU32();
}

uint32_t Archive::ReadWideUnits(uint32_t most)
{
    // A second marker where the count belongs is not a count.
    std::optional<uint32_t> units = ReadLength();
    // Widened to 64 bits before doubling: a count of 0x80000000 would otherwise wrap to 0 and
    // pass.
    if (!units || *units > most || uint64_t{*units} * 2 > m_stream.Remaining())
        throw EndOfData();
    return *units;
}

std::string Archive::ReadString(uint32_t most)
{
    std::optional<uint32_t> length = ReadLength();
    if (!length) {
        // Wide form: the count is of UTF-16LE code units.
        std::vector<uint16_t> text(ReadWideUnits(most));
        for (uint16_t& u : text)
            u = ReadU16();
        if (m_codePage)
            return m_codePage->Utf16ToGbk(text);
        std::string ascii;
        // Without a code page only ASCII can be kept. Each other unit becomes one '?', so a
        // surrogate pair gives two.
        for (uint16_t u : text)
            ascii.push_back(u < 0x80 ? static_cast<char>(u) : '?');
        return ascii;
    }
    if (*length > most || *length > m_stream.Remaining())
        throw EndOfData();
    std::string bytes(*length, '\0');
    ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()), *length);
    return bytes;
}

void Archive::SkipString()
{
    std::optional<uint32_t> length = ReadLength();
    // The count of a wide string is in units of two bytes, so it is doubled; UINT32_MAX leaves the
    // data as its only limit.
    const uint64_t bytes = length ? uint64_t{*length} : uint64_t{ReadWideUnits(UINT32_MAX)} * 2;
    if (bytes > m_stream.Remaining())
        throw EndOfData();
    m_stream.Skip(bytes);
}

void Archive::WriteBytes(const uint8_t* src, size_t n)
{
    m_stream.Write(src, n);
}

void Archive::WriteU8(uint8_t v)
{
    WriteBytes(&v, 1);
}

void Archive::WriteU16(uint16_t v)
{
    uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    WriteBytes(b, 2);
}

void Archive::WriteU32(uint32_t v)
{
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    WriteBytes(b, 4);
}

// Writes the byte form only, so a string that was read in the wide form is stored as code page
// bytes.
void Archive::WriteString(const std::string& bytes)
{
    size_t length = bytes.size();
    // 255 needs the longer form because the byte 0xFF is its mark: 300 bytes are announced as FF
    // 2C 01. In the same way 65,533 is the longest 16-bit length, as 0xFFFE and 0xFFFF are marks.
    if (length < 255) {
        WriteU8(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(static_cast<uint16_t>(length));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<uint32_t>(length));
    }
    WriteBytes(reinterpret_cast<const uint8_t*>(bytes.data()), length);
}
