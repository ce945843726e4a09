#include "QtSoundCues.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QTimer>

#include "ResourceFiles.h"
#include "platform/WaveHeader.h"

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
        const int32_t cue = QFileInfo(name).completeBaseName().toInt(&ok);
        if (!ok)
            continue;
        // The build stores the sounds uncompressed (resources/CMakeLists.txt);
        // a compressed one would need a copy and is left out.
        const QResource resource(SoundResourcePath(cue));
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            sounds[cue] = std::string_view(reinterpret_cast<const char*>(resource.data()), size_t(resource.size()));
    }
    return sounds;
}

std::map<int32_t, int32_t> CueLengthsMs(const std::map<int32_t, std::string_view>& sounds)
{
    std::map<int32_t, int32_t> lengths;
    for (const auto& [cue, file] : sounds)
        if (const auto header = ReadWaveHeader(file))
            lengths[cue] = header->DurationMs();
    return lengths;
}

std::map<int32_t, int32_t> EmbeddedCueLengthsMs() { return CueLengthsMs(EmbeddedSounds()); }

QtSoundCues::QtSoundCues(int warmUpMs) : QtSoundCues(warmUpMs, EmbeddedSounds()) {}

QtSoundCues::QtSoundCues(int warmUpMs, const std::map<int32_t, std::string_view>& sounds)
    : m_output(sounds), m_player(m_output, [this] { return m_clock.elapsed(); }, CueLengthsMs(sounds))
{
    m_clock.start();
    if (warmUpMs >= 0)
        QTimer::singleShot(warmUpMs, &m_warmUpContext, [this] { m_output.Connect(); });
}
