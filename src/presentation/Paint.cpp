// The full repaint, the background erase, the focus colour schemes, and the
// door through which whatever covers the playfield or the panel forgets what
// the surface showed there.
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "presentation/Layout.h"

namespace {

constexpr Colour kFrameActive = RGB(0, 64, 0);
constexpr Colour kFrameInactive = RGB(0, 0, 0);

struct ColourScheme {
    Colour field, text, label, value;
    uint8_t active;
};
constexpr ColourScheme kFocusedScheme{RGB(0, 128, 0), RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 255, 0), 1};
// Without the focus the whole view turns grey; a running game goes on.
constexpr ColourScheme kUnfocusedScheme{RGB(128, 128, 128), RGB(192, 192, 192), RGB(192, 192, 192),
                                        RGB(192, 192, 192), 0};

void ApplyScheme(CMarluneView& view, const ColourScheme& scheme)
{
    view.m_crField = scheme.field;
    view.m_crText = scheme.text;
    view.m_crLabel = scheme.label;
    view.m_crValue = scheme.value;
    view.m_bActive = scheme.active;
    view.ForgetDrawn(DrawnPart::Both);
}

}  // namespace

void CMarluneView::OnPaint(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    const Rect client = surface.GetClientRect();
    m_rcPlayfield = PlayfieldRect(client);
    // Everything is drawn again, the playfield's blocks too.
    ForgetDrawn(DrawnPart::Playfield);

    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());
    surface.Rectangle(client);

    // The frame line around the playfield, its inside filled with the
    // background.
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectPen(Pen::Solid(m_bActive ? kFrameActive : kFrameInactive));
    surface.Rectangle(PlayfieldFrame(m_rcPlayfield));

    DrawStatusPanel(surface, PanelDraw::Whole);
    // The paint may be clipped to part of the panel, so the next tick draws
    // every value again.
    ForgetDrawn(DrawnPart::Panel);

    surface.SetClipRect(&m_rcPlayfield);
    if (doc.m_bRunning) {
        // The repaint runs a whole playfield step, movement included.
        doc.m_bRedrawAll = 1;
        PlayfieldStep(surface);
        if (doc.m_bPaused)
            DrawPause(surface, false);
    } else if (doc.m_bGameOver) {
        DrawGameOver(surface);
    } else if (!doc.m_bCountdown) {
        DrawScoreSheet(surface, false);
    }
    // During the countdown the playfield stays background until the next
    // number is drawn.

    surface.SelectPen(Pen::Null());
    surface.SelectBrush(Brush::Null());
}

bool CMarluneView::OnEraseBkgnd(Surface& surface)
{
    ForgetDrawn(DrawnPart::Playfield);
    const Brush previous = surface.SelectBrush(Brush::Solid(m_crField));
    surface.PatBlt(surface.GetClipBox());
    surface.SelectBrush(previous);
    return true;
}

void CMarluneView::ForgetDrawn(DrawnPart part)
{
    if (part != DrawnPart::Panel)
        m_playfieldDrawn.valid = false;
    if (part != DrawnPart::Playfield)
        m_panelDrawn = {};
}

void CMarluneView::OnSetFocus()
{
    ApplyScheme(*this, kFocusedScheme);
    m_pHost->client.Invalidate(nullptr, true);
}

void CMarluneView::OnKillFocus()
{
    ApplyScheme(*this, kUnfocusedScheme);
    m_pHost->client.Invalidate(nullptr, true);
}
