/*
 * Makes the PulseAudio cue output behind an entry with C linkage.
 */
#include "platform/pulse/SoundModule.h"

#include "platform/pulse/PulseCueOutput.h"

extern "C" CueOutput* MarluneNewCueOutput(const std::map<int32_t, std::string_view>& sounds)
{
    return new PulseCueOutput(sounds);
}
