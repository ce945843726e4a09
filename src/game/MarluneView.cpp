// Construction of the view: colour scheme, fonts and the clock images.
#include "game/MarluneView.h"

#include "document/MarluneDoc.h"

namespace {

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
