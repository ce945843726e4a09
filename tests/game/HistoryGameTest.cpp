// The history as the game writes it: the counts of a scripted game, every
// way a game ends, a game interrupted by closing and resumed (its database
// opened only at the first write), and a history
// that cannot be written, all on a real database file.
#include "HistoryFixture.h"

#include <filesystem>
#include <functional>
#include <map>

#include "history/GameHistory.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

class HistoryGame : public HistoryFixture {
protected:
    // The character totals in the file, as another reader finds them.
    std::map<std::string, std::array<int64_t, 3>> Chars()
    {
        HistoryDb db;
        std::vector<CharCount> totals;
        if (db.Open(history->m_strPath, HistoryDb::Mode::ReadOnly))
            db.ReadCharTotals(-1, 0, totals);
        std::map<std::string, std::array<int64_t, 3>> chars;
        for (const CharCount& c : totals)
            chars[c.ch] = {c.right, c.wrong, c.skipped};
        return chars;
    }
    std::string Char(const QXCharBlock& block) { return codePage.GbkToUtf8(reinterpret_cast<const char*>(block.m_szText)); }
    // Types a character that no block holds.
    void TypeWrong() { view->OnChar(1); }
};

TEST_F(HistoryGame, AScriptedGameIsRecordedWithItsCharacters)
{
    StartWithoutCountdown();
    std::map<std::string, std::array<int64_t, 3>> expected;
    // Right, wrong twice then right, skipped, right.
    ++expected[Char(Current())][0];
    TypeText(Current());
    expected[Char(Current())][1] += 2;
    TypeWrong();
    TypeWrong();
    ++expected[Char(Current())][0];
    TypeText(Current());
    ++expected[Char(Current())][2];
    view->OnGameSkip();
    ++expected[Char(Current())][0];
    TypeText(Current());
    doc->m_clock.Reset(0, 12, 5);
    doc->m_nGotPerMinute = 14;
    doc->m_nLostPerMinute = -18;
    host.now = 1766012345;
    host.nameAnswers = {std::string("Ann")};
    view->OnGameEnd();

    const std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 1u);
    const GameRecord& game = games[0];
    EXPECT_EQ(game.endedAt, 1766012345);
    EXPECT_EQ(game.group, 0);
    EXPECT_EQ(game.simple, 0);
    EXPECT_EQ(game.tenths, 125);
    EXPECT_EQ(game.score, -1);
    EXPECT_EQ(game.got, 3);
    EXPECT_EQ(game.lost, -4);
    EXPECT_EQ(game.skips, 1);
    EXPECT_EQ(game.gotPerMinute, 14);
    EXPECT_EQ(game.lostPerMinute, -18);
    EXPECT_EQ(game.lap, 1);
    EXPECT_EQ(game.typeLevel, 1);
    EXPECT_EQ(game.rank, -1) << "a score below zero takes no place in the table";
    EXPECT_EQ(game.name, "Ann");
    EXPECT_EQ(Chars(), expected);
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(HistoryGame, ChineseNamesAndCharactersAreKeptAsUtf8)
{
    doc->m_nGroup = 1;
    StartWithoutCountdown();
    std::memcpy(Current().m_szText, "\xB9\xFA", 3);  // 国
    TypeText(Current());
    std::memcpy(Current().m_szText, "\xD6\xD0", 3);  // 中
    TypeWrong();
    host.nameAnswers = {std::string("\xD5\xC5\xC8\xFD")};  // 张三
    view->OnGameEnd();
    ASSERT_EQ(Games().size(), 1u);
    EXPECT_EQ(Games()[0].name, "张三");
    EXPECT_EQ(Games()[0].group, 1);
    EXPECT_EQ(Chars(), (std::map<std::string, std::array<int64_t, 3>>{{"国", {1, 0, 0}}, {"中", {0, 1, 0}}}));
}

// A game records the hints that were on at any time of it: none in the
// English group, with the hints off or without a table.
TEST_F(HistoryGame, AGameRecordsTheHintsThatWereOnInIt)
{
    struct Case {
        const char* name;
        int32_t group, table;
        FeatureSettings atStart;
        int32_t changeTo;  // a command during the game, 0: none
        int32_t hints;
    };
    const Case cases[] = {
        {"TheDefaults",               1, 0,  {},        0,              kHintPinyin              },
        {"WubiAddedDuringTheGame",    1, 0,  {},        ID_HINT_WUBI,   kHintPinyin | kHintWubi  },
        {"AlwaysChosenDuringTheGame", 1, 0,  {},        ID_HINT_ALWAYS, kHintPinyin | kHintAlways},
        {"SwitchedOffDuringTheGame",  1, 0,  {},        ID_HINT_OFF,    kHintPinyin              },
        {"Off",                       1, 0,  {0, 1, 1}, 0,              0                        },
        {"NoKind",                    1, 0,  {2, 0, 0}, 0,              0                        },
        {"EnglishGroup",              0, 0,  {2, 1, 1}, 0,              0                        },
        {"NoTable",                   1, -1, {2, 1, 1}, 0,              0                        },
    };
    doc->m_strDataDir = MARLUNE_BUILD_DIR;  // where the build lays the table
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_nGroup = c.group;
        doc->m_nHintTable = c.table;
        doc->m_features = c.atStart;
        StartWithoutCountdown();
        if (c.changeTo)
            view->OnCommand(c.changeTo);
        const size_t before = Games().size();
        host.nameAnswers = {std::string("Bo")};
        view->OnGameEnd();
        ASSERT_EQ(Games().size(), before + 1);
        EXPECT_EQ(Games().back().hints, c.hints);
    }
}

TEST_F(HistoryGame, EveryWayAGameEndsIsRecordedOnce)
{
    struct Case {
        const char* what;
        std::function<void()> end;
        size_t rows;
        const char* name;
    };
    const Case cases[] = {
        {"End with a name", [this] {
             host.nameAnswers = {std::string("Bo")};
             view->OnGameEnd();
         }, 1, "Bo"},
        {"a loss, the name dialog cancelled", [this] {
             doc->m_bRunning = 0;
             doc->m_bGameOver = 1;
             view->OnGameEnd();
         }, 1, ""},
        {"Start again after the question", [this] {
             host.messageAnswers = {MessageAnswer::Yes};
             view->OnGameStart();
         }, 1, ""},
        {"End cancelled during play", [this] { view->OnGameEnd(); }, 0, nullptr},
        {"Start refused at the question", [this] {
             host.messageAnswers = {MessageAnswer::No};
             view->OnGameStart();
         }, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history->m_db.Close();
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        StartWithoutCountdown();
        TypeText(Current());
        c.end();
        const std::vector<GameRecord> games = Games();
        ASSERT_EQ(games.size(), c.rows);
        if (c.rows) {
            EXPECT_EQ(games[0].got, 1);
            EXPECT_EQ(games[0].rank, c.name[0] ? 0 : -1);
            EXPECT_EQ(games[0].name, c.name);
            EXPECT_EQ(Chars().size(), 1u);
        }
        doc->m_bRunning = 0;
        doc->m_bGameOver = 0;
    }
}

TEST_F(HistoryGame, AGameInterruptedByClosingIsRecordedOnceWithEveryRun)
{
    StartWithoutCountdown();
    std::map<std::string, std::array<int64_t, 3>> expected;
    ++expected[Char(Current())][0];
    TypeText(Current());
    ++expected[Char(Current())][1];
    TypeWrong();
    // The close-time save, as the shell runs it.
    doc->SaveModified();
    view->KeepHistoryInProgress();
    EXPECT_TRUE(Games().empty());

    // Two more runs of the program, everything made anew from the files:
    // the second is closed again, the third ends the game.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        HeadlessGame next;
        next.doc->m_pCodePage = &codePage;
        next.doc->m_strSavePath = doc->m_strSavePath;
        GameHistory history2(history->m_strPath);
        next.view->m_pHistory = &history2;
        ASSERT_TRUE(next.doc->OnOpenDocument(doc->m_strSavePath));
        next.view->ResumeHistory();
        // The start-up leaves the database to the first write.
        EXPECT_FALSE(history2.m_db.IsOpen());
        ASSERT_EQ(next.doc->m_bPaused, 1);
        next.view->OnGamePause();  // resumes
        QXCharBlock& current = next.Current();
        ++expected[Char(current)][0];
        for (int i = 0; i < 3 && current.m_szText[i]; ++i)
            next.view->OnChar(current.m_szText[i]);
        if (run == 2) {
            next.doc->SaveModified();
            next.view->KeepHistoryInProgress();
            EXPECT_TRUE(Games().empty());
            continue;
        }
        next.host.nameAnswers = {std::string("Cy")};
        next.view->OnGameEnd();
        EXPECT_EQ(history2.m_tally.m_keys.size(), 0u);
    }

    const std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].got, 3);
    EXPECT_EQ(games[0].lost, -1);
    EXPECT_EQ(Chars(), expected);
}

TEST_F(HistoryGame, CountsKeptForAnotherGameAreNotTakenOver)
{
    StartWithoutCountdown();
    TypeText(Current());
    view->KeepHistoryInProgress();
    // A save file of another game (or an older one) is loaded instead.
    doc->m_nScore += 5;
    view->ResumeHistory();
    history->AddKeptCounts();
    EXPECT_TRUE(history->m_tally.m_keys.empty());
    // The game as it was kept comes back with its counts.
    doc->m_nScore -= 5;
    view->ResumeHistory();
    history->AddKeptCounts();
    EXPECT_EQ(history->m_tally.m_keys.size(), 1u);
}

TEST_F(HistoryGame, AHistoryThatCannotBeWrittenNeverStopsTheGame)
{
    history->m_strPath = (m_dir / "no-such-folder" / kHistoryFile).string();
    for (int game = 0; game < 2; ++game) {
        StartWithoutCountdown();
        TypeText(Current());
        doc->m_nScore = 50 + game;
        host.nameAnswers = {std::string("Di")};
        view->OnGameEnd();
        EXPECT_EQ(doc->m_bRunning, 0);
        EXPECT_EQ(doc->m_scores[0].m_nScore, 50 + game);
    }
    // Reported once in this run, with the file named.
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(history->m_strPath), std::string::npos);
    EXPECT_EQ(host.messageBoxes[0].buttons, MessageButtons::Ok);
    // The save file is written as always.
    StartWithoutCountdown();
    doc->SaveModified();
    view->KeepHistoryInProgress();
    EXPECT_TRUE(fs::exists(doc->m_strSavePath));
    EXPECT_EQ(host.messageBoxes.size(), 1u);
}

TEST_F(HistoryGame, StatisticsOpenBetweenGamesAndWhilePaused)
{
    struct Case {
        const char* what;
        int32_t running, paused, countdown, gameOver, showScores;
        bool enabled;
    };
    const Case cases[] = {
        {"no game", 0, 0, 0, 0, 0, true},
        {"the score sheet on show", 0, 0, 0, 0, 1, true},
        {"paused", 1, 1, 0, 0, 0, true},
        {"running", 1, 0, 0, 0, 0, false},
        {"counting down", 0, 0, 1, 0, 0, false},
        {"game over", 0, 0, 0, 1, 0, false},
    };
    CommandRoute route{view.get()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->m_bRunning = c.running;
        doc->m_bPaused = c.paused;
        doc->m_bCountdown = c.countdown;
        doc->m_bGameOver = c.gameOver;
        doc->m_bShowScores = c.showScores;
        EXPECT_EQ(route.Query(ID_GAME_STATS).enabled, c.enabled);
    }
}

}  // namespace
