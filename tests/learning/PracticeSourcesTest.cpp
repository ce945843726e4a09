// The practice sources: the stores they make from hand-written texts and
// history totals, the common characters' words from a hand-written
// word list and from the file the build makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "learning/CommonWords.h"
#include "learning/MissedChars.h"
#include "learning/OwnText.h"
#include "learning/PracticeStore.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

constexpr size_t kStoreBytes = 1000000;

// How often each two-byte character stands in a store.
std::map<std::string, int> CharCounts(const std::string& store)
{
    std::map<std::string, int> counts;
    for (size_t i = 0; i + 1 < store.size(); i += 2)
        ++counts[store.substr(i, 2)];
    return counts;
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(PracticeStore, EveryPieceComesOnceAPassUntilTheStoreIsLongEnough)
{
    // 床前 明月 光: 10 bytes a pass, so 4,001 passes make the store longer
    // than 40,000 bytes.
    const std::vector<std::string> pieces = {"\xB4\xB2\xC7\xB0", "\xC3\xF7\xD4\xC2", "\xB9\xE2"};
    const std::string store = LayOutStore(pieces, 7, true, kStoreBytes);
    EXPECT_EQ(store.size(), 40010u);
    EXPECT_EQ(store.substr(0, 10), "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2");  // the first pass in order
    const auto counts = CharCounts(store);
    EXPECT_EQ(counts.size(), 5u);
    for (const auto& [ch, n] : counts)
        EXPECT_EQ(n, 4001) << ch;
    // Later passes in other orders; a store never longer than asked, cut at
    // a character; nothing from nothing.
    EXPECT_NE(store.substr(10, 10), store.substr(0, 10));
    EXPECT_EQ(LayOutStore(pieces, 7, false, 7).size(), 6u);
    EXPECT_TRUE(LayOutStore({"", ""}, 7, false, kStoreBytes).empty());
}

TEST(CommonWords, TheMostFrequentWordsOfEachCharacterAreTaken)
{
    CodePage codePage;
    // In dict.txt's form, most frequent first. 中国 and 中心 give 中 its two
    // words, 中文 is taken for 文, and 心中有数 for 有 and 数; 國家 holds a
    // character GB2312 lacks, C语言 a letter, 一 is a single character.
    const std::string list = "中国 300 ns\n"
                             "中心 200 n\n"
                             "中文 100 nz\n"
                             "國家 90 n\n"
                             "C语言 80 nz\n"
                             "一 70 m\n"
                             "心中有数 60 l\n"
                             "心中 50 n\n"
                             "garbage\n";
    const std::string text = SelectCommonWords(list, codePage);
    // 中国 中心 中文 心中有数, but not 心中, whose characters have their
    // words; the characters in no word follow in code order, 啊 (0xB0A1)
    // first.
    const std::string words =
        "\xD6\xD0\xB9\xFA\n\xD6\xD0\xD0\xC4\n\xD6\xD0\xCE\xC4\n\xD0\xC4\xD6\xD0\xD3\xD0\xCA\xFD\n";
    ASSERT_GE(text.size(), words.size());
    EXPECT_EQ(text.substr(0, words.size()), words);
    EXPECT_EQ(text.substr(words.size(), 3), "\xB0\xA1\n");
    EXPECT_EQ(ReadCommonWords(text).size(), 4u + (kLevel1Count - 6));
}

// The file the build makes: every common character is in it, and the
// store of a 常用字 game holds every one of them.
TEST(CommonWords, TheShippedWordsHoldEveryCommonCharacter)
{
    std::string text;
    if (!FileSystem().ReadAll(std::string(MARLUNE_BUILD_DIR) + "/" + kCommonWordsFile, text))
        GTEST_SKIP() << "no practice words were made (python3-jieba missing)";
    const PracticeText made = MakeCommonStore(text, 1, kStoreBytes);
    ASSERT_TRUE(made.problem.empty());
    EXPECT_GT(made.store.size(), static_cast<size_t>(kChineseGroupBytes));
    const auto counts = CharCounts(made.store);
    EXPECT_EQ(counts.size(), static_cast<size_t>(kLevel1Count));
    for (const auto& [ch, n] : counts)
        EXPECT_TRUE(IsLevel1Code(static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1])));
    // Most of the store is words of two characters or more.
    EXPECT_GT(made.kept, 5000);

    EXPECT_FALSE(MakeCommonStore("", 1, kStoreBytes).problem.empty());
}

// 25 hanzi in code order from 啊 (0xB0A1), as the history gives them.
std::vector<CharCount> MissedTotals(const CodePage& codePage, int count)
{
    std::vector<CharCount> totals;
    for (int i = 0; i < count; ++i) {
        const char32_t ch = *codePage.FromGb2312({0xB0, static_cast<uint8_t>(0xA1 + i)});
        totals.push_back({EncodeUtf8(std::u32string(1, ch)), 20, 1, 0});
    }
    return totals;
}

TEST(MissedChars, WeightsFollowTheSmoothedMissRates)
{
    // One miss in one try weighs less than half missed in a hundred; no
    // miss is no weak character.
    EXPECT_LT(MissWeight({"x", 0, 1, 0}), MissWeight({"x", 50, 30, 20}));
    EXPECT_LT(MissWeight({"x", 90, 10, 0}), MissWeight({"x", 0, 1, 0}));
    EXPECT_DOUBLE_EQ(MissWeight({"x", 8, 1, 0}), 2.0 / 19);

    CodePage codePage;
    std::vector<CharCount> totals = MissedTotals(codePage, 25);
    totals[3].wrong = 15;                // the weakest
    totals[7].skipped = 5;               // weaker than the rest
    totals.push_back({"a", 3, 9, 0});    // not a hanzi
    totals.push_back({"好", 50, 0, 0});  // never missed
    const std::vector<WeakChar> weak = WeakHanzi(totals, codePage);
    ASSERT_EQ(weak.size(), 25u);
    EXPECT_EQ(weak[0].trail, 0xA1 + 3);
    EXPECT_EQ(weak[1].trail, 0xA1 + 7);

    // The store: the weaker a character, the more often it comes; each
    // stands beside its neighbour in the texts, here 吖 啊 吖 (0xDFB9).
    const std::string texts = "\xDF\xB9\xB0\xA1\xDF\xB9";
    const PracticeText made = MakeMissedStore(totals, texts, codePage, 3, kStoreBytes);
    ASSERT_TRUE(made.problem.empty()) << made.problem;
    EXPECT_GT(made.store.size(), static_cast<size_t>(kChineseGroupBytes));
    const auto counts = CharCounts(made.store);
    const int weakest = counts.at("\xB0\xA4"), weaker = counts.at("\xB0\xA8"), plain = counts.at("\xB0\xA2");
    EXPECT_GT(weakest, weaker);
    EXPECT_GT(weaker, plain);
    EXPECT_NEAR(double(weakest) / plain, weak[0].weight / weak.back().weight, 0.5);
    EXPECT_GT(counts.at("\xDF\xB9"), 0);
    // Weak characters are most of the store.
    int weakChars = 0;
    for (const auto& [ch, n] : counts)
        weakChars += static_cast<uint8_t>(ch[0]) == 0xB0 ? n : 0;
    EXPECT_GT(weakChars * 2, static_cast<int>(made.store.size() / 2));
}

TEST(MissedChars, TooFewMissedCharactersAreRefused)
{
    CodePage codePage;
    const PracticeText made = MakeMissedStore(MissedTotals(codePage, 19), "", codePage, 3, kStoreBytes);
    EXPECT_TRUE(made.store.empty());
    EXPECT_NE(made.problem.find("20"), std::string::npos) << made.problem;
    EXPECT_NE(made.problem.find("19"), std::string::npos) << made.problem;
    EXPECT_TRUE(TooFewMissedProblem(0, kLeastMissedEnglish).empty());
    EXPECT_FALSE(TooFewMissedProblem(0, kLeastMissedEnglish - 1).empty());
}

TEST(MissedChars, EnglishWeightsFollowTheMissesOfEachCode)
{
    const EnglishWeights weights = MakeEnglishWeights({
        {"e",   10,  10, 0},
        {"t",   100, 0,  0},
        {"中", 1,   5,  0}
    });
    EXPECT_EQ(weights['a'], 100000u);  // never typed: one miss in ten
    EXPECT_EQ(weights['e'], 366667u);  // 11 / 30
    EXPECT_EQ(weights['t'], 9091u);    // 1 / 110
    EXPECT_EQ(weights[31], 0u);
    EXPECT_EQ(weights[127], 0u);
    EXPECT_EQ(MissedEnglishCount({
                  {"e",   10,  10, 0},
                  {"t",   100, 0,  0},
                  {" ",   1,   0,  1},
                  {"中", 1,   5,  0}
    }),
              2);
}

struct OwnCase {
    const char* name;
    std::string bytes;
    int64_t kept;
    int64_t dropped;
    bool made;
};

void PrintTo(const OwnCase& c, std::ostream* os) { *os << c.name; }

// 床前明月光，疑是地上霜。 and a line end: ten hanzi and two symbols.
const std::string kUtf8Line = "床前明月光，疑是地上霜。\n";
const std::string kGbkLine = "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xA3\xAC\xD2\xC9\xCA\xC7\xB5\xD8\xC9\xCF\xCB\xAA"
                             "\xA1\xA3\n";
// Latin letters, 國 (GBK only), € and an emoji (GB18030's four bytes),
// then ten hanzi.
const std::string kMixedUtf8Line = "ab 國€😀床前明月光疑是地上霜\n";
const std::string kMixedGb18030Line =
    "ab \x87\xF8\xA2\xE3\x94\x39\xFC\x36"
    "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xD2\xC9\xCA\xC7\xB5\xD8\xC9\xCF\xCB\xAA\n";

// The start of a PNG file.
const std::string kPngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class OwnText : public testing::TestWithParam<OwnCase> {};

TEST_P(OwnText, KeepsTheHanziInOrderAndCountsTheRest)
{
    const OwnCase& c = GetParam();
    CodePage codePage;
    const PracticeText made = MakeOwnStore(c.bytes, codePage, 5, kStoreBytes);
    EXPECT_EQ(made.kept, c.kept);
    EXPECT_EQ(made.dropped, c.dropped);
    EXPECT_EQ(made.problem.empty(), c.made) << made.problem;
    if (!c.made) {
        EXPECT_TRUE(made.store.empty());
        return;
    }
    EXPECT_GT(made.store.size(), static_cast<size_t>(kChineseGroupBytes));
    // The text's hanzi in order, first: 床前明月光疑是地上霜床.
    EXPECT_EQ(made.store.substr(0, 22),
              "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xD2\xC9\xCA\xC7\xB5\xD8\xC9\xCF\xCB\xAA\xB4\xB2");
    EXPECT_EQ(CharCounts(made.store).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(PracticeSources, OwnText,
                         testing::Values(OwnCase{"Utf8", Repeated(kUtf8Line, 20), 200, 40, true},
                                         OwnCase{"Gbk", Repeated(kGbkLine, 20), 200, 40, true},
                                         OwnCase{"MixedUtf8", Repeated(kMixedUtf8Line, 20), 200, 100, true},
                                         OwnCase{"MixedGb18030", Repeated(kMixedGb18030Line, 20), 200, 100, true},
                                         // A file cut inside its last character: its two bytes
                                         // are left out.
                                         OwnCase{"Utf8CutShort", Repeated(kUtf8Line, 20) + kUtf8Line.substr(0, 2), 200,
                                                 42, true},
                                         OwnCase{"TooShort", Repeated(kUtf8Line, 19), 190, 38, false},
                                         OwnCase{"Binary", Repeated(kPngStart + kGbkLine, 20), 0, 0, false},
                                         // Latin-1 bytes are neither UTF-8 nor GB18030.
                                         OwnCase{"Latin1", Repeated("caf\xE9 cr\xE8me ", 40), 0, 0, false}),
                         [](const testing::TestParamInfo<OwnCase>& info) { return std::string(info.param.name); });

TEST(OwnText, TheReportSaysWhatWasReadAndLeftOut)
{
    EXPECT_EQ(OwnTextReport(PracticeText{"", "", 200, 40}), "已读入 200 个汉字，略去其他字符 40 个。");
    EXPECT_EQ(OwnTextReport(PracticeText{"", "", 300, 0}), "已读入 300 个汉字。");
}

}  // namespace
