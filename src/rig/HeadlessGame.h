#pragma once
// The game without a window: a view with its document and application on a
// recording host of the real client area (kClientSize), the playfield laid
// out for it as the window's first paint lays it out. Tests, the screenshot tool and
// the benchmarks build on it; with platform/recording/qt/QtSurfaces
// attached to the host it draws pixels instead of recording.
//
//   HeadlessGame game;
//   game.view->OnGameStart();
//   game.Tick();                      // one message of the game timer
//   game.Current().m_szText           // the block being typed
#include <functional>
#include <memory>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "platform/recording/RecordingHost.h"
#include "presentation/Layout.h"

// The playfield the headless game lays out.
constexpr Rect kPlayfield = PlayfieldRect(kClientRect);

struct HeadlessGame {
    // On the rig's own recording host, or on `services` when given (a real
    // window's services, for the benchmarks of the host path).
    explicit HeadlessGame(Host* services = nullptr);

    CMarluneApp app;
    RecordingHost host;
    std::unique_ptr<CMarluneDoc> doc;
    std::unique_ptr<CMarluneView> view;

    // A block of the grid by row and column (both inside it), and the
    // current block.
    QXCharBlock& Block(int32_t row, int32_t column);
    QXCharBlock& Current();

    // `count` turns of the event loop's timers: a message of the game timer,
    // then one of the game-end timer when the first has set it.
    void Tick(int count = 1);

    // Carries out the repaints asked of the recording host since the last
    // call, in order and each on its own, as the window's paint events do:
    // an erase when it asked for one and the paint, on a surface from
    // `surfaceFor` limited to its rectangle (nullptr: the whole client
    // area). What a paint asks for again is carried out too, up to ten
    // rounds.
    void Repaint(const std::function<std::unique_ptr<Surface>(const Rect* area)>& surfaceFor);
};
