#pragma once
// A made-up history of many games, for the statistics window's benchmark
// and its picture: a player who gets faster and more accurate over the
// games, and misses some characters more often than others. Always the same
// for the same arguments.
#include <cstdint>
#include <string>

// Appends `games` games of `group` (0 English, 1 Chinese) with
// `charsPerGame` different characters each (at most 95 in English, 400 in
// Chinese) to the history at `path`. False when it cannot be written.
bool WriteSampleHistory(const std::string& path, int32_t games, int32_t charsPerGame, int32_t group);
