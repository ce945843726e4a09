#pragma once
// Plays the game's sound cues in their two modes over a sound output that
// can start one cue and stop the one sounding. At most one cue sounds at a
// time. Whether a cue is still sounding is decided from when it started and
// its length, so the decision does not depend on how late (or whether) the
// output reports the end of a sound.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/Host.h"

class CueOutput {
public:
    virtual ~CueOutput() = default;
    // Starts the cue's sound and returns at once.
    virtual void Start(int32_t cue) = 0;
    // Stops the sound started last, if it is still playing.
    virtual void Stop() = 0;
};

class CuePlayer {
public:
    // `nowMs` is a steady clock in milliseconds; `lengthsMs` gives the length
    // of every cue that has a sound.
    CuePlayer(CueOutput& output, std::function<int64_t()> nowMs, std::map<int32_t, int32_t> lengthsMs);

    // Interrupting: whatever sounds is stopped and the cue starts.
    // Yielding: the cue starts only when nothing sounds any more.
    // A cue without a sound does nothing.
    void Play(int32_t cue, CueMode mode);

    bool IsSounding() const;

    CueOutput& m_output;
    std::function<int64_t()> m_nowMs;
    std::map<int32_t, int32_t> m_lengthsMs;
    int32_t m_nCurrentCue = 0;  // the cue started last, 0 before the first
    int64_t m_nEndMs = 0;       // when it stops sounding
};
