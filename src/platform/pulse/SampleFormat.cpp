/*
 * Turns a parsed WAVE header into a PulseAudio sample spec, first choosing the encoding, then
 * checking channels, rate and frame size.
 */
#include "platform/pulse/SampleFormat.h"

namespace {

// WAVE format tags.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kALaw = 6;
constexpr uint16_t kMuLaw = 7;

// The PulseAudio encoding of a WAVE format tag and sample size.
std::optional<pa_sample_format_t> EncodingOf(uint16_t formatTag, uint16_t bitsPerSample)
{
    // A sample size without a match ends in nullopt, as does the 0 left by a format chunk that
    // lacks it.
    switch (formatTag) {
    case kPcm:
        switch (bitsPerSample) {
        case 8: return PA_SAMPLE_U8;
        case 16: return PA_SAMPLE_S16LE;
        case 24: return PA_SAMPLE_S24LE;
        case 32: return PA_SAMPLE_S32LE;
        }
        break;
    case kFloat:
        if (bitsPerSample == 32)
            return PA_SAMPLE_FLOAT32LE;
        break;
    case kALaw:
        if (bitsPerSample == 8)
            return PA_SAMPLE_ALAW;
        break;
    case kMuLaw:
        if (bitsPerSample == 8)
            return PA_SAMPLE_ULAW;
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<pa_sample_spec> SampleFormat(const WaveHeader& header)
{
    const auto format = EncodingOf(header.formatTag, header.bitsPerSample);
    // Checked before the cast to uint8_t, which would turn 258 channels into 2.
    if (!format || header.channels == 0 || header.channels > PA_CHANNELS_MAX)
        return std::nullopt;
    const pa_sample_spec spec{*format, header.samplesPerSecond, uint8_t(header.channels)};
    // 24-bit stereo needs frames of 6 bytes, so samples padded to 4 bytes, with a blockAlign of 8,
    // are refused.
    if (!pa_sample_spec_valid(&spec) || pa_frame_size(&spec) != header.blockAlign)
        return std::nullopt;
    return spec;
}
