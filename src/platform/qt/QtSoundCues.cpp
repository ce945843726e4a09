#include "QtSoundCues.h"

#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>

#include "ResourceFiles.h"
#include "platform/WaveHeader.h"

namespace {

// The cue numbers that have a sound among the resources.
std::vector<int32_t> EmbeddedCues()
{
    std::vector<int32_t> cues;
    const QStringList names = QDir(QFileInfo(SoundResourcePath(0)).path()).entryList({"*.wav"}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        const int32_t cue = QFileInfo(name).completeBaseName().toInt(&ok);
        if (ok)
            cues.push_back(cue);
    }
    return cues;
}

// The pause between the two starts of an effect's priming.
constexpr int kSecondPrimeMs = 50;

}  // namespace

void QtCueOutput::Prepare()
{
    if (m_state != State::Unchecked)
        return;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_state = State::Silent;
        return;
    }
    for (int32_t cue : EmbeddedCues()) {
        auto effect = std::make_unique<QSoundEffect>();
        Prime(*effect);
        effect->setSource(QUrl("qrc" + SoundResourcePath(cue)));
        m_effects[cue] = std::move(effect);
    }
    m_state = State::Ready;
}

void QtCueOutput::Prime(QSoundEffect& effect)
{
    QSoundEffect* primed = &effect;
    // Started and stopped at once, nothing reaches the sound server to be
    // heard, but the output is set up; a second time a little later sets up
    // what the first left undone.
    const auto startAndStop = [this, primed] {
        if (m_played.contains(primed))
            return;
        primed->play();
        primed->stop();
    };
    QObject::connect(primed, &QSoundEffect::statusChanged, primed, [primed, startAndStop] {
        if (primed->status() != QSoundEffect::Ready)
            return;
        startAndStop();
        QTimer::singleShot(kSecondPrimeMs, primed, startAndStop);
    });
}

void QtCueOutput::Start(int32_t cue)
{
    Prepare();
    const auto it = m_effects.find(cue);
    if (it == m_effects.end())
        return;
    m_pLast = it->second.get();
    // Played for real (perhaps queued until it has loaded): not primed after.
    m_played.insert(m_pLast);
    m_pLast->play();
}

void QtCueOutput::Stop()
{
    if (m_pLast)
        m_pLast->stop();
}

std::map<int32_t, int32_t> EmbeddedCueLengthsMs()
{
    std::map<int32_t, int32_t> lengths;
    for (int32_t cue : EmbeddedCues()) {
        QFile file(SoundResourcePath(cue));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The header with the data length comes first; the samples need not
        // be read.
        const QByteArray head = file.read(512);
        if (const auto header = ReadWaveHeader(std::string_view(head.constData(), size_t(head.size()))))
            lengths[cue] = header->DurationMs();
    }
    return lengths;
}

QtSoundCues::QtSoundCues(int warmUpMs)
    : m_player(m_output, [this] { return m_clock.elapsed(); }, EmbeddedCueLengthsMs())
{
    m_clock.start();
    if (warmUpMs >= 0)
        QTimer::singleShot(warmUpMs, &m_warmUpContext, [this] { m_output.Prepare(); });
}
