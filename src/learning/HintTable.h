#pragma once
// The hints of the Chinese group: for each GB2312 hanzi its readings in
// pinyin with tone marks and its wubi 86 codes, and the words in which a
// character is read otherwise than its most common way, so that the reading
// that fits a character's word can be chosen from its neighbours.
//
// The table is one file beside the program (kHintFile), made at build time
// by tools/hints from Debian's packages and read whole on the first hint.
// Its layout, integers little-endian:
//
//   offset 0   "MLHT"
//          4   uint32 version, kHintVersion
//          8   uint32 W, the number of words
//          12  uint32 T, the size of the text area
//          16  kHintCells cells of 6 bytes, one per GB2312 hanzi code in
//              code order: uint32 offset into the text area, uint16 length
//              (0: no character has that code). The code (lead, trail) is
//              cell (lead - 0xB0) * 94 + trail - 0xA1.
//          16 + 6 * kHintCells
//              W uint32 offsets into the text area of the word records,
//              ordered by the words' GB2312 bytes
//          then the text area, T bytes, to the end of the file.
//
// A character's text is UTF-8: its readings separated by spaces, the most
// common first, a tab, its full wubi code, a tab, its shortest code
// ("zhōng zhòng\tkhk\tk"). A word record is one byte n (2 to
// kLongestWord), the word's 2n GB2312 bytes, and n bytes: the place of each
// character's reading in that word among the character's readings (0 the
// first); a place beyond them stands for the first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/GbCharacters.h"

class FileSystem;

constexpr const char* kHintFile = "marlune-hints.dat";
constexpr char kHintTag[4] = {'M', 'L', 'H', 'T'};
constexpr uint32_t kHintVersion = 1;
// One cell for each GB2312 hanzi code.
constexpr uint32_t kHintCells = kHanziCodes;
constexpr size_t kHintHeaderSize = 16;
constexpr size_t kHintCellSize = 6;
// The longest word the table holds, in characters.
constexpr size_t kLongestWord = 4;

// The hint of one character in its text.
struct CharHint {
    std::string pinyin;                 // the reading that fits its word, else its most common one
    std::vector<std::string> readings;  // every reading, the most common first
    std::string wubi;                   // full wubi 86 code
    std::string wubiShort;              // shortest code
    bool operator==(const CharHint&) const = default;
};

// The cell of a GB2312 hanzi code, or -1 for any other code.
int32_t HintCell(Gb2312Code ch);

class HintTable {
public:
    // Reads and checks the whole file; false, with the table left empty, when
    // it is missing, unreadable or not a sound table.
    bool Load(const FileSystem& files, const std::string& path);
    // The same from the file's bytes.
    bool LoadBytes(std::string bytes);
    bool IsLoaded() const { return !m_bytes.empty(); }

    // The hint of text[index] read among its neighbours, which stand in
    // typing order (anything but a GB2312 character as {0, 0}); nothing when the table has no such character (or the
    // index is outside the text).
    std::optional<CharHint> HintAt(std::span<const Gb2312Code> text, size_t index) const;

private:
    // The character's text ("readings\tfull\tshort"); empty when none.
    std::string_view CharText(Gb2312Code ch) const;
    // The reading places of the word of exactly these characters (one byte
    // each); empty when the table has no such word.
    std::string_view FindWord(std::span<const Gb2312Code> word) const;

    std::string m_bytes;
    uint32_t m_nWords = 0;
    size_t m_nTextStart = 0;
};
