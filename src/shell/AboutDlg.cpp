#include "shell/AboutDlg.h"

#include <cstdio>

#include "BuildSettings.h"
#include "app/MarluneApp.h"
#include "game/Random.h"
#include "platform/CodePage.h"
#include "platform/ResourceIds.h"
#include "platform/Surface.h"

namespace {

constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kGrey = RGB(128, 128, 128);
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kDarkGrey = RGB(64, 64, 64);

// The box in dialog units.
constexpr int32_t kBoxUnitsWide = 127;
constexpr int32_t kBoxUnitsHigh = 133;

// Text lines: x, the first line's y and the step between lines.
constexpr Point kFirstLine{37, 130};
constexpr int32_t kLineStep = 20;
// The hot areas of the two links, from the start of their lines.
constexpr Size kMailArea{170, 15};
constexpr Size kHomeArea{160, 15};

const char* const kMailLabel = "E-mail: ";

// Text of the program's code page for a UTF-8 setting; characters the code
// page lacks are left out.
std::string InCodePage(const CodePage& codePage, const std::string& utf8)
{
    if (auto gbk = codePage.Utf8ToGbk(utf8))
        return *gbk;
    return codePage.Utf8ToGb2312Dropping(utf8);
}

Rect AreaAt(Point start, Size size) { return Rect{start.x, start.y, start.x + size.cx, start.y + size.cy}; }

}  // namespace

AboutLines MakeAboutLines(const CMarluneApp& app, const CodePage& codePage)
{
    char version[32];
    std::snprintf(version, sizeof version, "%1.3f", app.m_nVersion / 1000.0);
    char saves[16];
    std::snprintf(saves, sizeof saves, "%d", app.m_nSaveCount);
    char games[16];
    std::snprintf(games, sizeof games, "-%.6d", app.m_nGameCount);
    AboutLines lines;
    lines.version = std::string("Marlune v") + version;
    lines.counters = std::string(saves) + games + " <2006>";
    lines.author = InCodePage(codePage, MARLUNE_AUTHOR_LINE);
    lines.mail = kMailLabel + InCodePage(codePage, MARLUNE_CONTACT_ADDRESS);
    lines.home = InCodePage(codePage, app.m_strHomeUrl);
    return lines;
}

Size AboutBoxSize(Size cell) { return Size{kBoxUnitsWide * cell.cx / 4, kBoxUnitsHigh * cell.cy / 8}; }

CAboutDlg::CAboutDlg(CMarluneApp& app, Host& host, const CodePage& codePage)
    : m_app(app), m_host(host), m_codePage(codePage)
{
}

void CAboutDlg::SetPointer(PointerShape shape)
{
    m_lastPointer = shape;
    if (m_setPointer)
        m_setPointer(shape);
}

void CAboutDlg::OnPaint(Surface& dc)
{
    m_lines = MakeAboutLines(m_app, m_codePage);
    const Rect client = dc.GetClientRect();
    const int32_t right = client.right, bottom = client.bottom;
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(kWhite);

    if (auto picture = m_host.images.LoadImage(kImageAboutPicture)) {
        const Rect size = picture->GetClientRect();
        dc.BitBlt(0, 0, size.right, size.bottom, *picture);
    }

    m_ptText = kFirstLine;
    m_nLineStep = kLineStep;
    dc.SelectFont(nullptr);
    dc.SetTextColor(kBlack);
    for (const std::string* line : {&m_lines.version, &m_lines.counters, &m_lines.author}) {
        dc.TextOut(m_ptText.x, m_ptText.y, *line);
        m_ptText.y += m_nLineStep;
    }

    dc.SetTextColor(kGrey);
    dc.TextOut(m_ptText.x, m_ptText.y, m_lines.mail);
    m_rcMail = AreaAt(m_ptText, kMailArea);
    m_ptText.y += m_nLineStep;
    dc.TextOut(m_ptText.x, m_ptText.y, m_lines.home);
    m_rcHome = AreaAt(m_ptText, kHomeArea);

    // The outline, the title bar with its two grooves, the close box.
    dc.SelectPen(Pen::Black());
    dc.SelectBrush(Brush::Null());
    dc.Rectangle(client);
    dc.SelectBrush(Brush::Solid(kDarkGrey));
    dc.Rectangle(0, 0, right, 15);
    dc.Line(5, 6, right - 17, 6);
    dc.Line(5, 9, right - 17, 9);
    dc.SelectBrush(Brush::Solid(kWhite));
    m_rcClose = Rect{right - 13, 3, right - 3, 13};
    dc.Rectangle(m_rcClose);
    dc.SelectBrush(Brush::Solid(kGrey));
    m_rcCloseMark = Rect{right - 11, 5, right - 5, 11};
    dc.Rectangle(m_rcCloseMark);

    // The stroke in the lower right corner.
    dc.Line(right - 5, bottom - 40, right - 40, bottom - 5);
}

void CAboutDlg::OnMouseMove(Surface& dc, Point point)
{
    // Before the first paint there is nothing to redraw and nothing is hot.
    if (m_rcClose.IsEmpty()) {
        SetPointer(PointerShape::Move);
        return;
    }
    // Redraw both links and the close box plain, which removes any earlier
    // highlight.
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kGrey);
    dc.SelectFont(nullptr);
    dc.TextOut(m_rcMail.left, m_rcMail.top, m_lines.mail);
    dc.TextOut(m_rcHome.left, m_rcHome.top, m_lines.home);
    dc.SelectPen(Pen::Black());
    dc.SelectBrush(Brush::Solid(kWhite));
    dc.Rectangle(m_rcClose);
    dc.SelectBrush(Brush::Solid(kGrey));
    dc.Rectangle(m_rcCloseMark);

    const bool inMail = m_rcMail.Contains(point);
    if (inMail || m_rcHome.Contains(point)) {
        SetPointer(PointerShape::Link);
        dc.SetTextColor(kRed);
        if (inMail)
            dc.TextOut(m_rcMail.left, m_rcMail.top, m_lines.mail);
        else
            dc.TextOut(m_rcHome.left, m_rcHome.top, m_lines.home);
        m_host.cueSink.PlayCue(kCueLinkHover, CueMode::Yielding);
    } else if (m_rcClose.Contains(point)) {
        SetPointer(PointerShape::Link);
        dc.SelectBrush(Brush::Solid(kWhite));
        dc.Rectangle(m_rcClose);
        dc.SelectBrush(Brush::Solid(kBlack));
        dc.Rectangle(m_rcCloseMark);
        m_host.cueSink.PlayCue(kCueLinkHover, CueMode::Yielding);
    } else {
        SetPointer(PointerShape::Move);
    }
}

AboutPress CAboutDlg::OnLButtonDown(Point point)
{
    const bool inHome = m_rcHome.Contains(point);
    if (inHome || m_rcMail.Contains(point)) {
        m_host.cueSink.PlayCue(kCueLinkClick, CueMode::Yielding);
        SetPointer(PointerShape::Wait);
        m_host.desktop.OpenAddress(inHome ? m_app.m_strHomeUrl : std::string("mailto:") + MARLUNE_CONTACT_ADDRESS);
        return AboutPress::OpenedLink;
    }
    if (m_rcClose.Contains(point))
        return AboutPress::Close;
    return AboutPress::Drag;
}

void CAboutDlg::Dissolve(Surface& dc, const std::function<void()>& progress, int progressStep)
{
    // The box closes with the click of a link.
    m_host.cueSink.PlayCue(kCueLinkClick, CueMode::Yielding);
    const PointerShape before = m_lastPointer;
    SetPointer(PointerShape::Wait);
    const Rect client = dc.GetClientRect();
    const int32_t right = client.right, bottom = client.bottom;
    for (int32_t i = 1; i <= kDissolvePixels; ++i) {
        // Two draws per pixel even for an empty area, so the game's
        // generator always moves on by the same amount.
        const int32_t yDraw = theRandom.Draw();
        const int32_t xDraw = theRandom.Draw();
        if (right > 0 && bottom > 0)
            dc.SetPixel(xDraw % right, yDraw % bottom, kWhite);
        if (progress && progressStep > 0 && i % progressStep == 0)
            progress();
    }
    SetPointer(before);
}
