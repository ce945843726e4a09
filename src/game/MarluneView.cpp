// Construction of the view: colour scheme, fonts and the clock images.
#include "game/MarluneView.h"

#include "document/MarluneDoc.h"
#include "platform/ResourceIds.h"

namespace {

// The clock images by entry: bright digits 0-9, dim digits 0-9, the dim
// blank, the bright blank, the active and the inactive frame.
constexpr std::array<int32_t, 24> ClockImageIds()
{
    std::array<int32_t, 24> ids{};
    for (int32_t digit = 0; digit < 10; ++digit) {
        ids[digit] = BrightDigitImage(digit);
        ids[10 + digit] = DimDigitImage(digit);
    }
    ids[20] = kImageDimBlank;
    ids[21] = kImageBrightBlank;
    ids[22] = kImageActiveFrame;
    ids[23] = kImageInactiveFrame;
    return ids;
}
constexpr std::array<int32_t, 24> kClockImageIds = ClockImageIds();
constexpr int32_t kFirstFrameEntry = 22;

// "仿宋_GB2312" in the program's code page.
constexpr char kChineseBlockFace[] = "\xB7\xC2\xCB\xCE_GB2312";
constexpr char kEnglishBlockFace[] = "WST_Engl";

Font MakeFont(FontDescription& description, std::string_view face, int32_t height)
{
    description.SetFace(face);
    description.height = height;
    return Font{description};
}

}  // namespace

CMarluneView::CMarluneView(CMarluneDoc* doc, CMarluneApp* app, Host* host) : m_pDoc(doc), m_pApp(app), m_pHost(host)
{
    // Every field of the template is zero but the character set; each font
    // changes only height and face.
    m_lfBanner = FontDescription{};
    m_lfBanner.charSet = 1;
    m_fontHeading = MakeFont(m_lfBanner, "Arial Black", 30);
    m_fontPanel = MakeFont(m_lfBanner, "Arial Black", 17);
    m_fontSheetRow = MakeFont(m_lfBanner, "Arial Black", 17);
    m_fontSheetDate = MakeFont(m_lfBanner, "Arial", 15);
    // The hint's fonts leave the template as the fonts above left it.
    FontDescription hint = m_lfBanner;
    m_fontHintReading = MakeFont(hint, "Arial", 30);
    m_fontHintCode = MakeFont(hint, "Arial Black", 20);
    m_fontBlock.reset();
    LoadClockImages();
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
        Size& size = i < kFirstFrameEntry ? m_szDigitImage : m_szFrameImage;
        if (size == Size{}) {
            Rect r = m_clockImages[i]->GetClientRect();
            size = {r.Width(), r.Height()};
        }
    }
}

void CMarluneView::MakeBlockFont()
{
    m_fontBlock.reset();
    ForgetDrawn(DrawnPart::Playfield);  // drawn in the font before
    if (m_pDoc->m_nGroup == 1) {
        m_pDoc->m_logFont.SetFace(kChineseBlockFace);
        m_fontBlock = Font{m_pDoc->m_logFont};
    } else {
        // The English group draws in the stock fixed-pitch font, whatever
        // face the description names.
        m_pDoc->m_logFont.SetFace(kEnglishBlockFace);
    }
}

void CMarluneView::PlayCue(int32_t cue, CueMode mode) { m_pHost->cueSink.PlayCue(cue, mode); }
