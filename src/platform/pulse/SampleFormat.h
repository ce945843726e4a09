#pragma once
// The PulseAudio sample format of a WAVE sound, so that its data can be
// played as it is stored.
#include <pulse/sample.h>

#include <optional>

#include "platform/WaveHeader.h"

// Integer PCM of 8 (unsigned), 16, 24 or 32 bits, 32-bit float, A-law and
// mu-law, little-endian and interleaved as WAVE stores them; nothing for
// compressed formats (ADPCM and the like), for a frame size that does not
// match the samples, or for a rate or channel count PulseAudio refuses.
std::optional<pa_sample_spec> SampleFormat(const WaveHeader& header);
