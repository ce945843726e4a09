#pragma once
// Which of the recorded games the statistics take.
#include <cstdint>
#include <optional>

#include "history/TextSource.h"

struct GameFilter {
    int32_t group = -1;  // 0 English, 1 Chinese, -1 both
    // Only the games that ended at or after this time (seconds since
    // 1970-01-01 UTC); 0 takes them all.
    int64_t since = 0;
    // Only the games on this source; nothing takes those of every source.
    std::optional<TextSource> source = std::nullopt;
    // Only the games played with hints on (1) or without any (0); -1 takes
    // them all.
    int32_t hints = -1;
};
