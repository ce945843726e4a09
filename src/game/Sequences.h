#pragma once
// The lengths of the countdown and of the game-over sequence, in ticks of
// the document's m_nSeqTick.
#include <cstdint>

#include "document/MarluneDoc.h"
#include "platform/Saturate.h"

// The countdown shows frames for ticks 0 to 50; the tick after them starts
// the game.
constexpr int32_t kLastCountdownFrame = 50;

// The game-over sequence shows "GAME OVER" from the tick equal to the row
// count and calls End 50 ticks later; in 64 bits, as the row count may come
// from a damaged save file.
inline int64_t GameOverEndTick(const CMarluneDoc& doc)
{
    return int64_t{doc.m_nRows} + 50;
}

// Once "GAME OVER" shows, a key or a click ends the sequence on the next
// tick; true when it did.
inline bool CutGameOverShort(CMarluneDoc& doc)
{
    if (!doc.m_bGameOver || doc.m_nSeqTick <= doc.m_nRows)
        return false;
    doc.m_nSeqTick = Saturated(GameOverEndTick(doc));
    return true;
}
