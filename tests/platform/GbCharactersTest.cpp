#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/GbCharacters.h"

namespace {

// The characters the stepper ends in a text, each as the hex of its bytes,
// with a star after a GB2312 hanzi: "61 D6D0* 0A" for "a中\n".
std::string Characters(const std::string& text)
{
    std::string out;
    GbCharacters stepper;
    for (size_t i = 0; i < text.size(); ++i) {
        const GbCharacters::Step step = stepper.Take(static_cast<uint8_t>(text[i]));
        if (step == GbCharacters::Step::Inside)
            continue;
        if (!out.empty())
            out += ' ';
        for (size_t k = i + 1 - stepper.m_nLength; k <= i; ++k) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(text[k]));
            out += hex;
        }
        if (step == GbCharacters::Step::EndedHanzi) {
            out += '*';
            EXPECT_EQ(stepper.m_byLead, static_cast<uint8_t>(text[i - 1]));
            EXPECT_EQ(stepper.m_byTrail, static_cast<uint8_t>(text[i]));
        }
    }
    return out;
}

struct StepCase {
    const char* name;
    std::string text;
    std::string characters;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class GbCharacterSteps : public testing::TestWithParam<StepCase> {};

TEST_P(GbCharacterSteps, EveryByteBelongsToAtMostOneCharacter)
{
    EXPECT_EQ(Characters(GetParam().text), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(
    GbCharacters, GbCharacterSteps,
    testing::Values(
        StepCase{"AsciiAroundAHanzi", "a\xD6\xD0\n", "61 D6D0* 0A"},
        // 作者：柳宗元: the colon's second byte 0xBA is a hanzi
        // lead, and must not pair with the 0xC1 of 柳.
        StepCase{"FullWidthColonBeforeAName", "\xD7\xF7\xD5\xDF\xA3\xBA\xC1\xF8\xD7\xDA\xD4\xAA",
                 "D7F7* D5DF* A3BA C1F8* D7DA* D4AA*"},
        // “千山”？
        StepCase{"QuotesAndQuestionMark", "\xA1\xB0\xC7\xA7\xC9\xBD\xA1\xB1\xA3\xBF", "A1B0 C7A7* C9BD* A1B1 A3BF"},
        // GBK's own characters: 國, one with a trail byte below
        // 0x80, one whose trail byte is a hanzi lead.
        StepCase{"GbkCharactersAreWholeButNoHanzi", "\x87\xF8\x81\x40\x81\xB0\xC4\xE3", "87F8 8140 81B0 C4E3*"},
        // GB18030's four-byte form (U+00A5), then 中.
        StepCase{"FourByteCharacter", "\x81\x30\x84\x36\xD6\xD0", "81308436 D6D0*"},
        // What cannot go on the character begun before it
        // starts anew: a line end after a lead, a lead in place
        // of a four-byte form's last digit; 0xFF and 0x80 stand
        // alone.
        StepCase{"UnfinishedBytesAreDropped", "\xB0\n\x81\x30\x81\xD6\xD0\xFF\x80", "0A D6D0* FF 80"},
        StepCase{"RangeEdges", "\xB0\xA1\xF7\xFE\xAF\xFE\xF8\xA1\xB0\xA0", "B0A1* F7FE* AFFE F8A1 B0A0"},
        StepCase{"LeadAtTheEnd", "x\xB0", "78"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
