#pragma once
// marlune-data history [--csv] [--chars] [FILE]: the games of the history
// database, oldest first, or the totals per character, as JSON lines or CSV.
#include <string>
#include <vector>

// The usage lines of the command.
extern const char* const kHistoryUsage;
// Runs the command; returns the exit status, or -1 for a usage error.
int History(const std::vector<std::string>& args);
