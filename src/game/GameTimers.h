#pragma once
// The view's two timers, by id, with their periods.
#include <cstdint>

// The game's tick: the countdown, the rows' movement, the clock, the banners.
// The document keeps its id in m_nTimerId while it runs (0 when stopped).
constexpr int32_t kGameTimer = 1;
constexpr int32_t kGamePeriodMs = 100;
// The score sheet's blinking of a new entry.
constexpr int32_t kScoreSheetTimer = 2;
constexpr int32_t kScoreSheetPeriodMs = 200;
