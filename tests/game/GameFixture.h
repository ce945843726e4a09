#pragma once
// A document, an application and a view on a recording host, with the
// playfield of the real 670 x 516 client area, shared by the game tests.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/MarluneDoc.h"
#include "platform/recording/RecordingHost.h"
#include "game/GameTimers.h"
#include "game/MarluneView.h"
#include "app/MarluneApp.h"

// A recording host whose KillTimer can be made to fail.
class GameHost : public RecordingHost {
public:
    bool killFails = false;
    bool KillTimer(int32_t id) override { return killFails ? false : RecordingHost::KillTimer(id); }
    bool TimerRuns(int32_t id) const { return runningTimers.contains(id); }
};

inline void PrintTo(const RecordingHost::CueCall& c, std::ostream* os)
{
    *os << "{" << c.cue << (c.mode == CueMode::Yielding ? ", yielding}" : ", interrupting}");
}

// The playfield of the 670 x 516 client area.
constexpr Rect kPlayfield{166, 4, 666, 512};

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
    {
        view = std::make_unique<CMarluneView>(doc.get(), app.get(), &host);
        view->m_rcPlayfield = kPlayfield;
    }

    using Cues = std::vector<RecordingHost::CueCall>;

    GameHost host;
    std::unique_ptr<CMarluneApp> app = std::make_unique<CMarluneApp>();
    std::unique_ptr<CMarluneDoc> doc = std::make_unique<CMarluneDoc>(app.get(), host);
    std::unique_ptr<CMarluneView> view;

    QXCharBlock& Block(int32_t row, int32_t col) { return doc->m_blocks[col * 18 + row]; }
    QXCharBlock& Current() { return Block(doc->m_nCurRow, doc->m_nCurCol); }
    int32_t RowTop(int32_t row) const { return doc->m_blocks[row].m_nTop; }
    // One tick of timer 1, then the zero-delay call it may have left for the
    // event loop's next turn (the end of a game-over sequence); afterwards
    // the host's log holds what they drew.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            host.clientLog.Clear();
            view->OnTimer(1);
            if (host.TimerRuns(kGameEndTimer))
                view->OnTimer(kGameEndTimer);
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
