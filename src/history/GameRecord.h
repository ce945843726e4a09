#pragma once
// One finished game as the history keeps it, and one character's counts in
// a game or over many games.
#include <cstdint>
#include <string>

#include "history/TextSource.h"

// The bits of GameRecord::hints: the pinyin and the wubi code shown, and
// shown for every framed block rather than only after a miss on it.
constexpr int32_t kHintPinyin = 1;
constexpr int32_t kHintWubi = 2;
constexpr int32_t kHintAlways = 4;

struct GameRecord {
    int64_t endedAt = 0;  // seconds since 1970-01-01 UTC
    int32_t group = 0;    // 0 English, 1 Chinese
    int32_t simple = 0;   // 1 SIMPLE mode, 0 NORMAL
    int32_t tenths = 0;   // game time
    int32_t score = 0;
    int32_t got = 0;
    int32_t lost = 0;  // zero or negative, as the panel shows it
    int32_t skips = 0;
    int32_t gotPerMinute = 0;
    int32_t lostPerMinute = 0;
    int32_t lap = 0;
    int32_t typeLevel = 0;
    int32_t rank = -1;  // place in the high-score table, -1 when none
    std::string name;   // UTF-8; empty when the game ended without a name
    int32_t hints = 0;  // which of the game's own hints were on at any time of it (kHint... bits), 0 none
    TextSource source = TextSource::Texts;  // where its characters came from

    bool operator==(const GameRecord&) const = default;
};

struct CharCount {
    std::string ch;  // UTF-8
    int64_t right = 0;
    int64_t wrong = 0;
    int64_t skipped = 0;

    bool operator==(const CharCount&) const = default;
};
