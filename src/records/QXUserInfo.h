#pragma once
// One entry of the high-score table.
#include <cstdint>
#include <string>

class Archive;

class QXUserInfo {
public:
    std::string m_strName;  // GBK bytes, at most 16; empty means the entry is free
    int32_t m_nScore = 0;
    int32_t m_nGot = 0;
    int32_t m_nLost = 0;
    int32_t m_nPerMinute = 0;
    uint8_t m_byMinutes = 0;
    uint8_t m_bySeconds = 0;
    uint8_t m_byNew = 0;  // 255 on the entry the last insertion made or raised
    uint8_t m_bySimple = 0;
    uint32_t m_time = 0;  // seconds since 1970-01-01 UTC

    // Stored form: name, score, got, lost, time, minutes, seconds, new,
    // per-minute, simple.
    void Serialize(Archive& ar);

    bool operator==(const QXUserInfo&) const = default;
};
