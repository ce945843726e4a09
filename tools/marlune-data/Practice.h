#pragma once
// marlune-data practice SOURCE [--group english|chinese] [--history FILE]
// [TEXTFILE]: the characters a practice source gives, as the game would
// make them.
#include <string>
#include <vector>

// The usage lines of the command.
extern const char* const kPracticeUsage;
// Runs the command; returns the exit status, or -1 for a usage error.
int Practice(const std::vector<std::string>& args);
