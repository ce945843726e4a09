#pragma once
// The game's sound cues on Qt: the embedded sounds played through one
// QSoundEffect per cue, in the modes of the cue player.
//
// Nothing is checked or loaded at construction. The first cue (or a warm-up
// shortly after start-up, whichever comes first) looks for an audio output;
// when there is none (no sound server, no device) every cue silently does
// nothing from then on. Otherwise the effects are made once and load in the
// background; a cue requested while its sound is still loading plays as soon
// as it is loaded. Nothing waits for a sound. Each loaded effect is primed
// (started and stopped unheard), so that the first play of every cue comes
// out whole.
#include <QElapsedTimer>
#include <QSoundEffect>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "platform/CuePlayer.h"

class QtCueOutput final : public CueOutput {
public:
    void Start(int32_t cue) override;
    void Stop() override;

    // Looks for an audio output and makes the effects, once.
    void Prepare();
    // Starts and stops the effect, unheard, once it has loaded: the first
    // start of an effect sets up its output, and a cue played while that
    // happens loses its first 0.05 to 0.1 s.
    void Prime(QSoundEffect& effect);

    enum class State { Unchecked, Silent, Ready };
    State m_state = State::Unchecked;
    std::map<int32_t, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect* m_pLast = nullptr;
    std::set<const QSoundEffect*> m_played;  // started by a cue
};

// The length in milliseconds of every embedded sound, by cue number, read
// from the sounds' headers.
std::map<int32_t, int32_t> EmbeddedCueLengthsMs();

class QtSoundCues : public CueSink {
public:
    // Schedules the warm-up `warmUpMs` after the event loop starts (negative:
    // none, the first cue prepares the output).
    explicit QtSoundCues(int warmUpMs = 1000);
    void PlayCue(int32_t cue, CueMode mode) override { m_player.Play(cue, mode); }

    QtCueOutput m_output;
    QElapsedTimer m_clock;
    CuePlayer m_player;
    QObject m_warmUpContext;  // cancels the warm-up if the cues go first
};
