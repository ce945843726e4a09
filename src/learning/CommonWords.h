#pragma once
// The practice words of the 3,755 common characters (GB2312's level-1
// hanzi): every one of them in up to two of the most frequent words of a
// word-frequency list that hold it, so that the runs of a 常用字 game read
// as words.
//
// They are one file beside the program (kCommonWordsFile), made at build
// time by tools/common-words from python3-jieba's dict.txt: GB2312 text,
// one word a line with LF line ends, each word 1 to 4 level-1 hanzi, the
// most frequent words first; a character that is in no such word stands
// alone on a line of its own, after the words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learning/PracticeStore.h"

class CodePage;

constexpr const char* kCommonWordsFile = "mlcommon.txt";
// How many words each character is given at most.
constexpr int32_t kWordsPerChar = 2;

// The file's text from a word-frequency list in UTF-8, one word a line
// followed by its count and anything else, blank-separated (dict.txt's
// "word count tag"): the words of 2 to 4 level-1 hanzi, most frequent first
// (in the list's order among equal counts), each taken while one of its
// characters has fewer than kWordsPerChar words; then the characters left
// without a word, in code order.
std::string SelectCommonWords(std::string_view list, const CodePage& codePage);

// The words of the file (each line's level-1 hanzi; a line without any
// gives none).
std::vector<std::string> ReadCommonWords(std::string_view text);

// The store of a 常用字 game: the file's words in a new order each time,
// repeated until the store is long enough; `problem` says the file is
// missing when `text` holds no word.
PracticeText MakeCommonStore(std::string_view text, uint32_t seed, size_t maxBytes);
