#pragma once
// marlune-data hint TEXT: the hint of each character of TEXT, read in
// context as the game reads a row, as JSON lines.
#include <string>
#include <vector>

// The usage lines of the command.
extern const char* const kHintUsage;
// Runs the command; returns the exit status, or -1 for a usage error.
int Hint(const std::vector<std::string>& args);
