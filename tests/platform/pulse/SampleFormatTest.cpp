// The stream's sample format follows the sound's header, and a sound whose
// data PulseAudio would play wrongly (or not at all) gets none.
#include "platform/pulse/SampleFormat.h"

#include <gtest/gtest.h>

namespace {

// The frame size is passed in rather than worked out from channels and bits, so a case can hold a
// header that contradicts itself.
WaveHeader Header(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits)
{
    WaveHeader h;
    h.formatTag = formatTag;
    h.channels = channels;
    h.samplesPerSecond = rate;
    h.bytesPerSecond = rate * blockAlign;
    h.blockAlign = blockAlign;
    h.bitsPerSample = bits;
    return h;
}

TEST(SampleFormat, TakesTheFormatOfPlayableSounds)
{
    // Each frame size here is channels times bytes per sample: 24-bit stereo is 2 * 3 = 6, 32-bit
    // float stereo 2 * 4 = 8.
    const struct {
        const char* name;
        WaveHeader header;
        pa_sample_format_t format;
    } cases[] = {
        {"16-bit PCM mono", Header(1, 1, 22050, 2, 16), PA_SAMPLE_S16LE},
        {"8-bit PCM, unsigned", Header(1, 1, 11025, 1, 8), PA_SAMPLE_U8},
        {"24-bit PCM stereo", Header(1, 2, 48000, 6, 24), PA_SAMPLE_S24LE},
        {"32-bit PCM", Header(1, 1, 44100, 4, 32), PA_SAMPLE_S32LE},
        {"32-bit float stereo", Header(3, 2, 44100, 8, 32), PA_SAMPLE_FLOAT32LE},
        {"A-law", Header(6, 1, 8000, 1, 8), PA_SAMPLE_ALAW},
        {"mu-law", Header(7, 1, 8000, 1, 8), PA_SAMPLE_ULAW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spec = SampleFormat(c.header);
        // Stops the test here, since the checks below dereference the result.
        ASSERT_TRUE(spec);
        EXPECT_EQ(spec->format, c.format);
        EXPECT_EQ(spec->rate, c.header.samplesPerSecond);
        EXPECT_EQ(spec->channels, c.header.channels);
    }
}

TEST(SampleFormat, RefusesWhatWouldNotPlayAsStored)
{
    // Apart from the fault a row is named for, its numbers agree, so no other check can hide a
    // missing one: 40 channels of 2 bytes do make a frame of 80. The frame size row says 2 where
    // two 16-bit channels need 4.
    const struct {
        const char* name;
        WaveHeader header;
    } cases[] = {
        {"Microsoft ADPCM", Header(2, 2, 22050, 1024, 4)},
        {"12-bit PCM", Header(1, 1, 22050, 2, 12)},
        {"64-bit float", Header(3, 1, 44100, 8, 64)},
        {"frame size not that of the samples", Header(1, 2, 22050, 2, 16)},
        {"no channels", Header(1, 0, 22050, 0, 16)},
        {"more channels than PulseAudio takes", Header(1, 40, 22050, 80, 16)},
        {"rate 0", Header(1, 1, 0, 2, 16)},
        {"rate beyond PulseAudio's", Header(1, 1, 1000000, 2, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrongly accepted header doesn't end the loop, so the remaining rows are still tried.
        EXPECT_FALSE(SampleFormat(c.header));
    }
}

}  // namespace
