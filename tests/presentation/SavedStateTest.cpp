// Whatever a save file brings back, the view draws it and moves on without a
// fault: every game-state field the loader takes as it stands is set to
// extreme values in each state of the game, then the view repaints and runs
// a few ticks of both timers. (The loader itself keeps the grid size, the
// positions, the interval and the group within their ranges.) A read outside
// an array or an overflow shows only in the sanitizer build; every build
// checks that the view still paints the whole client area afterwards.
#include <gtest/gtest.h>

#include <climits>

#include "ViewRig.h"

namespace {

constexpr int32_t kOddValues[] = {INT_MIN, -1, 7, INT_MAX};

struct GameState {
    const char* name;
    int32_t running, paused, countdown, gameOver, showScores;
};
constexpr GameState kStates[] = {
    {"running", 1, 0, 0, 0, 0}, {"paused", 1, 1, 0, 0, 0},  {"countdown", 0, 0, 1, 0, 0},
    {"game over", 0, 0, 0, 1, 0}, {"score sheet", 0, 0, 0, 0, 1},
};

void Exercise(ViewRig& rig)
{
    RecordingSurface paint{kClientSize};
    rig.view->OnPaint(paint);
    for (int i = 0; i < 3; ++i) {
        rig.view->OnTimer(kGameTimer);
        rig.view->OnTimer(kScoreSheetTimer);
        rig.host.clientLog.Clear();
    }
    RecordingSurface again{kClientSize};
    rig.view->OnPaint(again);
    const auto rectangles = again.log.Calls(DrawOp::Rectangle);
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(rectangles.front()->AsRect(), kClientRect);
}

ViewRig& Prepared(std::unique_ptr<ViewRig>& rig, const GameState& s)
{
    rig = std::make_unique<ViewRig>();
    rig->LayOutRing(kPlayfield.bottom - 30);
    CMarluneDoc& doc = *rig->doc;
    doc.m_bRunning = s.running;
    doc.m_bPaused = s.paused;
    doc.m_bFrozen = s.paused;
    doc.m_bCountdown = s.countdown;
    doc.m_bGameOver = s.gameOver;
    doc.m_bShowScores = s.showScores;
    doc.m_nTimerId = kGameTimer;
    doc.m_nTypeLevel = 1;
    doc.m_nPickedLevel = 1;
    doc.m_nStep = 1;
    doc.m_nInterval = 5;
    doc.m_scores[0].m_byNew = 255;
    rig->host.SetTimer(kGameTimer, kGamePeriodMs);
    return *rig;
}

TEST(SavedState, AnyDocumentFieldValueIsDrawnWithoutFault)
{
    int32_t CMarluneDoc::* const fields[] = {
        &CMarluneDoc::m_nReserved,     &CMarluneDoc::m_bSimpleMode,    &CMarluneDoc::m_nPickedLevel,
        &CMarluneDoc::m_nTypeLevel,    &CMarluneDoc::m_nStep,          &CMarluneDoc::m_nLap,
        &CMarluneDoc::m_nSkips,        &CMarluneDoc::m_nGotPerMinute,  &CMarluneDoc::m_nLostPerMinute,
        &CMarluneDoc::m_nTimerId,      &CMarluneDoc::m_bRunning,       &CMarluneDoc::m_bCountdown,
        &CMarluneDoc::m_bGameOver,     &CMarluneDoc::m_bFrozen,        &CMarluneDoc::m_bPaused,
        &CMarluneDoc::m_bRedrawAll,    &CMarluneDoc::m_bShowScores,    &CMarluneDoc::m_nSeqTick,
        &CMarluneDoc::m_nInitialInterval, &CMarluneDoc::m_nScore,      &CMarluneDoc::m_nGot,
        &CMarluneDoc::m_nLost,         &CMarluneDoc::m_nCharOffsetX,   &CMarluneDoc::m_nCharOffsetY,
    };
    std::unique_ptr<ViewRig> rig;
    for (const GameState& s : kStates)
        for (auto field : fields)
            for (int32_t value : kOddValues) {
                SCOPED_TRACE(std::string(s.name) + " value " + std::to_string(value));
                Prepared(rig, s).doc.get()->*field = value;
                Exercise(*rig);
            }
}

TEST(SavedState, AnyClockBlockOrEntryValueIsDrawnWithoutFault)
{
    int32_t QXTimer::* const clockFields[] = {&QXTimer::m_nMinutes, &QXTimer::m_nSeconds, &QXTimer::m_nTenths,
                                               &QXTimer::m_nTotalTenths};
    int32_t QXCharBlock::* const blockFields[] = {&QXCharBlock::m_nLeft,  &QXCharBlock::m_nTop,
                                                   &QXCharBlock::m_nBlink, &QXCharBlock::m_nOrder,
                                                   &QXCharBlock::m_nWidth, &QXCharBlock::m_nHeight,
                                                   &QXCharBlock::m_nState, &QXCharBlock::m_bCurrent};
    std::unique_ptr<ViewRig> rig;
    for (const GameState& s : kStates)
        for (int32_t value : kOddValues) {
            SCOPED_TRACE(std::string(s.name) + " value " + std::to_string(value));
            for (auto field : clockFields) {
                Prepared(rig, s).doc->m_clock.*field = value;
                Exercise(*rig);
            }
            for (auto field : blockFields) {
                Prepared(rig, s);
                for (QXCharBlock& block : rig->doc->m_blocks)
                    block.*field = value;
                Exercise(*rig);
            }
            Prepared(rig, s);
            for (QXUserInfo& entry : rig->doc->m_scores) {
                entry.m_strName = std::string(255, static_cast<char>(0xB0));  // lead bytes without trails
                entry.m_nScore = entry.m_nPerMinute = value;
                entry.m_time = static_cast<uint32_t>(value);
                entry.m_byMinutes = entry.m_bySeconds = entry.m_byNew = 255;
            }
            Exercise(*rig);
        }
}

}  // namespace
