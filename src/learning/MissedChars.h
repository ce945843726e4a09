#pragma once
// The player's weak characters, from the history's totals per character of
// one group: each weighted by its miss rate (wrong and skipped over all its
// tries), smoothed towards one miss in kPriorTries so that one miss in one
// try does not outweigh a character missed in half of a hundred tries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/GameRecord.h"
#include "learning/PracticeStore.h"

class CodePage;

// How many different characters must have been missed before the group's
// 易错字 can be practised: among the Chinese group's hanzi, and among the
// English group's characters (far fewer of them).
constexpr int32_t kLeastMissedHanzi = 20;
constexpr int32_t kLeastMissedEnglish = 5;
// The smoothing: every character counts as if it had been tried
// kPriorTries times more and missed once in them.
constexpr double kPriorTries = 10;

// The smoothed miss rate of a character's counts.
double MissWeight(const CharCount& counts);

struct WeakChar {
    uint8_t lead = 0;  // GB2312 code, or the ASCII code with trail 0
    uint8_t trail = 0;
    double weight = 0;
};

// The missed GB2312 hanzi among a Chinese group's totals (UTF-8), with
// their weights, most weight first.
std::vector<WeakChar> WeakHanzi(const std::vector<CharCount>& totals, const CodePage& codePage);
// How many of the English group's characters (32 to 126) were ever missed.
int32_t MissedEnglishCount(const std::vector<CharCount>& totals);

// The store of a 易错字 game of the Chinese group: each weak character in
// pieces in proportion to its weight, every other piece the character with
// the one before or after it at a place of the shipped texts' store
// (`texts`, GB2312 hanzi) where it stands, so that the runs stay readable,
// the others the character alone (or all of them, for a character the texts
// lack). `problem` says so when fewer than kLeastMissedHanzi characters
// were ever missed.
PracticeText MakeMissedStore(const std::vector<CharCount>& totals, std::string_view texts, const CodePage& codePage,
                             uint32_t seed, size_t maxBytes);

// The English group's 易错字: a weight for each code 0 to 127, the smoothed
// miss rate (in millionths) of every printable code from 32 to 126, one
// never typed counting as missed once in kPriorTries; the selection draws
// the codes of its level's set in proportion to them.
using EnglishWeights = std::array<uint32_t, 128>;
EnglishWeights MakeEnglishWeights(const std::vector<CharCount>& totals);

// What the player is told when there is too little history for the group's
// 易错字 (`missed` characters ever missed); empty when there is enough.
std::string TooFewMissedProblem(int32_t group, int32_t missed);
