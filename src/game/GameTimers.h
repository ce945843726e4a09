#pragma once
// The view's timers, by id, with their periods.
#include <cstdint>

// The game's tick: the countdown, the rows' movement, the clock, the banners.
// The document keeps its id in m_nTimerId while it runs (0 when stopped).
constexpr int32_t kGameTimer = 1;
constexpr int32_t kGamePeriodMs = 100;
// The score sheet's blinking of a new entry.
constexpr int32_t kScoreSheetTimer = 2;
constexpr int32_t kScoreSheetPeriodMs = 200;
// The end of the game-over sequence runs End through this timer, which fires
// once at the next turn of the event loop: never inside a repaint, so the
// window is on the screen behind the name dialog.
constexpr int32_t kGameEndTimer = 3;
constexpr int32_t kGameEndPeriodMs = 0;
