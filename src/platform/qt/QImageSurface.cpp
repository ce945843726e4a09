/*
 * Draws shapes, text and images into a QImage for surfaces that share a canvas and its one
 * painter. Upright and level shapes end in Fill, which writes 32-bit pixels directly and leaves
 * other formats to the painter; sloped lines, text and images use the painter, fetched through
 * Paint with the surface's clip. That clip joins the repaint limit with the one set by the drawing
 * code. Coordinates stay logical and are multiplied by the pixel ratio only where device pixels
 * are addressed.
 */
#include "platform/qt/QImageSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "platform/Saturate.h"

namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Nothing means no limit, so the other operand stands alone. An empty rectangle is different: it
// lets nothing through.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return ::Intersect(*a, *b);
}

}  // namespace

QImageCanvas::QImageCanvas(QSize logicalSize, int dpr, QImage::Format format)
    : image(logicalSize * std::max(1, dpr), format), m_dpr(std::max(1, dpr))
{
    image.setDevicePixelRatio(m_dpr);
    image.fill(Qt::white);
}

// The ratio is read from the member, as `source` has been moved from by then. This relies on
// `image` being declared before `m_dpr`.
QImageCanvas::QImageCanvas(QImage source)
    : image(std::move(source)), m_dpr(std::max(1, static_cast<int>(image.devicePixelRatio())))
{
}

QImageCanvas::~QImageCanvas() { End(); }

void QImageCanvas::End()
{
    if (m_painter.isActive())
        m_painter.end();
    // The next painter begins without a clip, so the remembered one must go too.
    m_clip.reset();
}

QPainter& QImageCanvas::Painter(const std::optional<Rect>& clip)
{
    if (!m_painter.isActive()) {
        m_painter.begin(&image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_clip.reset();
    }
    // `m_clip` is what the painter has now. Comparing first saves a clip change when the same
    // surface draws repeatedly.
    if (clip != m_clip) {
        if (clip)
            m_painter.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
        else
            m_painter.setClipping(false);
        m_clip = clip;
    }
    return m_painter;
}

// Where wide characters have 16 bits the build stops here instead of filling wrongly.
static_assert(sizeof(wchar_t) == sizeof(quint32), "pixels are filled as wide characters");

// In these three formats an opaque pixel is the same word, 0xFF followed by red, green and blue.
bool QImageCanvas::HasWordPixels() const
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

quint32* QImageCanvas::PixelRow(int y)
{
    // Written where the painter writes, without detaching the image (a
    // detach would leave the active painter on the old pixels; beginning it
    // gave the image pixels of its own). Without it the pixels may still be
    // shared with another image or be read-only resource bytes: scanLine
    // makes them the image's own first.
    if (!m_painter.isActive())
        return reinterpret_cast<quint32*>(image.scanLine(y));
    return reinterpret_cast<quint32*>(const_cast<uchar*>(image.constScanLine(y)));
}

// True means there is nothing left to draw, also when the clipped area is empty; false only
// refuses the format.
bool QImageCanvas::FillOpaque(const Rect& area, const std::optional<Rect>& clip, Colour colour)
{
    if (!HasWordPixels())
        return false;
    // Clipped in logical units, then scaled and held inside the image, as the rows are written
    // without further checks. At ratio 2, columns 10 to 20 become 20 to 40.
    Rect r = clip ? Intersect(area, *clip) : area;
    r = Rect{std::max(r.left * m_dpr, 0), std::max(r.top * m_dpr, 0), std::min(r.right * m_dpr, image.width()),
             std::min(r.bottom * m_dpr, image.height())};
    if (r.IsEmpty())
        return true;
    // Red 255, green 128, blue 0 gives 0xFFFF8000.
    const quint32 pixel = 0xFF000000u | quint32(colour.r) << 16 | quint32(colour.g) << 8 | colour.b;
    for (int y = r.top; y < r.bottom; ++y) {
        // wmemset is the C library's vectorised fill of 32-bit units.
        auto* line = reinterpret_cast<wchar_t*>(PixelRow(y));
        std::wmemset(line + r.left, wchar_t(pixel), size_t(r.right - r.left));
    }
    return true;
}

// The spans name the cells written, not those read: row y receives what stood at y - dy. The clip
// limits only the writing, so pixels may come from outside it.
bool QImageCanvas::ShiftCellsOpaque(std::span<const Span> columns, std::span<const Span> rows, int32_t dy,
                                    const std::optional<Rect>& clip)
{
    if (!HasWordPixels())
        return false;
    const Size size = LogicalSize();
    // The first operand is present, so the result can be dereferenced even without a clip.
    const Rect bounds = *Intersect(Rect{0, 0, size.cx, size.cy}, clip);
    if (bounds.IsEmpty() || dy == 0)
        return true;
    // Device columns, and the device rows in the order that reads every
    // source row before it is written: from the top when the pixels move up.
    std::vector<Span> across;
    for (const Span& c : columns) {
        const Span s{std::max(c.begin, bounds.left) * m_dpr, std::min(c.end, bounds.right) * m_dpr};
        // Spans emptied by the clip are dropped; a reversed one would give memcpy a huge length.
        if (s.begin < s.end)
            across.push_back(s);
    }
    std::vector<Span> down;
    for (const Span& r : rows) {
        const Span s{std::max(r.begin, bounds.top) * m_dpr, std::min(r.end, bounds.bottom) * m_dpr};
        if (s.begin < s.end)
            down.push_back(s);
    }
    if (across.empty() || down.empty())
        return true;
    const bool upwards = dy < 0;
    std::sort(down.begin(), down.end(),
              [upwards](const Span& a, const Span& b) { return upwards ? a.begin < b.begin : a.begin > b.begin; });
    // With dy = -2 at ratio 2 the shift is -4: device row 10 takes row 14, which is overwritten
    // only later in the downward pass.
    const int shift = dy * m_dpr;
    auto moveRow = [&](int y) {
        const int from = y - shift;
        // Nothing to copy from outside the image; the row keeps its pixels.
        if (from < 0 || from >= image.height())
            return;
        // Fetched before the source, since scanLine may give the image new pixels; the source row
        // is then read from those.
        quint32* line = PixelRow(y);
        const auto* source = reinterpret_cast<const quint32*>(image.constScanLine(from));
        // dy is not 0, so source and target are different rows and memcpy never sees an overlap.
        for (const Span& c : across)
            std::memcpy(line + c.begin, source + c.begin, size_t(c.end - c.begin) * sizeof(quint32));
    };
    for (const Span& r : down) {
        if (upwards)
            for (int y = r.begin; y < r.end; ++y)
                moveRow(y);
        else
            for (int y = r.end - 1; y >= r.begin; --y)
                moveRow(y);
    }
    return true;
}

Size QImageCanvas::LogicalSize() const { return Size{image.width() / m_dpr, image.height() / m_dpr}; }

QImageSurface::QImageSurface(std::shared_ptr<QImageCanvas> canvas_, const CodePage& codePage)
    : canvas(std::move(canvas_)), m_codePage(codePage)
{
}

std::unique_ptr<QImageSurface> QImageSurface::ForImage(QImage image, const CodePage& codePage)
{
    return std::make_unique<QImageSurface>(std::make_shared<QImageCanvas>(std::move(image)), codePage);
}

// Like SetClipRect, this must renew the joined clip, the only one drawing looks at.
void QImageSurface::LimitTo(const Rect& area)
{
    m_limit = area;
    m_effectiveClip = Intersect(m_limit, m_clip);
}

// Fetch it anew for each operation: another surface on the canvas may have changed the clip in
// between.
QPainter& QImageSurface::Paint() { return canvas->Painter(m_effectiveClip); }

// Realises the default font when text comes before any SelectFont. The address is kept, which
// relies on the font book leaving its fonts in place.
const QtFont& QImageSurface::CurrentFont()
{
    if (!m_realised)
        m_realised = &canvas->fonts.Realise(m_font ? &m_font->description : nullptr);
    return *m_realised;
}

Rect QImageSurface::GetClientRect() const
{
    Size size = canvas->LogicalSize();
    return Rect{0, 0, size.cx, size.cy};
}

// These setters return the previous value, so a caller can put it back.
BkMode QImageSurface::SetBkMode(BkMode mode) { return std::exchange(m_bkMode, mode); }
Colour QImageSurface::SetBkColor(Colour colour) { return std::exchange(m_bkColour, colour); }
Colour QImageSurface::SetTextColor(Colour colour) { return std::exchange(m_textColour, colour); }
TextAlign QImageSurface::SetTextAlign(TextAlign align) { return std::exchange(m_align, align); }
Pen QImageSurface::SelectPen(Pen pen) { return std::exchange(m_pen, pen); }
Brush QImageSurface::SelectBrush(Brush brush) { return std::exchange(m_brush, brush); }

const Font* QImageSurface::SelectFont(const Font* font)
{
    // Realised now, as a font object is fixed once made: the caller may
    // drop or change its Font afterwards.
    m_realised = &canvas->fonts.Realise(font ? &font->description : nullptr);
    return std::exchange(m_font, font);
}

// Fills columns left..right-1 and rows top..bottom-1.
void QImageSurface::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour colour)
{
    // Reversed bounds count as empty here; callers that accept them swap first.
    if (right <= left || bottom <= top)
        return;
    if (!canvas->FillOpaque(Rect{left, top, right, bottom}, m_effectiveClip, colour))
        Paint().fillRect(QRect(left, top, right - left, bottom - top), ToQColor(colour));
}

// Right and bottom are exclusive, and corners may come in either order. From 0 to 10 with an
// outline, the edges take columns 0 and 9 and the fill 1 to 8; without one the fill takes 0 to 8.
void QImageSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    bool outline = m_pen.kind == Pen::Kind::Solid;
    if (m_brush.kind == Brush::Kind::Solid) {
        // With an outline the fill is its inside; without one the fill
        // keeps the outline's place on the left and top only.
        if (outline)
            Fill(left + 1, top + 1, right - 1, bottom - 1, m_brush.colour);
        else
            Fill(left, top, right - 1, bottom - 1, m_brush.colour);
    }
    if (outline && right - left >= 1 && bottom - top >= 1) {
        Colour c = m_pen.colour;
        Fill(left, top, right, top + 1, c);                  // top edge
        Fill(left, bottom - 1, right, bottom, c);            // bottom edge
        // The sides leave out the rows of the top and bottom edges.
        Fill(left, top + 1, left + 1, bottom - 1, c);        // left edge
        Fill(right - 1, top + 1, right, bottom - 1, c);      // right edge
    }
}

// Fills the full rectangle, without the last row and column that Rectangle leaves out when it has
// no outline.
void QImageSurface::PatBlt(const Rect& rect)
{
    if (m_brush.kind == Brush::Kind::Solid)
        Fill(rect.left, rect.top, rect.right, rect.bottom, m_brush.colour);
}

void QImageSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pen.kind != Pen::Kind::Solid)
        return;
    Colour c = m_pen.colour;
    if (x1 == x2 && y1 == y2)
        return;
    if (y1 == y2) {
        // The end point is left out in both directions: from 2 to 6 fills columns 2 to 5, from 6
        // to 2 fills 6 down to 3.
        Fill(std::min(x1, x2 + 1), y1, std::max(x1 + 1, x2), y1 + 1, c);
        return;
    }
    if (x1 == x2) {
        Fill(x1, std::min(y1, y2 + 1), x1 + 1, std::max(y1 + 1, y2), c);
        return;
    }
    // Any other slope: Bresenham's steps from the start, the end point left
    // out.
    int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // `dy` is negative, so the error weighs both axes in one number. From (0,0) to (4,2) it starts
    // at 2 and the pixels are (0,0), (1,1), (2,1) and (3,2).
    int32_t error = dx + dy;
    int32_t x = x1, y = y1;
    QPainter& painter = Paint();
    QColor colour = ToQColor(c);
    while (x != x2 || y != y2) {
        painter.fillRect(QRect(x, y, 1, 1), colour);
        // Taken once before both tests, so a diagonal step judges both axes by the same error.
        int32_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void QImageSurface::SetPixel(int32_t x, int32_t y, Colour colour) { Fill(x, y, x + 1, y + 1, colour); }

Rect QImageSurface::InkOf(const QtFont& font, const QtFont::Text& layout, int32_t left) const
{
    Rect ink{};
    if (!layout.ink.isEmpty()) {
        // The layout's ink is measured from the baseline; adding the ascent makes it relative to
        // the text's top.
        const int32_t x = left + layout.ink.x(), y = font.ascent + layout.ink.y();
        ink = Rect{x, y, x + layout.ink.width(), y + layout.ink.height()};
    }
    // An opaque background changes the whole cell, even where no glyph reaches.
    if (m_bkMode == BkMode::Opaque && layout.advance > 0) {
        const Rect cell{left, 0, left + layout.advance, font.CellHeight()};
        ink = Union(ink, cell);
    }
    return ink;
}

Rect QImageSurface::TextOut(int32_t x, int32_t y, std::string_view text)
{
    const QtFont& font = CurrentFont();
    QtFont::Text& layout = font.Layout(text, m_codePage);
    // Right-aligned text ends at x: an advance of 30 at x = 100 starts at 70.
    int32_t left = m_align == TextAlign::Right ? x - layout.advance : x;
    QPainter& painter = Paint();
    // The background goes first, or it would cover the glyphs.
    if (m_bkMode == BkMode::Opaque && layout.advance > 0)
        painter.fillRect(QRect(left, y, layout.advance, font.CellHeight()), ToQColor(m_bkColour));
    if (!layout.ink.isEmpty()) {
        const QImage glyphs = font.Tile(layout, m_textColour, canvas->Dpr());
        painter.drawImage(QPoint(left + layout.ink.x(), y + font.ascent + layout.ink.y()), glyphs);
    }
    // InkOf measures from the reference point, so the alignment offset goes in here and the move
    // adds x and y.
    return Moved(InkOf(font, layout, m_align == TextAlign::Right ? -layout.advance : 0), x, y);
}

Size QImageSurface::GetTextExtent(std::string_view text)
{
    const QtFont& font = CurrentFont();
    return Size{font.Layout(text, m_codePage).advance, font.CellHeight()};
}

Rect QImageSurface::GetTextInk(std::string_view text)
{
    const QtFont& font = CurrentFont();
    const QtFont::Text& layout = font.Layout(text, m_codePage);
    return InkOf(font, layout, m_align == TextAlign::Right ? -layout.advance : 0);
}

void QImageSurface::SetClipRect(const Rect* rect)
{
    // Null removes only this clip; the repaint limit stays in force.
    m_clip = rect ? std::optional<Rect>(*rect) : std::nullopt;
    m_effectiveClip = Intersect(m_limit, m_clip);
}

Rect QImageSurface::GetClipBox() const
{
    // The client rectangle is present, so there is a result to dereference even without any clip.
    return *Intersect(GetClientRect(), m_effectiveClip);
}

void QImageSurface::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source)
{
    auto* image = dynamic_cast<const QImageSurface*>(&source);
    if (!image)
        return;
    // Memory images are opaque, so drawing them over the target copies them.
    Size available = image->canvas->LogicalSize();
    // Copying starts at the source's top left and stops at its logical size.
    w = std::min(w, available.cx);
    h = std::min(h, available.cy);
    if (w <= 0 || h <= 0)
        return;
    int sourceDpr = image->canvas->Dpr();
    // The source rectangle is in device pixels: 16 x 16 cells of a source at ratio 2 are read as
    // 32 x 32.
    Paint().drawImage(QRect(x, y, w, h), image->canvas->image, QRect(0, 0, w * sourceDpr, h * sourceDpr));
}

void QImageSurface::ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy)
{
    if (canvas->ShiftCellsOpaque(columns, rows, dy, m_effectiveClip))
        return;
    // Other formats: each cell drawn again from a copy taken before the
    // move, replacing what lies under it.
    const QImage before = canvas->image.copy();
    const Size size = canvas->LogicalSize();
    const int dpr = canvas->Dpr();
    QPainter& painter = Paint();
    // Replaces the target, alpha included, where the usual mode would blend translucent pixels
    // with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Span& r : rows)
        for (int32_t y = r.begin; y < r.end; ++y) {
            // Rows whose source lies outside the image stay as they are, as in the direct path.
            if (y - dy < 0 || y - dy >= size.cy)
                continue;
            for (const Span& c : columns)
                painter.drawImage(QRect(c.begin, y, c.end - c.begin, 1), before,
                                  QRect(c.begin * dpr, (y - dy) * dpr, (c.end - c.begin) * dpr, dpr));
        }
    // The painter is shared and Painter does not reset the mode, so later drawing would inherit
    // it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QImageSurface::DrawIcon(int32_t x, int32_t y, const Surface& icon)
{
    auto* image = dynamic_cast<const QImageSurface*>(&icon);
    if (!image)
        return;
    const QImage& pixels = image->canvas->image;
    Size size = image->canvas->LogicalSize();
    // Blended over the target, so transparent pixels of the icon leave it visible; the whole image
    // is scaled to its logical size.
    Paint().drawImage(QRect(x, y, size.cx, size.cy), pixels, pixels.rect());
}
