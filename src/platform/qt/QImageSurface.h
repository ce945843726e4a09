#pragma once
// The drawing surface on a QImage, with the exact pixel meaning stated in
// platform/Surface.h.
//
// An image is drawn on through a QImageCanvas, which owns the one QPainter
// that Qt allows per image. Any number of surfaces may share a canvas at once
// (a handler may make a surface while another one is still in use); each
// surface keeps its own state (modes, colours, pen, brush, font, clip) and
// brings the shared painter to its clip before every operation. The painter
// stays active between operations and between surfaces, so drawing costs no
// begin/end per call.
//
// The image may have any integer device pixel ratio: it is then that many
// times larger, while every coordinate given to a surface stays logical.
// Shapes are drawn as axis-aligned fills, so outlines and lines are exact at
// every ratio; antialiasing is off for shapes and on for glyphs.
//
// Usage:
//   auto canvas = std::make_shared<QImageCanvas>(QSize(670, 516));
//   QImageSurface surface(canvas, codePage);       // draw ...
//   canvas->image.pixel(x * dpr, y * dpr);         // ... and read back
// A memory image (bitmaps, icons) is a surface with a canvas of its own:
//   auto digit = QImageSurface::ForImage(std::move(qimage), codePage);
#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>

#include "platform/Surface.h"
#include "platform/qt/QtFonts.h"

class CodePage;

class QImageCanvas {
public:
    // A new RGB32 image of `logicalSize` x `dpr` device pixels, filled white.
    explicit QImageCanvas(QSize logicalSize, int dpr = 1, QImage::Format format = QImage::Format_RGB32);
    // Draws on an existing image (its device pixel ratio is kept).
    explicit QImageCanvas(QImage image);
    ~QImageCanvas();
    QImageCanvas(const QImageCanvas&) = delete;
    QImageCanvas& operator=(const QImageCanvas&) = delete;

    // Ends painting. Call it before the image is resized, replaced or handed
    // to code that paints on it itself; reading pixels or drawing the image
    // elsewhere does not need it. The next operation begins again.
    void End();

    // The painter, active and clipped to `clip` (nothing: no clip), in
    // logical coordinates.
    QPainter& Painter(const std::optional<Rect>& clip);

    // Fills `area` (logical, clipped to `clip`) with the opaque `colour`
    // straight into the pixels, as the painter's fill of a rectangle would
    // (the painter never has a transform or a composition mode of its own
    // here), at a fraction of its cost per call. False, with nothing drawn,
    // for an image format it does not write.
    bool FillOpaque(const Rect& area, const std::optional<Rect>& clip, Colour colour);
    // Surface::ShiftCells on the pixels, clipped to `clip`, in the same way
    // and for the same formats as FillOpaque.
    bool ShiftCellsOpaque(std::span<const Span> columns, std::span<const Span> rows, int32_t dy,
                          const std::optional<Rect>& clip);

    int Dpr() const { return m_dpr; }
    Size LogicalSize() const;

    QImage image;
    // Fonts realised for text on this image; keep one canvas per window so
    // that the layouts are reused from one handler to the next.
    QtFontBook fonts;

private:
    // Whether the pixels are 32-bit words that FillOpaque and
    // ShiftCellsOpaque write themselves.
    bool HasWordPixels() const;
    quint32* PixelRow(int y);

    QPainter m_painter;
    int m_dpr = 1;
    std::optional<Rect> m_clip;
};

class QImageSurface final : public Surface {
public:
    QImageSurface(std::shared_ptr<QImageCanvas> canvas, const CodePage& codePage);
    // A memory surface holding `image` on a canvas of its own.
    static std::unique_ptr<QImageSurface> ForImage(QImage image, const CodePage& codePage);

    // Restricts everything drawn through this surface to `area` (the part of
    // the window being repainted); a clip set later is intersected with it.
    void LimitTo(const Rect& area);

    Rect GetClientRect() const override;

    BkMode SetBkMode(BkMode mode) override;
    Colour SetBkColor(Colour colour) override;
    Colour SetTextColor(Colour colour) override;
    TextAlign SetTextAlign(TextAlign align) override;

    Pen SelectPen(Pen pen) override;
    Brush SelectBrush(Brush brush) override;
    const Font* SelectFont(const Font* font) override;

    using Surface::Rectangle;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void PatBlt(const Rect& rect) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;

    Rect TextOut(int32_t x, int32_t y, std::string_view text) override;
    Size GetTextExtent(std::string_view text) override;
    Rect GetTextInk(std::string_view text) override;

    void SetClipRect(const Rect* rect) override;
    Rect GetClipBox() const override;

    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) override;
    void DrawIcon(int32_t x, int32_t y, const Surface& icon) override;
    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override;

    // The canvas drawn on (its image holds the pixels).
    const std::shared_ptr<QImageCanvas> canvas;

private:
    QPainter& Paint();
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour colour);
    const QtFont& CurrentFont();
    // What drawing the laid-out text with its cell's left end at `left`
    // may change, relative to the text's top.
    Rect InkOf(const QtFont& font, const QtFont::Text& layout, int32_t left) const;

    const CodePage& m_codePage;
    // The state a fresh device context starts with.
    BkMode m_bkMode = BkMode::Opaque;
    Colour m_bkColour = RGB(255, 255, 255);
    Colour m_textColour = RGB(0, 0, 0);
    TextAlign m_align = TextAlign::Left;
    Pen m_pen = Pen::Black();
    Brush m_brush = Brush::Solid(RGB(255, 255, 255));
    const Font* m_font = nullptr;
    const QtFont* m_realised = nullptr;  // m_font in the canvas's font book
    std::optional<Rect> m_limit;         // the repaint area
    std::optional<Rect> m_clip;          // the clip set by the drawing code
    std::optional<Rect> m_effectiveClip; // both together
};
