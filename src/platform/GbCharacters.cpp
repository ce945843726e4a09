/*
 * Splits a byte stream into one-, two- and four-byte characters, one byte per call. The state
 * remembers how far the current character has got, and m_nLength is set when one ends.
 */
#include "platform/GbCharacters.h"

namespace {

bool IsMultiByteLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool IsDigit(uint8_t b) { return b >= 0x30 && b <= 0x39; }
bool IsTwoByteTrail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

}  // namespace

GbCharacters::Step GbCharacters::Take(uint8_t byte)
{
    switch (m_state) {
    case State::AfterLead:
        if (IsDigit(byte)) {
            m_state = State::FourThird;
            return Step::Inside;
        }
        // The state is reset before the trail test, so a byte that does not fit falls out of the
        // switch and is read afresh. After B0, a 20 ends as a one-byte character.
        m_state = State::Start;
        if (IsTwoByteTrail(byte)) {
            m_nLength = 2;
            m_byTrail = byte;
            return IsGb2312Hanzi(m_byLead, m_byTrail) ? Step::EndedHanzi : Step::Ended;
        }
        break;
    case State::FourThird:
        m_state = State::Start;
        if (IsMultiByteLead(byte)) {
            m_state = State::FourFourth;
            return Step::Inside;
        }
        break;
    case State::FourFourth:
        m_state = State::Start;
        if (IsDigit(byte)) {
            m_nLength = 4;
            return Step::Ended;
        }
        break;
    case State::Start: break;
    }
    // The byte starts a character (what came before it, if unfinished, is
    // dropped).
    if (IsMultiByteLead(byte)) {
        m_byLead = byte;
        m_state = State::AfterLead;
        return Step::Inside;
    }
    m_nLength = 1;
    return Step::Ended;
}
