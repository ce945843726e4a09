#pragma once
// Conversions between the program's multi-byte code page (GBK, whose
// double-byte codes with lead 0xA1..0xF7 and trail 0xA1..0xFE are GB2312)
// and Unicode. Built once by whoever needs it and passed along; the
// conversions and the GB2312 table are set up on the first text that is not
// ASCII, so a program that shows only ASCII never loads them.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Gb2312Code {
    uint8_t lead = 0;
    uint8_t trail = 0;
    bool operator==(const Gb2312Code&) const = default;
};

// GB2312's level 1, the 3,755 common characters: rows 0xB0 to 0xD7 of 94
// codes each (0xA1..0xFE), in the order of their readings; the last five
// codes of row 0xD7 name no character.
constexpr uint8_t kLevel1FirstLead = 0xB0;
constexpr uint8_t kLevel1LastLead = 0xD7;
constexpr size_t kLevel1Count = 3755;
// The level-1 character at `index` (0 to kLevel1Count - 1), in code order.
constexpr Gb2312Code Level1Code(size_t index)
{
    return {static_cast<uint8_t>(kLevel1FirstLead + index / 94), static_cast<uint8_t>(0xA1 + index % 94)};
}
// The index of a level-1 code in code order (Level1Code's inverse).
constexpr size_t Level1Index(uint8_t lead, uint8_t trail)
{
    return (lead - kLevel1FirstLead) * size_t{94} + (trail - 0xA1);
}
// Whether a GB2312 code is one of level 1's characters.
constexpr bool IsLevel1Code(uint8_t lead, uint8_t trail)
{
    return lead >= kLevel1FirstLead && lead <= kLevel1LastLead && trail >= 0xA1 && trail <= 0xFE &&
           Level1Index(lead, trail) < kLevel1Count;
}

class CodePage {
public:
    CodePage();
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // The GB2312 code of one Unicode character, or nothing when GB2312 has
    // no such character (ASCII has no double-byte code either).
    std::optional<Gb2312Code> ToGb2312(char32_t ch) const;
    // The Unicode character of a GB2312 double-byte code, or nothing.
    std::optional<char32_t> FromGb2312(Gb2312Code code) const;

    // GBK bytes (ASCII passes through) to UTF-8; bytes that name no
    // character become U+FFFD.
    std::string GbkToUtf8(std::string_view gbk) const;
    // UTF-8 to GBK bytes; nothing when a character has no GBK code.
    std::optional<std::string> Utf8ToGbk(std::string_view utf8) const;
    // UTF-8 to GB2312 bytes, leaving out every character GB2312 lacks (ASCII
    // passes through).
    std::string Utf8ToGb2312Dropping(std::string_view utf8) const;
    // UTF-16 code units to GBK bytes (the wide strings of the stored forms);
    // characters without a GBK code become '?'.
    std::string Utf16ToGbk(const std::vector<uint16_t>& units) const;

    // Decodes GBK bytes to Unicode code points, for drawing text.
    std::u32string GbkToUnicode(std::string_view gbk) const;

private:
    // Opens the iconv descriptors and builds the table, the first time only.
    void Open() const;

    mutable std::once_flag m_opened;
    // The 94 x 94 GB2312 table.
    mutable std::vector<char32_t> m_gb2312ToUnicode;
    mutable void* m_toGbk = nullptr;  // iconv descriptors
    mutable void* m_fromGbk = nullptr;
};

// Encodes and decodes UTF-8 (used at the edges of the program).
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
