// The hints of the Chinese group: which block's hint the status panel shows
// and in which kinds, the reading of a block among its neighbours, the
// hint commands, and what the history records of them.
#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "history/GameRecord.h"
#include "platform/GbCharacters.h"

namespace {

// The neighbours looked at on each side: a word holds at most this many
// characters besides the one hinted.
constexpr int32_t kNeighbours = static_cast<int32_t>(kLongestWord) - 1;

// The kinds of hint the settings choose (GameRecord::hints' bits).
int32_t HintKinds(const FeatureSettings& settings)
{
    return (settings.hintPinyin ? kHintPinyin : 0) | (settings.hintWubi ? kHintWubi : 0);
}

// The block `steps` places from the block at (row, column) in typing order
// (left to right, then the next row round the ring); negative steps go back.
const QXCharBlock* Step(CMarluneDoc& doc, int32_t row, int32_t column, int32_t steps)
{
    const int32_t rows = GridRows(doc), columns = GridColumns(doc);
    const int64_t cells = int64_t{rows} * columns;
    int64_t place = (int64_t{row} * columns + column + steps) % cells;
    if (place < 0)
        place += cells;
    return BlockAt(doc, place / columns, place % columns);
}

Gb2312Code CodeOf(const QXCharBlock& block)
{
    const uint8_t lead = block.m_szText[0], trail = block.m_szText[1];
    return IsGb2312Hanzi(lead, trail) ? Gb2312Code{lead, trail} : Gb2312Code{};
}

}  // namespace

ShownHint CMarluneView::WantedHint()
{
    CMarluneDoc& doc = *m_pDoc;
    const FeatureSettings& settings = doc.m_features;
    if (doc.m_nGroup != 1 || !doc.m_bRunning || doc.m_nHintTable < 0 || !doc.HintsWanted())
        return {};
    const QXCharBlock* block = CurrentBlock(doc);
    if (!block)
        return {};
    const int32_t index = IndexOf(doc, *block);
    const Gb2312Code code = CodeOf(*block);
    if ((settings.Hints() == HintMode::OnMiss && m_nHintMissBlock != index) || code == Gb2312Code{})
        return {};
    return {index, static_cast<uint16_t>(code.lead << 8 | code.trail), HintKinds(settings), false};
}

std::optional<CharHint> CMarluneView::HintOfBlock(int32_t block)
{
    CMarluneDoc& doc = *m_pDoc;
    const HintTable* table = doc.Hints();
    if (!table || block < 0 || block >= kBlockCount || GridRows(doc) == 0 || GridColumns(doc) == 0)
        return std::nullopt;
    const int32_t row = block % kRowStride, column = block / kRowStride;
    std::vector<Gb2312Code> text;
    for (int32_t steps = -kNeighbours; steps <= kNeighbours; ++steps) {
        const QXCharBlock* neighbour = Step(doc, row, column, steps);
        text.push_back(neighbour ? CodeOf(*neighbour) : Gb2312Code{});
    }
    return table->HintAt(text, kNeighbours);
}

void CMarluneView::NoteGameHints()
{
    const CMarluneDoc& doc = *m_pDoc;
    const bool inGame = doc.m_bRunning || doc.m_bCountdown;
    if (!inGame || doc.m_nGroup != 1 || doc.m_nHintTable < 0 || !doc.HintsWanted())
        return;
    m_nGameHints |= HintKinds(doc.m_features) | (doc.m_features.Hints() == HintMode::Always ? kHintAlways : 0);
}

void CMarluneView::OnHintMode(HintMode mode)
{
    m_pDoc->m_features.hintMode = static_cast<int32_t>(mode);
    m_pDoc->SaveFeatureSettings();
    NoteGameHints();
}

void CMarluneView::OnHintKind(int32_t kind)
{
    int32_t& on = kind == kHintPinyin ? m_pDoc->m_features.hintPinyin : m_pDoc->m_features.hintWubi;
    on = !on;
    m_pDoc->SaveFeatureSettings();
    NoteGameHints();
}

void CMarluneView::OnUpdateHintMode(HintMode mode, CommandState& state)
{
    state.enabled = m_pDoc->m_nHintTable >= 0;
    state.checked = m_pDoc->m_features.Hints() == mode;
}

void CMarluneView::OnUpdateHintKind(int32_t kind, CommandState& state)
{
    state.enabled = m_pDoc->m_nHintTable >= 0;
    state.checked = (HintKinds(m_pDoc->m_features) & kind) != 0;
}
