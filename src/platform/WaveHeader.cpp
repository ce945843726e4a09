/*
 * Walks the chunks of a RIFF WAVE file in memory and fills a header from the format chunk and the
 * declared size and place of the data.
 */
#include "platform/WaveHeader.h"

namespace {

// Neither reader checks bounds, so callers do it first. The uint8_t casts keep bytes from 0x80 up
// from sign-extending into the higher bits.
uint32_t U16(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

}  // namespace

int32_t WaveHeader::DurationMs() const
{
    if (bytesPerSecond == 0)
        return 0;
    // The 64-bit product holds sizes above about 4 MB, which would overflow 32 bits once
    // multiplied. One byte at 8000 a second gives 8999 / 8000, so 1 ms.
    return int32_t((uint64_t(dataBytes) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

std::optional<WaveHeader> ReadWaveHeader(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    WaveHeader header;
    bool haveFormat = false;
    // Chunks follow one another, each an id, a 32-bit size and the contents
    // padded to an even length.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The oldest format chunks stop before the bits per sample.
            if (size < 14 || body + 14 > bytes.size())
                return std::nullopt;
            header.formatTag = uint16_t(U16(bytes, body));
            header.channels = uint16_t(U16(bytes, body + 2));
            header.samplesPerSecond = U32(bytes, body + 4);
            header.bytesPerSecond = U32(bytes, body + 8);
            header.blockAlign = uint16_t(U16(bytes, body + 12));
            if (size >= 16 && body + 16 <= bytes.size())
                header.bitsPerSample = uint16_t(U16(bytes, body + 14));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // The size is taken as declared, without checking that the bytes reach that far.
            header.dataBytes = size;
            header.dataOffset = uint32_t(body);
            return header;
        }
        // An odd size skips one pad byte: 5 bytes at 20 lead to 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
