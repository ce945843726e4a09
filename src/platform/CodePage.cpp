/*
 * Translates text between GBK bytes, their GB2312 subset, UTF-8, UTF-16 and Unicode code points,
 * with iconv doing the GBK mapping. Text passes through char32_t code points: DecodeUtf8 or
 * surrogate joining produces them, and Convert takes them to GBK one at a time. In the other
 * direction GbkToUnicode tries the GB2312 table first and asks iconv for the codes the table
 * lacks. Code points below 0x80 are copied straight across, and other paths call Open before they
 * touch a descriptor or the table. Both descriptors are shared by the const methods and carry
 * conversion state between calls.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cstring>
#include <stdexcept>

namespace {

iconv_t AsIconv(void* p) { return static_cast<iconv_t>(p); }

// Converts with an open descriptor; false when some input could not be
// converted.
bool Convert(void* descriptor, std::string_view in, std::string& out)
{
    iconv_t cd = AsIconv(descriptor);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    out.clear();
    // iconv takes a pointer to non-const input, so the view is copied into a string that can
    // supply one.
    std::string input(in);
    char* inPtr = input.data();
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Each call moves inPtr and inLeft past what it consumed, so the next round goes on where
        // the 256-byte buffer filled up.
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        // E2BIG means just that the buffer is full, and its content has already been appended.
        // Other errors end the conversion, with the part converted so far left in out.
        if (r == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

// Callers rely on this range before indexing the table: the highest code, 0xF7 0xFE, gives 86 * 94
// + 93 = 8177, inside its 8836 entries.
bool IsGb2312Code(uint8_t lead, uint8_t trail)
{
    return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

CodePage::CodePage() = default;

void CodePage::Open() const
{
    std::call_once(m_opened, [this] {
        iconv_t to = iconv_open("GBK", "UTF-32LE");
        iconv_t from = iconv_open("UTF-32LE", "GBK");
        // Both descriptors are checked before either is stored, so the destructor cannot be handed
        // iconv_open's -1. An exception leaves the once_flag unset, and the next call tries again.
        if (to == reinterpret_cast<iconv_t>(-1) || from == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("the GBK code page is not available");
        m_toGbk = to;
        m_fromGbk = from;

        // Zero marks a code without a character. The rows above lead 0xF7 are not filled and stay
        // zero.
        m_gb2312ToUnicode.assign(94 * 94, 0);
        for (int lead = 0xA1; lead <= 0xF7; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                // For example, bytes B0 A1 convert to U+554A, stored at (0xB0 - 0xA1) * 94 + 0 =
                // 1410.
                char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                std::string out;
                // Four bytes of UTF-32LE are exactly one code point. On a little-endian machine
                // they can be copied into a char32_t as they stand.
                if (Convert(m_fromGbk, std::string_view(bytes, 2), out) && out.size() == 4) {
                    char32_t ch;
                    std::memcpy(&ch, out.data(), 4);
                    m_gb2312ToUnicode[(lead - 0xA1) * 94 + (trail - 0xA1)] = ch;
                }
            }
        }
    });
}

CodePage::~CodePage()
{
    // The pointers are still null when no conversion ever needed Open.
    if (m_toGbk)
        iconv_close(AsIconv(m_toGbk));
    if (m_fromGbk)
        iconv_close(AsIconv(m_fromGbk));
}

std::optional<char32_t> CodePage::FromGb2312(Gb2312Code code) const
{
    if (!IsGb2312Code(code.lead, code.trail))
        return std::nullopt;
    Open();
    char32_t ch = m_gb2312ToUnicode[(code.lead - 0xA1) * 94 + (code.trail - 0xA1)];
    if (ch == 0)
        return std::nullopt;
    return ch;
}

std::optional<Gb2312Code> CodePage::ToGb2312(char32_t ch) const
{
    // ASCII, surrogates and values past U+10FFFF are turned away before Open, so they do not cause
    // the table to be built.
    if (ch < 0x80 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    Open();
    std::string out;
    if (!Convert(m_toGbk, std::string_view(reinterpret_cast<const char*>(&ch), 4), out) || out.size() != 2)
        return std::nullopt;
    Gb2312Code code{static_cast<uint8_t>(out[0]), static_cast<uint8_t>(out[1])};
    // GBK has two-byte codes outside the GB2312 range, such as 81 40 for U+4E02, and those count
    // as absent here.
    if (!IsGb2312Code(code.lead, code.trail))
        return std::nullopt;
    return code;
}

std::u32string CodePage::GbkToUnicode(std::string_view gbk) const
{
    std::u32string text;
    text.reserve(gbk.size());
    for (size_t i = 0; i < gbk.size();) {
        uint8_t lead = static_cast<uint8_t>(gbk[i]);
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        // A lead byte at the very end has no trail to pair with, so it becomes one U+FFFD and the
        // loop stops.
        if (i + 1 >= gbk.size()) {
            text.push_back(U'\uFFFD');
            break;
        }
        uint8_t trail = static_cast<uint8_t>(gbk[i + 1]);
        if (auto ch = FromGb2312({lead, trail})) {
            text.push_back(*ch);
            i += 2;
            continue;
        }
        Open();
        std::string out;
        // Reached for pairs the GB2312 table does not name, such as 81 40. Exactly one code point
        // must come out, because i then moves on by two bytes.
        if (Convert(m_fromGbk, gbk.substr(i, 2), out) && out.size() == 4) {
            char32_t ch32;
            std::memcpy(&ch32, out.data(), 4);
            text.push_back(ch32);
            i += 2;
            continue;
        }
        // A byte that starts no character stands for itself alone, so the
        // byte after it (an ASCII letter, say) is read on its own.
        text.push_back(U'\uFFFD');
        ++i;
    }
    return text;
}

std::string CodePage::GbkToUtf8(std::string_view gbk) const
{
    return EncodeUtf8(GbkToUnicode(gbk));
}

std::optional<std::string> CodePage::Utf8ToGbk(std::string_view utf8) const
{
    std::string gbk;
    for (char32_t ch : DecodeUtf8(utf8)) {
        if (ch < 0x80) {
            gbk.push_back(static_cast<char>(ch));
            continue;
        }
        Open();
        std::string out;
        // DecodeUtf8 marks malformed input with U+FFFD, so it is refused here before iconv sees
        // it. One refused character discards the whole result.
        if (ch == U'\uFFFD' || !Convert(m_toGbk, std::string_view(reinterpret_cast<const char*>(&ch), 4), out))
            return std::nullopt;
        gbk += out;
    }
    return gbk;
}

std::string CodePage::Utf8ToGb2312Dropping(std::string_view utf8) const
{
    std::string bytes;
    for (char32_t ch : DecodeUtf8(utf8)) {
        if (ch < 0x80) {
            // A character missing from GB2312 matches neither branch and adds nothing, so the
            // output may be empty for non-empty input.
            bytes.push_back(static_cast<char>(ch));
        } else if (auto code = ToGb2312(ch)) {
            bytes.push_back(static_cast<char>(code->lead));
            bytes.push_back(static_cast<char>(code->trail));
        }
    }
    return bytes;
}

std::string CodePage::Utf16ToGbk(const std::vector<uint16_t>& units) const
{
    std::u32string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // D83D DE00, for example, gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra
            // ++i skips the low half; an unpaired surrogate is kept as it is.
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        text.push_back(u);
    }
    std::string gbk;
    for (char32_t ch : text) {
        if (ch < 0x80) {
            gbk.push_back(static_cast<char>(ch));
            continue;
        }
        Open();
        std::string out;
        if (Convert(m_toGbk, std::string_view(reinterpret_cast<const char*>(&ch), 4), out))
            gbk += out;
        else
            gbk.push_back('?');
    }
    return gbk;
}

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string text;
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t b = static_cast<uint8_t>(utf8[i]);
        // The leading bits give the number of continuation bytes: 110 means one, 1110 two, 11110
        // three. A stray continuation byte or another pattern gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // The mask keeps the lead byte's payload bits. E4 BD A0 starts with 4, then grows to 0x13D
        // and 0x4F60 as each continuation byte adds six bits.
        char32_t ch = extra <= 0 ? b : b & (0x3F >> extra);
        bool ok = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            ch = (ch << 6) | (next & 0x3F);
        }
        if (!ok) {
            // A malformed sequence stands for one replacement character.
            text.push_back(U'\uFFFD');
            // Decoding resumes at the very next byte, so an ASCII letter after a broken lead byte
            // survives.
            ++i;
            continue;
        }
        text.push_back(ch);
        i += extra + 1;
    }
    return text;
}

// Picks the shortest form for each code point by its size. U+4F60 takes the three-byte branch and
// becomes E4 BD A0.
std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t ch : text) {
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else if (ch < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}
