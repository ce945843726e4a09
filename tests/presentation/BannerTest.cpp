/*
 * Steps the view's countdown, game over and pause banners by hand and checks the texts, colours,
 * cues and timers that the recording surface and host took down. Countdown and game over keep
 * their place in the document's m_nSeqTick, so a test either calls the draw method once per tick
 * or sets that field to jump to a later step. The fixtures put the document into the state each
 * sequence starts from. Tests that walk a whole sequence clear the log and the cues before every
 * step, so that their expectations see a single frame.
 */
#include <gtest/gtest.h>

#include "ViewRig.h"
#include "platform/ResourceIds.h"

namespace {

constexpr Colour kField = RGB(0, 128, 0);
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kYellow = RGB(255, 255, 0);

// The top left at which the recording surface's made-up extent of `text`
// (h / 2 per byte, h high) is centred in the playfield.
Point Centred(const char* text, int32_t height)
{
    // Uses the integer halving of the recording surface's extents. "GAME OVER" at height 40 is 9
    // bytes of 20, so 180 wide, and half of what the playfield has left over goes on its left.
    const int32_t cx = static_cast<int32_t>(std::strlen(text)) * (height / 2);
    return {kPlayfield.left + (kPlayfield.Width() - cx) / 2, kPlayfield.top + (kPlayfield.Height() - height) / 2};
}

// Starts at tick 0 with the countdown on, so the first DrawCountdown call draws tick 0 and the
// eleventh draws the "3" of tick 10.
struct Countdown : ::testing::Test {
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    Countdown()
    {
        rig.doc->m_bCountdown = 1;
        rig.doc->m_nSeqTick = 0;
    }
};

TEST_F(Countdown, FramesShowTheNumbersEveryTenTicksWithTheirCues)
{
    // One row for each tick that draws a text, sorted by tick because the loop below walks them in
    // step. An empty text still expects a TextOut call, and a cue of 0 expects silence.
    struct Frame {
        int32_t tick;
        const char* text;
        const char* face;
        int32_t height;
        Colour colour;
        int32_t cue;
    } frames[] = {
        {0,  "",    "Arial",       250, kWhite, 0            },
        {10, "3",   "Arial",       250, kWhite, kCueCountdown},
        {20, "2",   "Arial",       250, kWhite, kCueCountdown},
        {30, "1",   "Arial",       250, kWhite, kCueCountdown},
        {40, "Go!", "Arial Black", 100, kRed,   kCueGo       },
        {50, "",    "Arial",       250, kWhite, 0            },
    };
    // Moves on only when its row's tick comes up; the size check keeps it from reading past the
    // table once the last row is used.
    size_t next = 0;
    for (int32_t tick = 0; tick <= 50; ++tick) {
        surface.log.Clear();
        rig.host.cues.clear();
        ASSERT_EQ(rig.view->DrawCountdown(surface), 1);
        // The call advances the tick after using it, so the frame checked below belongs to the
        // value before the call.
        EXPECT_EQ(rig.doc->m_nSeqTick, tick + 1);
        auto texts = surface.log.Calls(DrawOp::TextOut);
        if (next < std::size(frames) && frames[next].tick == tick) {
            const Frame& f = frames[next++];
            ASSERT_EQ(texts.size(), 1u) << "tick " << tick;
            const DrawCall* t = texts[0];
            EXPECT_EQ(t->text, f.text);
            EXPECT_EQ(t->state.font.Face(), f.face);
            EXPECT_EQ(t->state.font.height, f.height);
            EXPECT_EQ(t->state.textColour, f.colour);
            // No rectangle clears the field between the numbers, so the opaque cell of "2" and of
            // "1" is what covers the number before it.
            EXPECT_EQ(t->state.bkMode, BkMode::Opaque);
            EXPECT_EQ(t->state.bkColour, kField);
            if (*f.text) {
                Point at = Centred(f.text, f.height);
                EXPECT_EQ(TopLeft(t), at) << f.text;
            }
            if (f.cue)
                EXPECT_EQ(rig.host.cues, (std::vector<RecordingHost::CueCall>{{f.cue, CueMode::Interrupting}}));
            else
                EXPECT_TRUE(rig.host.cues.empty());
            EXPECT_TRUE(surface.state.stockFont);  // the banner font is released
        } else {
            EXPECT_TRUE(texts.empty()) << "tick " << tick;
            EXPECT_TRUE(rig.host.cues.empty()) << "tick " << tick;
        }
        // "Go!" stands on a playfield cleared just before it.
        auto rectangles = surface.log.Calls(DrawOp::Rectangle);
        // By the made-up extents "Go!" is 150 by 100 and a digit 125 by 250, so its cell alone
        // could not cover the "1" and the playfield has to be cleared first.
        if (tick == 40) {
            ASSERT_EQ(rectangles.size(), 1u);
            EXPECT_EQ(rectangles[0]->AsRect(), kPlayfield);
            EXPECT_EQ(rectangles[0]->state.brush, Brush::Solid(kField));
        } else {
            EXPECT_TRUE(rectangles.empty());
        }
    }
    EXPECT_TRUE(rig.host.invalidations.empty());
}

TEST_F(Countdown, TickAfterTheLastFrameStartsTheGame)
{
    // One past the last frame at tick 50. Interval and skips get values a new game does not start
    // with, so that their reset shows.
    rig.doc->m_nSeqTick = 51;
    rig.doc->m_nInterval = 9;
    rig.doc->m_nSkips = 7;
    EXPECT_EQ(rig.view->DrawCountdown(surface), 0);
    const CMarluneDoc& d = *rig.doc;
    EXPECT_EQ(std::vector<int32_t>({d.m_nPickedLevel, d.m_nTypeLevel, d.m_nLap, d.m_nInterval, d.m_nSkips,
                                    d.m_nSeqTick, d.m_bCountdown, d.m_bRunning}),
              std::vector<int32_t>({1, 1, 1, 5, 0, 0, 0, 1}));
    // The first picture of the game is left to a repaint of the playfield with erase; this call
    // itself draws no text.
    EXPECT_EQ(rig.host.invalidations, (std::vector<RecordingHost::Invalidation>{{kPlayfield, true}}));
    EXPECT_TRUE(surface.log.Calls(DrawOp::TextOut).empty());
}

TEST_F(Countdown, WithoutACountdownNothingHappens)
{
    rig.doc->m_bCountdown = 0;
    EXPECT_EQ(rig.view->DrawCountdown(surface), 0);
    EXPECT_EQ(rig.doc->m_nSeqTick, 0);
    EXPECT_TRUE(surface.log.calls.empty());
}

// Lays out the blocks and moves the current mark from (0, 0) to (3, 4), so that it agrees with the
// document's current row and column, then sets the game over and frozen flags.
struct GameOver : ::testing::Test {
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    GameOver()
    {
        rig.LayOutRing(kPlayfield.top);
        rig.doc->m_nCurRow = 3;
        rig.doc->m_nCurCol = 4;
        rig.Block(0, 0).m_bCurrent = 0;
        rig.Block(3, 4).m_bCurrent = 1;
        rig.doc->m_bGameOver = 1;
        rig.doc->m_bFrozen = 1;
    }
};

TEST_F(GameOver, RowsTurnTypedThenTheBannerAlternatesUntilItTurnsRed)
{
    // Without the game timer the sequence never calls the end command.
    rig.doc->m_nTimerId = 0;
    for (int32_t tick = 0; tick <= 70; ++tick) {
        // With a fresh log each tick, the text count checked below is 370 at tick 0, where ten
        // texts besides the blocks are drawn, 360 at ticks 1 to 17, and 361 once the banner joins
        // at tick 18.
        surface.log.Clear();
        rig.host.cues.clear();
        ASSERT_EQ(rig.view->DrawGameOver(surface), 1);
        EXPECT_EQ(rig.doc->m_nSeqTick, tick + 1);

        // Every block is drawn, in the playfield's clip.
        EXPECT_EQ(surface.log.Calls(DrawOp::TextOut).size(), 360u + (tick == 0 ? 3 + 7 : 0) + (tick >= 18));
        // One more row turns typed per tick: after tick 5 rows 0 to 5 have state 1 and rows 6 to
        // 17 still 0. Column 7 stands for its whole row.
        if (tick < 18) {
            for (int32_t row = 0; row < 18; ++row)
                EXPECT_EQ(rig.Block(row, 7).m_nState, row <= tick ? 1 : 0) << "tick " << tick << " row " << row;
        }
        const DrawCall* banner = surface.log.FindText("GAME OVER");
        if (tick < 18) {
            EXPECT_EQ(banner, nullptr) << "tick " << tick;
        } else {
            ASSERT_NE(banner, nullptr) << "tick " << tick;
            // Even ticks are yellow and odd ones red until tick 68, 50 after the banner first
            // shows: 66 is yellow, 67 red, and 68, though even, stays red.
            EXPECT_EQ(banner->state.textColour, tick % 2 == 0 && tick < 68 ? kYellow : kRed) << "tick " << tick;
            EXPECT_EQ(banner->state.bkMode, BkMode::Transparent);
            EXPECT_EQ(banner->state.font.Face(), "Arial");
            EXPECT_EQ(banner->state.font.height, 40);
            EXPECT_EQ(TopLeft(banner), Centred("GAME OVER", 40));
            EXPECT_EQ(banner->state.clip, kPlayfield);
        }
        // Stays empty except at ticks 0 and 18, so a cue repeated on a later tick fails the test.
        std::vector<RecordingHost::CueCall> cues;
        if (tick == 0)
            cues = {
                {kCueRowsAtTop, CueMode::Interrupting}
            };
        if (tick == 18)
            cues = {
                {kCueGameOver, CueMode::Interrupting}
            };
        EXPECT_EQ(rig.host.cues, cues) << "tick " << tick;
    }
}

TEST_F(GameOver, FirstStepClearsThePlayfieldRedrawsTheValuesAndDropsTheCurrentMark)
{
    rig.doc->m_nScore = 42;
    rig.view->DrawGameOver(surface);
    auto rectangles = surface.log.Calls(DrawOp::Rectangle);
    ASSERT_FALSE(rectangles.empty());
    // The clearing must be the first rectangle drawn, or it would wipe out what came before it.
    EXPECT_EQ(rectangles[0]->AsRect(), kPlayfield);
    EXPECT_NE(surface.log.FindText("     42"), nullptr);
    EXPECT_NE(surface.log.FindText("  NORMAL"), nullptr);
    EXPECT_EQ(rig.Block(3, 4).m_bCurrent, 0);
    EXPECT_TRUE(surface.state.stockFont);
    EXPECT_EQ(surface.state.brush, Brush::Null());
}

TEST_F(GameOver, StepAtTheEndWithTheTimerRunningRunsTheEndCommandInsteadOfCounting)
{
    rig.doc->m_nTimerId = 1;
    // Tick 67 is still counted on to 68. At 68, with the game timer running, the second call runs
    // the end command, so the tick must not become 69.
    rig.doc->m_nSeqTick = 67;
    rig.view->DrawGameOver(surface);
    EXPECT_EQ(rig.doc->m_nSeqTick, 68);
    rig.host.nameAnswers.push_back(std::nullopt);  // the name dialog, if it comes, is cancelled
    rig.view->DrawGameOver(surface);
    EXPECT_NE(rig.doc->m_nSeqTick, 69);
}

TEST_F(GameOver, TheEndReachedInARepaintAsksForTheNameFromTheEventLoopAfterIt)
{
    // As after resuming a save written while the name dialog was open.
    rig.doc->m_nTimerId = 1;
    rig.doc->m_nSeqTick = 68;
    rig.view->OnPaint(surface);
    EXPECT_EQ(rig.host.nameDialogs, 0) << "the dialog must not open inside the repaint";
    // Checked before the lookup below, because indexing a map adds a missing id with the value 0,
    // which would pass as the expected interval.
    ASSERT_TRUE(rig.host.runningTimers.contains(kGameEndTimer));
    EXPECT_EQ(rig.host.runningTimers[kGameEndTimer], 0);

    // Plays the event loop's part. The timer must stop itself here, or the end would be run again
    // and again.
    rig.view->OnTimer(kGameEndTimer);
    EXPECT_EQ(rig.host.nameDialogs, 1);
    EXPECT_FALSE(rig.host.runningTimers.contains(kGameEndTimer));
    EXPECT_EQ(rig.doc->m_bGameOver, 0);

    // An End that began before the call came (the game timer is then
    // stopped) is not run a second time.
    rig.doc->m_bGameOver = 1;
    rig.doc->m_nSeqTick = 68;
    rig.doc->m_nTimerId = 1;
    rig.view->OnPaint(surface);
    // A cleared game timer id marks an End already under way, so the pending call must open no
    // second dialog.
    rig.doc->m_nTimerId = 0;
    rig.view->OnTimer(kGameEndTimer);
    EXPECT_EQ(rig.host.nameDialogs, 1);
}

TEST_F(GameOver, BannerFollowsTheRowCountWhateverItIs)
{
    rig.doc->m_nRows = 5;
    // With five rows, tick 4 still turns the last row, and the banner first shows on the next
    // call, at tick 5.
    rig.doc->m_nSeqTick = 4;
    rig.view->DrawGameOver(surface);
    EXPECT_EQ(surface.log.FindText("GAME OVER"), nullptr);
    rig.view->DrawGameOver(surface);
    EXPECT_NE(surface.log.FindText("GAME OVER"), nullptr);

    // A tick at the top of its range keeps its value instead of overflowing.
    rig.doc->m_nSeqTick = INT32_MAX;
    // The row count is at its limit too, so a tick reckoned from it, as 18 + 50 = 68 is above, is
    // also put to the test.
    rig.doc->m_nRows = INT32_MAX;
    rig.view->DrawGameOver(surface);
    EXPECT_EQ(rig.doc->m_nSeqTick, INT32_MAX);
}

TEST(PauseBanner, IsDrawnRedOverTheBlocksAndErasedByItsOwnCell)
{
    ViewRig rig;
    RecordingSurface surface{kClientSize};
    rig.view->DrawPause(surface, false);
    const DrawCall* shown = surface.log.FindText("PAUSE");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->state.bkMode, BkMode::Transparent);
    EXPECT_EQ(shown->state.textColour, kRed);
    EXPECT_EQ(shown->state.font.Face(), "Arial");
    EXPECT_EQ(shown->state.font.height, 40);
    EXPECT_EQ(TopLeft(shown), Centred("PAUSE", 40));

    surface.log.Clear();
    // Erasing draws the same word in the same font and place, with text and background both in the
    // field's colour, so that its opaque cell covers exactly what was shown. A different height or
    // position would leave red edges behind.
    rig.view->DrawPause(surface, true);
    const DrawCall* erased = surface.log.FindText("PAUSE");
    ASSERT_NE(erased, nullptr);
    EXPECT_EQ(erased->state.bkMode, BkMode::Opaque);
    EXPECT_EQ(erased->state.bkColour, kField);
    EXPECT_EQ(erased->state.textColour, kField);
    EXPECT_EQ(TopLeft(erased), Centred("PAUSE", 40));
    EXPECT_TRUE(surface.state.stockFont);
    // The template keeps the last face and height written.
    EXPECT_EQ(rig.view->m_lfBanner.Face(), "Arial");
    EXPECT_EQ(rig.view->m_lfBanner.height, 40);
}

}  // namespace
