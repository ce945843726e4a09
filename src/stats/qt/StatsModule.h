#pragma once
// The entry of the statistics window's module. The window and Qt Charts are
// built into a shared library of their own (MARLUNE_STATS_MODULE, beside
// the program) which the program loads when the player first opens the
// window, so a run that never shows it never loads them. The program finds
// the entry by its name, kShowStatsEntry.
#include <cstdint>

class QWidget;

// Shows the statistics window over the history file `historyPath`, starting
// with `group` (0 English, 1 Chinese), modal over `owner`, until the player
// closes it.
extern "C" void MarluneShowStats(const char* historyPath, int32_t group, QWidget* owner);

using ShowStatsFunction = decltype(&MarluneShowStats);
constexpr const char* kShowStatsEntry = "MarluneShowStats";
