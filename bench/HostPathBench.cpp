// The costs around the view's drawing, through the real Qt host: a tick, a
// full-redraw tick, a tick shifting the playfield and a tick after a
// mistype, drawn through the host's client surface into the window's backing
// image and from there, by the event loop's repaint, into an offscreen
// widget's backing store; and the start-up from what main does after making
// the application object to the first frame drawn.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTranslator>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "RunningGame.h"
#include "platform/CodePage.h"
#include "platform/NullHost.h"
#include "platform/qt/QtHost.h"
#include "platform/recording/RecordingHost.h"
#include "shell/qt/AppShell.h"
#include "shell/qt/GameViewWidget.h"

namespace {

// A running game in a shown (offscreen) game widget on the Qt host.
struct HostedGame {
    CodePage codePage;
    GameViewWidget widget{codePage};
    QtHost host{&widget, codePage};
    NullHost silent;  // no sound
    // The recording host's fixed time: every game starts at the same second,
    // with the same characters, so that every run measures the same
    // playfield.
    RecordingHost fixedTime;
    Host services{host, host, silent, host, host, fixedTime, host};
    RunningGame game{&services};

    explicit HostedGame(int32_t group)
    {
        game.Start(group, codePage, [this] { Repaint(); });
        // The benchmark ticks the game itself.
        host.KillTimer(kGameTimer);
    }

    // The game goes before the widget: the widget's focus, dropped when it
    // goes, must not reach the view any more.
    ~HostedGame() { widget.m_pView = nullptr; }

    void Repaint()
    {
        if (!widget.m_pView) {
            widget.m_pView = game.view.get();
            widget.m_pHost = &host;
            widget.show();
        }
        host.Invalidate(nullptr, true);
        Flush();
    }

    // What the event loop does after a handler: the pending repaints reach
    // the widget's backing store and the screen.
    static void Flush() { QCoreApplication::processEvents(); }
};

void BM_HostTickWithoutScroll(benchmark::State& state)
{
    HostedGame hosted(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        hosted.game.ClockBefore(1001);  // not a multiple of the interval nor of 10
        hosted.game.view->OnTimer(kGameTimer);
        HostedGame::Flush();
    }
}

void BM_HostTickWithFullRedraw(benchmark::State& state)
{
    HostedGame hosted(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        hosted.game.ClockBefore(1002);  // a multiple of 3 and of 6: a scroll step
        hosted.game.view->ForgetDrawn(DrawnPart::Playfield);  // as after a repaint: every block drawn
        hosted.game.view->OnTimer(kGameTimer);
        HostedGame::Flush();
        hosted.game.UndoScroll();
    }
    if (!hosted.game.doc->m_bRunning)
        state.SkipWithError("the game ended");
}

// The usual scroll step: the picture shifted by a pixel and the row coming
// in drawn, the playfield blitted.
void BM_HostTickWithShift(benchmark::State& state)
{
    HostedGame hosted(static_cast<int32_t>(state.range(0)));
    hosted.game.ClockBefore(1002);
    hosted.game.view->OnTimer(kGameTimer);
    HostedGame::Flush();
    hosted.game.UndoScrollAndItsPicture();
    for (auto _ : state) {
        hosted.game.ClockBefore(1002);
        hosted.game.view->OnTimer(kGameTimer);
        HostedGame::Flush();
        hosted.game.UndoScrollAndItsPicture();
    }
    if (!hosted.game.view->m_playfieldDrawn.valid || !hosted.game.doc->m_bRunning)
        state.SkipWithError("the tick did not shift the playfield");
}

// A mistyped key and the tick after it: the score and LOST take values not
// drawn before, whose texts the tick lays out and renders.
void BM_HostTickAfterAMistype(benchmark::State& state)
{
    HostedGame hosted(0);
    for (auto _ : state) {
        hosted.game.view->OnChar('1');  // the English blocks hold letters
        hosted.game.ClockBefore(1001);
        hosted.game.view->OnTimer(kGameTimer);
        HostedGame::Flush();
    }
    if (!hosted.game.doc->m_bRunning || hosted.game.doc->m_nLost >= 0)
        state.SkipWithError("the keys were not mistypes in a running game");
}

// The start-up of a second run (a save beside the program, so no first-run
// question) up to the first frame of the window.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    const std::string dataDir = MARLUNE_BUILD_DIR;
    const auto userDir = std::filesystem::temp_directory_path() / ("marlune-bench-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(userDir);
    const std::string savePath = (userDir / "ml17.sav").string();
    {
        CMarluneApp app;
        NullHost host;
        CMarluneDoc doc(&app, host);
        doc.m_bRunning = 1;
        doc.OnSaveDocument(savePath);
    }
    for (auto _ : state) {
        CMarluneApp app;
        QTranslator translator;
        SetUpApplication(translator);
        auto shell = std::make_unique<AppShell>(app);
        shell->m_pDoc->m_strDataDir = dataDir;
        shell->m_pDoc->m_strUserDir = userDir.string();
        shell->m_pDoc->m_strSavePath = savePath;
        if (!shell->InitInstance(QString())) {
            state.SkipWithError("the start-up failed");
            break;
        }
        while (!shell->m_pQtHost->m_pCanvas || shell->m_pQtHost->HasPendingPaint())
            QCoreApplication::processEvents();
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(userDir);
}

}  // namespace

BENCHMARK(BM_HostTickWithoutScroll)->ArgName("chinese")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostTickWithFullRedraw)->ArgName("chinese")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostTickWithShift)->ArgName("chinese")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostTickAfterAMistype)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
