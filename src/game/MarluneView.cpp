// Construction of the view: colour scheme, fonts and the clock images, and
// the block font.
#include "game/MarluneView.h"

#include "document/MarluneDoc.h"

namespace {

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
    m_fontBlock.reset();
    LoadClockImages();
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
