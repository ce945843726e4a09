// The client area's surface: what it touched, gathered into a few
// rectangles for the blit.
#include "platform/qt/ClientSurface.h"

#include <algorithm>

#include "platform/qt/QtHost.h"

namespace {

Span Bounds(std::span<const Span> spans)
{
    Span bounds{};
    for (const Span& s : spans)
        if (s.begin < s.end)
            bounds = bounds.begin < bounds.end ? Span{std::min(bounds.begin, s.begin), std::max(bounds.end, s.end)} : s;
    return bounds;
}

int64_t Area(const Rect& r) { return int64_t{r.Width()} * r.Height(); }

Rect Inflated(const Rect& r) { return Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}; }

}  // namespace

ClientSurface::ClientSurface(std::unique_ptr<QImageSurface> inner, std::function<void(const QRegion&)> done)
    : ForwardingSurface(std::move(inner)), m_done(std::move(done))
{
}

ClientSurface::~ClientSurface()
{
    if (!m_done || m_nTouched == 0)
        return;
    QRegion touched;
    for (size_t i = 0; i < m_nTouched; ++i)
        touched += ToQRect(m_touched[i]);
    m_done(touched);
}

void ClientSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ForwardingSurface::Rectangle(left, top, right, bottom);
    Touch(Rect{left, top, right, bottom});
}

void ClientSurface::PatBlt(const Rect& rect)
{
    ForwardingSurface::PatBlt(rect);
    Touch(rect);
}

void ClientSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ForwardingSurface::Line(x1, y1, x2, y2);
    Touch(Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
}

void ClientSurface::SetPixel(int32_t x, int32_t y, Colour colour)
{
    ForwardingSurface::SetPixel(x, y, colour);
    Touch(Rect{x, y, x + 1, y + 1});
}

Rect ClientSurface::TextOut(int32_t x, int32_t y, std::string_view text)
{
    const Rect ink = ForwardingSurface::TextOut(x, y, text);
    Touch(ink);
    return ink;
}

void ClientSurface::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source)
{
    ForwardingSurface::BitBlt(x, y, w, h, source);
    Touch(Rect{x, y, x + w, y + h});
}

void ClientSurface::DrawIcon(int32_t x, int32_t y, const Surface& icon)
{
    ForwardingSurface::DrawIcon(x, y, icon);
    const Rect size = icon.GetClientRect();
    Touch(Rect{x, y, x + size.Width(), y + size.Height()});
}

void ClientSurface::ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy)
{
    ForwardingSurface::ShiftCells(columns, rows, dy);
    // The cells' bounds: one rectangle for the whole move.
    const Span across = Bounds(columns), down = Bounds(rows);
    Touch(Rect{across.begin, down.begin, across.end, down.end});
}

void ClientSurface::Touch(const Rect& r)
{
    const Rect visible = Intersect(r, GetClipBox());
    if (visible.IsEmpty())
        return;
    // Into the rectangle it grows least (one it overlaps or touches
    // does not grow beyond their union), or a new one while there is
    // room: a full redraw's hundreds of calls end up as one rectangle,
    // a tick's clock and block as two.
    size_t best = m_nTouched;
    int64_t bestGrowth = 0;
    for (size_t i = 0; i < m_nTouched; ++i) {
        const Rect joined = Union(m_touched[i], visible);
        const int64_t growth = Area(joined) - Area(m_touched[i]) - Area(visible);
        const bool meets = !Intersect(Inflated(m_touched[i]), visible).IsEmpty();
        if (meets || m_nTouched == m_touched.size()) {
            if (best == m_nTouched || growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
    }
    if (best == m_nTouched)
        m_touched[m_nTouched++] = visible;
    else
        m_touched[best] = Union(m_touched[best], visible);
}
