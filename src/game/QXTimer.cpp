/*
 * Counts elapsed tenths twice: as carried minutes, seconds and tenths, and as one running total.
 */
#include "QXTimer.h"

#include "platform/Archive.h"

int32_t QXTimer::Tick(int32_t n)
{
    m_nTotalTenths += n;
    m_nTenths += n;
    // Division carries any excess: 9 tenths plus 13 gives 2 seconds, 2 tenths.
    if (m_nTenths > 9) {
        m_nSeconds += m_nTenths / 10;
        m_nTenths = m_nTenths % 10;
    }
    if (m_nSeconds >= 60) {
        m_nMinutes += m_nSeconds / 60;
        m_nSeconds = m_nSeconds % 60;
    }
    return n;
}

void QXTimer::Reset(int32_t minutes, int32_t seconds, int32_t tenths)
{
    m_nMinutes = minutes;
    m_nSeconds = seconds;
    m_nTenths = tenths;
    m_nTotalTenths = tenths + 10 * seconds + 600 * minutes;
}

void QXTimer::Serialize(Archive& ar)
{
    // Transfer order is the saved layout.
    ar.Transfer(m_nMinutes);
    ar.Transfer(m_nSeconds);
    ar.Transfer(m_nTenths);
    ar.Transfer(m_nTotalTenths);
}
