// The end of a game: the name dialog, the high-score table, the sheet's
// start, and the game going on when the dialog is cancelled.
#include "GameFixture.h"
#include "platform/ResourceIds.h"

namespace {

// Puts a result on a running game, ends it by command or by a direct call, and checks the score
// table, cues, flags and timers. The queue of name answers decides the path: an empty queue
// cancels the dialog, a queued name confirms it. Cancelling returns to a game in progress, or
// drops the result if the game was already over. Confirming finishes the game, and the rank
// reached picks the second cue and whether the score sheet starts.
class GameEnd : public GameFixture {
protected:
    CommandRoute route{view.get()};
    // A running game with some result, its timer set.
    void PlayedGame(int32_t score)
    {
        StartWithoutCountdown();
        doc->m_nScore = score;
        // Keeps the totals consistent, as gains plus losses make the score: for 120 that is 123
        // and -3.
        doc->m_nGot = score + 3;
        doc->m_nLost = -3;
        doc->m_nGotPerMinute = 42;
        doc->m_clock.Reset(95, 7, 3);
        // Drops the cues of the start, so the lists compared later hold just those of the ending.
        host.cues.clear();
    }
    void ExpectFinished()
    {
        EXPECT_EQ(doc->m_bRunning, 0);
        EXPECT_EQ(doc->m_bCountdown, 0);
        EXPECT_EQ(doc->m_bGameOver, 0);
        EXPECT_EQ(doc->m_bPaused, 0);
        EXPECT_EQ(doc->m_nSkips, 0);
        // A confirmed ending leaves the game frozen with its timer stopped, whereas a cancelled
        // one unfreezes it.
        EXPECT_EQ(doc->m_bFrozen, 1);
        EXPECT_FALSE(host.runningTimers.contains(kGameTimer));
    }
};

TEST_F(GameEnd, CancelledDuringPlayGoesOn)
{
    for (int32_t paused : {0, 1}) {
        SCOPED_TRACE(paused);
        PlayedGame(10);
        if (paused)
            view->OnGamePause();
        host.cues.clear();
        route.Run(ID_GAME_END);  // Cancel: no name queued
        EXPECT_EQ(host.cues, (Cues{
                                 {kCueGameEnd, CueMode::Interrupting}
        }));
        EXPECT_EQ(doc->m_bRunning, 1);
        EXPECT_EQ(doc->m_bPaused, paused);
        EXPECT_EQ(doc->m_bFrozen, 0);
        // Cancelling restores the timer only for a game that was being played; a paused one stays
        // paused with no timer and an id of 0.
        EXPECT_EQ(host.runningTimers.contains(kGameTimer), !paused);
        EXPECT_EQ(doc->m_nTimerId, paused ? 0 : 1);
        EXPECT_EQ(doc->m_nScore, 10);
    }
}

TEST_F(GameEnd, CancelledAfterTheGameOverSequenceEndsUnrecorded)
{
    PlayedGame(50);
    // The state at the end of a game-over sequence. With running at 0 there is no play to return
    // to, so a cancel has to lead to idle.
    doc->m_bRunning = 0;
    doc->m_bGameOver = 1;
    doc->m_nSeqTick = 68;
    auto scores = doc->m_scores;
    view->OnGameEnd();
    EXPECT_EQ(doc->m_scores, scores);
    EXPECT_EQ(doc->m_bGameOver, 0);
    EXPECT_EQ(doc->m_bRunning, 0);
    EXPECT_EQ(doc->m_bFrozen, 0);
    EXPECT_EQ(doc->m_nSeqTick, 0);
    EXPECT_TRUE(host.runningTimers.contains(kGameTimer)) << "its ticks do nothing until the next Start";
    EXPECT_EQ(host.cues, (Cues{
                             {kCueGameEnd, CueMode::Interrupting}
    }));
    // A stray tick in the idle state changes nothing.
    auto blocks = doc->m_blocks;
    auto clock = doc->m_clock;
    Tick();
    EXPECT_EQ(doc->m_blocks, blocks);
    EXPECT_EQ(doc->m_clock, clock);
}

TEST_F(GameEnd, ConfirmedEntersTheTableAndStartsTheSheet)
{
    doc->m_nGroup = 1;
    doc->m_bSimpleMode = 1;
    PlayedGame(120);
    host.now = 1700000000;
    host.nameAnswers = {std::string("\xD5\xC5\xC8\xFD")};
    route.Run(ID_GAME_END);

    // The Chinese entries start at index 20, behind the English ones from 0, so the best Chinese
    // result lands here.
    const QXUserInfo& entry = doc->m_scores[20];
    EXPECT_EQ(entry.m_strName, "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(entry.m_nScore, 120);
    EXPECT_EQ(entry.m_nGot, 123);
    EXPECT_EQ(entry.m_nLost, -3);
    EXPECT_EQ(entry.m_nPerMinute, 42);
    EXPECT_EQ(entry.m_byMinutes, 95);
    EXPECT_EQ(entry.m_bySeconds, 7);
    EXPECT_EQ(entry.m_bySimple, 1);
    EXPECT_EQ(entry.m_byNew, 255);
    EXPECT_EQ(entry.m_time, 1700000000u);
    EXPECT_EQ(doc->m_scores[0].m_strName, "") << "the English table is untouched";

    EXPECT_EQ(host.cues, (Cues{
                             {kCueGameEnd, CueMode::Interrupting},
                             {kCueNewBest, CueMode::Interrupting}
    }));
    EXPECT_EQ(doc->m_bShowScores, 1);
    EXPECT_TRUE(host.runningTimers.contains(kScoreSheetTimer));
    ExpectFinished();
    EXPECT_EQ(app.m_nGameCount, 1);
}

TEST_F(GameEnd, ConfirmedPlaysTheCueOfTheRank)
{
    struct Case {
        const char* what;
        int32_t better;  // entries already above the result
        int32_t score;
        int32_t cue;
        bool sheet;
    };
    // The sheet appears for the first eight places: seven better entries still rank the newcomer,
    // eight do not. A score of 0 does not beat a free entry, so even an empty table refuses it.
    const Case cases[] = {
        {"second place",                1, 100, kCueRanked,    true },
        {"eighth place",                7, 100, kCueRanked,    true },
        {"ninth place",                 8, 100, kCueNotRanked, false},
        {"no better than a free entry", 0, 0,   kCueNotRanked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the newcomer entered by the case before, which would otherwise count as one more
        // better entry.
        for (QXUserInfo& e : doc->m_scores)
            e = QXUserInfo{};
        for (int32_t i = 0; i < c.better; ++i) {
            doc->m_scores[i].m_strName = "p" + std::to_string(i);
            // Falls from 1000 to 993 at the lowest, so these entries all stay above the 100 being
            // ranked.
            doc->m_scores[i].m_nScore = 1000 - i;
        }
        PlayedGame(c.score);
        // Clears the sheet's flag and timer, so whatever is found afterwards was set by this
        // ending.
        doc->m_bShowScores = 0;
        host.KillTimer(kScoreSheetTimer);
        host.nameAnswers = {std::string("newcomer")};
        view->OnGameEnd();
        EXPECT_EQ(host.cues.back().cue, c.cue);
        EXPECT_EQ(doc->m_bShowScores, c.sheet);
        EXPECT_EQ(host.runningTimers.contains(kScoreSheetTimer), c.sheet);
        ExpectFinished();
    }
}

TEST_F(GameEnd, MinutesAboveAByteKeepTheirLowBits)
{
    PlayedGame(5);
    doc->m_clock.Reset(300, 0, 0);
    host.nameAnswers = {std::string("x")};
    view->OnGameEnd();
    // The entry keeps minutes in one byte: 300 - 256 = 44.
    EXPECT_EQ(doc->m_scores[0].m_byMinutes, 44);
}

}  // namespace
