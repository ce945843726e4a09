// The frames of the countdown and of the game-over sequence, and the pause
// banner.
#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "game/Sequences.h"
#include "platform/ResourceIds.h"
#include "platform/Saturate.h"

namespace {

// Draws large texts centred in the playfield over whatever it shows. Each drawing method first
// drops the record of the drawn blocks, so that the next full playfield draw paints every block
// instead of shifting a picture with a banner in it. The methods share m_lfBanner, so each sets
// face and height before building its font, then measures the text in that font to place it.
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kYellow = RGB(255, 255, 0);

// The top left of a text of that extent centred in the rectangle.
Point CentreIn(const Rect& rect, Size extent)
{
    // The sums run in 64 bits so that extreme edges cannot overflow. A playfield from 166 to 666
    // and a text 200 wide give 166 + (500 - 200) / 2 = 316; a text wider than the rectangle starts
    // left of it.
    return {Saturated(rect.left + (int64_t{rect.right} - rect.left - extent.cx) / 2),
            Saturated(rect.top + (int64_t{rect.bottom} - rect.top - extent.cy) / 2)};
}

}  // namespace

// Only ticks 10, 20, 30 and 40 bring a new text and its cue; ticks between multiples of ten draw
// nothing, so the last number stays.
void CMarluneView::DrawCountdownFrame(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    // Banners are drawn over the playfield's blocks.
    ForgetDrawn(DrawnPart::Playfield);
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
        // "Go!" is lower than the numbers, 100 against 250, so its own cell would not cover the
        // "1".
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
    // The surface was given a pointer to the local font, so the earlier one goes back before that
    // font is destroyed.
    surface.SelectFont(previousFont);
}

void CMarluneView::DrawGameOverFrame(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    // Compared in 64 bits: the row count and the tick may come from a
    // damaged save file.
    const int64_t tick = doc.m_nSeqTick, end = GameOverEndTick(doc);
    ForgetDrawn(DrawnPart::Playfield);
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());

    if (tick <= 0) {
        surface.Rectangle(m_rcPlayfield);
        DrawStatusPanel(surface, PanelDraw::Values);
        PlayCue(kCueRowsAtTop, CueMode::Interrupting);
    }
    if (tick == doc.m_nRows)
        PlayCue(kCueGameOver, CueMode::Interrupting);

    // Clipping starts only now because the status panel lies outside the playfield.
    surface.SetClipRect(&m_rcPlayfield);
    const Font* previousFont = surface.SelectFont(BlockFont());
    ForEachBlock(doc, [&](QXCharBlock& block) {
        block.DrawBlock(m_crField, m_crText, surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY, false);
    });

    m_lfBanner.SetFace("Arial");
    m_lfBanner.height = 40;
    const Font banner{m_lfBanner};
    surface.SelectFont(&banner);
    const Size extent = surface.GetTextExtent("GAME OVER");
    // With an end of 20, tick 18 is yellow, 19 red, and from 20 on the text stays red.
    surface.SetTextColor(tick % 2 == 0 && tick < end ? kYellow : kRed);
    if (tick >= doc.m_nRows) {
        const Point at = CentreIn(m_rcPlayfield, extent);
        surface.TextOut(at.x, at.y, "GAME OVER");
    }
    surface.SelectFont(previousFont);
    surface.SelectBrush(Brush::Null());
}

void CMarluneView::DrawPause(Surface& surface, bool bErase)
{
    ForgetDrawn(DrawnPart::Playfield);
    m_lfBanner.SetFace("Arial");
    m_lfBanner.height = 40;
    const Font banner{m_lfBanner};
    const Font* previousFont = surface.SelectFont(&banner);
    // Drawing and erasing share text, font and centring, so the erasing cell lands exactly on the
    // banner.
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
