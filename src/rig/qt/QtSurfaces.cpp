/*
 * Gives the headless game real pixels by pointing the recording host's hooks at surfaces that
 * share one image, which can then be read back or saved.
 */
#include "rig/qt/QtSurfaces.h"

#include <vector>

#include "game/MarluneView.h"
#include "rig/HeadlessGame.h"
#include "platform/qt/ResourceImages.h"
#include "platform/recording/RecordingHost.h"

QtSurfaces::QtSurfaces(Size clientSize, int dpr_)
    : dpr(dpr_), canvas(std::make_shared<QImageCanvas>(QSize(clientSize.cx, clientSize.cy), dpr_))
{
}

std::unique_ptr<QImageSurface> QtSurfaces::MakeSurface() { return std::make_unique<QImageSurface>(canvas, codePage); }

std::unique_ptr<Surface> QtSurfaces::LoadImage(int32_t resourceId)
{
    return LoadResourceSurface(resourceId, codePage, dpr);
}

void QtSurfaces::Attach(RecordingHost& host)
{
    host.clientSurface = [this] { return std::unique_ptr<Surface>(MakeSurface()); };
    host.imageLoader = [this](int32_t resourceId) { return LoadImage(resourceId); };
}

void QtSurfaces::Attach(HeadlessGame& game)
{
    // The hooks must be in place first, because the clock images are loaded through them.
    Attach(game.host);
    game.view->LoadClockImages();
}

void QtSurfaces::Repaint(CMarluneView& view, RecordingHost& host)
{
    for (int round = 0; round < 10 && !host.invalidations.empty(); ++round) {
        const std::vector<RecordingHost::Invalidation> pending = std::move(host.invalidations);
        host.invalidations.clear();
        for (const RecordingHost::Invalidation& invalidation : pending) {
            // A fresh surface for each request keeps one request's limit from narrowing the next.
            std::unique_ptr<QImageSurface> surface = MakeSurface();
            if (invalidation.rect)
                surface->LimitTo(*invalidation.rect);
            if (invalidation.erase)
                view.OnEraseBkgnd(*surface);
            view.OnPaint(*surface);
        }
    }
}

Colour QtSurfaces::At(int32_t x, int32_t y) const
{
    // At ratio 2, logical pixel (170, 10) is read from device pixel (340, 20).
    QRgb p = canvas->image.pixel(x * dpr, y * dpr);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Qt picks the file format from the path's suffix, so the path must end in .png to give PNG.
bool QtSurfaces::Save(const std::string& path) const { return canvas->image.save(QString::fromStdString(path)); }
