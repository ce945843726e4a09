#pragma once
// The lengths of the countdown and of the game-over sequence, in ticks of
// the document's m_nSeqTick.
#include <cstdint>

#include "document/MarluneDoc.h"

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
