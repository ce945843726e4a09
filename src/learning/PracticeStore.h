#pragma once
// What a practice source gives the game: a character store of GB2312 hanzi
// (two bytes each, lead byte first, as the document's store holds them)
// that the Chinese group's selection draws its runs from as it does from
// the shipped texts, or the reason it cannot be made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The store check's size: the Chinese group is played only on a store whose
// last byte lies beyond this, more than 40,000 bytes (20,001 characters).
constexpr int32_t kChineseGroupBytes = 40000;

struct PracticeText {
    std::string store;    // GB2312 hanzi, two bytes each
    std::string problem;  // empty when the store is made: else what the player is told
    int64_t kept = 0;     // what the input gave: a text's hanzi, the words, the weak characters
    int64_t dropped = 0;  // the other characters of a text (whitespace aside), left out
};

// Lays pieces of text (each GB2312 hanzi) one after another into a store:
// all of them, in a new order each time (the first time in their own order
// when `keepFirstOrder`), again and again until the store is longer than
// kChineseGroupBytes, and never longer than `maxBytes` (cut at a
// character). Empty when the pieces hold nothing.
std::string LayOutStore(std::vector<std::string> pieces, uint32_t seed, bool keepFirstOrder, size_t maxBytes);
