#include "records/QXTimer.h"

#include "platform/Archive.h"

namespace {
// Sums in two's complement without overflow: a clock read from a save file
// may hold any values, and a game must never stop on them.
int32_t WrappingSum(int32_t a, int64_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

int32_t QXTimer::Tick(int32_t n)
{
    m_nTotalTenths = WrappingSum(m_nTotalTenths, n);
    m_nTenths = WrappingSum(m_nTenths, n);
    if (m_nTenths > 9) {
        m_nSeconds = WrappingSum(m_nSeconds, m_nTenths / 10);
        m_nTenths = m_nTenths % 10;
    }
    if (m_nSeconds >= 60) {
        m_nMinutes = WrappingSum(m_nMinutes, m_nSeconds / 60);
        m_nSeconds = m_nSeconds % 60;
    }
    return n;
}

void QXTimer::Reset(int32_t minutes, int32_t seconds, int32_t tenths)
{
    m_nMinutes = minutes;
    m_nSeconds = seconds;
    m_nTenths = tenths;
    m_nTotalTenths = WrappingSum(WrappingSum(tenths, int64_t{10} * seconds), int64_t{600} * minutes);
}

void QXTimer::Serialize(Archive& ar)
{
    ar.Transfer(m_nMinutes);
    ar.Transfer(m_nSeconds);
    ar.Transfer(m_nTenths);
    ar.Transfer(m_nTotalTenths);
}
