#pragma once
// The kind tags of the document's files, as the four bytes at the start of
// each: a save record, a character data file, a score table.
#include <cstdint>
#include <cstring>

inline constexpr char kTagSaveRecord[4] = {'M', 'L', 'A', 'S'};
inline constexpr char kTagCharData[4] = {'M', 'L', 'C', 'H'};
inline constexpr char kTagScoreTable[4] = {'M', 'L', 'M', 'L'};

// Whether the four bytes at `tag` are that tag.
inline bool TagIs(const uint8_t* tag, const char (&expected)[4]) { return std::memcmp(tag, expected, 4) == 0; }
