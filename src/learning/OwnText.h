#pragma once
// A text file of the player's own as a practice source: UTF-8, GB18030 or
// GBK, told apart by its bytes; its GB2312 hanzi are kept in their order and
// everything else is left out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "learning/PracticeStore.h"

class CodePage;

// The fewest hanzi an own text must give.
constexpr int64_t kLeastOwnChars = 200;
// What of a file is read: its start, enough for a full store in any of the
// encodings. A longer file gives what its start holds.
constexpr size_t kLongestOwnText = 8 * 1024 * 1024;

enum class TextEncoding {
    Utf8,     // well-formed UTF-8 (ASCII alone too)
    Gb18030,  // GB18030, and so GBK and GB2312, which are part of it
    None,     // neither: a binary file, or text in another encoding
};

// How a file's bytes are read: UTF-8 when they are well-formed UTF-8,
// GB18030 when they are (allowing a damaged byte in a hundred), neither
// when a NUL byte or more damage shows they are not such text.
TextEncoding EncodingOf(std::string_view bytes);

// The store of a 自选文本 game: the text's hanzi in their order, then
// repeated (its phrases, the runs of hanzi between other characters, in a
// new order each time) until the store is long enough. `kept` and
// `dropped` count the hanzi and the other characters (whitespace aside);
// `problem` tells a text that is no text or holds fewer than
// kLeastOwnChars hanzi.
PracticeText MakeOwnStore(std::string_view bytes, const CodePage& codePage, uint32_t seed, size_t maxBytes);

// What the player is told of a text read: "已读入 N 个汉字" and what was
// left out.
std::string OwnTextReport(const PracticeText& made);
// What the player is told of an own text at `path` that cannot be read,
// with the reason an errno value `error` gives.
std::string OwnTextUnreadable(const std::string& path, int error);
