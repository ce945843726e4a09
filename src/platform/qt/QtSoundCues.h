#pragma once
// The game's sound cues on Qt: the embedded sounds played through the sound
// module's output, in the modes of the cue player.
//
// Nothing is done before the first cue. It lists the sounds, loads the sound
// module (platform/pulse/SoundModule.h) and starts its output connecting to
// the sound server in the output's own thread; the cue sounds once its
// stream is open. When the module cannot be loaded, or there is no server,
// every cue silently does nothing from then on. Nothing waits for a sound
// or for the server.
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/CuePlayer.h"
#include "platform/qt/ProgramModule.h"

// Every embedded sound by cue number: the WAVE file's bytes where the
// program's resources hold them (nothing is copied).
std::map<int32_t, std::string_view> EmbeddedSounds();

// The length in milliseconds of each of `sounds` (WAVE files by cue number),
// read from their headers; of every embedded sound.
std::map<int32_t, int32_t> CueLengthsMs(const std::map<int32_t, std::string_view>& sounds);
std::map<int32_t, int32_t> EmbeddedCueLengthsMs();

class QtSoundCues : public CueSink {
public:
    // `modulePath` is the sound module's file.
    explicit QtSoundCues(const QString& modulePath);
    void PlayCue(int32_t cue, CueMode mode) override;

    // Loads the module and makes the output and the player, the first time;
    // whether there is an output.
    bool Open();

    ProgramModule m_module;
    bool m_bOpened = false;
    std::unique_ptr<CueOutput> m_pOutput;  // made by the module
    QElapsedTimer m_clock;
    std::optional<CuePlayer> m_player;
};
