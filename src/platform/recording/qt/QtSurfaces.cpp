/*
 * Makes client surfaces that share one canvas and hooks them into a RecordingHost, while image
 * resources load separately with the same code page and pixel ratio.
 */
#include "platform/recording/qt/QtSurfaces.h"

#include "platform/qt/ResourceImages.h"
#include "platform/recording/RecordingHost.h"

QtSurfaces::QtSurfaces(Size clientSize, int dpr_)
    : dpr(dpr_), canvas(std::make_shared<QImageCanvas>(QSize(clientSize.cx, clientSize.cy), dpr_))
{
}

std::unique_ptr<QImageSurface> QtSurfaces::MakeSurface(const Rect* area)
{
    auto surface = std::make_unique<QImageSurface>(canvas, codePage);
    if (area)
        surface->LimitTo(*area);
    return surface;
}

std::unique_ptr<Surface> QtSurfaces::LoadImage(int32_t resourceId)
{
    return LoadResourceSurface(resourceId, codePage, dpr);
}

void QtSurfaces::Attach(RecordingHost& host)
{
    host.clientSurface = [this] { return std::unique_ptr<Surface>(MakeSurface()); };
    host.imageLoader = [this](int32_t resourceId) { return LoadImage(resourceId); };
}

Colour QtSurfaces::At(int32_t x, int32_t y) const
{
    // The image is addressed in device pixels: with a ratio of 2, logical (170, 10) is read at
    // (340, 20).
    QRgb p = canvas->image.pixel(x * dpr, y * dpr);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// No format is passed, so Qt picks it from the path's suffix.
bool QtSurfaces::Save(const std::string& path) const { return canvas->image.save(QString::fromStdString(path)); }
