// The host's client area on Qt: the backing image, the surfaces drawn on it
// outside a repaint, the pending repaint and its paint event.
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt/ClientSurface.h"
#include "platform/qt/QImageSurface.h"
#include "platform/qt/QtHost.h"

namespace {

// Qt's raster engine hands a blend of 96 lines or more to its worker
// threads, in pieces of 64 lines: for a plain copy of the window's image the
// hand-over and the wake-ups cost far more than the copy (a quarter of the
// program's time at one tick per row, measured). Copies of at most this many
// device lines stay on the calling thread.
constexpr int kBandLines = 64;

// Draws the part `r` (logical coordinates) of `image` (at `ratio` device
// pixels per logical one) at the same place, a band of lines at a time.
void CopyInBands(QPainter& painter, const QRect& r, const QImage& image, int ratio)
{
    const int bandHeight = std::max(1, kBandLines / ratio);
    for (int top = r.top(); top <= r.bottom(); top += bandHeight) {
        const QRect band(r.left(), top, r.width(), std::min(bandHeight, r.bottom() + 1 - top));
        painter.drawImage(QRectF(band), image,
                          QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio, band.height() * ratio));
    }
}

}  // namespace

void QtHost::Invalidate(const Rect* rect, bool erase)
{
    const Rect whole{0, 0, m_pClient->width(), m_pClient->height()};
    const Rect r = rect ? Intersect(*rect, whole) : whole;
    if (r.IsEmpty())
        return;
    m_bErase = m_bErase || erase;
    m_rcInvalid = Union(m_rcInvalid, r);
    m_bInvalid = true;
    m_pClient->update(ToQRect(r));
}

bool QtHost::MatchBacking()
{
    const int ratio = std::max(1, int(std::ceil(m_pClient->devicePixelRatioF())));
    if (m_pCanvas && m_pCanvas->Dpr() == ratio && m_pCanvas->image.size() == m_pClient->size() * ratio)
        return false;
    m_pCanvas = std::make_shared<QImageCanvas>(m_pClient->size(), ratio);
    return true;
}

std::unique_ptr<Surface> QtHost::GetClientSurface()
{
    if (MatchBacking())
        Invalidate(nullptr, true);
    QWidget* client = m_pClient;
    return std::make_unique<ClientSurface>(std::make_unique<QImageSurface>(m_pCanvas, m_codePage),
                                           [client](const QRegion& r) { client->update(r); });
}

void QtHost::Paint(const QRegion& exposed, const std::function<bool(Surface&)>& erase,
                   const std::function<void(Surface&)>& paint)
{
    // A new screen ratio or size: everything has to be drawn again.
    if (MatchBacking())
        Invalidate(nullptr, true);
    if (m_bInvalid) {
        // Taken before the callbacks run, so that what they invalidate is
        // painted the next time.
        const Rect clip = m_rcInvalid;
        const bool bErase = m_bErase;
        m_bInvalid = m_bErase = false;
        m_rcInvalid = Rect{};
        QImageSurface surface(m_pCanvas, m_codePage);
        surface.LimitTo(clip);
        if (bErase)
            erase(surface);
        paint(surface);
        // Blit later what this paint event does not cover.
        const QRegion rest = QRegion(ToQRect(clip)) - exposed;
        if (!rest.isEmpty())
            m_pClient->update(rest);
    }
    QPainter painter(m_pClient);
    for (const QRect& r : exposed)
        CopyInBands(painter, r, m_pCanvas->image, m_pCanvas->Dpr());
}
