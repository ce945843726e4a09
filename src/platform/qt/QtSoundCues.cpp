/*
 * Finds the embedded WAVE files by cue number and plays them through an output made by a module
 * loaded at run time. PlayCue goes through Open on each cue: the first call does the loading,
 * later calls only report how it went. One map of sounds feeds both the output and the player's
 * table of lengths.
 */
#include "platform/qt/QtSoundCues.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <utility>

#include "ResourceFiles.h"
#include "platform/WaveHeader.h"
#include "platform/pulse/SoundModule.h"

std::map<int32_t, std::string_view> EmbeddedSounds()
{
    std::map<int32_t, std::string_view> sounds;
    // Listed without a name filter: Qt matches one with its regular
    // expression library, whose code nothing else of the start-up needs.
    const QStringList names = QDir(QFileInfo(SoundResourcePath(0)).path()).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".wav")))
            continue;
        bool ok = false;
        // The whole base name must be a number: "7.wav" is cue 7, while "7b.wav" and "7.old.wav"
        // are skipped.
        const int32_t cue = QFileInfo(name).completeBaseName().toInt(&ok);
        if (!ok)
            continue;
        if (const auto bytes = ResourceBytes(SoundResourcePath(cue)))
            sounds[cue] = std::string_view(bytes->data(), size_t(bytes->size()));
    }
    return sounds;
}

std::map<int32_t, int32_t> CueLengthsMs(const std::map<int32_t, std::string_view>& sounds)
{
    std::map<int32_t, int32_t> lengths;
    // A sound whose header cannot be read gets no entry rather than a length of 0.
    for (const auto& [cue, file] : sounds)
        if (const auto header = ReadWaveHeader(file))
            lengths[cue] = header->DurationMs();
    return lengths;
}

std::map<int32_t, int32_t> EmbeddedCueLengthsMs() { return CueLengthsMs(EmbeddedSounds()); }

QtSoundCues::QtSoundCues(const QString& modulePath) : m_module(modulePath) {}

void QtSoundCues::PlayCue(int32_t cue, CueMode mode)
{
    if (Open())
        m_player->Play(cue, mode);
}

bool QtSoundCues::Open()
{
    // The flag is set before the attempt, so a failed load is not repeated: m_pOutput stays null
    // and later cues return false here.
    if (std::exchange(m_bOpened, true))
        return m_pOutput != nullptr;
    const auto newOutput = reinterpret_cast<NewCueOutputFunction>(m_module.Entry(kNewCueOutputEntry));
    if (!newOutput) {
        // The game goes on without sound; the reason names the file.
        std::fprintf(stderr, "marlune: no sound: %s\n", m_module.m_strReason.c_str());
        return false;
    }
    const std::map<int32_t, std::string_view> sounds = EmbeddedSounds();
    m_pOutput.reset(newOutput(sounds));
    m_clock.start();
    // Made last, as it needs the output and its callback reads the running clock.
    m_player.emplace(
        *m_pOutput, [this] { return m_clock.elapsed(); }, CueLengthsMs(sounds));
    return true;
}
