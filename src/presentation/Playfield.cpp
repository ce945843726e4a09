// Drawing the blocks of the playfield.
#include <algorithm>
#include <cstring>

#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "platform/Saturate.h"

namespace {

constexpr Colour kMissFill = RGB(255, 0, 0);
constexpr Colour kCurrentCharacter = RGB(255, 255, 255);
constexpr Colour kTypedCharacter = RGB(0, 64, 0);
constexpr Colour kMissedCharacter = RGB(128, 64, 0);

// The character of a block: up to three bytes, ending at the first zero.
std::string_view BlockText(const QXCharBlock& block)
{
    const char* text = reinterpret_cast<const char*>(block.m_szText);
    return std::string_view(text, strnlen(text, sizeof block.m_szText));
}

}  // namespace

int32_t QXCharBlock::DrawBlock(Colour background, Colour character, Surface& surface, int32_t offsetX,
                               int32_t offsetY, bool bFrozen)
{
    const Brush red = Brush::Solid(kMissFill);
    const Brush field = Brush::Solid(background);
    // Edges in 64 bits: a block restored from a save file may sit anywhere.
    const int64_t left = m_nLeft, top = m_nTop, right = left + m_nWidth, bottom = top + m_nHeight;

    surface.SelectBrush(field);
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
            // A mistyped current block blinks: red on even counts. The count
            // stands still while the game is paused or frozen, and wraps
            // from above 100 to 0 (so 100 and 0 both show red).
            if (!bFrozen)
                m_nBlink = m_nBlink >= 100 ? 0 : m_nBlink + 1;
            if (m_nBlink % 2 == 0)
                surface.SelectBrush(red);
            surface.SelectPen(Pen::Null());
        } else {
            surface.SelectPen(Pen::Black());
        }
        surface.SetTextColor(kCurrentCharacter);
        surface.Rectangle(Saturated(left + 1), Saturated(top + 2), Saturated(right - 1), Saturated(bottom - 2));
    } else {
        m_nBlink = 2;
    }

    const std::string_view text = BlockText(*this);
    if (offsetX != 0) {
        surface.TextOut(Saturated(left + offsetX), Saturated(top + int64_t{offsetY} + 2), text);
    } else {
        const Size extent = surface.GetTextExtent(text);
        surface.TextOut(Saturated(left + (int64_t{m_nWidth} - extent.cx) / 2),
                        Saturated(top + (int64_t{m_nHeight} - extent.cy) / 2 - 1), text);
    }

    surface.SelectBrush(Brush::Null());
    m_bSpare = 0;
    return 1;
}

void CMarluneView::DrawPlayfield(Surface& surface, bool clamped)
{
    CMarluneDoc& doc = *m_pDoc;
    const Font* previousFont = surface.SelectFont(BlockFont());
    surface.SetClipRect(&m_rcPlayfield);
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());

    // A clamp moved every row at once: start from an empty playfield.
    if (clamped)
        surface.Rectangle(m_rcPlayfield);

    const bool frozen = doc.m_bPaused || doc.m_bFrozen;
    if (doc.m_bRedrawAll) {
        ForEachBlock(doc, [&](QXCharBlock& block) {
            block.DrawBlock(m_crField, m_crText, surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY, frozen);
        });
    } else if (QXCharBlock* current = CurrentBlock(doc); current && current->m_nState == -1) {
        // Between moves only a mistyped current block changes: it blinks.
        current->DrawBlock(m_crField, m_crText, surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY, frozen);
    }
    doc.m_bRedrawAll = 0;

    surface.SelectBrush(Brush::Null());
    surface.SelectFont(previousFont);
}

void CMarluneView::DrawTwoBlocks(int32_t previous, int32_t current)
{
    std::unique_ptr<Surface> surface = m_pHost->client.GetClientSurface();
    if (!surface)
        return;
    CMarluneDoc& doc = *m_pDoc;
    surface->SetClipRect(&m_rcPlayfield);
    surface->SetBkMode(BkMode::Transparent);
    const Font* previousFont = surface->SelectFont(BlockFont());
    for (int32_t index : {previous, current})
        if (index >= 0 && index < kBlockCount)
            doc.m_blocks[index].DrawBlock(m_crField, m_crText, *surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY,
                                          false);
    surface->SelectFont(previousFont);
}

Rect CMarluneView::CurrentBlockRect() const
{
    const Rect& field = m_rcPlayfield;
    int64_t left = field.left, top = field.top, width = m_nBlockWidth, height = m_nRowPitch;
    const QXCharBlock* current = CurrentBlock(*m_pDoc);
    if (current && current->m_nWidth > 0 && current->m_nHeight > 0) {
        left = current->m_nLeft;
        top = current->m_nTop;
        width = current->m_nWidth;
        height = current->m_nHeight;
    }
    if (!field.IsEmpty()) {
        width = std::min<int64_t>(width, field.Width());
        height = std::min<int64_t>(height, field.Height());
        left = std::clamp<int64_t>(left, field.left, field.right - width);
        top = std::clamp<int64_t>(top, field.top, field.bottom - height);
    }
    return Rect{Saturated(left), Saturated(top), Saturated(left + width), Saturated(top + height)};
}

Rect CMarluneView::PreeditRect(Size box, const Rect& client) const
{
    const Rect block = CurrentBlockRect();
    const int64_t height = std::max(box.cy, block.Height());
    const int64_t above = int64_t{block.top} - height;
    const int64_t top = std::max<int64_t>(client.top, above >= client.top ? above : block.bottom);
    const int64_t left =
        std::max<int64_t>(client.left, std::min<int64_t>(block.left, int64_t{client.right} - box.cx));
    return Rect{Saturated(left), Saturated(top), Saturated(left + box.cx), Saturated(top + height)};
}
