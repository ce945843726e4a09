/*
 * Checks how a WAVE header is parsed from raw bytes and how a duration is worked out from it. The
 * inputs are built by hand as strings, and the refusal cases are made by cutting or patching the
 * one valid PCM header at fixed offsets, so a change to that header's layout shifts them all.
 */
#include "platform/WaveHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints so that values above 0x7F can stand in a braced list without a narrowing error, and
// keeps zero bytes, which a plain C string would end at.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

// RIFF header, "fmt " chunk of 16 bytes: PCM, mono, 22050 Hz, 44100 bytes
// per second, block 2, 16 bits; "data" chunk of 24255 bytes (0.55 s).
const std::string kPcmMono = std::string("RIFF") + Bytes({0xE3, 0x5E, 0, 0}) + "WAVE" + "fmt " +
                             Bytes({16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0}) +
                             "data" + Bytes({0xBF, 0x5E, 0, 0});

TEST(WaveHeader, ReadsThePcmFormatAndWhereTheDataLies)
{
    const auto header = ReadWaveHeader(kPcmMono);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->formatTag, 1);
    EXPECT_EQ(header->channels, 1);
    EXPECT_EQ(header->samplesPerSecond, 22050u);
    EXPECT_EQ(header->bytesPerSecond, 44100u);
    EXPECT_EQ(header->blockAlign, 2);
    EXPECT_EQ(header->bitsPerSample, 16);
    EXPECT_EQ(header->dataBytes, 24255u);
    // 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data chunk header make 44. The
    // input ends there, so the declared data size is accepted with no samples present.
    EXPECT_EQ(header->dataOffset, 44u);
    EXPECT_EQ(header->DurationMs(), 550);
}

TEST(WaveHeader, SkipsOtherChunksWithTheirPaddingAndReadsAdpcm)
{
    // Microsoft ADPCM, stereo, 22050 Hz, 22311 bytes per second, block 1024,
    // 4 bits, a 32-byte format chunk; a "LIST" chunk of 3 bytes (padded to
    // 4) before the data; 15840 bytes of data (0.71 s).
    const std::string adpcm = std::string("RIFF") + Bytes({0, 0, 0, 0}) + "WAVE" + "fmt " +
                              Bytes({32, 0, 0, 0, 2, 0, 2, 0, 0x22, 0x56, 0, 0, 0x27, 0x57, 0, 0, 0, 4, 4, 0}) +
                              std::string(16, '\0') + "LIST" + Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0}) + "data" +
                              Bytes({0xE0, 0x3D, 0, 0});
    const auto header = ReadWaveHeader(adpcm);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->formatTag, 2);
    EXPECT_EQ(header->channels, 2);
    EXPECT_EQ(header->blockAlign, 1024);
    EXPECT_EQ(header->dataBytes, 15840u);
    // 12 + (8 + 32) + (8 + 4) + 8 = 72; without the padding byte after the 3-byte chunk the reader
    // would look for "data" one byte early.
    EXPECT_EQ(header->dataOffset, 72u);
    EXPECT_EQ(header->DurationMs(), 710);
}

TEST(WaveHeader, RefusesWhatIsNotACompleteHeader)
{
    // In kPcmMono the format chunk's size is at offset 16, its body at 20 to 35 and the data chunk
    // at 36, which is where the cuts below fall.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + kPcmMono.substr(4)},
        {"not WAVE", kPcmMono.substr(0, 8) + "AVI " + kPcmMono.substr(12)},
        {"cut inside the format chunk", kPcmMono.substr(0, 30)},
        {"cut before the data chunk", kPcmMono.substr(0, 36)},
        {"data before any format", kPcmMono.substr(0, 12) + "data" + Bytes({4, 0, 0, 0})},
        {"format chunk too small", kPcmMono.substr(0, 16) + Bytes({12, 0, 0, 0}) + kPcmMono.substr(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadWaveHeader(c.bytes));
    }
}

TEST(WaveHeader, DurationRoundsUpAndSurvivesAZeroRate)
{
    WaveHeader h;
    h.bytesPerSecond = 44100;
    h.dataBytes = 44101;
    // 44101 bytes at 44100 per second last just over 1000 ms, so the result goes up to 1001.
    EXPECT_EQ(h.DurationMs(), 1001);
    h.bytesPerSecond = 0;
    EXPECT_EQ(h.DurationMs(), 0);
}

}  // namespace
