// The hint area of the status panel: the framed character's pinyin in large
// letters, its full wubi code below and its shortest code under that.
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "history/GameRecord.h"
#include "platform/CodePage.h"
#include "presentation/Layout.h"

namespace {

constexpr int32_t kTextInset = 4;
constexpr int32_t kReadingTop = 0;  // below the area's top
constexpr int32_t kCodeTop = 40;
constexpr int32_t kShortCodeTop = 66;
// "简码 " in the program's code page, before the shortest code.
constexpr char kShortCodeLabel[] = "\xBC\xF2\xC2\xEB ";

// UTF-8 to the program's code page for drawing; a letter it lacks (a rare
// tone mark) is left out rather than the whole text.
std::string ForDrawing(const CodePage* codePage, const std::string& utf8)
{
    if (!codePage)
        return utf8;
    if (std::optional<std::string> gbk = codePage->Utf8ToGbk(utf8))
        return *gbk;
    return codePage->Utf8ToGb2312Dropping(utf8);
}

}  // namespace

void CMarluneView::DrawHint(Surface& surface, bool bChangedOnly)
{
    ShownHint wanted = WantedHint();
    wanted.drawn = true;
    // An area known to be empty stays so without a fill, whatever the draw.
    if (m_panelDrawn.hint == wanted && (bChangedOnly || wanted.kinds == 0))
        return;
    m_panelDrawn.hint = wanted;

    const Rect area = HintArea(surface.GetClientRect());
    const Brush previous = surface.SelectBrush(Brush::Solid(m_crField));
    surface.PatBlt(area);
    surface.SelectBrush(previous);
    if (wanted.kinds == 0)
        return;
    const std::optional<CharHint> hint = HintOfBlock(wanted.block);
    if (!hint)
        return;

    const CodePage* codePage = m_pDoc->m_pCodePage;
    const Font* font = surface.SelectFont(&m_fontHintReading);
    const TextAlign align = surface.SetTextAlign(TextAlign::Left);
    const int32_t x = area.left + kTextInset;
    if (wanted.kinds & kHintPinyin) {
        surface.SetTextColor(m_crValue);
        surface.TextOut(x, area.top + kReadingTop, ForDrawing(codePage, hint->pinyin));
    }
    if (wanted.kinds & kHintWubi) {
        surface.SetTextColor(m_crText);
        surface.SelectFont(&m_fontHintCode);
        surface.TextOut(x, area.top + kCodeTop, hint->wubi);
        surface.SelectFont(&m_fontPanel);
        surface.SetTextColor(m_crLabel);
        surface.TextOut(x, area.top + kShortCodeTop, kShortCodeLabel + hint->wubiShort);
    }
    surface.SetTextAlign(align);
    surface.SelectFont(font);
}
