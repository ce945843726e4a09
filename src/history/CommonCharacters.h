#pragma once
// How well the player knows each of the 3,755 common characters (GB2312
// level 1), from the history's totals per character: the counts of each
// and the class of its accuracy, which the statistics colour it by.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "history/GameRecord.h"

class CodePage;

// The classes of a character's accuracy (its right tries among all), in the
// order the statistics list them.
enum class Mastery { Untyped, Below80, From80To95, Above95 };
constexpr size_t kMasteries = 4;
Mastery MasteryOf(const CharCount& c);

struct CommonCharacters {
    // The characters in code order, with their counts (none when never
    // typed).
    std::vector<CharCount> chars;
    // How many of them each class holds, indexed by Mastery.
    std::array<size_t, kMasteries> counts{};
};
// The common characters with their counts in `totals`; the other characters
// of `totals` are left out.
CommonCharacters CommonCharactersOf(const std::vector<CharCount>& totals, const CodePage& codePage);

// The indices (in code order) of the common characters in the order they
// first come in `words` (GB2312 byte strings, such as the words of a list
// most frequent first), then of those that never come, in code order.
std::vector<uint16_t> OrderOfFirstUse(const std::vector<std::string>& words);
