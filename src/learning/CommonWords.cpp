/*
 * Makes a GB2312 word list out of a frequency list, and turns such a list into a practice store.
 * SelectCommonWords filters and ranks the input lines, then picks words by how well their
 * characters are already covered; ReadCommonWords parses text of that form back into words, which
 * MakeCommonStore hands on to be laid out. Both directions keep only level-1 hanzi of two bytes
 * each, so a word's bytes can be walked in pairs.
 */
#include "learning/CommonWords.h"

#include <algorithm>
#include <array>

#include "platform/CodePage.h"
#include "platform/GbCharacters.h"

namespace {

struct ListedWord {
    std::string gb2312;
    int64_t count = 0;
    size_t order = 0;
};

// The level-1 hanzi of a UTF-8 word of 2 to 4 characters, or nothing when
// it holds anything else.
std::string CommonWord(std::string_view utf8, const CodePage& codePage)
{
    const std::u32string chars = DecodeUtf8(utf8);
    if (chars.size() < 2 || chars.size() > 4)
        return {};
    std::string gb;
    for (char32_t ch : chars) {
        const auto code = codePage.ToGb2312(ch);
        // A single character outside level 1 rejects the whole word, so no shortened word is ever
        // listed.
        if (!code || !IsLevel1Code(code->lead, code->trail))
            return {};
        gb.push_back(static_cast<char>(code->lead));
        gb.push_back(static_cast<char>(code->trail));
    }
    return gb;
}

}  // namespace

std::string SelectCommonWords(std::string_view list, const CodePage& codePage)
{
    std::vector<ListedWord> words;
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        const size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        std::string gb = CommonWord(line.substr(0, blank), codePage);
        if (gb.empty())
            continue;
        std::string_view rest = line.substr(blank + 1);
        int64_t count = 0;
        // Reading stops at the first non-digit, so "120 n" counts 120. The cap of 2^50 after each
        // digit keeps the next multiplication by ten inside int64_t.
        for (size_t i = 0; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
            count = std::min<int64_t>(count * 10 + (rest[i] - '0'), int64_t{1} << 50);
        words.push_back({std::move(gb), count, words.size()});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const ListedWord& a, const ListedWord& b) { return a.count > b.count; });

    std::array<int32_t, kLevel1Count> taken{};
    std::string text;
    for (const ListedWord& word : words) {
        bool wanted = false;
        // One character still short of its words is enough to take the word, yet all its
        // characters are counted. With counts 2 and 0 the word is taken and they become 3 and 1,
        // so a character can exceed kWordsPerChar.
        for (size_t i = 0; i < word.gb2312.size(); i += 2)
            wanted = wanted || taken[Level1Index(word.gb2312[i], word.gb2312[i + 1])] < kWordsPerChar;
        if (!wanted)
            continue;
        for (size_t i = 0; i < word.gb2312.size(); i += 2)
            ++taken[Level1Index(word.gb2312[i], word.gb2312[i + 1])];
        text += word.gb2312 + '\n';
    }
    for (size_t index = 0; index < kLevel1Count; ++index) {
        if (taken[index] == 0) {
            const Gb2312Code code = Level1Code(index);
            text += {static_cast<char>(code.lead), static_cast<char>(code.trail), '\n'};
        }
    }
    return text;
}

std::vector<std::string> ReadCommonWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    GbCharacters characters;
    for (char c : text) {
        const GbCharacters::Step step = characters.Take(static_cast<uint8_t>(c));
        if (step == GbCharacters::Step::EndedHanzi && IsLevel1Code(characters.m_byLead, characters.m_byTrail)) {
            word.push_back(static_cast<char>(characters.m_byLead));
            word.push_back(static_cast<char>(characters.m_byTrail));
        } else if (c == '\n' && !word.empty()) {
            // The clear after the move gives the string a known empty state for the next line.
            words.push_back(std::move(word));
            word.clear();
        }
    }
    // A last line without a line end still gives its word.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

PracticeText MakeCommonStore(std::string_view text, uint32_t seed, size_t maxBytes)
{
    PracticeText made;
    std::vector<std::string> words = ReadCommonWords(text);
    // The count has to be read before the words are moved into the layout below.
    made.kept = static_cast<int64_t>(words.size());
    if (words.empty()) {
        made.problem = std::string("常用字的词表 ") + kCommonWordsFile + " 丢失或损坏，无法练习常用字。";
        return made;
    }
    made.store = LayOutStore(std::move(words), seed, false, maxBytes);
    return made;
}
