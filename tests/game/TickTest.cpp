// The game tick: lap progression, the scroll rhythm, the clamp, recycling,
// the type-level refill and the loss at the top.
#include <algorithm>
#include <limits>
#include <map>

#include "GameFixture.h"
#include "platform/ResourceIds.h"

namespace {

class Tick : public GameFixture {};

struct LapState {
    int32_t interval, step, level;
    bool operator==(const LapState&) const = default;
};

void PrintTo(const LapState& s, std::ostream* os) { *os << "{" << s.interval << ", " << s.step << ", " << s.level << "}"; }

// Runs CheckLap at every whole second up to the start of lap 21 and returns
// interval, step and level at the start of laps 1 to 21.
std::vector<LapState> Progression(CMarluneDoc& doc, CMarluneView& view)
{
    std::vector<LapState> laps{{doc.m_nInterval, doc.m_nStep, doc.m_nTypeLevel}};
    for (int32_t t = 10; t <= 20 * 300; t += 10) {
        doc.m_clock.m_nTotalTenths = t;
        int32_t lap = doc.m_nLap;
        view.CheckLap();
        if (doc.m_nLap != lap)
            laps.push_back({doc.m_nInterval, doc.m_nStep, doc.m_nTypeLevel});
    }
    return laps;
}

TEST_F(Tick, LapProgressionInNormalAndSimpleMode)
{
    const std::vector<LapState> normal = {
        {5, 1, 1}, {4, 1, 1}, {3, 1, 1}, {2, 1, 1},  // laps 1-4
        {5, 1, 2}, {4, 1, 2}, {3, 1, 2}, {2, 1, 2},  // 5-8
        {5, 1, 3}, {4, 1, 3}, {3, 1, 3}, {2, 1, 3},  // 9-12
        {5, 1, 4}, {4, 1, 4}, {3, 1, 4}, {2, 1, 4},  // 13-16
        {2, 1, 4}, {1, 1, 4}, {1, 2, 4}, {1, 3, 4},  // 17-20
        {1, 3, 4},                                   // 21
    };
    const std::vector<LapState> simple = {
        {5, 1, 1}, {4, 1, 1}, {3, 1, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1},
        {1, 4, 1}, {1, 5, 1}, {1, 6, 1}, {1, 7, 1}, {1, 8, 1}, {1, 9, 1}, {1, 10, 1},
        {1, 11, 1}, {1, 12, 1}, {1, 13, 1}, {1, 14, 1}, {1, 15, 1}, {1, 16, 1}, {1, 17, 1},
    };
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        doc->m_bSimpleMode = mode;
        StartWithoutCountdown();
        EXPECT_EQ(Progression(*doc, *view), mode ? simple : normal);
        EXPECT_EQ(doc->m_nLap, 21);
    }
}

TEST_F(Tick, LapCuesOneSecondBeforeAndAtTheEndOfALap)
{
    StartWithoutCountdown();
    std::map<int32_t, int32_t> cueAt;
    for (int32_t t = 10; t <= 600; t += 10) {
        doc->m_clock.m_nTotalTenths = t;
        host.cues.clear();
        view->CheckLap();
        for (auto& cue : host.cues) {
            EXPECT_EQ(cue.mode, CueMode::Interrupting);
            cueAt[t] = cue.cue;
        }
    }
    EXPECT_EQ(cueAt, (std::map<int32_t, int32_t>{
                         {290, kCueLapWarning},
                         {300, kCueLapTick   },
                         {590, kCueLapWarning},
                         {600, kCueLapTick   }
    }));
}

TEST_F(Tick, TypeLevelAboveTheTableRisesNoFurther)
{
    StartWithoutCountdown();
    doc->m_nTypeLevel = 7;  // as a save file may hold
    doc->m_nLap = 4;
    doc->m_nInterval = 3;
    doc->m_clock.m_nTotalTenths = 1200;
    view->CheckLap();
    EXPECT_EQ(doc->m_nLap, 5);
    EXPECT_EQ(doc->m_nTypeLevel, 4);
    EXPECT_EQ(doc->m_nInterval, 3);
}

// The ring just after the first playfield step: row 0 sits on the bottom
// edge, the others below it.
class Movement : public GameFixture {
protected:
    void SetUp() override
    {
        StartWithoutCountdown();
        ASSERT_EQ(view->MovePlayfield().clamped, true);
        ASSERT_EQ(RowTop(0), kPlayfield.bottom - 30);
    }
    void SetRowTops(int32_t headTop)
    {
        for (int32_t row = 0; row < 18; ++row) {
            int32_t order = (row - doc->m_nHeadRow + 18) % 18;
            for (int32_t col = 0; col < 20; ++col)
                Block(row, col).m_nTop = headTop + order * 30;
        }
    }
};

TEST_F(Movement, FirstStepClampsRowZeroOntoTheBottomEdge)
{
    // (The clamp itself ran in SetUp.) Every row moved by the same amount and
    // the ring is intact.
    for (int32_t row = 0; row < 18; ++row)
        for (int32_t col = 0; col < 20; ++col) {
            EXPECT_EQ(Block(row, col).m_nTop, kPlayfield.bottom - 30 + row * 30);
            EXPECT_EQ(Block(row, col).m_nLeft, kPlayfield.left + col * 25);
        }
    EXPECT_EQ(doc->m_bRedrawAll, 1);
}

TEST_F(Movement, RowsRiseEveryIntervalTwiceAsSlowlyForChinese)
{
    for (int32_t group : {0, 1}) {
        SCOPED_TRACE(group);
        doc->m_nGroup = group;
        doc->m_clock.Reset(0, 0, 0);
        SetRowTops(200);
        std::vector<int32_t> risesAt;
        for (int32_t t = 1; t <= 30; ++t) {
            doc->m_clock.m_nTotalTenths = t;
            int32_t before = RowTop(0);
            doc->m_bRedrawAll = 0;
            view->MovePlayfield();
            if (RowTop(0) != before) {
                EXPECT_EQ(before - RowTop(0), 1);
                EXPECT_EQ(doc->m_bRedrawAll, 1);
                risesAt.push_back(t);
            }
        }
        const std::vector<int32_t> english{5, 10, 15, 20, 25, 30}, chinese{10, 20, 30};
        EXPECT_EQ(risesAt, group ? chinese : english);
    }
}

TEST_F(Movement, NothingScrollsWhileFrozenOrPaused)
{
    SetRowTops(200);
    doc->m_clock.m_nTotalTenths = 5;
    for (auto flag : {&CMarluneDoc::m_bFrozen, &CMarluneDoc::m_bPaused}) {
        (*doc).*flag = 1;
        view->MovePlayfield();
        EXPECT_EQ(RowTop(0), 200);
        (*doc).*flag = 0;
    }
}

TEST_F(Movement, TheGameIsLostWhenTheCurrentRowsTopReachesTheTop)
{
    doc->m_nCurRow = 1;
    doc->m_nCurCol = 4;
    Block(0, 0).m_bCurrent = 0;
    Block(1, 4).m_bCurrent = 1;
    SetRowTops(kPlayfield.top - 30 + 1);  // row 1 one pixel below the top
    EXPECT_FALSE(view->MovePlayfield().lost);
    EXPECT_TRUE(doc->m_bRunning);

    SetRowTops(kPlayfield.top - 30);  // row 1 exactly at the top
    doc->m_nSeqTick = 7;
    auto move = view->MovePlayfield();
    EXPECT_TRUE(move.lost);
    EXPECT_EQ(Block(1, 4).m_bCurrent, 0);
    EXPECT_EQ(doc->m_bFrozen, 1);
    EXPECT_EQ(doc->m_nSeqTick, 0);
    EXPECT_EQ(doc->m_bRunning, 0);
    EXPECT_EQ(doc->m_bGameOver, 1);
    EXPECT_EQ(doc->m_nHeadRow, 0) << "the step ends at once, recycling nothing";
}

TEST_F(Movement, HeadRowIsRecycledOnceItsLowerEdgeLeavesTheTop)
{
    doc->m_nCurRow = 3;
    doc->m_nCurCol = 0;
    SetRowTops(kPlayfield.top - 29);  // lower edge one pixel inside
    view->MovePlayfield();
    EXPECT_EQ(doc->m_nHeadRow, 0);

    for (int32_t col = 0; col < 20; ++col) {
        Block(0, col).m_nState = 1;
        Block(0, col).m_szText[0] = 0x01;
    }
    SetRowTops(kPlayfield.top - 30);
    doc->m_clock.m_nTotalTenths = 1;  // no scroll on this step
    doc->m_bRedrawAll = 0;
    view->MovePlayfield();
    EXPECT_EQ(doc->m_nHeadRow, 1);

    // Orders are 0..17 again, each once, row by row; the recycled row is the
    // lowest, 17 rows below the new head, with new untyped characters.
    std::vector<int32_t> orders;
    for (int32_t row = 0; row < 18; ++row) {
        for (int32_t col = 1; col < 20; ++col)
            ASSERT_EQ(Block(row, col).m_nOrder, Block(row, 0).m_nOrder);
        orders.push_back(Block(row, 0).m_nOrder);
        EXPECT_EQ(Block(row, 0).m_nOrder, (row + 17) % 18);
    }
    std::sort(orders.begin(), orders.end());
    for (int32_t i = 0; i < 18; ++i)
        EXPECT_EQ(orders[i], i);
    for (int32_t col = 0; col < 20; ++col) {
        EXPECT_EQ(Block(0, col).m_nTop, RowTop(1) + 17 * 30);
        EXPECT_EQ(Block(0, col).m_nState, 0);
        EXPECT_NE(Block(0, col).m_szText[0], 0x01);
    }
    EXPECT_EQ(doc->m_bRedrawAll, 0) << "recycling alone asks for no redraw";
}

TEST_F(Movement, RecyclingWrapsTheHeadFromTheLastRowToRowZero)
{
    doc->m_nHeadRow = 17;
    doc->m_nCurRow = 2;
    for (int32_t row = 0; row < 18; ++row)
        for (int32_t col = 0; col < 20; ++col)
            Block(row, col).m_nOrder = (row + 1) % 18;
    SetRowTops(kPlayfield.top - 30);
    doc->m_clock.m_nTotalTenths = 1;
    view->MovePlayfield();
    EXPECT_EQ(doc->m_nHeadRow, 0);
    EXPECT_EQ(Block(17, 0).m_nOrder, 17);
    EXPECT_EQ(Block(0, 0).m_nOrder, 0);
    EXPECT_EQ(RowTop(17), RowTop(0) + 17 * 30);
}

TEST_F(Movement, TypeLevelRefillKeepsTheCurrentRowAndTheOneBelow)
{
    // Current row 5 at order 5 (head row 0).
    doc->m_nCurRow = 5;
    SetRowTops(100);
    for (auto& block : doc->m_blocks) {
        block.m_szText[0] = 0x01;
        block.m_nState = 1;
    }
    doc->m_nTypeLevel = 2;
    doc->m_clock.m_nTotalTenths = 1;
    doc->m_bRedrawAll = 0;
    view->MovePlayfield();
    EXPECT_EQ(doc->m_nPickedLevel, 2);
    EXPECT_EQ(doc->m_bRedrawAll, 1);
    for (int32_t row = 0; row < 18; ++row) {
        for (int32_t col = 0; col < 20; ++col) {
            const QXCharBlock& b = Block(row, col);
            EXPECT_EQ(b.m_szText[0] != 0x01, row >= 7) << row << "," << col;
            EXPECT_EQ(b.m_nState, 1) << "states are left alone";
        }
    }
}

TEST_F(Movement, BottomClampBringsTheNextRowIntoView)
{
    // Typing row 0 to its end makes row 1 current, 30 pixels lower.
    for (int32_t col = 0; col < 20; ++col)
        view->AdvanceCurrent(true);
    ASSERT_EQ(doc->m_nCurRow, 1);
    doc->m_clock.m_nTotalTenths = 5;  // would scroll, but the clamp wins
    auto move = view->MovePlayfield();
    EXPECT_TRUE(move.clamped);
    EXPECT_EQ(RowTop(1), kPlayfield.bottom - 30);
    EXPECT_EQ(RowTop(0), kPlayfield.bottom - 60);
}

}  // namespace

namespace {

// Positions and the step come from the save file as they were stored; no
// value may make the movement overflow (the sanitizer build stops on one).
// Whatever the values, the step stays and the game either goes on or is lost
// at the top.
TEST_F(Movement, PositionsAtTheLimitsOfTheirRangeMoveWithoutOverflow)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int32_t currentTop, otherTops, step;
    };
    const Case cases[] = {
        {"everything far below", kMax, kMax, 1},
        {"others far above", 300, kMin, 1},
        {"a huge step", 300, 300, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithoutCountdown();
        doc->m_nCurRow = 3;
        for (auto& block : doc->m_blocks)
            block.m_nTop = c.otherTops;
        for (int32_t col = 0; col < 20; ++col)
            Block(3, col).m_nTop = c.currentTop;
        doc->m_nStep = c.step;
        for (int32_t t = 1; t <= 10 && doc->m_bRunning; ++t) {
            doc->m_clock.m_nTotalTenths = t;
            view->MovePlayfield();
        }
        EXPECT_EQ(doc->m_nStep, c.step);
        EXPECT_NE(doc->m_bRunning, doc->m_bGameOver);
    }
}

}  // namespace
