/*
 * Maps character totals and word lists onto indices 0 to kLevel1Count - 1, which follow code
 * order. CommonCharactersOf merges totals by Unicode character, then classes the sums through
 * MasteryOf; OrderOfFirstUse works on the raw GB2312 bytes and needs no code page. Neither keeps
 * state between calls.
 */
#include "history/CommonCharacters.h"

#include <unordered_map>

#include "platform/CodePage.h"

Mastery MasteryOf(const CharCount& c)
{
    // Skips count as tries: 8 right, 1 wrong and 2 skipped compare 800 with 880 and give Below80.
    const int64_t tries = c.right + c.wrong + c.skipped;
    if (tries == 0)
        return Mastery::Untyped;
    // In whole numbers, so that exactly 80 % and 95 % fall in the middle
    // class as the legend says.
    if (100 * c.right < 80 * tries)
        return Mastery::Below80;
    if (100 * c.right > 95 * tries)
        return Mastery::Above95;
    return Mastery::From80To95;
}

CommonCharacters CommonCharactersOf(const std::vector<CharCount>& totals, const CodePage& codePage)
{
    CommonCharacters common;
    common.chars.resize(kLevel1Count);
    std::unordered_map<char32_t, size_t> indexOf;
    indexOf.reserve(kLevel1Count);
    for (size_t i = 0; i < kLevel1Count; ++i) {
        const char32_t ch = codePage.FromGb2312(Level1Code(i)).value_or(U'\uFFFD');
        common.chars[i].ch = EncodeUtf8(std::u32string(1, ch));
        // If several codes fall back to U+FFFD, emplace keeps the first index.
        indexOf.emplace(ch, i);
    }
    for (const CharCount& total : totals) {
        const std::u32string ch = DecodeUtf8(total.ch);
        if (ch.size() != 1)
            continue;
        const auto found = indexOf.find(ch[0]);
        if (found == indexOf.end())
            continue;
        CharCount& c = common.chars[found->second];
        c.right += total.right;
        c.wrong += total.wrong;
        c.skipped += total.skipped;
    }
    // Classed only after the merge, since several totals may add to one character.
    for (const CharCount& c : common.chars)
        ++common.counts[static_cast<size_t>(MasteryOf(c))];
    return common;
}

std::vector<uint16_t> OrderOfFirstUse(const std::vector<std::string>& words)
{
    std::vector<uint16_t> order;
    order.reserve(kLevel1Count);
    std::vector<bool> placed(kLevel1Count);
    auto place = [&](size_t index) {
        if (!placed[index]) {
            placed[index] = true;
            order.push_back(static_cast<uint16_t>(index));
        }
    };
    for (const std::string& word : words) {
        // Pairs are read from byte 0, so a single-byte character would shift those after it; an
        // odd last byte is ignored.
        for (size_t i = 0; i + 1 < word.size(); i += 2) {
            const auto lead = static_cast<uint8_t>(word[i]);
            const auto trail = static_cast<uint8_t>(word[i + 1]);
            if (IsLevel1Code(lead, trail))
                place(Level1Index(lead, trail));
        }
    }
    // Appends what no word placed, so the result holds each index exactly once.
    for (size_t index = 0; index < kLevel1Count; ++index)
        place(index);
    return order;
}
