#pragma once
// The game's sound cues on Qt: the embedded sounds played through the
// PulseAudio output, in the modes of the cue player.
//
// Nothing connects at construction. The first cue (or a warm-up shortly
// after start-up, whichever comes first) connects to the sound server in the
// output's own thread; when there is none every cue silently does nothing
// from then on. Nothing waits for a sound or for the server.
#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/CuePlayer.h"
#include "platform/pulse/PulseCueOutput.h"

// Every embedded sound by cue number: the WAVE file's bytes where the
// program's resources hold them (nothing is copied).
std::map<int32_t, std::string_view> EmbeddedSounds();

// The length in milliseconds of each of `sounds` (WAVE files by cue number),
// read from their headers; of every embedded sound.
std::map<int32_t, int32_t> CueLengthsMs(const std::map<int32_t, std::string_view>& sounds);
std::map<int32_t, int32_t> EmbeddedCueLengthsMs();

class QtSoundCues : public CueSink {
public:
    // Schedules the warm-up `warmUpMs` after the event loop starts (negative:
    // none, the first cue connects the output).
    explicit QtSoundCues(int warmUpMs = 1000);
    // The same over sounds already listed (the embedded ones are listed once).
    QtSoundCues(int warmUpMs, const std::map<int32_t, std::string_view>& sounds);
    void PlayCue(int32_t cue, CueMode mode) override { m_player.Play(cue, mode); }

    PulseCueOutput m_output;
    QElapsedTimer m_clock;
    CuePlayer m_player;
    QObject m_warmUpContext;  // cancels the warm-up if the cues go first
};
