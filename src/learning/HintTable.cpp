/*
 * Loads the hint table into one byte string and answers lookups straight from those bytes.
 * LoadBytes checks the sizes, every cell and every word record once, and the private lookups then
 * rely on that instead of checking again. HintAt starts from a character's own text, then tries
 * the words around it to choose among its readings. The string views the lookups return point into
 * m_bytes, so they hold only until the table is loaded again.
 */
#include "learning/HintTable.h"

#include <algorithm>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/GbCharacters.h"

namespace {

// The table is a few hundred kilobytes; a file far beyond that is no table.
constexpr size_t kLongestTable = 16 * 1024 * 1024;

uint32_t Read32(std::string_view bytes, size_t at)
{
    // Each byte goes through uint8_t first, since a signed char of 0x80 or more would otherwise
    // spread its sign over the higher bits. The bytes 10 01 00 00 (hex) give 0x110.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

uint16_t Read16(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The word of a record (its GB2312 bytes) and the places of its readings,
// when the record lies whole inside `text`.
bool SplitWord(std::string_view text, size_t at, std::string_view& word, std::string_view& places)
{
    if (at >= text.size())
        return false;
    const size_t n = static_cast<uint8_t>(text[at]);
    // A record takes 1 + 3n bytes, so a two-character word needs 7 from its start.
    if (n < 2 || n > kLongestWord || at + 1 + 3 * n > text.size())
        return false;
    word = text.substr(at + 1, 2 * n);
    places = text.substr(at + 1 + 2 * n, n);
    return true;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    // Empty parts are kept and there is always at least one, so HintAt can take the front of the
    // readings unchecked.
    std::vector<std::string> parts;
    while (true) {
        const size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

int32_t HintCell(Gb2312Code ch)
{
    if (!IsGb2312Hanzi(ch.lead, ch.trail))
        return -1;
    return HanziIndex(ch.lead, ch.trail);
}

bool HintTable::Load(const FileSystem& files, const std::string& path)
{
    std::string bytes;
    // Asking for one byte over the limit tells a file that is too long from one of exactly the
    // limit.
    if (!files.ReadStart(path, kLongestTable + 1, bytes) || bytes.size() > kLongestTable) {
        m_bytes.clear();
        return false;
    }
    return LoadBytes(std::move(bytes));
}

bool HintTable::LoadBytes(std::string bytes)
{
    // Clearing first means that every failed check below leaves the table unloaded, even if an
    // earlier one was held.
    m_bytes.clear();
    const std::string_view all = bytes;
    if (all.size() < kHintHeaderSize || all.substr(0, 4) != std::string_view(kHintTag, 4) ||
        Read32(all, 4) != kHintVersion)
        return false;
    const uint64_t words = Read32(all, 8);
    const uint64_t textSize = Read32(all, 12);
    // The sum is done in 64 bits because 4 * words can exceed 32 bits. Requiring the exact file
    // size also bounds the word count, so the index reads below stay inside the bytes.
    const uint64_t textStart = kHintHeaderSize + uint64_t{kHintCellSize} * kHintCells + 4 * words;
    if (textStart + textSize != all.size())
        return false;
    const std::string_view text = all.substr(textStart);
    // Every cell and every word record within the text area, the words in
    // order: the lookups then need no checks of their own.
    for (uint32_t cell = 0; cell < kHintCells; ++cell) {
        const size_t at = kHintHeaderSize + size_t{kHintCellSize} * cell;
        if (uint64_t{Read32(all, at)} + Read16(all, at + 4) > textSize)
            return false;
    }
    std::string_view previous;
    for (uint64_t k = 0; k < words; ++k) {
        std::string_view word, places;
        // The order must be strict, so a repeated word fails the load too; FindWord's binary
        // search depends on it.
        if (!SplitWord(text, Read32(all, kHintHeaderSize + kHintCellSize * kHintCells + 4 * k), word, places) ||
            (k > 0 && !(previous < word)))
            return false;
        previous = word;
    }
    m_nWords = static_cast<uint32_t>(words);
    m_nTextStart = static_cast<size_t>(textStart);
    m_bytes = std::move(bytes);
    return true;
}

std::string_view HintTable::CharText(Gb2312Code ch) const
{
    const int32_t cell = HintCell(ch);
    if (cell < 0 || m_bytes.empty())
        return {};
    const size_t at = kHintHeaderSize + kHintCellSize * static_cast<size_t>(cell);
    return std::string_view(m_bytes).substr(m_nTextStart + Read32(m_bytes, at), Read16(m_bytes, at + 4));
}

std::string_view HintTable::FindWord(std::span<const Gb2312Code> word) const
{
    std::string key;
    for (Gb2312Code ch : word)
        key.append({static_cast<char>(ch.lead), static_cast<char>(ch.trail)});
    // This needs a loaded table. HintAt gets here only after CharText found some text, which an
    // empty table never gives.
    const std::string_view text = std::string_view(m_bytes).substr(m_nTextStart);
    const size_t index = kHintHeaderSize + kHintCellSize * kHintCells;
    // Binary search over the ordered records.
    uint32_t low = 0, high = m_nWords;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        std::string_view found, places;
        // The result needs no test, as LoadBytes has already split every record.
        SplitWord(text, Read32(m_bytes, index + 4 * size_t{mid}), found, places);
        if (found == key)
            return places;
        if (found < key)
            low = mid + 1;
        else
            high = mid;
    }
    return {};
}

std::optional<CharHint> HintTable::HintAt(std::span<const Gb2312Code> text, size_t index) const
{
    if (index >= text.size())
        return std::nullopt;
    const std::string_view own = CharText(text[index]);
    if (own.empty())
        return std::nullopt;
    const std::vector<std::string> fields = Split(own, '\t');
    if (fields.size() != 3)
        return std::nullopt;
    CharHint hint;
    hint.readings = Split(fields[0], ' ');
    hint.pinyin = hint.readings.front();
    hint.wubi = fields[1];
    hint.wubiShort = fields[2];
    // The longest word around it that the table knows, the one starting
    // first among words of a length.
    for (size_t length = std::min(kLongestWord, text.size()); length >= 2; --length) {
        // The earliest start whose word still reaches index: for index 5 and length 4 it is 2, and
        // near the beginning it stops at 0. With index 1 in a text of 3, the tries are length 3
        // from 0, then length 2 from 0 and from 1.
        const size_t first = index + 1 >= length ? index + 1 - length : 0;
        for (size_t start = first; start <= index && start + length <= text.size(); ++start) {
            const std::string_view places = FindWord(text.subspan(start, length));
            if (!places.empty()) {
                const size_t place = static_cast<uint8_t>(places[index - start]);
                // A place beyond the readings leaves the first one set, and the search still ends
                // with this word.
                if (place < hint.readings.size())
                    hint.pinyin = hint.readings[place];
                return hint;
            }
        }
    }
    return hint;
}
