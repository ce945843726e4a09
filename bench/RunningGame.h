#pragma once
// A running game a few seconds in, with the current row at the bottom of the
// playfield, on whichever host the benchmark draws through.
#include <functional>
#include <stdexcept>

#include "game/GameTimers.h"
#include "rig/HeadlessGame.h"

struct RunningGame : HeadlessGame {
    using HeadlessGame::HeadlessGame;

    // Fills the store, starts a game in `group` and plays it past its
    // countdown. `paint` repaints the whole client area through the host,
    // as the window's paint event does. Group kChineseWithHints is the
    // Chinese group with the pinyin and wubi hints shown for every block,
    // from the hint table the build lays beside the program.
    static constexpr int32_t kChineseWithHints = 2;
    void Start(int32_t group, const CodePage& codePage, const std::function<void()>& paint)
    {
        doc->m_pCodePage = &codePage;
        if (group == kChineseWithHints) {
            group = 1;
            doc->m_strDataDir = MARLUNE_BUILD_DIR;
            doc->m_nHintTable = 0;
            doc->m_features = {static_cast<int32_t>(HintMode::Always), 1, 1};
        }
        // Characters for the Chinese group: the GB2312 hanzi in code order.
        while (doc->m_nLastByte <= 40000)
            for (int lead = 0xB0; lead <= 0xD7; ++lead)
                for (int trail = 0xA1; trail <= 0xFE; ++trail)
                    doc->AppendChar(uint8_t(lead), uint8_t(trail));
        doc->m_nGroup = group;
        paint();  // lays out the playfield, as the window's first paint does
        view->OnGameStart();
        paint();
        for (int i = 0; i < 60; ++i)
            view->OnTimer(kGameTimer);
        paint();
        if (!doc->m_bRunning)
            throw std::logic_error("the game did not start");
        // Scroll every 3 ticks (6 in the Chinese group), with the status
        // panel's lower values not due.
        doc->m_nInterval = 3;
    }

    // The clock one tick before the given total.
    void ClockBefore(int32_t total)
    {
        const int32_t before = total - 1;
        doc->m_clock.Reset(before / 600, before % 600 / 10, before % 10);
    }

    // Moves every row down by the step the last scroll took, so that the
    // next scroll finds the same playfield.
    void UndoScroll()
    {
        for (QXCharBlock& block : doc->m_blocks)
            block.m_nTop += doc->m_nStep;
    }

    // UndoScroll, with the view's record of what the playfield shows moved
    // down too, so that the next scroll shifts the picture by a step again
    // (the picture itself is not moved back: the cost is the same).
    void UndoScrollAndItsPicture()
    {
        UndoScroll();
        for (DrawnBlock& drawn : view->m_playfieldDrawn.blocks)
            drawn.top += doc->m_nStep;
    }
};
