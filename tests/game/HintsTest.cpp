// The hints of the Chinese group as the game decides them: after a miss on
// the framed block until it is typed or skipped, or for every framed block;
// nothing in the English group, with the hints off, or without a table;
// the reading of a block among its neighbours in typing order; the hint
// commands, the settings file they write, and the player told once of a
// missing table.
#include "GameFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Grid.h"
#include "history/GameRecord.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

class Hints : public GameFixture {
protected:
    Hints()
    {
        std::string pattern = (fs::temp_directory_path() / "marlune-hints-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        doc->m_pCodePage = &codePage;
        doc->m_strDataDir = MARLUNE_BUILD_DIR;  // where the build lays the table
        doc->m_nHintTable = 0;
        doc->m_nGroup = 1;
        StartWithoutCountdown();
        // Row 0 reads 中国人..., then 银 at its end and 行 at the start of row 1.
        SetRow(0, "中国人人人人人人人人人人人人人人人人人银");
        SetRow(1, "行人人人人人人人人人人人人人人人人人人人");
    }
    ~Hints() override { fs::remove_all(m_dir); }

    void SetRow(int32_t row, const std::string& utf8)
    {
        const std::string gbk = *codePage.Utf8ToGbk(utf8);
        for (int32_t column = 0; column < 20; ++column) {
            std::memset(Block(row, column).m_szText, 0, 3);
            std::memcpy(Block(row, column).m_szText, gbk.data() + 2 * column, 2);
        }
    }
    void Type(const char* utf8)
    {
        const std::string gbk = *codePage.Utf8ToGbk(utf8);
        for (char byte : gbk)
            view->OnChar(static_cast<uint8_t>(byte));
    }
    int32_t CurrentIndex() { return IndexOf(*doc, Current()); }
    std::string Pinyin()
    {
        const ShownHint wanted = view->WantedHint();
        const std::optional<CharHint> hint = view->HintOfBlock(wanted.block);
        return wanted.kinds && hint ? hint->pinyin : "";
    }
    CommandState State(int32_t id)
    {
        CommandState state;
        view->OnUpdateCommand(id, state);
        return state;
    }

    CodePage codePage;
    fs::path m_dir;
};

TEST_F(Hints, AMissShowsTheHintUntilTheBlockIsTypedOrSkipped)
{
    EXPECT_EQ(view->WantedHint().kinds, 0) << "no hint before a miss";
    Type("国");
    const ShownHint wanted = view->WantedHint();
    EXPECT_EQ(wanted.block, CurrentIndex());
    EXPECT_EQ(wanted.kinds, kHintPinyin);
    EXPECT_EQ(Pinyin(), "zhōng");
    const std::optional<CharHint> hint = view->HintOfBlock(wanted.block);
    EXPECT_EQ(hint->wubi, "khk");
    EXPECT_EQ(hint->wubiShort, "k");

    Type("中");
    EXPECT_EQ(view->WantedHint().kinds, 0) << "typed: the next block has no miss";
    Type("人");
    EXPECT_NE(view->WantedHint().kinds, 0);
    view->OnGameSkip();
    EXPECT_EQ(view->WantedHint().kinds, 0) << "skipped";
}

TEST_F(Hints, TheSettingsGroupAndTableDecideWhetherAnyIsShown)
{
    struct Case {
        const char* name;
        int32_t mode, pinyin, wubi, group, table;
        int32_t kinds;
    };
    const Case cases[] = {
        {"AlwaysPinyin",       2, 1, 0, 1, 0,  kHintPinyin            },
        {"AlwaysBoth",         2, 1, 1, 1, 0,  kHintPinyin | kHintWubi},
        {"AlwaysWubi",         2, 0, 1, 1, 0,  kHintWubi              },
        {"AlwaysNeither",      2, 0, 0, 1, 0,  0                      },
        {"Off",                0, 1, 1, 1, 0,  0                      },
        {"OnMissWithoutAMiss", 1, 1, 1, 1, 0,  0                      },
        {"EnglishGroup",       2, 1, 1, 0, 0,  0                      },
        {"NoTable",            2, 1, 1, 1, -1, 0                      },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_features = {c.mode, c.pinyin, c.wubi};
        doc->m_nGroup = c.group;
        doc->m_nHintTable = c.table;
        EXPECT_EQ(view->WantedHint().kinds, c.kinds);
        if (c.kinds) {
            EXPECT_EQ(view->WantedHint().block, CurrentIndex());
        }
        // The items are greyed only without a table, in either group.
        for (int32_t id : {ID_HINT_OFF, ID_HINT_ON_MISS, ID_HINT_ALWAYS, ID_HINT_PINYIN, ID_HINT_WUBI})
            EXPECT_EQ(State(id).enabled, c.table >= 0) << id;
    }
    doc->m_nGroup = 1;
    doc->m_nHintTable = 0;
    doc->m_features = {2, 1, 1};
    doc->m_bRunning = 0;
    EXPECT_EQ(view->WantedHint().kinds, 0) << "between games";
}

TEST_F(Hints, ABlockIsReadAmongItsNeighboursInTypingOrder)
{
    doc->m_features.hintMode = static_cast<int32_t>(HintMode::Always);
    // 行 alone reads xíng; after 银, the last block of the row before, háng.
    doc->m_nCurRow = 1;
    doc->m_nCurCol = 0;
    EXPECT_EQ(Pinyin(), "háng");
    SetRow(0, "中国人人人人人人人人人人人人人人人人人人");
    EXPECT_EQ(Pinyin(), "xíng");
}

TEST_F(Hints, TheCommandsWriteTheSettingsFileAndShowTheirChoice)
{
    doc->m_strSettingsPath = (m_dir / kFeatureSettingsFile).string();
    EXPECT_TRUE(State(ID_HINT_ON_MISS).checked);
    EXPECT_FALSE(State(ID_HINT_ALWAYS).checked);
    EXPECT_TRUE(State(ID_HINT_PINYIN).checked);
    EXPECT_FALSE(State(ID_HINT_WUBI).checked);
    view->OnCommand(ID_HINT_ALWAYS);
    view->OnCommand(ID_HINT_WUBI);
    view->OnCommand(ID_HINT_PINYIN);
    EXPECT_TRUE(State(ID_HINT_ALWAYS).checked);
    EXPECT_FALSE(State(ID_HINT_ON_MISS).checked);
    EXPECT_FALSE(State(ID_HINT_PINYIN).checked);
    EXPECT_TRUE(State(ID_HINT_WUBI).checked);
    std::ifstream in(doc->m_strSettingsPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().substr(0, text.str().find("\n\n") + 1), "[hints]\nmode=always\npinyin=false\nwubi=true\n");
    // Each choice in force at once, in the game in progress.
    EXPECT_EQ(view->WantedHint().kinds, kHintWubi);
}

TEST_F(Hints, AMissingTableIsToldOnceAtTheStartOfAGameThatWouldShowHints)
{
    doc->m_strDataDir = m_dir.string();
    doc->m_nHintTable = 0;
    doc->CheckHintTable();
    EXPECT_EQ(doc->m_nHintTable, -1);
    EXPECT_TRUE(host.messageBoxes.empty()) << "the start-up only looks";
    doc->m_bRunning = 0;
    view->OnGameStart();
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "提示文件 marlune-hints.dat 丢失或损坏，拼音和五笔提示无法使用。");
    doc->m_bCountdown = 0;
    doc->m_bRunning = 0;
    view->OnGameStart();
    EXPECT_EQ(host.messageBoxes.size(), 1u);

    // A damaged table is found when first read, with the same words.
    std::ofstream(m_dir / kHintFile) << "MLHT damaged";
    auto other = std::make_unique<CMarluneDoc>(&app, host);
    other->m_strDataDir = m_dir.string();
    other->CheckHintTable();
    EXPECT_EQ(other->m_nHintTable, 0);
    EXPECT_EQ(other->Hints(), nullptr);
    EXPECT_EQ(other->m_nHintTable, -1);
}

}  // namespace
