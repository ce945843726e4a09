#pragma once
// The game clock in tenths of a second.
#include <cstdint>

class Archive;

class QXTimer {
public:
    int32_t m_nMinutes = 0;
    int32_t m_nSeconds = 0;
    int32_t m_nTenths = 0;
    int32_t m_nTotalTenths = 0;

    // Advances the clock by n tenths and returns n.
    int32_t Tick(int32_t n);
    void Reset(int32_t minutes, int32_t seconds, int32_t tenths);
    // The 16-byte stored form: minutes, seconds, tenths, total tenths.
    void Serialize(Archive& ar);

    bool operator==(const QXTimer&) const = default;
};
