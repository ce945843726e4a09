// Typed characters and keys matched against the current block.
#include <cstring>

#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "game/Sequences.h"
#include "history/GameHistory.h"
#include "platform/ResourceIds.h"
#include "platform/Saturate.h"

namespace {

constexpr uint32_t kEscape = 27;
constexpr uint32_t kKeyDelete = 46;
constexpr uint32_t kKeyPause = 19;

}  // namespace

void CMarluneView::OnChar(uint32_t code)
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bRunning || doc.m_bPaused || code == kEscape)
        return;

    // A Chinese character arrives as its lead byte and then its trail byte;
    // the lead byte waits for its partner.
    if (m_szTyped[0] == 0 && code > 128) {
        m_szTyped[0] = static_cast<uint8_t>(code);
        return;
    }
    if (code < 128) {
        // A single-byte character; a lead byte still waiting is dropped.
        m_szTyped[0] = static_cast<uint8_t>(code);
        m_szTyped[1] = 0;
    } else {
        m_szTyped[1] = static_cast<uint8_t>(code);
    }

    QXCharBlock* block = CurrentBlock(doc);
    if (!block)
        return;  // an empty grid, which no save file brings, has nothing to type
    // The counters stop at the ends of their range instead of overflowing.
    if (std::memcmp(m_szTyped, block->m_szText, sizeof m_szTyped) == 0) {
        if (m_pHistory)
            m_pHistory->m_tally.CountRight(block->m_szText);
        AdvanceCurrent(true);
        SaturatingAdd(doc.m_nScore, 1);
        SaturatingAdd(doc.m_nGot, 1);
    } else {
        // The block stays current and blinks until it is typed right; a hint
        // shown after a miss is for it.
        block->m_nState = -1;
        m_nHintMissBlock = IndexOf(doc, *block);
        if (m_pHistory)
            m_pHistory->m_tally.CountWrong(block->m_szText);
        SaturatingAdd(doc.m_nScore, -1);
        SaturatingAdd(doc.m_nLost, -1);
        PlayCue(kCueMiss, CueMode::Yielding);
    }
    m_szTyped[0] = 0;
    m_szTyped[1] = 0;
}

void CMarluneView::OnKeyDown(uint32_t key)
{
    CMarluneDoc& doc = *m_pDoc;
    if (key == kKeyDelete && doc.m_bRunning && !doc.m_bPaused) {
        OnGameSkip();
        return;
    }
    if (key == kKeyPause && doc.m_bRunning) {
        OnGamePause();
        return;
    }
    CutGameOverShort(doc);
}

void CMarluneView::AdvanceCurrent(bool correct)
{
    CMarluneDoc& doc = *m_pDoc;
    QXCharBlock* previous = CurrentBlock(doc);
    if (!previous)
        return;
    previous->m_nState = correct ? 1 : -1;

    // From the position as the grid holds it, to the next block of the row
    // or the first of the next row round the ring.
    const int32_t row = CurrentRow(doc), column = CurrentColumn(doc);
    if (column >= GridColumns(doc) - 1) {
        doc.m_nCurCol = 0;
        doc.m_nCurRow = row + 1 >= GridRows(doc) ? 0 : row + 1;
    } else {
        doc.m_nCurRow = row;
        doc.m_nCurCol = column + 1;
    }
    QXCharBlock* current = CurrentBlock(doc);

    previous->m_bCurrent = 0;
    current->m_bCurrent = 1;
    m_nHintMissBlock = -1;
    DrawTwoBlocks(IndexOf(doc, *previous), IndexOf(doc, *current));
}
