// The 100 ms game tick: clock, laps and the movement of the rows.
#include <algorithm>
#include <limits>

#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/MarluneView.h"
#include "platform/ResourceIds.h"

namespace {

constexpr int32_t kLapTenths = 300;  // a lap lasts 30 seconds of game time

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
            DrawStatusPanel(*surface, false, false);
        } else {
            CheckLap();
            // A whole second: total + 1 is then never 0.
            const int64_t tenths = int64_t{total} + 1;
            doc.m_nGotPerMinute = static_cast<int32_t>(int64_t{doc.m_nGot} * 600 / tenths);
            doc.m_nLostPerMinute = static_cast<int32_t>(int64_t{doc.m_nLost} * 600 / tenths);
            DrawStatusPanel(*surface, true, false);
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
    auto& blocks = doc.m_blocks;
    const int32_t rows = doc.m_nRows;
    const int32_t columns = doc.m_nColumns;
    const int32_t top = m_rcPlayfield.top;
    const int32_t bottom = m_rcPlayfield.bottom;
    const auto rowTop = [&](int32_t row) { return int64_t{blocks[row].m_nTop}; };
    const auto forRow = [&](int32_t row, auto&& apply) {
        for (int32_t col = 0; col < columns; ++col)
            apply(blocks[col * kRowStride + row]);
    };
    const auto forAll = [&](auto&& apply) {
        for (int32_t row = 0; row < rows; ++row)
            forRow(row, apply);
    };

    PlayfieldMove move;

    // The row being typed has reached the top: the game is lost.
    if (rowTop(doc.m_nCurRow) <= top) {
        blocks[doc.m_nCurCol * kRowStride + doc.m_nCurRow].m_bCurrent = 0;
        doc.m_bFrozen = 1;
        doc.m_nSeqTick = 0;
        doc.m_bRunning = 0;
        doc.m_bGameOver = 1;
        move.lost = true;
        return move;
    }

    // The head row has left the playfield completely: it goes below the
    // lowest row with new characters and the row after it becomes the head.
    const int32_t head = doc.m_nHeadRow;
    if (rowTop(head) <= int64_t{top} - blocks[head].m_nHeight) {
        const int32_t next = head + 1 == rows ? 0 : head + 1;
        const int32_t order = head > next ? head - next : rows - next + head;
        const int32_t newTop = Saturated(rowTop(next) + int64_t{order} * m_nRowPitch);
        doc.m_nHeadRow = next;
        for (int32_t row = 0; row < rows; ++row) {
            if (row == head) {
                forRow(row, [&](QXCharBlock& block) {
                    block.m_nOrder = order;
                    block.m_nTop = newTop;
                    ChooseCharacter(block, doc.m_nGroup, doc.m_nTypeLevel);
                    block.m_nState = 0;
                });
            } else {
                forRow(row, [](QXCharBlock& block) { --block.m_nOrder; });
            }
        }
    }

    // The row being typed lies partly below the playfield: raise every row
    // until its lower edge sits on the playfield's bottom edge.
    const int64_t shortfall = bottom - rowTop(doc.m_nCurRow) - m_nRowPitch;
    if (shortfall < 0) {
        doc.m_bRedrawAll = 1;
        forAll([&](QXCharBlock& block) { block.m_nTop = Saturated(block.m_nTop + shortfall); });
        move.clamped = true;
    }

    // A new type level: rows more than one below the current row get
    // characters of the new level; the row being typed and the one after it
    // keep theirs.
    if (doc.m_nPickedLevel != doc.m_nTypeLevel) {
        doc.m_bRedrawAll = 1;
        const int32_t keep = blocks[doc.m_nCurRow].m_nOrder + 1;
        forAll([&](QXCharBlock& block) {
            if (block.m_nOrder > keep)
                ChooseCharacter(block, doc.m_nGroup, doc.m_nTypeLevel);
        });
        doc.m_nPickedLevel = doc.m_nTypeLevel;
    }

    // The scroll step, every interval (twice as long for Chinese) of game
    // time. A clamped step has moved the rows already.
    if (!move.clamped) {
        const int64_t interval = doc.m_nGroup == 1 ? int64_t{doc.m_nInterval} * 2 : doc.m_nInterval;
        if (!doc.m_bFrozen && doc.m_clock.m_nTotalTenths % interval == 0 && !doc.m_bPaused && doc.m_bRunning) {
            doc.m_bRedrawAll = 1;
            forAll([&](QXCharBlock& block) { block.m_nTop = Saturated(int64_t{block.m_nTop} - doc.m_nStep); });
        }
    }
    return move;
}

void CMarluneView::CheckLap()
{
    CMarluneDoc& doc = *m_pDoc;
    const int64_t total = doc.m_clock.m_nTotalTenths;
    const int64_t lapEnd = int64_t{doc.m_nLap} * kLapTenths;

    if (total == lapEnd) {
        ++doc.m_nLap;
        int32_t interval;
        if (!doc.m_bSimpleMode && (doc.m_nLap - 1) % 4 == 0) {
            // Every fourth lap in NORMAL mode widens the characters instead
            // of speeding up; at the top level the speed simply holds.
            interval = doc.m_nTypeLevel < 4 ? doc.m_nInitialInterval : doc.m_nInterval;
            doc.m_nTypeLevel = std::min(doc.m_nTypeLevel, 3) + 1;
        } else {
            interval = doc.m_nInterval - 1;
            if (interval < 1) {
                ++doc.m_nStep;
                interval = 1;
            }
        }
        doc.m_nInterval = interval;
        PlayCue(kCueLapTick, CueMode::Interrupting);
    } else if (total + 10 == lapEnd) {
        PlayCue(kCueLapWarning, CueMode::Interrupting);
    }
}
