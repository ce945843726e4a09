#pragma once
// A surface on the client area's backing image that gathers the parts of
// the client area it touched, so that only those are blitted to the screen
// when it is dropped. A tick draws the clock on the left and a block on the
// right: as separate rectangles they are a fraction of the whole window.
#include <QRegion>
#include <array>
#include <functional>
#include <memory>

#include "platform/ForwardingSurface.h"
#include "platform/qt/QImageSurface.h"

class ClientSurface : public ForwardingSurface {
public:
    // Draws through `inner`; `done` gets the touched parts when the surface
    // is dropped (nothing when it touched none).
    ClientSurface(std::unique_ptr<QImageSurface> inner, std::function<void(const QRegion&)> done);
    ~ClientSurface() override;

    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void PatBlt(const Rect& rect) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;
    Rect TextOut(int32_t x, int32_t y, std::string_view text) override;
    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) override;
    void DrawIcon(int32_t x, int32_t y, const Surface& icon) override;
    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override;

private:
    void Touch(const Rect& r);

    // The touched parts as a few rectangles; a region union per drawing
    // call cost more than the drawing.
    std::array<Rect, 4> m_touched{};
    size_t m_nTouched = 0;
    std::function<void(const QRegion&)> m_done;
};
