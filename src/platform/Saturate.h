#pragma once
// 32-bit values worked out in 64 bits and kept within 32: the positions and
// counters a save file brings back may sit anywhere, and moving them on must
// never overflow.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Geometry.h"

inline int32_t Saturated(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Adds to a counter, stopping at either end of its range.
inline void SaturatingAdd(int32_t& counter, int64_t delta)
{
    counter = Saturated(int64_t{counter} + delta);
}

// `r` moved by (dx, dy), its edges kept within 32 bits.
inline Rect Moved(const Rect& r, int32_t dx, int32_t dy)
{
    return Rect{Saturated(int64_t{r.left} + dx), Saturated(int64_t{r.top} + dy), Saturated(int64_t{r.right} + dx),
                Saturated(int64_t{r.bottom} + dy)};
}
