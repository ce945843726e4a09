#pragma once
// How a GBK or GB18030 byte text divides into characters, and which of them
// are the GB2312 Chinese characters (hanzi) that the character store holds.
// Every reading of a text into characters steps through it with this one
// rule, so that the second byte of a full-width symbol is never taken for
// the first byte of a character.
#include <cstddef>
#include <cstdint>

// A GB2312 hanzi: lead byte 0xB0..0xF7 (the rows of levels 1 and 2), trail
// byte 0xA1..0xFE.
constexpr bool IsHanziLead(uint32_t b) { return b >= 0xB0 && b <= 0xF7; }
constexpr bool IsHanziTrail(uint32_t b) { return b >= 0xA1 && b <= 0xFE; }
constexpr bool IsGb2312Hanzi(uint32_t lead, uint32_t trail) { return IsHanziLead(lead) && IsHanziTrail(trail); }
// The number of GB2312 hanzi codes, 72 rows of 94, and a hanzi's place among
// them in code order.
constexpr size_t kHanziCodes = 72 * 94;
constexpr int32_t HanziIndex(uint32_t lead, uint32_t trail)
{
    return static_cast<int32_t>((lead - 0xB0) * 94 + (trail - 0xA1));
}

// Takes a text one byte at a time and tells where each character ends:
//
//   - a byte below 0x80 is a character of its own;
//   - a byte 0x81..0xFE starts a multi-byte character: with a byte
//     0x40..0x7E or 0x80..0xFE after it, a two-byte one; with a digit
//     0x30..0x39 after it, then a byte 0x81..0xFE and a digit, a GB18030
//     four-byte one;
//   - anything else (0x80, 0xFF, or a byte that cannot go on the character
//     begun before it) is a character of one byte, and the unfinished
//     bytes before it are dropped.
//
// No byte ever belongs to two characters.
class GbCharacters {
public:
    enum class Step {
        Inside,     // the byte begins or continues a character
        Ended,      // the byte ends a character that is not a hanzi
        EndedHanzi  // the byte ends a GB2312 hanzi: m_byLead, m_byTrail
    };

    Step Take(uint8_t byte);

    size_t m_nLength = 0;  // bytes of the character that just ended
    uint8_t m_byLead = 0;
    uint8_t m_byTrail = 0;

private:
    enum class State { Start, AfterLead, FourThird, FourFourth };
    State m_state = State::Start;
};
