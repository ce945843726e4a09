#pragma once
// The entry of the sound module. The PulseAudio output and libpulse (with
// the dozen libraries it brings: libsndfile and its codecs among them) are
// built into a shared library of their own (MARLUNE_SOUND_MODULE, beside the
// program), which the program loads when the first cue plays, so that its
// start-up neither maps them nor holds their pages. The program finds the
// entry by its name, kNewCueOutputEntry.
#include <cstdint>
#include <map>
#include <string_view>

class CueOutput;

// A new output over `sounds` (each cue's WAVE file, whose bytes must stay
// where they are as long as the output), owned by the caller.
extern "C" CueOutput* MarluneNewCueOutput(const std::map<int32_t, std::string_view>& sounds);

using NewCueOutputFunction = decltype(&MarluneNewCueOutput);
constexpr const char* kNewCueOutputEntry = "MarluneNewCueOutput";
