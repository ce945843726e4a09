// The countdown, the game-over sequence and the pause banner.
#include <limits>

#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "platform/ResourceIds.h"
#include "presentation/Grid.h"
#include "game/MarluneView.h"

namespace {

constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kYellow = RGB(255, 255, 0);

// The top left of a text of that extent centred in the rectangle.
Point CentreIn(const Rect& rect, Size extent)
{
    return {Saturated(rect.left + (int64_t{rect.right} - rect.left - extent.cx) / 2),
            Saturated(rect.top + (int64_t{rect.bottom} - rect.top - extent.cy) / 2)};
}

}  // namespace

int32_t CMarluneView::DrawCountdown(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bCountdown)
        return 0;
    if (doc.m_nSeqTick > 50) {
        // The countdown is over: the first lap starts with the next tick.
        doc.m_nPickedLevel = 1;
        doc.m_nTypeLevel = 1;
        doc.m_nLap = 1;
        doc.m_nInterval = 5;
        doc.m_nSkips = 0;
        doc.m_nSeqTick = 0;
        doc.m_bCountdown = 0;
        doc.m_bRunning = 1;
        m_pHost->client.Invalidate(&m_rcPlayfield, true);
        return 0;
    }

    // Each number is drawn on an opaque cell that covers the one before.
    surface.SetBkMode(BkMode::Opaque);
    surface.SetTextColor(kWhite);
    surface.SetBkColor(m_crField);
    m_lfBanner.SetFace("Arial");
    m_lfBanner.height = 250;
    const char* text = "";
    switch (doc.m_nSeqTick) {
    case 10: text = "3"; PlayCue(kCueCountdown, CueMode::Interrupting); break;
    case 20: text = "2"; PlayCue(kCueCountdown, CueMode::Interrupting); break;
    case 30: text = "1"; PlayCue(kCueCountdown, CueMode::Interrupting); break;
    case 40:
        surface.SelectBrush(Brush::Solid(m_crField));
        surface.SelectPen(Pen::Null());
        surface.Rectangle(m_rcPlayfield);
        surface.SelectBrush(Brush::Null());
        surface.SetTextColor(kRed);
        m_lfBanner.SetFace("Arial Black");
        m_lfBanner.height = 100;
        text = "Go!";
        PlayCue(kCueGo, CueMode::Interrupting);
        break;
    default: break;
    }

    const Font banner{m_lfBanner};
    const Font* previousFont = surface.SelectFont(&banner);
    const Size extent = surface.GetTextExtent(text);
    if (doc.m_nSeqTick % 10 == 0) {
        const Point at = CentreIn(m_rcPlayfield, extent);
        surface.TextOut(at.x, at.y, text);
    }
    surface.SelectFont(previousFont);
    ++doc.m_nSeqTick;
    return 1;
}

int32_t CMarluneView::DrawGameOver(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());

    if (doc.m_nSeqTick <= 0) {
        surface.Rectangle(m_rcPlayfield);
        DrawStatusPanel(surface, true, false);
        if (QXCharBlock* current = CurrentBlock(doc))
            current->m_bCurrent = 0;
        PlayCue(kCueRowsAtTop, CueMode::Interrupting);
    }
    if (doc.m_nSeqTick == doc.m_nRows)
        PlayCue(kCueGameOver, CueMode::Interrupting);
    // The rows turn "typed" one per tick from the topmost row down.
    if (doc.m_nSeqTick < doc.m_nRows)
        for (QXCharBlock& block : doc.m_blocks)
            if (block.m_nOrder == doc.m_nSeqTick)
                block.m_nState = 1;

    surface.SetClipRect(&m_rcPlayfield);
    const Font* previousFont = surface.SelectFont(BlockFont());
    for (int32_t row = 0; row < DrawnRows(doc); ++row)
        for (int32_t column = 0; column < DrawnColumns(doc); ++column)
            BlockAt(doc, row, column)->DrawBlock(m_crField, m_crText, surface, doc.m_nCharOffsetX,
                                                 doc.m_nCharOffsetY, false);

    m_lfBanner.SetFace("Arial");
    m_lfBanner.height = 40;
    const Font banner{m_lfBanner};
    surface.SelectFont(&banner);
    const Size extent = surface.GetTextExtent("GAME OVER");
    // Compared in 64 bits: the row count and the tick may come from a
    // damaged save file.
    const int64_t tick = doc.m_nSeqTick, end = int64_t{doc.m_nRows} + 50;
    surface.SetTextColor(tick % 2 == 0 && tick < end ? kYellow : kRed);
    if (tick >= doc.m_nRows) {
        const Point at = CentreIn(m_rcPlayfield, extent);
        surface.TextOut(at.x, at.y, "GAME OVER");
    }
    surface.SelectFont(previousFont);
    surface.SelectBrush(Brush::Null());

    if (tick >= end && doc.m_nTimerId != 0)
        m_pHost->timers.SetTimer(kGameEndTimer, kGameEndPeriodMs);
    else if (doc.m_nSeqTick < std::numeric_limits<int32_t>::max())
        ++doc.m_nSeqTick;
    return 1;
}

void CMarluneView::DrawPause(Surface& surface, bool bErase)
{
    m_lfBanner.SetFace("Arial");
    m_lfBanner.height = 40;
    const Font banner{m_lfBanner};
    const Font* previousFont = surface.SelectFont(&banner);
    const Size extent = surface.GetTextExtent("PAUSE");
    if (bErase) {
        // The banner's own cell in the background colour wipes it out.
        surface.SetBkMode(BkMode::Opaque);
        surface.SetBkColor(m_crField);
        surface.SetTextColor(m_crField);
    } else {
        surface.SetBkMode(BkMode::Transparent);
        surface.SetTextColor(kRed);
    }
    const Point at = CentreIn(m_rcPlayfield, extent);
    surface.TextOut(at.x, at.y, "PAUSE");
    surface.SelectFont(previousFont);
}
