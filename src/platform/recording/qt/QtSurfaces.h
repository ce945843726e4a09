#pragma once
// Pixels for the recording host: a client area on a QImage, and the hooks
// that make a RecordingHost draw on it instead of recording.
//
//   RecordingHost host;
//   QtSurfaces screen{kClientSize};     // the view's client area, ratio 1
//   screen.Attach(host);                // client surfaces and images now
//                                       // draw on screen.canvas->image
//   view.OnTimer(kGameTimer);
//   EXPECT_EQ(screen.At(170, 10), RGB(0, 128, 0));
//   auto paint = screen.MakeSurface();  // a surface for a repaint
//   view.OnPaint(*paint);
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

class RecordingHost;

class QtSurfaces {
public:
    explicit QtSurfaces(Size clientSize, int dpr = 1);

    // A surface on the client image (the caller's own, e.g. for OnPaint),
    // limited to `area` when one is given (a repaint's).
    std::unique_ptr<QImageSurface> MakeSurface(const Rect* area = nullptr);
    // An image resource in a memory surface (nullptr when there is none).
    std::unique_ptr<Surface> LoadImage(int32_t resourceId);
    // Makes the host's GetClientSurface and LoadImage use the two above.
    void Attach(RecordingHost& host);

    // The colour of logical pixel (x, y) (its top-left device pixel).
    Colour At(int32_t x, int32_t y) const;
    // Writes the image as PNG; false on failure.
    bool Save(const std::string& path) const;

    const CodePage codePage;
    const int dpr;
    std::shared_ptr<QImageCanvas> canvas;
};
