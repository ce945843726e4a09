#pragma once
// The headless game for the game tests, with helpers to start and play.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTimers.h"
#include "rig/HeadlessGame.h"

inline void PrintTo(const RecordingHost::CueCall& c, std::ostream* os)
{
    *os << "{" << c.cue << (c.mode == CueMode::Yielding ? ", yielding}" : ", interrupting}");
}

class GameFixture : public ::testing::Test, public HeadlessGame {
protected:
    using Cues = std::vector<RecordingHost::CueCall>;

    int32_t RowTop(int32_t row) const { return doc->m_blocks[row].m_nTop; }
    // One tick of the game timer, then the zero-delay call it may have left for the
    // event loop's next turn (the end of a game-over sequence); afterwards
    // the host's log holds what they drew.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            host.clientLog.Clear();
            HeadlessGame::Tick();
        }
    }
    // Starts a game and runs its countdown through to the running state.
    void StartRunning()
    {
        view->OnGameStart();
        for (int i = 0; i < 60 && doc->m_bCountdown; ++i)
            Tick();
        ASSERT_TRUE(doc->m_bRunning);
    }
    // Starts a game and puts it straight into play, as the countdown's end
    // leaves it, for tests of what happens during play.
    void StartWithoutCountdown()
    {
        view->OnGameStart();
        doc->m_bCountdown = 0;
        doc->m_bRunning = 1;
        doc->m_nSkips = 0;
    }
    // Types the block's character as the input method delivers it.
    void TypeText(const QXCharBlock& block)
    {
        for (int i = 0; i < 3 && block.m_szText[i]; ++i)
            view->OnChar(block.m_szText[i]);
    }
    // Fills the store with characters whose bytes give their index: character
    // k is (k >> 8, k & 0xFF), so no store character looks like a random one.
    void FillStore(int32_t characters)
    {
        for (int32_t k = 0; k < characters; ++k) {
            doc->m_chars[2 * k] = static_cast<uint8_t>(k >> 8);
            doc->m_chars[2 * k + 1] = static_cast<uint8_t>(k & 0xFF);
        }
        doc->m_nLastByte = 2 * characters - 1;
    }
    static int32_t StoreIndex(const QXCharBlock& block) { return block.m_szText[0] * 256 + block.m_szText[1]; }
};
