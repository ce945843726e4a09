#pragma once
// A made-up history of many games, for the statistics window's benchmark
// and its picture: a player who gets faster and more accurate over the
// games, and misses some characters more often than others. Always the same
// for the same arguments.
#include <cstdint>
#include <string>

// Appends `games` games of `group` (0 English, 1 Chinese) with
// `charsPerGame` different characters each (at most 95 in English, 3,755
// in Chinese: the common characters, 400 of the most common first) to the
// history at `path`, a game every 15 minutes, the last ending at
// `lastEndedAt` (seconds since 1970; 0: the first on 2025-12-17). False when
// it cannot be written.
bool WriteSampleHistory(const std::string& path, int32_t games, int32_t charsPerGame, int32_t group,
                        int64_t lastEndedAt = 0);
