#pragma once
// Pixels for the headless game: a client area on a QImage, and the hooks
// that make a RecordingHost draw on it instead of recording.
//
//   HeadlessGame game;
//   QtSurfaces screen;                  // a 670 x 516 client area, ratio 1
//   screen.Attach(game.host);           // client surfaces and images now
//                                       // draw on screen.canvas->image
//   game.Tick();
//   EXPECT_EQ(screen.At(170, 10), RGB(0, 128, 0));
//   screen.Repaint(*game.view, game.host);  // the repaints the view asked for
//   screen.Save("/tmp/frame.png");      // to look at it
//
// Every surface made here draws on the one persistent image, so what one
// handler drew is still there for the next, as on a real window. The
// QtSurfaces object must outlive the surfaces and the hooks it hands out.
#include <memory>
#include <string>

#include "platform/CodePage.h"
#include "platform/Geometry.h"
#include "platform/qt/QImageSurface.h"
#include "presentation/Layout.h"

class CMarluneView;
class RecordingHost;
struct HeadlessGame;

class QtSurfaces {
public:
    explicit QtSurfaces(Size clientSize = kClientSize, int dpr = 1);

    // A surface on the client image (the caller's own, e.g. for OnPaint).
    std::unique_ptr<QImageSurface> MakeSurface();
    // An image resource in a memory surface (nullptr when there is none).
    std::unique_ptr<Surface> LoadImage(int32_t resourceId);
    // Makes the host's GetClientSurface and LoadImage use the two above.
    void Attach(RecordingHost& host);
    // The same for the game's host, and the view's clock images (loaded
    // when it was made) loaded again from here.
    void Attach(HeadlessGame& game);
    // Carries out the repaints asked of `host` since the last call, in order
    // and each on its own, as the window's paint events do: an erase when it
    // asked for one and the view's paint, limited to its rectangle. What a
    // paint asks for again is carried out too, up to ten rounds.
    void Repaint(CMarluneView& view, RecordingHost& host);

    // The colour of logical pixel (x, y) (its top-left device pixel).
    Colour At(int32_t x, int32_t y) const;
    // Writes the image as PNG; false on failure.
    bool Save(const std::string& path) const;

    const CodePage codePage;
    const int dpr;
    std::shared_ptr<QImageCanvas> canvas;
};
