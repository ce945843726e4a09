#pragma once
// The header of a RIFF WAVE sound: its format and how many bytes of sound
// data it declares, from which the playing time follows. Only the bytes up to
// the start of the sound data are needed.
#include <cstdint>
#include <optional>
#include <string_view>

struct WaveHeader {
    uint16_t formatTag = 0;       // 1 PCM, 2 Microsoft ADPCM, ...
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t bytesPerSecond = 0;  // average, as the format chunk states it
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0;       // size of the "data" chunk
    uint32_t dataOffset = 0;      // where the sound data starts in the file

    // Playing time in milliseconds, rounded up so that a sound is never
    // taken as over before its last sample.
    int32_t DurationMs() const;
};

// Reads the header; nothing when the bytes are not a WAVE file with a format
// chunk before its data chunk, or when the header is cut short.
std::optional<WaveHeader> ReadWaveHeader(std::string_view bytes);
