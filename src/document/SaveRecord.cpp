// The save record: the application's counters, the game state, the clock,
// the high-score table and the blocks, in their stored order; every value
// read back is checked against what the document can take.
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/Saturate.h"

namespace {

constexpr const char* kSignature = "ZOMA BRIVETT";
constexpr int32_t kMaxColumns = 20;
// The game-state fields stored after the lifetime counters, in file order.
constexpr int32_t CMarluneDoc::*kStoredState[] = {
    &CMarluneDoc::m_bRunning,      &CMarluneDoc::m_bCountdown,     &CMarluneDoc::m_bGameOver,
    &CMarluneDoc::m_nPickedLevel,  &CMarluneDoc::m_nTypeLevel,     &CMarluneDoc::m_nInterval,
    &CMarluneDoc::m_nStep,         &CMarluneDoc::m_nLap,           &CMarluneDoc::m_nSkips,
    &CMarluneDoc::m_nGotPerMinute, &CMarluneDoc::m_nLostPerMinute, &CMarluneDoc::m_nTimerId,
    &CMarluneDoc::m_bFrozen,       &CMarluneDoc::m_bPaused,        &CMarluneDoc::m_bRedrawAll,
    &CMarluneDoc::m_bShowScores,   &CMarluneDoc::m_nSeqTick,       &CMarluneDoc::m_nInitialInterval,
    &CMarluneDoc::m_nColumns,      &CMarluneDoc::m_nRows,          &CMarluneDoc::m_nHeadRow,
    &CMarluneDoc::m_nCurRow,       &CMarluneDoc::m_nCurCol,        &CMarluneDoc::m_nScore,
    &CMarluneDoc::m_nGot,          &CMarluneDoc::m_nLost,
};

// A stored value the document can take: the grid must fit the block array
// and the positions must lie inside it (the fields are read in this order,
// so the grid's size is already the new one), the intervals must let the
// rows move (the scroll divides by them, and a new lap or a new game copies
// the initial one into the interval), and the group must name one half of
// the high-score table.
bool StoredValueFits(const CMarluneDoc& doc, int32_t CMarluneDoc::*field, int32_t v)
{
    if (field == &CMarluneDoc::m_nColumns)
        return v >= 1 && v <= kMaxColumns;
    if (field == &CMarluneDoc::m_nRows)
        return v >= 1 && v <= kRowStride;
    if (field == &CMarluneDoc::m_nHeadRow || field == &CMarluneDoc::m_nCurRow)
        return v >= 0 && v < doc.m_nRows;
    if (field == &CMarluneDoc::m_nCurCol)
        return v >= 0 && v < doc.m_nColumns;
    if (field == &CMarluneDoc::m_nInterval || field == &CMarluneDoc::m_nInitialInterval)
        return v >= 1;
    if (field == &CMarluneDoc::m_nGroup)
        return v == 0 || v == 1;
    return true;
}

// Reads one field, refusing a value that does not fit; the fields read
// before it keep their new values.
void LoadField(Archive& ar, CMarluneDoc& doc, int32_t CMarluneDoc::*field)
{
    int32_t v = ar.ReadI32();
    if (!StoredValueFits(doc, field, v))
        throw DamagedFile();
    doc.*field = v;
}

}  // namespace

void CMarluneDoc::SerializeSaveRecord(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteI32(kDateStamp);
        ar.WriteI32(m_pApp->m_nVersion);
        ar.WriteString(kSignature);
        ar.WriteI32(m_nGroup);
        ar.WriteI32(m_nReserved);
        ar.WriteI32(m_bSimpleMode);
        if (m_bCountedSave)
            SaturatingAdd(m_pApp->m_nSaveCount, 1);  // a count read back may stand at the top already
        ar.WriteI32(m_pApp->m_nSaveCount);
        ar.WriteI32(m_pApp->m_nGameCount);
        for (int k = 0; k < 3; ++k)
            ar.WriteI32(0);
        for (auto field : kStoredState)
            ar.WriteI32(this->*field);
    } else {
        ar.ReadI32();  // date stamp, not compared
        m_nSavedVersion = ar.ReadI32();
        ar.SkipString();  // signature: any text accepted, none of it held
        LoadField(ar, *this, &CMarluneDoc::m_nGroup);
        m_nReserved = ar.ReadI32();
        m_bSimpleMode = ar.ReadI32();
        m_pApp->m_nSaveCount = ar.ReadI32();
        m_pApp->m_nGameCount = ar.ReadI32();
        for (int k = 0; k < 3; ++k)
            ar.ReadI32();
        for (auto field : kStoredState)
            LoadField(ar, *this, field);
        // A running game comes back paused; a countdown is never resumed.
        if (m_bRunning == 0 || m_bCountdown != 0) {
            m_bRunning = 0;
            m_bCountdown = 0;
        }
        m_bPaused = 1;
        m_bShowScores = 0;
    }
    m_clock.Serialize(ar);
    for (int32_t g = 0; g < 2; ++g)
        for (int32_t i = 0; i < m_nScoresPerGroup; ++i)
            m_scores[g * 20 + i].Serialize(ar);
    for (int32_t row = 0; row < m_nRows; ++row)
        for (int32_t col = 0; col < m_nColumns; ++col)
            m_blocks[col * kRowStride + row].Serialize(ar);
}
