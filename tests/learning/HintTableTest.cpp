// The hint table: its bytes as learning/HintTable.h lays them out, the
// files it refuses, and the table the build makes from Debian's packages:
// every GB2312 hanzi with a reading and a wubi code, and the reading that
// fits a polyphone's word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learning/HintTable.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

// Appends v low byte first whatever the host's byte order, so 39 becomes 27 00 00 00. The shift
// binds tighter than the mask.
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A table written out by hand: 行 (D0D0) and 银 (D2F8), and the word 银行
// with 行 read háng (its second reading).
struct HandTable {
    // The parts stay separate so that a test can damage one of them and still join the rest with
    // Bytes().
    std::string header, cells, index, text;

    HandTable()
    {
        const std::string xing = "x\xC3\xADng h\xC3\xA1ng\ttfhh\ttf";  // xíng háng
        const std::string yin = "y\xC3\xADn\tqvey\tqve";               // yín
        // Every cell is written, because a character is found by its position alone; a cell
        // without an entry keeps offset 0 and length 0.
        for (uint32_t cell = 0; cell < kHintCells; ++cell) {
            uint32_t offset = 0, length = 0;
            // Row times 94 plus column: D0D0 gives 32 * 94 + 47 = 3055, and D2F8 below gives 34 *
            // 94 + 87 = 3283.
            if (cell == (0xD0 - 0xB0) * 94 + 0xD0 - 0xA1) {
                offset = 0;
                length = static_cast<uint32_t>(xing.size());
            } else if (cell == (0xD2 - 0xB0) * 94 + 0xF8 - 0xA1) {
                // The entries stand back to back in the text: 行 takes bytes 0 to 18, 银 bytes 19 to
                // 31.
                offset = static_cast<uint32_t>(xing.size());
                length = static_cast<uint32_t>(yin.size());
            }
            Put32(cells, offset);
            cells += static_cast<char>(length);
            cells += '\0';
        }
        text = xing + yin;
        // Taken before the word is appended, so the index holds 32, the offset where the word's
        // record begins.
        Put32(index, static_cast<uint32_t>(text.size()));
        // The record is a character count, the two codes, then one reading number per character,
        // counted from 0. The explicit length 7 is needed because the zero byte would otherwise
        // end the string.
        text += std::string("\x02\xD2\xF8\xD0\xD0\x00\x01", 7);
        Header(1);
    }
    // Stores the size the text has now, so it must be called again after a change to the text or
    // to the number of index entries.
    void Header(uint32_t words)
    {
        header = "MLHT";
        Put32(header, 1);
        Put32(header, words);
        Put32(header, static_cast<uint32_t>(text.size()));
    }
    std::string Bytes() const { return header + cells + index + text; }
};

std::vector<Gb2312Code> Codes(const CodePage& codePage, const std::string& utf8)
{
    std::vector<Gb2312Code> codes;
    for (char32_t ch : DecodeUtf8(utf8))
        codes.push_back(codePage.ToGb2312(ch).value_or(Gb2312Code{}));
    return codes;
}

TEST(HintTable, ReadsTheLayoutWrittenByHand)
{
    HintTable table;
    ASSERT_TRUE(table.LoadBytes(HandTable().Bytes()));
    const Gb2312Code yin{0xD2, 0xF8}, xing{0xD0, 0xD0}, other{0xB0, 0xA1}, none{};
    const std::vector<Gb2312Code> bank{yin, xing};
    const std::optional<CharHint> inWord = table.HintAt(bank, 1);
    ASSERT_TRUE(inWord);
    // The word chooses the pinyin only; the readings keep the order of the entry.
    EXPECT_EQ(*inWord, (CharHint{
                           "h\xC3\xA1ng", {"x\xC3\xADng", "h\xC3\xA1ng"},
                            "tfhh", "tf"
    }));
    EXPECT_EQ(table.HintAt(bank, 0)->pinyin, "y\xC3\xADn");

    // Alone, after another character, or before the word's first: its
    // first reading.
    for (const std::vector<Gb2312Code>& text : {
             std::vector{xing },
             { none, xing},
             { other, xing},
             { xing,  yin}
    }) {
        // The position of 行 in each text: 0, 1, 1 and 0. The size is tested first so that text[1]
        // is not read from a text of one character.
        const size_t at = text.size() == 1 || text[1] == xing ? text.size() - 1 : 0;
        ASSERT_TRUE(table.HintAt(text, at));
        EXPECT_EQ(table.HintAt(text, at)->pinyin, "x\xC3\xADng");
    }
    // No hint for a character the table lacks, a non-hanzi, or past the end.
    EXPECT_FALSE(table.HintAt(std::vector{other}, 0));
    EXPECT_FALSE(table.HintAt(std::vector{none}, 0));
    EXPECT_FALSE(table.HintAt(bank, 2));
}

TEST(HintTable, RefusesADamagedFile)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    HandTable table;
    cases.push_back({"Empty", ""});
    cases.push_back({"Truncated", table.Bytes().substr(0, table.Bytes().size() - 1)});
    cases.push_back({"LongerThanItsText", table.Bytes() + "x"});
    std::string bytes = table.Bytes();
    bytes[0] = 'X';
    cases.push_back({"WrongTag", bytes});
    bytes = table.Bytes();
    // Byte 4 is the low byte of the version, right after the four-byte tag.
    bytes[4] = 2;
    cases.push_back({"NewerVersion", bytes});
    HandTable beyond;
    beyond.cells[4] = '\xFF';  // the first cell's length runs past the text
    cases.push_back({"CellPastTheText", beyond.Bytes()});
    HandTable word;
    word.index.clear();
    // Offset 36 of 39 falls inside the record, where the byte read as the count is 0xD0, or 208
    // characters. The index still has one entry, so the header stays right.
    Put32(word.index, static_cast<uint32_t>(word.text.size() - 3));  // a record cut short
    cases.push_back({"WordPastTheText", word.Bytes()});
    HandTable unordered;
    Put32(unordered.index, static_cast<uint32_t>(unordered.text.size() - 7));  // the same word twice
    // The count must match the two index entries; otherwise the file's size would be wrong too,
    // and the case would not test the order.
    unordered.Header(2);
    cases.push_back({"WordsOutOfOrder", unordered.Bytes()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so that IsLoaded() reflects this refusal alone.
        HintTable read;
        EXPECT_FALSE(read.LoadBytes(c.bytes));
        EXPECT_FALSE(read.IsLoaded());
    }
    HintTable missing;
    EXPECT_FALSE(missing.Load(FileSystem(), "/nonexistent/marlune-hints.dat"));
}

class BuiltHintTable : public testing::Test {
protected:
    // The table is read once for the whole suite. The result is kept in s_loaded, which each test
    // asserts before it uses the table.
    static void SetUpTestSuite()
    {
        s_table = new HintTable;
        s_loaded = s_table->Load(FileSystem(), std::string(MARLUNE_BUILD_DIR) + "/" + kHintFile);
    }
    static void TearDownTestSuite() { delete s_table; }

    static HintTable* s_table;
    static bool s_loaded;
    CodePage m_codePage;
};
HintTable* BuiltHintTable::s_table = nullptr;
bool BuiltHintTable::s_loaded = false;

TEST_F(BuiltHintTable, EveryGb2312HanziHasAReadingAndAWubiCode)
{
    ASSERT_TRUE(s_loaded) << "the build makes " << kHintFile;
    int32_t hanzi = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const Gb2312Code code{static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
            // Skips the unassigned codes D7FA to D7FE: 72 rows of 94 are 6768 cells, less 5 leaves
            // the 6763 expected below.
            if (!m_codePage.FromGb2312(code))
                continue;
            ++hanzi;
            const std::optional<CharHint> hint = s_table->HintAt(std::vector{code}, 0);
            ASSERT_TRUE(hint) << lead << " " << trail;
            EXPECT_FALSE(hint->pinyin.empty());
            // A character standing alone has no word to choose its reading, so the first one must
            // be given.
            EXPECT_EQ(hint->pinyin, hint->readings.front());
            EXPECT_TRUE(hint->wubi.size() >= 1 && hint->wubi.size() <= 4) << hint->wubi;
            // Wubi codes use the keys a to y; z is not among them.
            EXPECT_EQ(hint->wubi.find_first_not_of("abcdefghijklmnopqrstuvwxy"), std::string::npos) << hint->wubi;
            EXPECT_FALSE(hint->wubiShort.empty());
            EXPECT_LE(hint->wubiShort.size(), hint->wubi.size());
        }
    }
    EXPECT_EQ(hanzi, 6763);
}

TEST_F(BuiltHintTable, APolyphoneIsReadAsItsWordReadsIt)
{
    ASSERT_TRUE(s_loaded);
    struct Case {
        const char* text;
        size_t at;
        const char* pinyin;
    };
    // Positions count characters, not bytes. In 去银行走 the 行 could belong to 银行 or 行走, and the
    // earlier word wins. 不是 and 一个 expect the dictionary tones, not the changed tones of speech.
    const Case cases[] = {
        {"中",          0, "zhōng"},
        {"银行",       1, "háng" },
        {"行走",       0, "xíng" },
        {"长城",       0, "cháng"},
        {"长大",       0, "zhǎng"},
        {"重要",       0, "zhòng"},
        {"重新",       0, "chóng"},
        {"快乐",       1, "lè"   },
        {"音乐",       1, "yuè"  },
        {"的确",       0, "dí"   },
        {"目的",       1, "dì"   },
        {"我的书",    1, "de"    },
        {"快乐音乐", 1, "lè"   },
        {"快乐音乐", 3, "yuè"  },
        {"去银行走", 2, "háng" },
        {"不是",       0, "bù"   },
        {"一个",       0, "yī"   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.at));
        const std::optional<CharHint> hint = s_table->HintAt(Codes(m_codePage, c.text), c.at);
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->pinyin, c.pinyin);
    }
    const std::optional<CharHint> zhong = s_table->HintAt(Codes(m_codePage, "中"), 0);
    EXPECT_EQ(zhong->wubi, "khk");
    EXPECT_EQ(zhong->wubiShort, "k");
}

}  // namespace
