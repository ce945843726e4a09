// Drawing the blocks of the playfield.
#include <cstring>

#include "document/MarluneDoc.h"
#include "presentation/Grid.h"
#include "game/MarluneView.h"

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
        for (int32_t row = 0; row < DrawnRows(doc); ++row)
            for (int32_t column = 0; column < DrawnColumns(doc); ++column)
                BlockAt(doc, row, column)->DrawBlock(m_crField, m_crText, surface, doc.m_nCharOffsetX,
                                                     doc.m_nCharOffsetY, frozen);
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
