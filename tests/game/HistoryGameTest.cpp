// The history as the game writes it: the counts of a scripted game, every
// way a game ends, a game interrupted by closing and resumed (its database
// opened only at the first write), a game whose end the program did not see
// through (a dialog closed by the program's end, a crash after it), and a
// history that cannot be written, all on a real database file beside a real
// save file.
#include "HistoryFixture.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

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
    // The next run of the program on the same files: everything made anew,
    // the save file loaded and the game in it resumed as the start-up does.
    struct NextRun {
        explicit NextRun(const HistoryGame& last) : history(last.history->m_strPath)
        {
            game.doc->m_pCodePage = &last.codePage;
            game.doc->m_strUserDir = last.m_dir.string();
            game.doc->m_strSavePath = last.doc->m_strSavePath;
            game.view->m_pHistory = &history;
            loaded = game.doc->OnOpenDocument(game.doc->m_strSavePath);
            game.view->ResumeHistory();
        }
        bool InProgress() const { return game.doc->m_bRunning || game.doc->m_bGameOver; }

        HeadlessGame game;
        GameHistory history;
        bool loaded = false;
    };
    std::string SaveBytes()
    {
        std::ifstream in(doc->m_strSavePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Char(const QXCharBlock& block) { return codePage.GbkToUtf8(reinterpret_cast<const char*>(block.m_szText)); }
    // Types a character that no block holds.
    void TypeWrong() { view->OnChar(1); }
};

TEST_F(HistoryGame, AScriptedGameIsRecordedWithItsCharacters)
{
    StartWithoutCountdown();
    // A new key starts with three zeros, and a character that happens to come up twice adds to the
    // same entry. Each count is noted before the typing, because a right character or a skip moves
    // the current block on.
    std::map<std::string, std::array<int64_t, 3>> expected;
    // Right, wrong twice then right, skipped, right.
    ++expected[Char(Current())][0];
    TypeText(Current());
    // A wrong character leaves the mark where it is, so these two misses and the right answer
    // after them belong to the same block.
    expected[Char(Current())][1] += 2;
    TypeWrong();
    TypeWrong();
    ++expected[Char(Current())][0];
    TypeText(Current());
    ++expected[Char(Current())][2];
    view->OnGameSkip();
    ++expected[Char(Current())][0];
    TypeText(Current());
    // No tick runs in this test, so the clock and the rates are set by hand. 12 seconds and 5
    // tenths are stored as 125 tenths.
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
    // Three right characters give 3, two wrong ones cost 1 each and the skip costs 2: 3 less 4 is
    // -1.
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
    // The text is overwritten so the test knows which character it types; the third byte copied is
    // the terminating zero. The block typed right moves the mark on, so the second copy goes into
    // the next block.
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
    // The rows field is the number of games the file must hold afterwards. Where that is 0 the
    // name is null and is never read.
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
        // Closed before its file is removed, so the next write opens a new database instead of
        // going on with the deleted one.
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
            // A named result goes into the empty table at rank 0, the top; a game that ends
            // without a name takes no place and is stored with -1.
            EXPECT_EQ(games[0].rank, c.name[0] ? 0 : -1);
            EXPECT_EQ(games[0].name, c.name);
            EXPECT_EQ(Chars().size(), 1u);
        }
        // A cancelled End leaves its game running, and the Start of the next case would then ask
        // its question first.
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
    // Closing puts the counts aside without recording a game, so the list of games stays empty
    // until the game really ends.
    view->KeepHistoryInProgress();
    EXPECT_TRUE(Games().empty());

    // Two more runs of the program, everything made anew from the files:
    // the second is closed again, the third ends the game.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        // A new host, document and view stand for a new run of the program; only the save file and
        // the history file connect it with the run before.
        HeadlessGame next;
        next.doc->m_pCodePage = &codePage;
        next.doc->m_strSavePath = doc->m_strSavePath;
        GameHistory history2(history->m_strPath);
        next.view->m_pHistory = &history2;
        ASSERT_TRUE(next.doc->OnOpenDocument(doc->m_strSavePath));
        // Comes after the save file is loaded, because the kept counts are matched against the
        // game in the document.
        next.view->ResumeHistory();
        // The start-up leaves the database to the first write.
        EXPECT_FALSE(history2.m_db.IsOpen());
        // A game that was running when it was saved comes back paused, so one more pause command
        // is needed before it takes characters.
        ASSERT_EQ(next.doc->m_bPaused, 1);
        next.view->OnGamePause();  // resumes
        QXCharBlock& current = next.Current();
        ++expected[Char(current)][0];
        for (int i = 0; i < 3 && current.m_szText[i]; ++i)
            next.view->OnChar(current.m_szText[i]);
        // The second run has to pass on the counts of the first along with its own; the check
        // after the loop finds any that were lost on the way.
        if (run == 2) {
            next.doc->SaveModified();
            next.view->KeepHistoryInProgress();
            EXPECT_TRUE(Games().empty());
            continue;
        }
        next.host.nameAnswers = {std::string("Cy")};
        next.view->OnGameEnd();
        // Once the game is recorded its counts are gone from memory and can't be added to a later
        // game.
        EXPECT_EQ(history2.m_tally.m_keys.size(), 0u);
    }

    const std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 1u);
    // One right character in each of the three runs; the one wrong character came in the first.
    EXPECT_EQ(games[0].got, 3);
    EXPECT_EQ(games[0].lost, -1);
    EXPECT_EQ(Chars(), expected);
}

// The program ends (a termination signal) while the name dialog is open
// after a lost game: the state is saved as it stands and the dialog closed
// by the ending records nothing. Each start asks again; the game is
// recorded once, when the player answers, with the characters of every run.
TEST_F(HistoryGame, ADialogClosedByTheProgramsEndEndsNoGame)
{
    StartWithoutCountdown();
    const std::string first = Char(Current());
    TypeText(Current());
    doc->m_bRunning = 0;
    doc->m_bGameOver = 1;
    // What the shell does when the signal comes.
    host.whileModal = [this] {
        view->m_bEnding = true;
        int error = 0;
        ASSERT_TRUE(doc->WriteDocument(doc->m_strSavePath, error));
        view->KeepHistoryInProgress();
    };
    view->OnGameEnd();
    EXPECT_TRUE(Games().empty());
    EXPECT_EQ(doc->m_bGameOver, 1);

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        NextRun next(*this);
        ASSERT_TRUE(next.loaded);
        ASSERT_EQ(next.game.doc->m_bGameOver, 1);
        if (run == 2) {
            next.game.host.whileModal = [&] {
                next.game.view->m_bEnding = true;
                int error = 0;
                next.game.doc->WriteDocument(next.game.doc->m_strSavePath, error);
                next.game.view->KeepHistoryInProgress();
            };
            next.game.view->OnGameEnd();
            EXPECT_TRUE(Games().empty());
            continue;
        }
        next.game.host.nameAnswers = {std::string("Eve")};
        next.game.view->OnGameEnd();
    }
    const std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "Eve");
    EXPECT_EQ(games[0].got, 1);
    const std::map<std::string, std::array<int64_t, 3>> chars{
        {first, {1, 0, 0}}
    };
    EXPECT_EQ(Chars(), chars);
}

// Once a game's end is settled the save file has it: the high-score entry
// and the count of games survive a crash right after, the save count still
// counts the closes only, and the next start resumes no game.
TEST_F(HistoryGame, AGameEndIsInTheSaveFileAtOnce)
{
    StartWithoutCountdown();
    doc->SaveModified();
    view->KeepHistoryInProgress();
    const int32_t saves = app.m_nSaveCount;
    const int32_t games = app.m_nGameCount;
    TypeText(Current());
    TypeText(Current());
    host.nameAnswers = {std::string("Flo")};
    view->OnGameEnd();
    ASSERT_EQ(doc->m_scores[0].m_strName, "Flo");

    // A crash: nothing more is written; the next run reads the files.
    NextRun next(*this);
    ASSERT_TRUE(next.loaded);
    EXPECT_FALSE(next.InProgress());
    EXPECT_EQ(next.game.doc->m_scores[0].m_strName, "Flo");
    EXPECT_EQ(next.game.doc->m_scores[0].m_nScore, 2);
    EXPECT_EQ(next.game.app.m_nSaveCount, saves);
    EXPECT_EQ(next.game.app.m_nGameCount, games);
    EXPECT_EQ(Games().size(), 1u);

    // Giving a game up for a new one settles its end too.
    StartWithoutCountdown();
    TypeText(Current());
    host.messageAnswers = {MessageAnswer::Yes};
    view->OnGameStart();
    NextRun after(*this);
    EXPECT_FALSE(after.InProgress());
    EXPECT_EQ(after.game.app.m_nGameCount, games + 2);
    EXPECT_EQ(Games().size(), 2u);
}

// The program died between the history's write of a game's end and the
// save file's: the save file from before (a close during the game) would
// bring the game back. The history knows it has ended: it is not resumed,
// and so never recorded twice, and its result is back as it ended.
TEST_F(HistoryGame, AnOlderSaveDoesNotBringBackAGameTheHistoryHasEnded)
{
    StartWithoutCountdown();
    TypeText(Current());
    doc->SaveModified();
    view->KeepHistoryInProgress();
    const std::string older = SaveBytes();
    NextRun run(*this);
    ASSERT_TRUE(run.InProgress());
    run.game.view->OnGamePause();
    TypeText(run.game.Current());
    run.game.host.nameAnswers = {std::string("Gus")};
    run.game.view->OnGameEnd();
    ASSERT_EQ(Games().size(), 1u);

    const GameRecord ended = Games()[0];
    ASSERT_EQ(ended.rank, 0);

    std::ofstream(doc->m_strSavePath, std::ios::binary | std::ios::trunc) << older;
    NextRun again(*this);
    ASSERT_TRUE(again.loaded);
    EXPECT_FALSE(again.InProgress());
    EXPECT_EQ(again.game.doc->m_bPaused, 0);
    // It shows as it ended, its high-score entry back in the table.
    EXPECT_EQ(again.game.doc->m_nScore, ended.score);
    EXPECT_EQ(again.game.doc->m_clock.m_nTotalTenths, ended.tenths);
    const QXUserInfo& entry = again.game.doc->m_scores[0];
    EXPECT_EQ(entry.m_strName, "Gus");
    EXPECT_EQ(entry.m_nScore, ended.score);
    EXPECT_EQ(entry.m_time, static_cast<uint32_t>(ended.endedAt));
    // Nothing of it is left to record.
    again.game.host.nameAnswers = {std::string("Gus")};
    again.game.view->OnGameEnd();
    again.game.doc->SaveModified();
    again.game.view->KeepHistoryInProgress();
    EXPECT_EQ(Games().size(), 1u);
}

// A child plays game after game, each closed once part way (the save file
// then holds it in progress) and ended through the name dialog, and is
// killed at a different moment each round. The next start finds the save
// loading and the history sound, resumes a game only when its end was not
// recorded, every game is in the history exactly once, and the high-score
// table has the best of them.
TEST_F(HistoryGame, KilledAtAnyMomentOfAGamesEndEveryGameIsThereOnce)
{
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        history->m_db.Close();
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            for (int32_t game = 0;; ++game) {
                StartWithoutCountdown();
                doc->m_nScore = 1000 * game;
                TypeText(Current());
                doc->SaveModified();
                view->KeepHistoryInProgress();
                TypeText(Current());
                host.nameAnswers = {std::string("Kim")};
                host.messageBoxes.clear();
                host.clientLog.Clear();
                view->OnGameEnd();
                [[maybe_unused]] ssize_t n = write(reports[1], &game, sizeof game);
            }
        }
        close(reports[1]);
        usleep(static_cast<useconds_t>(20000 + round * 3700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::set<int32_t> ended;
        for (int32_t game; read(reports[0], &game, sizeof game) == sizeof game;)
            ended.insert(game);
        close(reports[0]);

        {
            NextRun next(*this);
            ASSERT_TRUE(next.loaded || !fs::exists(doc->m_strSavePath));
            if (next.InProgress()) {
                next.game.host.nameAnswers = {std::string("Kim")};
                next.game.view->OnGameEnd();
            }
            // The high-score table holds the best game recorded.
            int32_t best = 0;
            for (const GameRecord& game : Games())
                best = std::max(best, game.score);
            EXPECT_EQ(next.game.doc->m_scores[0].m_nScore, best);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(history->m_strPath.c_str(), &db), SQLITE_OK);
        std::string check;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0];
                return 0;
            },
            &check, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(check, "ok");
        // Each game is told by its score's thousands, whatever point it was
        // ended at.
        std::multiset<int32_t> recorded;
        for (const GameRecord& game : Games())
            recorded.insert(game.score / 1000);
        for (int32_t game : recorded)
            ASSERT_EQ(recorded.count(game), 1u) << "game " << game << " recorded twice";
        for (int32_t game : ended)
            ASSERT_EQ(recorded.count(game), 1u) << "game " << game << " ended before the kill is missing";
    }
}

TEST_F(HistoryGame, CountsKeptForAnotherGameAreNotTakenOver)
{
    StartWithoutCountdown();
    TypeText(Current());
    view->KeepHistoryInProgress();
    // A save file of another game (or an older one) is loaded instead.
    doc->m_nScore += 5;
    view->ResumeHistory();
    // Resuming does not open the database, so the step that brings the kept counts in is called
    // directly here.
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
    EXPECT_TRUE(Games().empty());

    // Once the history can be written, the next write (here the next
    // close) brings the games in, each once.
    fs::create_directory(m_dir / "no-such-folder");
    doc->SaveModified();
    view->KeepHistoryInProgress();
    std::vector<GameRecord> games = Games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].score, 50);
    EXPECT_EQ(games[1].score, 51);
    EXPECT_EQ(games[1].name, "Di");
    host.nameAnswers = {std::string("Di")};
    view->OnGameEnd();
    EXPECT_EQ(Games().size(), 3u);
    EXPECT_EQ(host.messageBoxes.size(), 1u);
}

TEST_F(HistoryGame, StatisticsOpenBetweenGamesAndWhilePaused)
{
    struct Case {
        const char* what;
        int32_t running, paused, countdown, gameOver, showScores;
        bool enabled;
    };
    // The columns are running, paused, countdown, game over and score sheet, in a different order
    // from the table of the command tests. A paused game has both of its first two flags set.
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
