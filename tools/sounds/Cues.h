#pragma once
// The thirteen sounds of the game, each built for its role and length and
// written under its cue number (platform/ResourceIds.h).
#include <vector>

#include "platform/ResourceIds.h"

struct CueSound {
    int cue = 0;
    const char* role = "";
    std::vector<short> samples;  // mono, 16-bit, kSampleRate
};

std::vector<CueSound> MakeCueSounds();
