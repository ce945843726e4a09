// The steps of the countdown and of the game-over sequence, one per tick of
// the game timer (a repaint runs the game-over step too): the state moves on
// here; the frames are drawn by the presentation.
#include <limits>

#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "game/Sequences.h"

namespace {

// The interval the first lap runs at after the countdown, whatever interval
// a game starts with (m_nInitialInterval, which a save file may change).
constexpr int32_t kFirstLapInterval = 5;

// The countdown is over: the first lap starts with the next tick.
void StartFirstLap(CMarluneDoc& doc)
{
    doc.m_nPickedLevel = 1;
    doc.m_nTypeLevel = 1;
    doc.m_nLap = 1;
    doc.m_nInterval = kFirstLapInterval;
    doc.m_nSkips = 0;
    doc.m_nSeqTick = 0;
    doc.m_bCountdown = 0;
    doc.m_bRunning = 1;
}

// The first step drops the current mark; then the rows turn "typed" one per
// tick from the topmost row down.
void MarkRowsTyped(CMarluneDoc& doc)
{
    const int32_t tick = doc.m_nSeqTick;
    if (tick <= 0)
        if (QXCharBlock* current = CurrentBlock(doc))
            current->m_bCurrent = 0;
    if (tick < doc.m_nRows)
        ForEachBlock(doc, [&](QXCharBlock& block) {
            if (block.m_nOrder == tick)
                block.m_nState = 1;
        });
}

}  // namespace

int32_t CMarluneView::DrawCountdown(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bCountdown)
        return 0;
    if (doc.m_nSeqTick > kLastCountdownFrame) {
        StartFirstLap(doc);
        m_pHost->client.Invalidate(&m_rcPlayfield, true);
        return 0;
    }
    DrawCountdownFrame(surface);
    ++doc.m_nSeqTick;
    return 1;
}

int32_t CMarluneView::DrawGameOver(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    MarkRowsTyped(doc);
    DrawGameOverFrame(surface);
    // End asks for a name in a dialog of its own: it runs from the event
    // loop, after this step.
    if (doc.m_nSeqTick >= GameOverEndTick(doc) && doc.m_nTimerId != 0)
        m_pHost->timers.SetTimer(kGameEndTimer, kGameEndPeriodMs);
    else if (doc.m_nSeqTick < std::numeric_limits<int32_t>::max())
        ++doc.m_nSeqTick;
    return 1;
}
