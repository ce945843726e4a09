// The status panel: LED clock, counters, labels and the maker's logo, and
// the loading of the clock's images.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <tuple>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "platform/ResourceIds.h"
#include "platform/Saturate.h"
#include "presentation/Layout.h"

namespace {

constexpr int32_t kLabelX = 10;
constexpr int32_t kClockX = 32;
constexpr int32_t kClockY = 21;
constexpr Point kFramePosition{8, 10};

// The clock images by entry of m_clockImages: bright digits 0-9, dim digits
// 0-9, the dim blank, the bright blank, the active and the inactive frame.
constexpr int32_t kDimDigits = 10;
constexpr int32_t kDimBlank = 20;
constexpr int32_t kBrightBlank = 21;
constexpr int32_t kActiveFrame = 22;
constexpr int32_t kInactiveFrame = 23;
constexpr size_t kClockEntries = std::tuple_size_v<decltype(CMarluneView::m_clockImages)>;
static_assert(kClockEntries == kInactiveFrame + 1);

constexpr std::array<int32_t, kClockEntries> ClockImageIds()
{
    std::array<int32_t, kClockEntries> ids{};
    for (int32_t digit = 0; digit < 10; ++digit) {
        ids[digit] = BrightDigitImage(digit);
        ids[kDimDigits + digit] = DimDigitImage(digit);
    }
    ids[kDimBlank] = kImageDimBlank;
    ids[kBrightBlank] = kImageBrightBlank;
    ids[kActiveFrame] = kImageActiveFrame;
    ids[kInactiveFrame] = kImageInactiveFrame;
    return ids;
}
constexpr std::array<int32_t, kClockEntries> kClockImageIds = ClockImageIds();

// The value rows, each with its place in CMarluneView::m_panelDrawn.values.
enum PanelRow {
    kScoreRow,
    kGotRow,
    kLostRow,
    kGotPerMinuteRow,
    kLostPerMinuteRow,
    kLapRow,
    kTypeLevelRow,
    kSpeedRow,
    kModeRow,
    kGroupRow,
    kPracticeRow,
    kPanelRows,
    kHeading = kPanelRows
};
static_assert(kPanelRows == std::tuple_size_v<decltype(DrawnPanel::values)>);

// The panel's lines from the top: y is the top of the text, the label is
// left-aligned at kLabelX, and the value row (kHeading: none) is
// right-aligned at the panel's right end.
struct Line {
    int32_t y;
    const char* label;
    PanelRow row;
};
constexpr Line kLines[] = {
    {75,  "SCORE",      kScoreRow        },
    {90,  "GOT",        kGotRow          },
    {105, "LOST",       kLostRow         },
    {135, "AVERAGE",    kHeading         },
    {150, "GOT",        kGotPerMinuteRow },
    {165, "LOST",       kLostPerMinuteRow},
    {195, "LAP",        kLapRow          },
    {210, "TYPE LEVEL", kTypeLevelRow    },
    {225, "SPEED",      kSpeedRow        },
    {255, "MODE",       kModeRow         },
    {270, "GROUP",      kGroupRow        },
};

// A practice game says so under GROUP, with its source's short name; a game
// of the texts shows nothing there. The source changes only at Start, which
// has the whole panel drawn again.
constexpr Line kPracticeLine = {285, "PRACTICE", kPracticeRow};

const char* PracticeShortName(TextSource source)
{
    switch (source) {
    case TextSource::Common: return " COM";
    case TextSource::Missed: return " MIS";
    case TextSource::Own: return " OWN";
    case TextSource::Texts: break;
    }
    return "";
}

// How far a value keeps from the end of a label beside it.
constexpr int32_t kLabelGap = 4;

// The maker's logo: its left (its top is kLogoRise above the client area's
// bottom) and the link area over it, from the client area's bottom.
constexpr int32_t kLogoX = 5;
Rect LogoLink(const Rect& client) { return Rect{13, client.bottom - 112, 147, client.bottom - 53}; }

// Where the value of a line may draw: from the line's top down to the next
// line's (under the last one, `below`: the practice line's or the hint area's),
// and from clear of its label to the playfield's frame. Every glyph of the
// panel's font lies within its line, so each value then covers pixels of its
// own only: a value drawn alone, on a tick, leaves every other one whole and
// looks as in a repaint, however long it is.
Rect ValueBand(Surface& surface, const Line& line, int32_t bottom, int32_t frameLeft)
{
    const int32_t left = kLabelX + surface.GetTextExtent(line.label).cx + kLabelGap;
    return Rect{left, line.y, frameLeft, bottom};
}

Rect ValueBand(Surface& surface, size_t line, int32_t below, int32_t frameLeft)
{
    return ValueBand(surface, kLines[line], line + 1 < std::size(kLines) ? kLines[line + 1].y : below, frameLeft);
}

constexpr size_t LineOf(PanelRow row)
{
    size_t line = 0;
    while (kLines[line].row != row)
        ++line;
    return line;
}

// Whether the row may be left as it is: only a tick asks (bChangedOnly), and
// the client surface then already shows this value there. Otherwise the value
// is noted as drawn.
bool Unchanged(DrawnPanel::Value& drawn, int32_t value, bool bChangedOnly)
{
    if (bChangedOnly && drawn.drawn && drawn.value == value)
        return true;
    drawn = {value, true};
    return false;
}

// SPEED in percent: the pixels per scroll step over the ticks between steps.
// Worked out in 64 bits and shown as 0 for an interval of 0, which only a
// damaged save file can hold.
int32_t SpeedPercent(const CMarluneDoc& doc)
{
    if (doc.m_nInterval == 0)
        return 0;
    return Saturated(int64_t{doc.m_nStep} * 100 / doc.m_nInterval);
}

}  // namespace

int32_t CMarluneView::DrawStatusPanel(Surface& surface, PanelDraw what)
{
    const CMarluneDoc& doc = *m_pDoc;
    const bool bValues = what != PanelDraw::Counters && what != PanelDraw::ChangedCounters;
    const bool bLabels = what == PanelDraw::Whole;
    const bool bChangedOnly = what == PanelDraw::ChangedCounters || what == PanelDraw::ChangedValues;
    // Every text goes on a filled cell, leading spaces too, so each value
    // covers the one drawn before it.
    surface.SetBkMode(BkMode::Opaque);
    surface.SetBkColor(m_crField);
    DrawClock(doc.m_clock, !doc.m_bRunning && !doc.m_bCountdown && !doc.m_bGameOver, surface, bChangedOnly);

    surface.SelectFont(&m_fontPanel);
    surface.SetTextAlign(TextAlign::Right);
    const Brush previousBrush = surface.SelectBrush(Brush::Solid(m_crField));
    const Rect client = surface.GetClientRect();
    const int32_t right = m_rcPlayfield.left - 15;
    const int32_t frameLeft = PlayfieldFrame(m_rcPlayfield).left;
    // The last line's band ends where the hint area starts.
    const int32_t hintTop = HintArea(client).top;
    const TextSource practice = doc.m_features.GameSource();
    const int32_t belowLines = practice != TextSource::Texts ? kPracticeLine.y : hintTop;
    // Each value wipes its band and is drawn clipped to it.
    auto wipeAndDraw = [&](const Rect& band, int32_t y, std::string_view shown) {
        surface.SetClipRect(&band);
        surface.PatBlt(band);
        surface.TextOut(right, y, shown);
    };
    auto draw = [&](PanelRow row, std::string_view shown) {
        if (row == kPracticeRow) {
            wipeAndDraw(ValueBand(surface, kPracticeLine, hintTop, frameLeft), kPracticeLine.y, shown);
            return;
        }
        const size_t line = LineOf(row);
        wipeAndDraw(ValueBand(surface, line, belowLines, frameLeft), kLines[line].y, shown);
    };
    auto number = [&](PanelRow row, const char* format, int32_t value) {
        if (Unchanged(m_panelDrawn.values[row], value, bChangedOnly))
            return;
        char shown[32];
        std::snprintf(shown, sizeof shown, format, value);
        draw(row, shown);
    };
    auto text = [&](PanelRow row, int32_t value, const char* shown) {
        if (!Unchanged(m_panelDrawn.values[row], value, bChangedOnly))
            draw(row, shown);
    };
    surface.SetTextColor(m_crValue);
    number(kScoreRow, "%7.1d", doc.m_nScore);
    surface.SetTextColor(m_crLabel);
    number(kGotRow, "%7.1d", doc.m_nGot);
    number(kLostRow, "%7.1d", doc.m_nLost);

    if (bValues) {
        number(kGotPerMinuteRow, "%7.1d/m", doc.m_nGotPerMinute);
        number(kLostPerMinuteRow, "%7.1d/m", doc.m_nLostPerMinute);
        number(kLapRow, "%4.1d", doc.m_nLap);
        number(kTypeLevelRow, "%4.1d", doc.m_nTypeLevel);
        number(kSpeedRow, "%4.1d%%", SpeedPercent(doc));
        const bool simple = doc.m_bSimpleMode;
        text(kModeRow, simple, simple ? "      SIMPLE" : "  NORMAL");
        const bool chinese = doc.m_nGroup;
        text(kGroupRow, chinese, chinese ? " CHN" : " ENG");
        if (practice != TextSource::Texts)
            text(kPracticeRow, static_cast<int32_t>(practice), PracticeShortName(practice));
    }
    surface.SetClipRect(nullptr);
    surface.SelectBrush(previousBrush);

    if (bLabels) {
        surface.SetTextAlign(TextAlign::Left);
        for (const Line& line : kLines)
            surface.TextOut(kLabelX, line.y, line.label);
        if (practice != TextSource::Texts)
            surface.TextOut(kLabelX, kPracticeLine.y, kPracticeLine.label);
        m_rcLogoLink = LogoLink(client);
        DrawBitmap(surface, kLogoX, client.bottom - kLogoRise, m_bActive ? kImageActiveLogo : kImageInactiveLogo);
        if (m_pApp && m_pApp->m_bDeveloperMode)
            surface.TextOut(m_rcLogoLink.left + 2, m_rcLogoLink.bottom + 10, "Note: Debug Mode !");
    }

    surface.SetTextAlign(TextAlign::Left);
    DrawHint(surface, bChangedOnly);
    surface.SelectFont(nullptr);
    return 1;
}

void CMarluneView::DrawClock(const QXTimer& clock, bool bDim, Surface& surface, bool bChangedOnly)
{
    auto copy = [&](int32_t x, int32_t y, Size size, int32_t entry) {
        if (m_clockImages[entry])
            surface.BitBlt(x, y, size.cx, size.cy, *m_clockImages[entry]);
    };

    const auto copyFrame = [&] {
        copy(kFramePosition.x, kFramePosition.y, m_szFrameImage, m_bActive ? kActiveFrame : kInactiveFrame);
    };
    // A clock the cells cannot show (100 minutes or more, or values only a
    // damaged save file holds) leaves the frame with its unlit digits. The
    // cells are worked out only for a clock they can show: a damaged value
    // would overflow them.
    const int32_t minutes = clock.m_nMinutes, seconds = clock.m_nSeconds, tenths = clock.m_nTenths;
    if (minutes < 0 || minutes > 99 || seconds < 0 || seconds > 99 || tenths < 0 || tenths > 9) {
        copyFrame();
        m_panelDrawn.frame = false;
        return;
    }
    const int32_t digitBase = bDim ? kDimDigits : 0;
    const int32_t blank = bDim ? kDimBlank : kBrightBlank;
    const int32_t cells[7] = {
        digitBase + minutes / 10, digitBase + minutes % 10, blank, digitBase + seconds / 10,
        digitBase + seconds % 10, blank,                    digitBase + tenths,
    };
    // The frame is the same image until a repaint or a new colour scheme. A
    // tick leaves it as it is when it is there under a clock whose seven
    // cells were all drawn, and this clock draws all seven again.
    const bool cellsCover = std::all_of(std::begin(cells), std::end(cells),
                                        [&](int32_t entry) { return m_clockImages[entry] != nullptr; });
    if (!(bChangedOnly && m_panelDrawn.frame && cellsCover))
        copyFrame();
    m_panelDrawn.frame = cellsCover;
    for (int32_t k = 0; k < 7; ++k)
        copy(kClockX + k * m_szDigitImage.cx, kClockY, m_szDigitImage, cells[k]);
}

void CMarluneView::LoadClockImages()
{
    for (size_t i = 0; i < kClockImageIds.size(); ++i)
        m_clockImages[i] = m_pHost->images.LoadImage(kClockImageIds[i]);

    // The clock's layout steps by the digit width, so replacement art of
    // another size keeps its layout. The sizes come from the first image of
    // each kind that loaded.
    m_szDigitImage = {};
    m_szFrameImage = {};
    for (size_t i = 0; i < kClockImageIds.size(); ++i) {
        if (!m_clockImages[i])
            continue;
        Size& size = i < kActiveFrame ? m_szDigitImage : m_szFrameImage;
        if (size == Size{}) {
            Rect r = m_clockImages[i]->GetClientRect();
            size = {r.Width(), r.Height()};
        }
    }
}

void CMarluneView::DrawBitmap(Surface& surface, int32_t x, int32_t y, int32_t resourceId)
{
    std::unique_ptr<Surface> image = m_pHost->images.LoadImage(resourceId);
    if (!image)
        return;
    const Rect size = image->GetClientRect();
    surface.BitBlt(x, y, size.Width(), size.Height(), *image);
}
