/*
 * Passes each drawing call straight to an owned inner surface and returns that surface's answer.
 * The wrapper keeps no drawing state itself: colours, pen, font and clip are whatever the inner
 * surface holds. A derived class overrides the calls it cares about and calls the base version to
 * have the drawing done.
 */
#pragma once
// A surface that hands every call on to the surface it wraps: the base of a
// wrapper that adds to a few calls (noting what was touched, counting) and
// leaves the rest as they are.
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/Surface.h"

class ForwardingSurface : public Surface {
public:
    // Takes ownership of the inner surface. It must not be null, because the methods use it
    // without a check.
    explicit ForwardingSurface(std::unique_ptr<Surface> inner) : m_inner(std::move(inner)) {}

    Rect GetClientRect() const override { return m_inner->GetClientRect(); }
    BkMode SetBkMode(BkMode mode) override { return m_inner->SetBkMode(mode); }
    Colour SetBkColor(Colour colour) override { return m_inner->SetBkColor(colour); }
    Colour SetTextColor(Colour colour) override { return m_inner->SetTextColor(colour); }
    TextAlign SetTextAlign(TextAlign align) override { return m_inner->SetTextAlign(align); }
    Pen SelectPen(Pen pen) override { return m_inner->SelectPen(pen); }
    Brush SelectBrush(Brush brush) override { return m_inner->SelectBrush(brush); }
    const Font* SelectFont(const Font* font) override { return m_inner->SelectFont(font); }
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        m_inner->Rectangle(left, top, right, bottom);
    }
    void PatBlt(const Rect& rect) override { m_inner->PatBlt(rect); }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { m_inner->Line(x1, y1, x2, y2); }
    void SetPixel(int32_t x, int32_t y, Colour colour) override { m_inner->SetPixel(x, y, colour); }
    Rect TextOut(int32_t x, int32_t y, std::string_view text) override { return m_inner->TextOut(x, y, text); }
    Size GetTextExtent(std::string_view text) override { return m_inner->GetTextExtent(text); }
    Rect GetTextInk(std::string_view text) override { return m_inner->GetTextInk(text); }
    void SetClipRect(const Rect* rect) override { m_inner->SetClipRect(rect); }
    Rect GetClipBox() const override { return m_inner->GetClipBox(); }
    // The source is handed on as given; if it is itself a wrapper, the inner surface receives that
    // wrapper.
    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) override
    {
        m_inner->BitBlt(x, y, w, h, source);
    }
    void DrawIcon(int32_t x, int32_t y, const Surface& icon) override { m_inner->DrawIcon(x, y, icon); }
    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override
    {
        m_inner->ShiftCells(columns, rows, dy);
    }

private:
    // Private, so derived classes reach the inner surface through the forwarding methods. It is
    // destroyed together with the wrapper.
    std::unique_ptr<Surface> m_inner;
};
