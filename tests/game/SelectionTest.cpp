// The characters blocks receive: English ranges by level, the Chinese pool's
// runs of store text and random characters.
#include <set>

#include "GameFixture.h"
#include "game/Random.h"

namespace {

bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

class Selection : public GameFixture {};

struct EnglishLevel {
    int32_t level;
    bool (*allowed)(int c);
    bool capitals;  // must capitals occur in a few thousand draws
    bool digits;    // must digits occur
};

TEST_F(Selection, EnglishLevelsKeepToTheirRanges)
{
    const EnglishLevel levels[] = {
        {1, [](int c) { return IsLower(c) || c == ' '; }, false, false},
        {2, [](int c) { return IsLower(c) || IsUpper(c) || c == ' '; }, true, false},
        {3, [](int c) { return c >= 32 && c <= 122 && !IsDigit(c); }, true, false},
        {4, [](int c) { return c >= 32 && c <= 122; }, true, true},
        {7, [](int c) { return c >= 32 && c <= 122; }, true, true},  // any other level acts as 4
    };
    for (const EnglishLevel& l : levels) {
        SCOPED_TRACE(l.level);
        theRandom.Seed(12345);
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            QXCharBlock block;
            block.m_szText[1] = block.m_szText[2] = 0x55;
            view->ChooseEnglish(block, l.level);
            ASSERT_TRUE(l.allowed(block.m_szText[0])) << int(block.m_szText[0]);
            ASSERT_EQ(block.m_szText[1], 0);
            ASSERT_EQ(block.m_szText[2], 0x55);  // byte 2 is never written
            seen.insert(block.m_szText[0]);
        }
        EXPECT_TRUE(seen.count(' ')) << "a space comes from every level";
        EXPECT_EQ(std::any_of(seen.begin(), seen.end(), IsUpper), l.capitals);
        EXPECT_EQ(std::any_of(seen.begin(), seen.end(), IsDigit), l.digits);
    }
}

TEST_F(Selection, AnyGroupButEnglishTakesChineseCharacters)
{
    FillStore(40000);
    theRandom.Seed(1);
    QXCharBlock block;
    view->ChooseCharacter(block, 5, 1);
    EXPECT_EQ(view->m_nPoolLevel, 1);
    EXPECT_EQ(view->m_nPoolPos, 1);
}

// Seed 1000000000 gives, in draw order: c = 2052,
// d = 28840, then 86 random characters for the rest of the pool starting
// with CB FA; the next cycle draws c = 14421, d = 26391 and the random D3 D7.
TEST_F(Selection, FirstChineseBlocksOfAFreshGame)
{
    FillStore(40000);
    doc->m_nGroup = 1;
    host.now = 1000000000;
    view->OnGameStart();

    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(StoreIndex(Block(0, col)), 2052 + col) << col;
    for (int col = 8; col < 14; ++col)
        EXPECT_EQ(StoreIndex(Block(0, col)), 28840 + col) << col;
    EXPECT_EQ(Block(0, 14).m_szText[0], 0xCB);
    EXPECT_EQ(Block(0, 14).m_szText[1], 0xFA);

    // The 16th block starts a new cycle, which carries on into row 1.
    for (int i = 0; i < 8; ++i) {
        int block = 15 + i;
        EXPECT_EQ(StoreIndex(Block(block / 20, block % 20)), 14421 + i) << block;
    }
    for (int col = 3; col < 9; ++col)
        EXPECT_EQ(StoreIndex(Block(1, col)), 26391 + 8 + col - 3) << col;
    EXPECT_EQ(Block(1, 9).m_szText[0], 0xD3);
    EXPECT_EQ(Block(1, 9).m_szText[1], 0xD7);
    EXPECT_EQ(Block(1, 9).m_szText[2], 0);

    // The same time, group and level give the same ring again.
    auto first = doc->m_blocks;
    view->OnGameStart();
    for (int i = 0; i < kBlockCount; ++i)
        ASSERT_EQ(0, std::memcmp(first[i].m_szText, doc->m_blocks[i].m_szText, 3)) << i;
}

TEST_F(Selection, LevelChangeRefillsAtOnceAndLevelThreeCyclesInNine)
{
    FillStore(40000);
    view->OnGameStart();  // English: the pool stays empty
    EXPECT_EQ(view->m_nPoolPos, 100000);

    view->m_nPoolPos = 3;  // in the middle of a level-1 cycle
    view->m_nPoolLevel = 1;
    std::vector<QXCharBlock> blocks(27);
    for (QXCharBlock& block : blocks)
        view->ChooseChinese(block, 3);

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const QXCharBlock* b = &blocks[9 * cycle];
        for (int run = 0; run < 2; ++run) {
            int start = StoreIndex(b[3 * run]);
            for (int i = 1; i < 3; ++i)
                EXPECT_EQ(StoreIndex(b[3 * run + i]), start + i);
        }
        EXPECT_LE(StoreIndex(b[0]), 16633);
        for (int i = 6; i < 9; ++i) {
            EXPECT_GE(b[i].m_szText[0], 0xB0);
            EXPECT_LE(b[i].m_szText[0], 0xF7);
            EXPECT_GE(b[i].m_szText[1], 0xA1);
            EXPECT_LE(b[i].m_szText[1], 0xFE);
        }
    }
}

// A save file can bring the Chinese group back while the store is too small
// for it; the random run then starts at the beginning of the store.
TEST_F(Selection, ChineseWithATinyStoreStillHandsOutCharacters)
{
    for (int32_t lastByte : {-1, 196, 197, 199}) {
        SCOPED_TRACE(lastByte);
        std::fill(doc->m_chars.begin(), doc->m_chars.end(), 0);
        doc->m_nLastByte = lastByte;
        doc->m_nGroup = 1;
        view->OnGameStart();
        EXPECT_EQ(Block(17, 19).m_szText[2], 0);
    }
}

}  // namespace
