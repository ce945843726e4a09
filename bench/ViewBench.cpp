// The view's drawing at the real client size on the QImage surface: one
// running tick without a scroll step, one with a scroll step drawing all 360
// blocks (as after a repaint) and one shifting the picture, a full repaint, and a keystroke with its two-block
// update (with and without the history counting it). Each runs in the
// English group (chinese:0), the Chinese group (chinese:1) and the Chinese
// group with the hints shown for every block (chinese:2).
#include <benchmark/benchmark.h>

#include <memory>

#include "RunningGame.h"
#include "history/GameHistory.h"
#include "platform/recording/qt/QtSurfaces.h"

namespace {

// A running game on a 670 x 516 image. Client surfaces are made per call, as
// the window makes one per timer message.
struct RecordedGame : RunningGame {
    QtSurfaces screen{kClientSize};

    explicit RecordedGame(int32_t group)
    {
        screen.Attach(host);
        view->LoadClockImages();  // from the embedded images now
        Start(group, screen.codePage, [this] { Paint(); });
    }

    void Paint()
    {
        std::unique_ptr<QImageSurface> surface = screen.MakeSurface();
        view->OnEraseBkgnd(*surface);
        view->OnPaint(*surface);
        host.invalidations.clear();
    }
};

void BM_TickWithoutScroll(benchmark::State& state)
{
    RecordedGame game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        game.ClockBefore(1001);  // not a multiple of the interval nor of 10
        game.view->OnTimer(kGameTimer);
    }
    benchmark::DoNotOptimize(game.screen.canvas->image.constBits());
}

void BM_TickWithFullRedraw(benchmark::State& state)
{
    RecordedGame game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        game.ClockBefore(1002);  // a multiple of 3 and of 6: a scroll step
        game.view->ForgetDrawn(DrawnPart::Playfield);  // as after a repaint: every block drawn
        game.view->OnTimer(kGameTimer);
        game.UndoScroll();
    }
    benchmark::DoNotOptimize(game.screen.canvas->image.constBits());
    if (game.doc->m_bRedrawAll || !game.doc->m_bRunning)
        state.SkipWithError("the tick did not redraw the playfield");
}

// The usual scroll step: the picture shifted by a pixel, the row coming in
// at the bottom drawn.
void BM_TickWithShift(benchmark::State& state)
{
    RecordedGame game(static_cast<int32_t>(state.range(0)));
    game.ClockBefore(1002);
    game.view->OnTimer(kGameTimer);
    game.UndoScrollAndItsPicture();
    for (auto _ : state) {
        game.ClockBefore(1002);
        game.view->OnTimer(kGameTimer);
        game.UndoScrollAndItsPicture();
    }
    benchmark::DoNotOptimize(game.screen.canvas->image.constBits());
    if (!game.view->m_playfieldDrawn.valid || !game.doc->m_bRunning)
        state.SkipWithError("the tick did not shift the playfield");
}

void BM_FullRepaint(benchmark::State& state)
{
    RecordedGame game(static_cast<int32_t>(state.range(0)));
    game.ClockBefore(1002);  // the repaint's playfield step does not scroll
    for (auto _ : state)
        game.Paint();
    benchmark::DoNotOptimize(game.screen.canvas->image.constBits());
}

void BM_Keystroke(benchmark::State& state)
{
    RecordedGame game(static_cast<int32_t>(state.range(0)));
    CMarluneDoc& doc = *game.doc;
    // With the history attached the keystroke also counts its character
    // (the database is not touched until the game ends).
    GameHistory history("/nonexistent/history.sqlite");
    if (state.range(1))
        game.view->m_pHistory = &history;
    game.host.clientSurfacesMade = 0;
    for (auto _ : state) {
        QXCharBlock& current = game.Current();
        game.view->OnChar(current.m_szText[0]);
        if (current.m_szText[0] >= 0x80)
            game.view->OnChar(current.m_szText[1]);
        // Back to the same block for the next keystroke.
        state.PauseTiming();
        QXCharBlock& next = game.Current();
        next.m_bCurrent = 0;
        current.m_bCurrent = 1;
        current.m_nState = 0;
        doc.m_nCurCol = 0;
        doc.m_nCurRow = 0;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(game.screen.canvas->image.constBits());
    // One client surface per keystroke: every one was right and drew its two
    // blocks.
    state.counters["updates"] =
        benchmark::Counter(double(game.host.clientSurfacesMade), benchmark::Counter::kAvgIterations);
    if (doc.m_nLost != 0)
        state.SkipWithError("a keystroke was judged wrong");
}

}  // namespace

BENCHMARK(BM_TickWithoutScroll)->ArgName("chinese")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWithFullRedraw)->ArgName("chinese")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWithShift)->ArgName("chinese")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->ArgName("chinese")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke)
    ->ArgNames({
        "chinese", "history"
})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
