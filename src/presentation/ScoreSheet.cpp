// The high-score sheet shown between games.
#include <cstdio>
#include <ctime>

#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/MarluneView.h"
#include "platform/ResourceIds.h"

namespace {

constexpr Colour kNewRow = RGB(255, 255, 255);
constexpr int32_t kLastBlinkStep = 20;

// The entry's date as local time, or nothing when it cannot be converted.
std::string FormatDate(uint32_t time)
{
    const std::time_t when = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&when, &local))
        return {};
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y.%m.%d %H:%M", &local);
    return std::string(text, length);
}

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, args...);
    // snprintf returns the length the full text would have had, so an 80-character result is cut
    // to the 63 that fit; an error gives an empty string.
    return length > 0 ? std::string(text, static_cast<size_t>(length) < sizeof text ? length : sizeof text - 1)
                      : std::string();
}

// One row of the sheet at (x, y): rank, name and score in the row's colour,
// time and speed in the text colour, the date in the small font.
void DrawRow(const CMarluneView& view, Surface& surface, int32_t x, int32_t y, int32_t rank, const QXUserInfo& entry,
             Colour colour)
{
    surface.SelectFont(&view.m_fontSheetRow);
    surface.SetTextColor(colour);
    surface.TextOut(x, y, Format("%2d", rank + 1));
    surface.TextOut(x + 25, y, entry.m_strName);
    // From here x is a right edge, so scores of any length end at x + 195. Left alignment must
    // come back before the date and the next row's rank and name.
    surface.SetTextAlign(TextAlign::Right);
    surface.TextOut(x + 195, y, Format("%.1d", entry.m_nScore));
    surface.SetTextColor(view.m_crText);
    surface.TextOut(x + 235, y, Format("%.2d'%.2d", entry.m_byMinutes, entry.m_bySeconds));
    surface.TextOut(x + 285, y, Format("%.1d/m", entry.m_nPerMinute));
    surface.SetTextAlign(TextAlign::Left);
    surface.SelectFont(&view.m_fontSheetDate);
    surface.TextOut(x + 290, y + 1, FormatDate(entry.m_time));
}

}  // namespace

// Without bAnimate the whole sheet is painted. With it only blinking rows are redrawn, and each
// one moves m_nSeqTick on or ends the blink.
int32_t CMarluneView::DrawScoreSheet(Surface& surface, bool bAnimate)
{
    CMarluneDoc& doc = *m_pDoc;
    ForgetDrawn(DrawnPart::Playfield);  // the sheet covers the playfield
    surface.SetBkMode(BkMode::Opaque);
    surface.SetBkColor(m_crField);
    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());

    const int32_t x0 = m_rcPlayfield.left + 50;
    int32_t y = 10;
    for (int32_t group = 0; group < 2; ++group) {
        if (!bAnimate) {
            surface.Rectangle(x0 - 30, y, x0 + 2, y + 32);
            const int32_t bulbImage = group == doc.m_nGroup ? kImageLitBulb : kImageUnlitBulb;
            if (std::unique_ptr<Surface> bulb = m_pHost->images.LoadImage(bulbImage))
                surface.DrawIcon(x0 - 30, y, *bulb);
            surface.SelectFont(&m_fontHeading);
            surface.SetTextColor(m_crValue);
            surface.TextOut(x0 + 10, y, group == 0 ? "GROUP ENG" : "GROUP CHN");
        }
        // Advanced in both modes, so an animated row lands exactly on its first painting: group
        // 0's ranks 0 and 1 are at y 47 and 67.
        y += 37;

        for (int32_t rank = 0; rank < kShownRanks; ++rank, y += 20) {
            // Each group holds 20 consecutive entries, so rank 3 of group 1 is entry 23;
            // kShownRanks must not exceed 20.
            const QXUserInfo& entry = doc.m_scores[group * 20 + rank];
            // A new entry in the other group stays white and does not blink.
            const bool blinking = entry.m_byNew != 0 && group == doc.m_nGroup;
            Colour rowColour = kNewRow;
            if (entry.m_byNew == 0) {
                rowColour = m_crValue;
            } else if (bAnimate && blinking) {
                // Steps 0 to 20 blink; the call that finds 21 stops the timer, clears the count
                // and the flag, and still draws the row in white.
                if (doc.m_nSeqTick > kLastBlinkStep) {
                    // The blink is over; the row stays white.
                    m_pHost->timers.KillTimer(kScoreSheetTimer);
                    doc.m_nSeqTick = 0;
                    doc.m_bShowScores = 0;
                } else {
                    // The row and the clock blink together.
                    const bool even = doc.m_nSeqTick % 2 == 0;
                    DrawClock(doc.m_clock, even, surface);
                    // On odd steps rank, name and score take the field colour and vanish; time,
                    // speed and date stay visible because DrawRow gives them m_crText.
                    rowColour = even ? kNewRow : m_crField;
                    ++doc.m_nSeqTick;
                }
            }
            if (!bAnimate || blinking)
                DrawRow(*this, surface, x0, y, rank, entry, rowColour);
        }
        y += 50;
    }

    surface.SelectBrush(Brush::Null());
    surface.SelectFont(nullptr);
    return 1;
}
