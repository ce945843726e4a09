#include "platform/CuePlayer.h"

#include <utility>

CuePlayer::CuePlayer(CueOutput& output, std::function<int64_t()> nowMs, std::map<int32_t, int32_t> lengthsMs)
    : m_output(output), m_nowMs(std::move(nowMs)), m_lengthsMs(std::move(lengthsMs))
{
}

bool CuePlayer::IsSounding() const { return m_nCurrentCue != 0 && m_nowMs() < m_nEndMs; }

void CuePlayer::Play(int32_t cue, CueMode mode)
{
    const auto length = m_lengthsMs.find(cue);
    if (length == m_lengthsMs.end())
        return;
    if (mode == CueMode::Yielding && IsSounding())
        return;
    // The output may still be playing the tail of a cue whose time is up;
    // stopping it keeps to one sound at a time.
    if (m_nCurrentCue != 0)
        m_output.Stop();
    m_output.Start(cue);
    m_nCurrentCue = cue;
    m_nEndMs = m_nowMs() + length->second;
}
