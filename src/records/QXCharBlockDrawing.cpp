// How a block draws itself: its blink, the place of its character and its
// paint.
#include <cstring>

#include "platform/Saturate.h"
#include "platform/Surface.h"
#include "records/QXCharBlock.h"

namespace {

constexpr Colour kMissFill = RGB(255, 0, 0);
constexpr Colour kCurrentCharacter = RGB(255, 255, 255);
constexpr Colour kTypedCharacter = RGB(0, 64, 0);
constexpr Colour kMissedCharacter = RGB(128, 64, 0);

}  // namespace

std::string_view BlockText(const QXCharBlock& block)
{
    const char* text = reinterpret_cast<const char*>(block.m_szText);
    return std::string_view(text, strnlen(text, sizeof block.m_szText));
}

int32_t QXCharBlock::DrawBlock(Colour background, Colour character, Surface& surface, int32_t offsetX, int32_t offsetY,
                               bool bFrozen)
{
    StepBlink(bFrozen);
    PaintBlock(background, character, surface, TextPlace(surface, offsetX, offsetY));
    return 1;
}

void QXCharBlock::StepBlink(bool bFrozen)
{
    if (m_bCurrent) {
        // A mistyped current block blinks: red on even counts. The count
        // stands still while the game is paused or frozen, and wraps from
        // above 100 to 0 (so 100 and 0 both show red).
        if (m_nState == -1 && !bFrozen)
            m_nBlink = m_nBlink >= 100 ? 0 : m_nBlink + 1;
    } else {
        m_nBlink = 2;
    }
    m_bSpare = 0;
}

Point QXCharBlock::TextPlace(Surface& surface, int32_t offsetX, int32_t offsetY) const
{
    if (offsetX != 0)
        return Point{Saturated(int64_t{m_nLeft} + offsetX), Saturated(int64_t{m_nTop} + offsetY + 2)};
    const Size extent = surface.GetTextExtent(BlockText(*this));
    return Point{Saturated(m_nLeft + (int64_t{m_nWidth} - extent.cx) / 2),
                 Saturated(m_nTop + (int64_t{m_nHeight} - extent.cy) / 2 - 1)};
}

Rect QXCharBlock::PaintBlock(Colour background, Colour character, Surface& surface, Point textAt) const
{
    // Edges in 64 bits: a block restored from a save file may sit anywhere.
    const int64_t left = m_nLeft, top = m_nTop, right = left + m_nWidth, bottom = top + m_nHeight;

    surface.SelectBrush(Brush::Solid(background));
    surface.SelectPen(Pen::Null());
    surface.Rectangle(Saturated(left), Saturated(top), Saturated(right), Saturated(bottom));

    if (m_nState == 0)
        surface.SetTextColor(character);
    else if (m_nState == 1)
        surface.SetTextColor(kTypedCharacter);
    else if (m_nState == -1)
        surface.SetTextColor(kMissedCharacter);

    if (m_bCurrent) {
        if (m_nState == -1) {
            if (m_nBlink % 2 == 0)
                surface.SelectBrush(Brush::Solid(kMissFill));
            surface.SelectPen(Pen::Null());
        } else {
            surface.SelectPen(Pen::Black());
        }
        surface.SetTextColor(kCurrentCharacter);
        surface.Rectangle(Saturated(left + 1), Saturated(top + 2), Saturated(right - 1), Saturated(bottom - 2));
    }

    const Rect ink = surface.TextOut(textAt.x, textAt.y, BlockText(*this));
    surface.SelectBrush(Brush::Null());
    return ink;
}
