// The tick, the keys and the drawing on whatever a save record leaves behind:
// a record refused part-way (a smaller grid beside an older position),
// counters at the ends of their range, an interval below 1.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

#include "GameFixture.h"
#include "game/Grid.h"
#include "platform/recording/RecordingSurface.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class LoadedValues : public GameFixture {
protected:
    ~LoadedValues() override
    {
        if (!m_path.empty())
            std::filesystem::remove(m_path);
    }
    // A running game on a 20 x 5 grid whose head row field holds 9: opening
    // it takes the grid's size and refuses the head row, so everything from
    // there on keeps its old value.
    std::string RecordRefusedAtTheHeadRow()
    {
        CMarluneApp writerApp;
        RecordingHost writerHost;
        CMarluneDoc writer(&writerApp, writerHost);
        writer.m_bRunning = 1;
        writer.m_nInterval = 1;
        writer.m_nStep = 7;
        writer.m_nRows = 5;
        writer.m_nHeadRow = 9;
        m_path = (std::filesystem::temp_directory_path() / ("marlune-refused-" + std::to_string(getpid()) + ".sav"))
                     .string();
        EXPECT_TRUE(writer.OnSaveDocument(m_path));
        return m_path;
    }
    std::string m_path;
};

// A game with its position in the last row and column and the head row at
// the bottom of the ring, then a record refused part-way: rows 5 to 17 are no
// longer in the grid, and neither the tick nor the keys nor the drawing
// touch them, through play, the loss at the top and the game-over sequence.
TEST_F(LoadedValues, RecordRefusedPartWayLeavesNoIndexOutsideTheGrid)
{
    StartWithoutCountdown();
    Current().m_bCurrent = 0;
    doc->m_nCurRow = 17;
    doc->m_nCurCol = 19;
    doc->m_nHeadRow = 17;
    Current().m_bCurrent = 1;
    // Orders the game-over sequence would mark, were it to reach these rows.
    for (int32_t row = 5; row < 18; ++row)
        for (int32_t col = 0; col < 20; ++col)
            Block(row, col).m_nOrder = row % 5;
    const std::string path = RecordRefusedAtTheHeadRow();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    ASSERT_EQ(doc->m_nRows, 5);
    ASSERT_EQ(doc->m_nHeadRow, 17);
    ASSERT_TRUE(doc->m_bRunning);
    doc->m_nTimerId = 1;  // the record's timer id replaced that of the timer still running
    const auto before = doc->m_blocks;

    host.nameAnswers.push_back(std::nullopt);  // the name dialog at the end is cancelled
    RecordingSurface surface{kClientSize};
    for (int32_t t = 0; t < 400 && (doc->m_bRunning || doc->m_bGameOver); ++t) {
        Tick();
        if (t % 3 == 0 && doc->m_bRunning) {
            if (QXCharBlock* block = CurrentBlock(*doc))
                TypeText(*block);
            view->OnChar('#');
            view->OnKeyDown(46);  // Delete skips
        }
        if (t % 50 == 0)
            view->OnPaint(surface);
        ASSERT_LT(doc->m_nHeadRow, 18);
    }
    EXPECT_FALSE(doc->m_bRunning || doc->m_bGameOver);
    for (int32_t row = 5; row < 18; ++row)
        for (int32_t col = 0; col < 20; ++col)
            EXPECT_EQ(Block(row, col), before[col * 18 + row]) << "row " << row << " column " << col;
    EXPECT_LT(doc->m_nCurRow, 5);
    EXPECT_LT(doc->m_nHeadRow, 5);
}

// Counters that a save file can bring to the ends of their range stop there
// instead of overflowing.
TEST_F(LoadedValues, CountersStopAtTheEndsOfTheirRange)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> act;
        std::function<std::vector<int32_t>()> counters;
        std::vector<int32_t> want;
    };
    const auto typeRight = [&] { TypeText(Current()); };
    const auto typeWrong = [&] { view->OnChar('#'); };
    const auto skip = [&] { view->OnGameSkip(); };
    const std::vector<Case> cases = {
        {"score and got at the top, a right key", [&] { doc->m_nScore = doc->m_nGot = kMax; }, typeRight,
         [&] { return std::vector<int32_t>{doc->m_nScore, doc->m_nGot}; }, {kMax, kMax}},
        {"score and lost at the bottom, a wrong key", [&] { doc->m_nScore = doc->m_nLost = kMin; }, typeWrong,
         [&] { return std::vector<int32_t>{doc->m_nScore, doc->m_nLost}; }, {kMin, kMin}},
        {"score and lost near the bottom, skips at the top, a skip",
         [&] {
             doc->m_nScore = doc->m_nLost = kMin + 1;
             doc->m_nSkips = kMax;
             app.m_bDeveloperMode = 1;
         },
         skip, [&] { return std::vector<int32_t>{doc->m_nScore, doc->m_nLost, doc->m_nSkips}; },
         {kMin, kMin, kMax}},
        {"step at the top when the speed rises past interval 1",
         [&] {
             doc->m_nStep = kMax;
             doc->m_nInterval = 1;
             doc->m_nLap = 2;
             doc->m_clock.m_nTotalTenths = 600;
         },
         [&] { view->CheckLap(); }, [&] { return std::vector<int32_t>{doc->m_nStep, doc->m_nInterval}; },
         {kMax, 1}},
        {"order at the bottom on a row that moves up the ring",
         [&] {
             for (int32_t col = 0; col < 20; ++col)
                 Block(5, col).m_nOrder = kMin;
             for (int32_t col = 0; col < 20; ++col)
                 Block(0, col).m_nTop = kPlayfield.top - 30;
             Current().m_bCurrent = 0;
             doc->m_nCurRow = 3;
             for (int32_t col = 0; col < 20; ++col)
                 Block(3, col).m_nTop = kPlayfield.bottom - 30;
         },
         [&] { view->MovePlayfield(); }, [&] { return std::vector<int32_t>{Block(5, 0).m_nOrder, doc->m_nHeadRow}; },
         {kMin, 1}},
        {"game count at the top, a new game",
         [&] {
             app.m_nGameCount = kMax;
             doc->m_bRunning = 0;  // between games Start asks nothing
         },
         [&] { view->OnGameStart(); },
         [&] { return std::vector<int32_t>{app.m_nGameCount}; }, {kMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithoutCountdown();
        app.m_bDeveloperMode = 0;
        c.prepare();
        c.act();
        EXPECT_EQ(c.counters(), c.want);
    }
}

// No record brings an interval below 1 any more, but the scroll does not
// divide by it: such an interval scrolls as 1 (2 in the Chinese group).
TEST_F(LoadedValues, IntervalBelowOneScrollsAsOne)
{
    for (int32_t group : {0, 1}) {
        for (int32_t interval : {0, -7}) {
            SCOPED_TRACE(testing::Message() << "group " << group << " interval " << interval);
            StartWithoutCountdown();
            view->MovePlayfield();  // the first step brings row 0 onto the playfield
            doc->m_nGroup = group;
            doc->m_nInterval = interval;
            int32_t moves = 0;
            for (int32_t t = 1; t <= 8; ++t) {
                const int32_t top = RowTop(0);
                doc->m_clock.m_nTotalTenths = t;
                view->MovePlayfield();
                moves += RowTop(0) != top;
            }
            EXPECT_EQ(moves, group == 1 ? 4 : 8);
        }
    }
}

}  // namespace
