// The 100 ms game tick: clock, laps and the movement of the rows.
#include <algorithm>

#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "platform/ResourceIds.h"
#include "platform/Saturate.h"

namespace {

constexpr int32_t kLapTenths = 300;  // a lap lasts 30 seconds of game time

// The shared top of a row's blocks (the row lies inside the grid).
int64_t RowTop(CMarluneDoc& doc, int32_t row)
{
    return BlockAt(doc, row, 0)->m_nTop;
}

// The row being typed has reached the top of the playfield: the game is
// lost and the game-over sequence begins.
bool LoseAtTheTop(CMarluneDoc& doc, int32_t top)
{
    if (RowTop(doc, CurrentRow(doc)) > top)
        return false;
    CurrentBlock(doc)->m_bCurrent = 0;
    doc.m_bFrozen = 1;
    doc.m_nSeqTick = 0;
    doc.m_bRunning = 0;
    doc.m_bGameOver = 1;
    return true;
}

// The head row has left the playfield completely: it goes below the lowest
// row with new characters and the row after it becomes the head.
void RecycleHeadRow(CMarluneView& view, CMarluneDoc& doc)
{
    const int32_t rows = GridRows(doc);
    const int32_t head = HeadRow(doc);
    if (RowTop(doc, head) > int64_t{view.m_rcPlayfield.top} - BlockAt(doc, head, 0)->m_nHeight)
        return;
    const int32_t next = head + 1 == rows ? 0 : head + 1;
    const int32_t order = head > next ? head - next : rows - next + head;
    const int32_t newTop = Saturated(RowTop(doc, next) + int64_t{order} * view.m_nRowPitch);
    doc.m_nHeadRow = next;
    for (int32_t row = 0; row < rows; ++row) {
        if (row == head) {
            ForRow(doc, row, [&](QXCharBlock& block) {
                block.m_nOrder = order;
                block.m_nTop = newTop;
                view.ChooseCharacter(block, doc.m_nGroup, doc.m_nTypeLevel);
                block.m_nState = 0;
            });
        } else {
            ForRow(doc, row, [](QXCharBlock& block) { SaturatingAdd(block.m_nOrder, -1); });
        }
    }
}

// The row being typed lies partly below the playfield: every row rises
// until its lower edge sits on the playfield's bottom edge. True when the
// rows were raised.
bool ClampToTheBottom(CMarluneView& view, CMarluneDoc& doc)
{
    const int64_t shortfall = view.m_rcPlayfield.bottom - RowTop(doc, CurrentRow(doc)) - view.m_nRowPitch;
    if (shortfall >= 0)
        return false;
    doc.m_bRedrawAll = 1;
    ForEachBlock(doc, [&](QXCharBlock& block) { block.m_nTop = Saturated(block.m_nTop + shortfall); });
    return true;
}

// A new type level: rows more than one below the current row get characters
// of the new level; the row being typed and the one after it keep theirs.
void RefillForANewLevel(CMarluneView& view, CMarluneDoc& doc)
{
    if (doc.m_nPickedLevel == doc.m_nTypeLevel)
        return;
    doc.m_bRedrawAll = 1;
    const int64_t keep = int64_t{BlockAt(doc, CurrentRow(doc), 0)->m_nOrder} + 1;
    ForEachBlock(doc, [&](QXCharBlock& block) {
        if (block.m_nOrder > keep)
            view.ChooseCharacter(block, doc.m_nGroup, doc.m_nTypeLevel);
    });
    doc.m_nPickedLevel = doc.m_nTypeLevel;
}

// The scroll step, every interval (twice as long for Chinese) of game time,
// while the rows may move. An interval below 1, which no save file brings,
// counts as 1.
void Scroll(CMarluneDoc& doc)
{
    const int64_t interval = std::max<int64_t>(doc.m_nInterval, 1) * (doc.m_nGroup == 1 ? 2 : 1);
    if (doc.m_bFrozen || doc.m_clock.m_nTotalTenths % interval != 0 || doc.m_bPaused || !doc.m_bRunning)
        return;
    doc.m_bRedrawAll = 1;
    ForEachBlock(doc, [&](QXCharBlock& block) { block.m_nTop = Saturated(int64_t{block.m_nTop} - doc.m_nStep); });
}

}  // namespace

void CMarluneView::OnTimer(int32_t timerId)
{
    CMarluneDoc& doc = *m_pDoc;
    if (timerId == kGameEndTimer) {
        m_pHost->timers.KillTimer(kGameEndTimer);
        // Not when End has already begun (its timer is then stopped).
        if (doc.m_bGameOver && doc.m_nTimerId != 0)
            OnGameEnd();
        return;
    }
    if (timerId == kScoreSheetTimer) {
        DrawScoreSheet(*m_pHost->client.GetClientSurface(), true);
        return;
    }
    if (doc.m_bRunning) {
        auto surface = m_pHost->client.GetClientSurface();
        doc.m_clock.Tick(1);
        const int32_t total = doc.m_clock.m_nTotalTenths;
        if (total % 10 != 0) {
            DrawStatusPanel(*surface, PanelDraw::ChangedCounters);
        } else {
            CheckLap();
            // A whole second: total + 1 is then never 0.
            const int64_t tenths = int64_t{total} + 1;
            // Kept within 32 bits: counters near their limits give averages
            // beyond them.
            doc.m_nGotPerMinute = Saturated(int64_t{doc.m_nGot} * 600 / tenths);
            doc.m_nLostPerMinute = Saturated(int64_t{doc.m_nLost} * 600 / tenths);
            DrawStatusPanel(*surface, PanelDraw::ChangedValues);
        }
        PlayfieldStep(*surface);
    } else if (doc.m_bCountdown) {
        DrawCountdown(*m_pHost->client.GetClientSurface());
    } else if (doc.m_bGameOver) {
        DrawGameOver(*m_pHost->client.GetClientSurface());
    }
    // Otherwise a stray tick between games: nothing to do.
}

int32_t CMarluneView::PlayfieldStep(Surface& surface)
{
    const PlayfieldMove move = MovePlayfield();
    if (move.lost)
        return 0;
    DrawPlayfield(surface, move.clamped);
    return 1;
}

PlayfieldMove CMarluneView::MovePlayfield()
{
    CMarluneDoc& doc = *m_pDoc;
    PlayfieldMove move;
    // An empty grid (which no save file brings) has nothing to move.
    if (GridRows(doc) == 0 || GridColumns(doc) == 0)
        return move;
    if (LoseAtTheTop(doc, m_rcPlayfield.top)) {
        move.lost = true;
        return move;
    }
    RecycleHeadRow(*this, doc);
    move.clamped = ClampToTheBottom(*this, doc);
    RefillForANewLevel(*this, doc);
    // A clamped step has moved the rows already.
    if (!move.clamped)
        Scroll(doc);
    return move;
}

void CMarluneView::CheckLap()
{
    CMarluneDoc& doc = *m_pDoc;
    const int64_t total = doc.m_clock.m_nTotalTenths;
    const int64_t lapEnd = int64_t{doc.m_nLap} * kLapTenths;

    if (total == lapEnd) {
        ++doc.m_nLap;
        int64_t interval;
        if (!doc.m_bSimpleMode && (doc.m_nLap - 1) % 4 == 0) {
            // Every fourth lap in NORMAL mode widens the characters instead
            // of speeding up; at the top level the speed simply holds.
            interval = doc.m_nTypeLevel < 4 ? doc.m_nInitialInterval : doc.m_nInterval;
            doc.m_nTypeLevel = std::min(doc.m_nTypeLevel, 3) + 1;
        } else {
            interval = int64_t{doc.m_nInterval} - 1;
            if (interval < 1) {
                SaturatingAdd(doc.m_nStep, 1);
                interval = 1;
            }
        }
        doc.m_nInterval = static_cast<int32_t>(interval);
        PlayCue(kCueLapTick, CueMode::Interrupting);
    } else if (total + 10 == lapEnd) {
        PlayCue(kCueLapWarning, CueMode::Interrupting);
    }
}
