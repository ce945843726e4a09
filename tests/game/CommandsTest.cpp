// The game commands: enable and check rules, Start's confirmation, pause,
// skip and the settings.
#include "GameFixture.h"
#include "platform/ResourceIds.h"

namespace {

// Sets document fields directly, sends command ids to the view through a route, and reads the
// outcome from the document and the recording host. Query gives what a menu would show, while Run
// carries the command out and returns whether it was handled. The tests that loop keep one
// document for all their passes, so each pass starts from what the last one left and has to reset
// whatever would block it. Message boxes are answered from a queue that must be filled before the
// command that asks.
class Commands : public GameFixture {
protected:
    // Base classes are constructed before members, so the view exists by the time its pointer is
    // taken here.
    CommandRoute route{view.get()};
};

// The rows below fill this by position, so the order of the integer fields matters as much as
// their values. Both strings hold one '0' or '1' for each command, in the order their comments
// give.
struct GameState {
    const char* name;
    int32_t countdown, running, paused, gameOver, showScores, lastByte, group, simple;
    // Enabled: Start, Skip, Pause, End, English, Chinese, Simple, Help.
    const char* enabled;
    // Checked: English, Chinese, Simple.
    const char* checked;
};

TEST_F(Commands, EnableAndCheckRulesOverTheGameStates)
{
    // The first two rows differ by one in the last byte index: at 40001 the Chinese group can be
    // chosen, at 40000 it cannot. Read "10110001" for the paused game as Start, Pause, End and
    // Help enabled, with Skip, both groups and the simple mode greyed.
    const GameState states[] = {
        {"idle", 0, 0, 0, 0, 0, 40001, 0, 0, "10001111", "100"},
        {"idle, small store", 0, 0, 0, 0, 0, 40000, 0, 0, "10001011", "100"},
        {"idle, sheet highlighting", 0, 0, 0, 0, 1, 40001, 1, 1, "10000011", "011"},
        {"countdown", 1, 0, 0, 0, 0, 40001, 0, 0, "00000001", "100"},
        {"running", 0, 1, 0, 0, 0, 40001, 1, 0, "11110001", "010"},
        {"paused", 0, 1, 1, 0, 0, 40001, 0, 1, "10110001", "101"},
        {"game over", 0, 0, 0, 1, 0, 40001, 0, 0, "00000001", "100"},
    };
    // Must keep the order of the digits in the enabled strings, since the loop builds its result
    // by appending one digit per id.
    const int32_t ids[] = {ID_GAME_START,    ID_GAME_SKIP,     ID_GAME_PAUSE,  ID_GAME_END,
                           ID_GROUP_ENGLISH, ID_GROUP_CHINESE, ID_MODE_SIMPLE, ID_HELP_ONLINE};
    for (const GameState& s : states) {
        SCOPED_TRACE(s.name);
        doc->m_bCountdown = s.countdown;
        doc->m_bRunning = s.running;
        doc->m_bPaused = s.paused;
        doc->m_bGameOver = s.gameOver;
        doc->m_bShowScores = s.showScores;
        doc->m_nLastByte = s.lastByte;
        doc->m_nGroup = s.group;
        doc->m_bSimpleMode = s.simple;
        std::string enabled, checked;
        for (int32_t id : ids) {
            CommandState state = route.Query(id);
            enabled += state.enabled ? '1' : '0';
            // Just these three ids add a digit to the checked string, which is why it has three
            // places and not eight; the other commands must not be checked in any state.
            if (id == ID_GROUP_ENGLISH || id == ID_GROUP_CHINESE || id == ID_MODE_SIMPLE)
                checked += state.checked ? '1' : '0';
            else
                EXPECT_FALSE(state.checked) << id;
        }
        EXPECT_EQ(enabled, s.enabled);
        EXPECT_EQ(checked, s.checked);
    }
}

TEST_F(Commands, StartLaysOutAFreshGame)
{
    // Leftovers of an earlier game, each unlike the value Start should leave, so that a field
    // Start forgets shows up. The group, mode and skips are there to show what it keeps.
    doc->m_nGroup = 0;
    doc->m_bSimpleMode = 1;
    doc->m_nSkips = 9;
    doc->m_nInitialInterval = 6;
    doc->m_bShowScores = 1;
    host.SetTimer(kScoreSheetTimer, 200);
    doc->m_clock.Reset(3, 2, 1);
    ASSERT_TRUE(route.Run(ID_GAME_START));

    EXPECT_TRUE(host.messageBoxes.empty()) << "no question between games";
    EXPECT_EQ(doc->m_bCountdown, 1);
    EXPECT_EQ(doc->m_nSeqTick, 0);
    EXPECT_EQ(doc->m_bShowScores, 0);
    EXPECT_FALSE(host.runningTimers.contains(kScoreSheetTimer));
    EXPECT_TRUE(host.runningTimers.contains(kGameTimer));
    EXPECT_EQ(doc->m_nTimerId, 1);
    EXPECT_EQ(doc->m_clock, QXTimer{});
    EXPECT_EQ(doc->m_nInterval, 6);
    EXPECT_EQ(doc->m_nStep, 1);
    EXPECT_EQ(doc->m_nLap, 1);
    EXPECT_EQ(doc->m_nTypeLevel, 1);
    EXPECT_EQ(doc->m_nSkips, 9) << "reset when the countdown ends";
    EXPECT_EQ(doc->m_bSimpleMode, 1);
    EXPECT_EQ(app.m_nGameCount, 1);
    EXPECT_EQ(host.invalidations, (std::vector<RecordingHost::Invalidation>{{std::nullopt, true}}));
    for (int32_t row = 0; row < 18; ++row)
        for (int32_t col = 0; col < 20; ++col) {
            const QXCharBlock& b = Block(row, col);
            // The rows begin just below the playfield and follow 30 apart, so row 0 has its top at
            // the bottom edge and row 17 lies 510 further down.
            EXPECT_EQ(b.m_nTop, kPlayfield.bottom + row * 30);
            EXPECT_EQ(b.m_nOrder, row);
            EXPECT_EQ(b.m_bCurrent, row == 0 && col == 0);
            EXPECT_EQ(b.m_nWidth, 25);
            EXPECT_EQ(b.m_nHeight, 30);
        }
}

TEST_F(Commands, StartDuringAGameAsksFirst)
{
    for (int32_t paused : {0, 1}) {
        SCOPED_TRACE(paused);
        // On the second pass the Yes of the first has left a countdown, during which OnGameStart
        // does nothing; the helper then just turns that countdown into a running game.
        StartWithoutCountdown();
        if (paused)
            view->OnGamePause();
        doc->m_nScore = 17;
        host.messageBoxes.clear();

        host.messageAnswers = {MessageAnswer::No};
        EXPECT_TRUE(route.Run(ID_GAME_START));
        ASSERT_EQ(host.messageBoxes.size(), 1u);
        EXPECT_EQ(host.messageBoxes[0].text, "真的要放弃目前的成绩并重新开始吗?");
        EXPECT_EQ(host.messageBoxes[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(host.messageBoxes[0].icon, MessageIcon::Question);
        EXPECT_EQ(doc->m_nScore, 17);
        EXPECT_EQ(doc->m_bRunning, 1);
        EXPECT_EQ(doc->m_bPaused, paused);
        // The timer runs exactly when the game is not paused, so answering No must neither stop it
        // nor wake a paused game.
        EXPECT_EQ(host.runningTimers.contains(kGameTimer), !paused);

        host.messageAnswers = {MessageAnswer::Yes};
        route.Run(ID_GAME_START);
        EXPECT_EQ(doc->m_nScore, 0);
        EXPECT_EQ(doc->m_bCountdown, 1);
        EXPECT_EQ(doc->m_bRunning, 0);
        EXPECT_EQ(doc->m_bPaused, 0);
        EXPECT_EQ(doc->m_bFrozen, 0);
        EXPECT_TRUE(host.runningTimers.contains(kGameTimer));
    }
}

TEST_F(Commands, StartDoesNothingDuringTheCountdownOrTheGameOverSequence)
{
    view->OnGameStart();
    // Both flags are cleared before one is set, so each state is tried alone.
    for (auto flag : {&CMarluneDoc::m_bCountdown, &CMarluneDoc::m_bGameOver}) {
        doc->m_bCountdown = doc->m_bGameOver = 0;
        (*doc).*flag = 1;
        // A start would put the sequence back to 0, so 33 surviving shows that nothing ran. The
        // game count of 1 comes from the first start above.
        doc->m_nSeqTick = 33;
        EXPECT_FALSE(route.Run(ID_GAME_START));
        // The route refuses a disabled command before it gets to the view, so the handler needs a
        // check of its own for direct callers.
        view->OnGameStart();  // also called directly
        EXPECT_EQ(doc->m_nSeqTick, 33);
        EXPECT_EQ(app.m_nGameCount, 1);
    }
}

TEST_F(Commands, PauseStopsTheTimerAndResumeSetsItAgain)
{
    StartWithoutCountdown();
    host.cues.clear();
    route.Run(ID_GAME_PAUSE);
    EXPECT_EQ(doc->m_bPaused, 1);
    EXPECT_EQ(doc->m_bFrozen, 1);
    EXPECT_EQ(doc->m_nTimerId, 0);
    EXPECT_FALSE(host.runningTimers.contains(kGameTimer));

    // Cleared so that the 1 found after resuming can only come from the resume.
    doc->m_bRedrawAll = 0;
    route.Run(ID_GAME_PAUSE);
    EXPECT_EQ(doc->m_bPaused, 0);
    EXPECT_EQ(doc->m_bFrozen, 0);
    EXPECT_EQ(doc->m_bRedrawAll, 1);
    EXPECT_EQ(doc->m_nTimerId, 1);
    EXPECT_TRUE(host.runningTimers.contains(kGameTimer));
    EXPECT_EQ(host.cues, (Cues{
                             {kCuePause, CueMode::Interrupting},
                             {kCuePause, CueMode::Interrupting}
    }));

    // A kill that fails leaves the id at 1, so the next attempt tries again.
    host.failKills = true;
    route.Run(ID_GAME_PAUSE);
    EXPECT_EQ(doc->m_nTimerId, 1);
    EXPECT_EQ(doc->m_bPaused, 1);
}

TEST_F(Commands, TheFiveHundredFirstSkipEndsTheGame)
{
    for (uint8_t developer : {0, 1}) {
        SCOPED_TRACE(int(developer));
        app.m_bDeveloperMode = developer;
        // The first pass ends in the game-over state, in which a start is ignored; without this
        // the second pass would have no fresh game.
        doc->m_bGameOver = 0;
        StartWithoutCountdown();
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(route.Run(ID_GAME_SKIP));
        EXPECT_EQ(doc->m_bRunning, 1);
        // Each skip costs 2 points, counted in both the score and the losses: 500 skips give
        // -1000, and one more gives -1002.
        EXPECT_EQ(doc->m_nScore, -1000);
        EXPECT_EQ(doc->m_nLost, -1000);
        // 500 skips cover rows 0 to 24 mod 18: the mark wrapped and sits at
        // row 7, column 0.
        EXPECT_EQ(doc->m_nCurRow, 25 % 18);
        EXPECT_EQ(doc->m_nCurCol, 0);

        // Any value but 0 serves: ending the game restarts the sequence at 0, while developer mode
        // plays on and leaves the 5 alone.
        doc->m_nSeqTick = 5;
        route.Run(ID_GAME_SKIP);
        EXPECT_EQ(doc->m_nSkips, 501);
        EXPECT_EQ(doc->m_nScore, -1002);
        EXPECT_EQ(doc->m_bRunning, developer ? 1 : 0);
        EXPECT_EQ(doc->m_bGameOver, developer ? 0 : 1);
        EXPECT_EQ(doc->m_nSeqTick, developer ? 5 : 0);
        EXPECT_EQ(route.Query(ID_GAME_SKIP).enabled, developer == 1);
    }
}

TEST_F(Commands, SettingsChangeGroupAndMode)
{
    route.Run(ID_MODE_SIMPLE);
    EXPECT_EQ(doc->m_bSimpleMode, 1);
    route.Run(ID_MODE_SIMPLE);
    EXPECT_EQ(doc->m_bSimpleMode, 0);
    // Above the 40000 limit, as the Chinese group is otherwise greyed and the command would not
    // run.
    doc->m_nLastByte = 50000;
    route.Run(ID_GROUP_CHINESE);
    EXPECT_EQ(doc->m_nGroup, 1);
    route.Run(ID_GROUP_ENGLISH);
    EXPECT_EQ(doc->m_nGroup, 0);
}

// Choosing the Chinese group reads the data files the start-up left for
// later. When they turn out to hold less than they counted (here one has
// gone since), the start-up's message comes then and the group stays English.
TEST_F(Commands, ChineseGroupReadsTheStoreAndRefusesAShortOne)
{
    doc->m_pendingDataFiles = {"/nonexistent/mlchs16.dat"};
    doc->m_nLastByte = 50000;
    doc->m_nPendingBytes = 7000;
    route.Run(ID_GROUP_CHINESE);
    // The missing file yields nothing, so its 7000 counted bytes come off: 50000 - 7000 = 43000,
    // still enough for the group.
    EXPECT_EQ(doc->m_nLastByte, 43000);
    EXPECT_TRUE(doc->m_pendingDataFiles.empty());
    EXPECT_EQ(doc->m_nGroup, 1);

    doc->m_nGroup = 0;
    doc->m_pendingDataFiles = {"/nonexistent/mlchs16.dat"};
    doc->m_nPendingBytes = 7000;
    route.Run(ID_GROUP_CHINESE);
    // The second loss starts from the 43000 left above and gives 36000, below the limit, so the
    // group is refused. The single message box also shows that the first, sufficient read was
    // silent.
    EXPECT_EQ(doc->m_nLastByte, 36000);
    EXPECT_EQ(doc->m_nGroup, 0);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "文件 mlchs16.dat 丢失或破坏！程序无法保证正常运行！");
}

}  // namespace
