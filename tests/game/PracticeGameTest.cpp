// Games on the practice sources as the game plays them: what the Settings
// menu's 练习内容 offers in each group and why it greys an item, the stores
// a game then draws from, and how a practice game ends: kept in the history
// with its source, without a name and outside the high-score table.
#include "HistoryFixture.h"

#include <fstream>
#include <map>

namespace {

class PracticeGame : public HistoryFixture {
protected:
    PracticeGame()
    {
        doc->m_strDataDir = m_dir.string();
        // The texts' store: 啊 (0xB0A1) over and over, as long as the
        // Chinese group needs.
        for (int32_t k = 0; k < 20001; ++k)
            doc->AppendChar(0xB0, 0xA1);
        doc->m_nGroup = 1;
        // No hint table here: the hints are off, so that nothing is told of it.
        doc->m_features.hintMode = static_cast<int32_t>(HintMode::Off);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / name) << text; }
    CommandState State(int32_t id)
    {
        CommandState state{true, false, {}};
        view->OnUpdateCommand(id, state);
        return state;
    }
    // The ring's characters (UTF-8) and how many blocks hold each.
    std::map<std::string, int> RingChars()
    {
        std::map<std::string, int> chars;
        for (const QXCharBlock& block : doc->m_blocks)
            ++chars[codePage.GbkToUtf8(reinterpret_cast<const char*>(block.m_szText))];
        return chars;
    }
    int CountOf(const std::map<std::string, int>& chars, const std::u32string& set)
    {
        int n = 0;
        for (const auto& [ch, count] : chars)
            n += set.find(DecodeUtf8(ch)[0]) != std::u32string::npos ? count : 0;
        return n;
    }
    // A recorded game of the group in which each of `chars` was typed right
    // three times and wrong `wrong` times.
    void RecordMisses(int32_t group, const std::u32string& chars, int64_t wrong = 2)
    {
        std::vector<CharCount> counts;
        for (char32_t ch : chars)
            counts.push_back({EncodeUtf8(std::u32string(1, ch)), 3, wrong, 0});
        GameRecord game;
        game.group = group;
        ASSERT_TRUE(history->RecordGame(game, counts));
    }
    void EndWithoutAName()
    {
        doc->m_bRunning = 0;
        doc->m_bGameOver = 1;
        view->OnGameEnd();
    }
};

const std::u32string kOwnChars = U"床前明月光疑是地上霜";

TEST_F(PracticeGame, AnOwnTextIsPlayedAndItsGameKeptWithoutANameOrAPlace)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "床前明月光，疑是地上霜。\n";
    Write("own.txt", text);
    host.fileAnswers.push_back((m_dir / "own.txt").string());
    ASSERT_TRUE(State(ID_PRACTICE_OWN).enabled);
    view->OnCommand(ID_PRACTICE_OWN);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "已读入 200 个汉字，略去其他字符 40 个。");
    EXPECT_EQ(doc->m_features.Practice(), TextSource::Own);
    EXPECT_TRUE(State(ID_PRACTICE_OWN).checked);
    EXPECT_FALSE(State(ID_PRACTICE_TEXTS).checked);

    StartWithoutCountdown();
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Own);
    // All but the random characters (one in fifteen, and the first fill's)
    // come from the text.
    EXPECT_GT(CountOf(RingChars(), kOwnChars), 300);

    const auto scores = doc->m_scores;
    doc->m_nScore = 500;
    view->OnGameEnd();  // F5 during play: no name is asked, the game ends
    EXPECT_EQ(host.nameDialogs, 0);
    EXPECT_FALSE(doc->m_bRunning);
    EXPECT_EQ(doc->m_scores, scores);
    const std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].source, TextSource::Own);
    EXPECT_EQ(games[0].rank, -1);
    EXPECT_EQ(games[0].score, 500);

    // The next game on the texts asks for a name again and draws from the
    // texts' store, given back whole.
    view->OnCommand(ID_PRACTICE_TEXTS);
    StartWithoutCountdown();
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Texts);
    EXPECT_EQ(doc->m_nLastByte, 2 * 20001 - 1);
    EXPECT_GT(RingChars()["啊"], 300);
    host.nameAnswers.push_back("Li");
    EndWithoutAName();
    EXPECT_EQ(host.nameDialogs, 1);
    EXPECT_EQ(Games().back().source, TextSource::Texts);
}

TEST_F(PracticeGame, AnOwnTextThatIsTooShortOrGoneIsNotPlayed)
{
    Write("short.txt", "床前明月光");
    host.fileAnswers.push_back((m_dir / "short.txt").string());
    view->OnCommand(ID_PRACTICE_OWN);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find("只有 5 个"), std::string::npos) << host.messageBoxes[0].text;
    EXPECT_EQ(doc->m_features.Practice(), TextSource::Texts);

    // Chosen once, gone by the next Start: the game is one of the texts,
    // the player is told, and the choice goes back to the texts.
    doc->m_features.practiceSource = static_cast<int32_t>(TextSource::Own);
    doc->m_features.ownTextPath = (m_dir / "gone.txt").string();
    host.messageBoxes.clear();
    StartWithoutCountdown();
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find("gone.txt"), std::string::npos);
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Texts);
    EXPECT_EQ(doc->m_features.Practice(), TextSource::Texts);
    EXPECT_GT(RingChars()["啊"], 300);
}

// The start-up after a close in the middle of a practice game: the game
// goes on drawing from its source; an own text gone since is given up for
// the texts, and the player is told once.
TEST_F(PracticeGame, ASavedPracticeGameGoesOnWithItsSource)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "床前明月光，疑是地上霜。\n";
    Write("own.txt", text);
    doc->m_features.practiceSource = static_cast<int32_t>(TextSource::Own);
    doc->m_features.ownTextPath = (m_dir / "own.txt").string();
    StartWithoutCountdown();
    ASSERT_EQ(doc->m_features.GameSource(), TextSource::Own);

    // As the next start finds it: the texts' store, the settings kept.
    doc->UseTextsStore();
    view->ResumeSource();
    EXPECT_TRUE(doc->m_bPracticeStore);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(doc->m_chars[0], 0xB4);  // 床

    doc->UseTextsStore();
    std::filesystem::remove(m_dir / "own.txt");
    view->ResumeSource();
    EXPECT_FALSE(doc->m_bPracticeStore);
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Texts);
    EXPECT_EQ(doc->m_features.Practice(), TextSource::Texts);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find("own.txt"), std::string::npos);

    // Between games, a chosen own text that is gone is given up at start-up.
    doc->m_bRunning = 0;
    doc->m_features.practiceSource = static_cast<int32_t>(TextSource::Own);
    host.messageBoxes.clear();
    view->ResumeSource();
    EXPECT_EQ(doc->m_features.Practice(), TextSource::Texts);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find("改回诗文"), std::string::npos);
}

const std::u32string kMissed = U"的一是不了在人有我他这个们中来上大为和国地到以说时";

TEST_F(PracticeGame, TheMissedCharactersNeedAHistoryOfThemAndFillTheBlocks)
{
    const CommandState before = State(ID_PRACTICE_MISSED);
    EXPECT_FALSE(before.enabled);
    EXPECT_NE(before.tip.find("只有 0 个"), std::string::npos) << before.tip;
    EXPECT_FALSE(std::filesystem::exists(history->m_strPath)) << "asking creates no history";

    RecordMisses(1, kMissed);
    ASSERT_TRUE(State(ID_PRACTICE_MISSED).enabled);
    // The texts: each missed character between two 啊.
    doc->m_nLastByte = -1;
    for (int32_t k = 0; k < 20001; ++k) {
        const auto code = *codePage.ToGb2312(k % 2 ? kMissed[k / 2 % kMissed.size()] : U'啊');
        doc->AppendChar(code.lead, code.trail);
    }
    view->OnCommand(ID_PRACTICE_MISSED);
    StartWithoutCountdown();
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Missed);
    // Each missed character comes with a neighbour from the texts (啊) or
    // alone: most blocks are missed characters.
    const auto chars = RingChars();
    EXPECT_GT(CountOf(chars, kMissed), 360 / 2) << chars.size();
    EXPECT_GT(CountOf(chars, kMissed) + chars.at("啊"), 300);
}

TEST_F(PracticeGame, TheEnglishGroupPractisesOnlyItsMissedCharacters)
{
    doc->m_nGroup = 0;
    for (int32_t id : {ID_PRACTICE_COMMON, ID_PRACTICE_OWN}) {
        const CommandState state = State(id);
        EXPECT_FALSE(state.enabled);
        EXPECT_EQ(state.tip, "英文组只能练习易错字。");
    }
    // 常用字 chosen in the Chinese group stays chosen for it; the English
    // group plays the texts' rule meanwhile.
    doc->m_features.practiceSource = static_cast<int32_t>(TextSource::Common);
    EXPECT_TRUE(State(ID_PRACTICE_TEXTS).checked);
    EXPECT_FALSE(State(ID_PRACTICE_MISSED).enabled);

    RecordMisses(0, U"qzxjk");
    RecordMisses(0, U"q", 20);  // q missed most
    view->OnCommand(ID_PRACTICE_MISSED);
    StartWithoutCountdown();
    EXPECT_EQ(doc->m_features.GameSource(), TextSource::Missed);
    std::map<char, int> letters;
    for (const QXCharBlock& block : doc->m_blocks) {
        EXPECT_TRUE(block.m_szText[0] == ' ' || (block.m_szText[0] >= 'a' && block.m_szText[0] <= 'z'))
            << "level 1's set only";
        ++letters[static_cast<char>(block.m_szText[0])];
    }
    EXPECT_GT(letters['q'], letters['e'] * 2);
    EXPECT_GT(letters['z'], letters['e']);
    EndWithoutAName();
    EXPECT_EQ(host.nameDialogs, 0);
    EXPECT_EQ(Games().back().source, TextSource::Missed);
    EXPECT_EQ(Games().back().group, 0);
}

}  // namespace
