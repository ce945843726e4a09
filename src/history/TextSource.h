#pragma once
// Where the characters of a game come from: the shipped texts (the game's
// own behaviour, the default, and every game recorded before there were
// other sources) or one of the practice sources. A game on any source but
// the texts is a practice game.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TextSource : int32_t {
    Texts = 0,   // 诗文: the shipped texts
    Common = 1,  // 常用字: the 3,755 level-1 characters in words
    Missed = 2,  // 易错字: the player's own weak characters
    Own = 3,     // 自选文本: a text file of the player's own
};
constexpr int32_t kTextSources = 4;

// The sources' names by TextSource, as the history and the settings file
// store them and the data tool takes and prints them.
inline constexpr std::array<std::string_view, kTextSources> kTextSourceNames = {"texts", "common", "missed", "own"};

std::string_view TextSourceName(TextSource source);
// The source's title as the player reads it (UTF-8): 诗文, 常用字, 易错字,
// 自选文本.
std::string_view TextSourceTitle(TextSource source);
// The source of a name, or nothing for a name not known.
std::optional<TextSource> TextSourceNamed(std::string_view name);
