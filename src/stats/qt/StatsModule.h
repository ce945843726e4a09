#pragma once
// The entry of the statistics window's module. The window and Qt Charts are
// built into a shared library of their own (MARLUNE_STATS_MODULE, beside
// the program) which the program loads when the player first opens the
// window, so a run that never shows it never loads them. The program finds
// the entry by its name, kShowStatsEntry, which changes whenever its
// arguments do, so that a module of another version is told as such.
#include <cstdint>

class QWidget;

// Shows the statistics window over the history file `historyPath`, starting
// with `group` (0 English, 1 Chinese), modal over `owner`, until the player
// closes it. The readings of the characters come from the hint table in
// the data directory `dataDir`, their order by frequency from its common
// words, when they can be read.
extern "C" void MarluneShowStatistics(const char* historyPath, const char* dataDir, int32_t group, QWidget* owner);

using ShowStatsFunction = decltype(&MarluneShowStatistics);
constexpr const char* kShowStatsEntry = "MarluneShowStatistics";
