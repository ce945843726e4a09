#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace {

class Gb2312Conversion : public testing::Test {
protected:
    CodePage m_codePage;
};

TEST_F(Gb2312Conversion, ChineseCharactersMapToTheirGb2312Codes)
{
    struct Case {
        char32_t ch;
        Gb2312Code code;
    };
    for (Case c : {Case{U'中', {0xD6, 0xD0}}, Case{U'国', {0xB9, 0xFA}}, Case{U'，', {0xA3, 0xAC}},
                   Case{U'·', {0xA1, 0xA4}}}) {
        auto code = m_codePage.ToGb2312(c.ch);
        ASSERT_TRUE(code) << static_cast<uint32_t>(c.ch);
        EXPECT_EQ(*code, c.code);
        EXPECT_EQ(m_codePage.FromGb2312(c.code), c.ch);
    }
}

TEST_F(Gb2312Conversion, CharactersOutsideGb2312AreNotConvertible)
{
    // Traditional 國 and € are GBK but not GB2312; an emoji is in neither;
    // ASCII has no double-byte code.
    for (char32_t ch : {U'國', U'€', U'\U0001F600', U'a'})
        EXPECT_FALSE(m_codePage.ToGb2312(ch)) << static_cast<uint32_t>(ch);
    EXPECT_FALSE(m_codePage.FromGb2312({0xD7, 0xFA}));
    EXPECT_FALSE(m_codePage.FromGb2312({0xB0, 0x41}));
}

TEST_F(Gb2312Conversion, NamesRoundTripThroughGbk)
{
    auto gbk = m_codePage.Utf8ToGbk("Li 中國");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(*gbk, "Li \xD6\xD0\x87\xF8");
    EXPECT_EQ(m_codePage.GbkToUtf8(*gbk), "Li 中國");
    EXPECT_FALSE(m_codePage.Utf8ToGbk("😀"));
}

// A byte that starts no GBK character becomes one replacement character and
// takes nothing after it: invalid lead bytes, a lead before an ASCII byte
// that makes no pair, a lead at the very end.
TEST_F(Gb2312Conversion, BytesThatAreNoCharacterLoseNothingAfterThem)
{
    EXPECT_EQ(m_codePage.GbkToUtf8("\xFF" "A\x80" "bc"), "\uFFFDA\uFFFDbc");
    EXPECT_EQ(m_codePage.GbkToUtf8("\x81" "0\xD6\xD0\xFF\xD6\xD0"), "\uFFFD0中\uFFFD中");
    EXPECT_EQ(m_codePage.GbkToUtf8("x\xD6"), "x\uFFFD");
}

TEST_F(Gb2312Conversion, RunningTextKeepsOnlyWhatGb2312Has)
{
    EXPECT_EQ(m_codePage.Utf8ToGb2312Dropping("床前明月光，\x1b[0m國€x"),
              "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xA3\xAC\x1b[0mx");
}

TEST_F(Gb2312Conversion, MalformedUtf8BecomesReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("a\xE4\xB8"), (std::u32string{U'a', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("中a😀")), "中a😀");
}

}  // namespace
