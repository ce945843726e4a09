/*
 * Tells a file's encoding from its bytes, cuts the text into phrases of two-byte hanzi and lays
 * them out as a store. UTF-8 is first converted to GB2312, so that GbPhrases serves both
 * encodings. The count of other characters has two sources for UTF-8: those GB2312 lacks are
 * counted before the conversion, the rest by GbPhrases. The result carries either a store or a
 * problem to show the player.
 */
#include "learning/OwnText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/GbCharacters.h"

namespace {

// The length of the UTF-8 sequence a byte starts, 0 for a byte that starts
// none.
size_t SequenceLength(uint8_t b)
{
    // Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and anything above 0xF4 start no sequence and
    // give 0.
    return b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t Utf8Length(std::string_view bytes, size_t i)
{
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80)
        return 1;
    const size_t length = SequenceLength(b);
    if (length == 0 || i + length > bytes.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<uint8_t>(bytes[i + k]) & 0xC0) != 0x80)
            return 0;
    // The length is at least 2 here and was checked against the end, so the second byte exists.
    const uint8_t second = static_cast<uint8_t>(bytes[i + 1]);
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
        (b == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Well-formed UTF-8, but for a character the end of the file may cut short.
bool IsWellFormedUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8Length(bytes, i);
        if (length == 0) {
            const size_t wanted = SequenceLength(static_cast<uint8_t>(bytes[i]));
            const std::string_view rest = bytes.substr(i + 1);
            // Only a tail that lacks bytes is forgiven: a file ending in E4 B8 passes, as E4 wants
            // three bytes and two are left, but one ending in E4 41 fails because 41 continues
            // nothing. Reading just the start of a long file can cut a character this way.
            return wanted > bytes.size() - i && std::all_of(rest.begin(), rest.end(), [](char c) {
                       return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
                   });
        }
        i += length;
    }
    return true;
}

bool IsBlank(char32_t ch)
{
    // Besides ASCII whitespace these are the ideographic space and the byte order mark, so a mark
    // at the start of a file is not counted as a character left out.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == 0x3000 || ch == 0xFEFF;
}

// The phrases of a text in GB18030 bytes (or GB2312 bytes converted from
// UTF-8), counting the hanzi and the other characters.
std::vector<std::string> GbPhrases(std::string_view gb, PracticeText& made, int64_t& others)
{
    // One empty phrase to begin with keeps back() valid; it is removed at the end if nothing went
    // into it.
    std::vector<std::string> phrases(1);
    GbCharacters characters;
    for (size_t i = 0; i < gb.size(); ++i) {
        const GbCharacters::Step step = characters.Take(static_cast<uint8_t>(gb[i]));
        // The character is not complete yet; it is judged at its last byte.
        if (step == GbCharacters::Step::Inside)
            continue;
        if (step == GbCharacters::Step::EndedHanzi) {
            phrases.back().push_back(static_cast<char>(characters.m_byLead));
            phrases.back().push_back(static_cast<char>(characters.m_byTrail));
            ++made.kept;
            continue;
        }
        const char c = gb[i];
        if (characters.m_nLength > 1 || !IsBlank(static_cast<uint8_t>(c)))
            ++others;
        // Several other characters in a row end a phrase only once, so no empty phrases build up
        // between hanzi.
        if (!phrases.back().empty())
            phrases.emplace_back();
    }
    if (phrases.back().empty())
        phrases.pop_back();
    return phrases;
}

}  // namespace

TextEncoding EncodingOf(std::string_view bytes)
{
    // This has to come first, because a NUL byte is well-formed UTF-8 and would pass the next
    // test.
    if (bytes.find('\0') != std::string_view::npos)
        return TextEncoding::None;
    // UTF-8 is tried before GB18030 because its byte sequences can often be read as GB18030
    // characters too. An empty file passes here and is refused later for its lack of hanzi.
    if (IsWellFormedUtf8(bytes))
        return TextEncoding::Utf8;
    // The bytes of GB18030 characters; the others are damage.
    GbCharacters characters;
    size_t inCharacters = 0;
    for (char c : bytes) {
        const GbCharacters::Step step = characters.Take(static_cast<uint8_t>(c));
        // A character's bytes are added once, when it ends. A lone byte of 0x80 or above is left
        // out, and so are the bytes of a character unfinished at the end; both count as stray.
        if (step != GbCharacters::Step::Inside && !(characters.m_nLength == 1 && static_cast<uint8_t>(c) >= 0x80))
            inCharacters += characters.m_nLength;
    }
    const size_t stray = bytes.size() - inCharacters;
    // In whole numbers: 1,000 bytes may hold 10 stray ones but not 11, and a file under 100 bytes
    // may hold none.
    return stray * 100 <= bytes.size() ? TextEncoding::Gb18030 : TextEncoding::None;
}

PracticeText MakeOwnStore(std::string_view bytes, const CodePage& codePage, uint32_t seed, size_t maxBytes)
{
    PracticeText made;
    const TextEncoding encoding = EncodingOf(bytes);
    if (encoding == TextEncoding::None) {
        made.problem = "这个文件不是文本文件，或者不是 UTF-8、GB18030、GBK 编码的文本。";
        return made;
    }
    int64_t others = 0;
    std::vector<std::string> phrases;
    if (encoding == TextEncoding::Utf8) {
        // Characters GB2312 lacks are counted here, as they leave no byte
        // in the converted text.
        for (char32_t ch : DecodeUtf8(bytes)) {
            // ASCII is passed over because it survives the conversion and GbPhrases counts it;
            // counting it here would count it twice.
            if (ch >= 0x80 && !IsBlank(ch) && !codePage.ToGb2312(ch))
                ++others;
        }
        phrases = GbPhrases(codePage.Utf8ToGb2312Dropping(bytes), made, others);
    } else {
        phrases = GbPhrases(bytes, made, others);
    }
    // Set before the length check, so a text refused as too short still carries its count.
    made.dropped = others;
    if (made.kept < kLeastOwnChars) {
        made.problem = "这个文本只有 " + std::to_string(made.kept) + " 个可用的汉字，至少要有 " +
                       std::to_string(kLeastOwnChars) + " 个才能练习。";
        return made;
    }
    // The first pass keeps the reading order. A text of just 200 hanzi is 400 bytes and takes 101
    // passes to get beyond 40,000, if maxBytes allows.
    made.store = LayOutStore(std::move(phrases), seed, true, maxBytes);
    return made;
}

std::string OwnTextReport(const PracticeText& made)
{
    std::string report = "已读入 " + std::to_string(made.kept) + " 个汉字";
    if (made.dropped > 0)
        report += "，略去其他字符 " + std::to_string(made.dropped) + " 个";
    return report + "。";
}

std::string OwnTextUnreadable(const std::string& path, int error)
{
    return "自选文本 " + path + " 无法读取：" + FileErrorReason(error);
}
