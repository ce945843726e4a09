// The game commands with their enable and check rules, and the end of a game
// through the name dialog into the high-score table.
#include <cstring>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/GameTimers.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "game/Random.h"
#include "history/GameHistory.h"
#include "history/GameRecord.h"
#include "platform/ResourceIds.h"
#include "platform/Saturate.h"

namespace {

constexpr int32_t kSkipLimit = 500;
constexpr int32_t kEntriesPerGroup = kScoreEntries / 2;

constexpr char kRestartQuestion[] = "真的要放弃目前的成绩并重新开始吗?";

// The practice commands stand in the order of TextSource: a command's
// source is its distance from ID_PRACTICE_TEXTS.
constexpr TextSource PracticeOf(int32_t id) { return static_cast<TextSource>(id - ID_PRACTICE_TEXTS); }
static_assert(PracticeOf(ID_PRACTICE_COMMON) == TextSource::Common);
static_assert(PracticeOf(ID_PRACTICE_MISSED) == TextSource::Missed);
static_assert(PracticeOf(ID_PRACTICE_OWN) == TextSource::Own);

// Kills the game timer if it runs; a failed kill leaves its id in the
// document so that the next pause or end tries again.
void StopGameTimer(CMarluneDoc& doc, Timers& timers)
{
    if (doc.m_nTimerId != 0)
        doc.m_nTimerId = timers.KillTimer(kGameTimer) ? 0 : kGameTimer;
}

}  // namespace

void CMarluneView::OnGameStart()
{
    CMarluneDoc& doc = *m_pDoc;
    if (doc.m_bCountdown || doc.m_bGameOver)
        return;
    if (doc.m_bRunning) {
        if (m_pHost->dialogs.MessageBox(kRestartQuestion, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
            return;
        // The game given up is one of the games played.
        RecordHistory(-1, std::string());
    }
    const bool gaveUp = doc.m_bRunning != 0;
    if (m_pHistory)
        m_pHistory->ClearTally();
    // What this game draws from; the texts' game makes no draw and writes
    // nothing here.
    StartOnSource();
    // The hint table is read for the first game that may show a hint, and
    // the player told once when it cannot be.
    if (doc.m_nGroup == 1 && doc.HintsWanted() && !doc.Hints())
        doc.TellHintTableUnusable();

    m_pHost->client.Invalidate(nullptr, true);
    theRandom.Seed(static_cast<uint32_t>(m_pHost->clock.Now()));
    ResetForNewGame();
    LayOutRing();
    MakeBlockFont();

    m_pHost->timers.KillTimer(kScoreSheetTimer);
    doc.m_clock.Reset(0, 0, 0);
    doc.m_nTimerId = m_pHost->timers.SetTimer(kGameTimer, kGamePeriodMs);
    SaturatingAdd(m_pApp->m_nGameCount, 1);
    if (gaveUp)
        SaveSettledGame();
}

void CMarluneView::LayOutRing()
{
    CMarluneDoc& doc = *m_pDoc;
    // A fresh pool: the first characters of the ring start its first cycle.
    m_nPoolPos = 100000;
    m_nPoolLevel = -1;
    std::memset(m_pool, 0, sizeof m_pool);

    // The whole ring starts below the playfield, row 0 right under its
    // bottom edge.
    for (int32_t row = 0; row < GridRows(doc); ++row) {
        for (int32_t col = 0; col < GridColumns(doc); ++col) {
            QXCharBlock& block = *BlockAt(doc, row, col);
            block.m_nOrder = row;
            block.m_nWidth = m_nBlockWidth;
            block.m_nHeight = m_nRowPitch;
            block.m_nLeft = m_rcPlayfield.left + col * m_nBlockWidth;
            block.m_nTop = m_rcPlayfield.bottom + row * m_nRowPitch;
            ChooseCharacter(block, doc.m_nGroup, 1);
            block.m_nState = 0;
            block.m_bCurrent = 0;
        }
    }
    doc.m_blocks[0].m_bCurrent = 1;
}

void CMarluneView::ResetForNewGame()
{
    CMarluneDoc& doc = *m_pDoc;
    doc.m_nHeadRow = 0;
    doc.m_nCurCol = 0;
    doc.m_nCurRow = 0;
    doc.m_nGotPerMinute = 0;
    doc.m_nLostPerMinute = 0;
    doc.m_nPickedLevel = 1;
    doc.m_nTypeLevel = 1;
    doc.m_nLap = 1;
    doc.m_nInterval = doc.m_nInitialInterval;
    doc.m_nStep = 1;
    doc.m_nCharOffsetX = 0;
    doc.m_nCharOffsetY = 0;

    doc.m_nSeqTick = 0;
    doc.m_nScore = 0;
    doc.m_nGot = 0;
    doc.m_nLost = 0;
    doc.m_bCountdown = 1;
    doc.m_bRunning = 0;
    doc.m_bGameOver = 0;
    doc.m_bPaused = 0;
    doc.m_bFrozen = 0;
    doc.m_bShowScores = 0;
    m_nHintMissBlock = -1;
    m_nGameHints = 0;
    NoteGameHints();
}

void CMarluneView::OnGamePause()
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bRunning)
        return;
    PlayCue(kCuePause, CueMode::Interrupting);
    auto surface = m_pHost->client.GetClientSurface();
    if (!doc.m_bPaused) {
        StopGameTimer(doc, m_pHost->timers);
        doc.m_bFrozen = 1;
        doc.m_bPaused = 1;
        DrawPause(*surface, false);
        DrawStatusPanel(*surface, PanelDraw::Values);
    } else {
        doc.m_bFrozen = 0;
        doc.m_bRedrawAll = 1;
        doc.m_bPaused = 0;
        DrawPause(*surface, true);
        doc.m_nTimerId = m_pHost->timers.SetTimer(kGameTimer, kGamePeriodMs);
    }
}

void CMarluneView::OnGameSkip()
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bRunning || doc.m_bPaused)
        return;
    if (const QXCharBlock* skipped = CurrentBlock(doc); skipped && m_pHistory)
        m_pHistory->m_tally.CountSkipped(skipped->m_szText);
    AdvanceCurrent(false);
    SaturatingAdd(doc.m_nScore, -2);
    SaturatingAdd(doc.m_nLost, -2);
    SaturatingAdd(doc.m_nSkips, 1);
    if (doc.m_nSkips > kSkipLimit && !m_pApp->m_bDeveloperMode) {
        doc.m_nSeqTick = 0;
        doc.m_bRunning = 0;
        doc.m_bGameOver = 1;
    }
}

void CMarluneView::OnGameEnd()
{
    CMarluneDoc& doc = *m_pDoc;
    if (!doc.m_bRunning && !doc.m_bGameOver)
        return;

    doc.m_bFrozen = 1;
    StopGameTimer(doc, m_pHost->timers);
    DrawStatusPanel(*m_pHost->client.GetClientSurface(), PanelDraw::Values);
    PlayCue(kCueGameEnd, CueMode::Interrupting);

    // A practice game asks for no name and never enters the table.
    const bool practice = doc.m_features.GameSource() != TextSource::Texts;
    const std::optional<std::string> name = practice ? std::optional<std::string>("") : m_pHost->dialogs.AskName();
    // The program ended while the dialog was open, with the state saved as
    // it stood: the next start asks again, and this game ends there.
    if (m_bEnding)
        return;
    if (name) {
        const int32_t rank = practice ? -1 : RecordResult(*name);
        RecordHistory(rank, *name);
        if (rank >= 0 && rank < kShownRanks) {
            PlayCue(rank == 0 ? kCueNewBest : kCueRanked, CueMode::Interrupting);
            doc.m_bShowScores = 1;
            doc.m_nSeqTick = 0;
            m_pHost->timers.SetTimer(kScoreSheetTimer, kScoreSheetPeriodMs);
        } else {
            PlayCue(kCueNotRanked, CueMode::Interrupting);
        }
    } else {
        doc.m_bFrozen = 0;
        if (doc.m_nTimerId == 0 && !doc.m_bPaused)
            doc.m_nTimerId = m_pHost->timers.SetTimer(kGameTimer, kGamePeriodMs);
        // Cancelled during play: the game goes on (or stays paused) where
        // it was. Cancelled after the game-over sequence: it ends without a
        // high-score entry, but it was played.
        if (!doc.m_bGameOver)
            return;
        RecordHistory(-1, std::string());
    }
    FinishGame();
    SaveSettledGame();
}

void CMarluneView::FinishGame()
{
    // The rows, the clock and the counters stay on show until the next
    // Start.
    CMarluneDoc& doc = *m_pDoc;
    doc.m_nSkips = 0;
    doc.m_nSeqTick = 0;
    doc.m_bRunning = 0;
    doc.m_bCountdown = 0;
    doc.m_bGameOver = 0;
    doc.m_bPaused = 0;
    m_pHost->client.Invalidate(nullptr, true);
}

int32_t CMarluneView::RecordResult(const std::string& name)
{
    CMarluneDoc& doc = *m_pDoc;
    const int32_t slot = doc.FindScoreSlot(name, doc.m_nScore);
    if (slot == -1)
        return -1;
    QXUserInfo& entry = doc.m_scores[doc.m_nGroup * kEntriesPerGroup + slot];
    entry.m_strName = name;
    entry.m_time = static_cast<uint32_t>(m_pHost->clock.Now());
    entry.m_nScore = doc.m_nScore;
    entry.m_nGot = doc.m_nGot;
    entry.m_nLost = doc.m_nLost;
    entry.m_nPerMinute = doc.m_nGotPerMinute;
    entry.m_byMinutes = static_cast<uint8_t>(doc.m_clock.m_nMinutes);
    entry.m_bySeconds = static_cast<uint8_t>(doc.m_clock.m_nSeconds);
    entry.m_bySimple = doc.m_bSimpleMode ? 1 : 0;
    return doc.SortScores();
}

void CMarluneView::OnEnglishGroup()
{
    m_pDoc->m_nGroup = 0;
    auto surface = m_pHost->client.GetClientSurface();
    DrawStatusPanel(*surface, PanelDraw::Values);
    DrawScoreSheet(*surface, false);
}

void CMarluneView::OnChineseGroup()
{
    // The store is read when the group is first chosen. A data file that the
    // start-up found sound but that holds fewer characters than it counts
    // leaves the store short: the start-up's message then comes now.
    m_pDoc->LoadCharStore();
    if (!m_pDoc->CheckStore())
        return;
    m_pDoc->m_nGroup = 1;
    auto surface = m_pHost->client.GetClientSurface();
    DrawStatusPanel(*surface, PanelDraw::Values);
    DrawScoreSheet(*surface, false);
}

void CMarluneView::OnSimpleMode()
{
    m_pDoc->m_bSimpleMode = m_pDoc->m_bSimpleMode ? 0 : 1;
    DrawStatusPanel(*m_pHost->client.GetClientSurface(), PanelDraw::Values);
}

// Enable rules: no command interrupts a countdown or a game-over sequence;
// the settings change only between games.

void CMarluneView::OnUpdateGameStart(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && !doc.m_bGameOver;
}

void CMarluneView::OnUpdateGameSkip(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && doc.m_bRunning && !doc.m_bGameOver && !doc.m_bPaused;
}

void CMarluneView::OnUpdateGamePauseEnd(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && doc.m_bRunning && !doc.m_bGameOver;
}

void CMarluneView::OnUpdateEnglishGroup(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && !doc.m_bRunning && !doc.m_bGameOver && !doc.m_bShowScores;
    state.checked = doc.m_nGroup == 0;
}

void CMarluneView::OnUpdateChineseGroup(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    // The Chinese group needs a store large enough for its text runs.
    state.enabled = !doc.m_bCountdown && !doc.m_bRunning && !doc.m_bGameOver && !doc.m_bShowScores &&
                    doc.m_nLastByte > kChineseGroupBytes;
    state.checked = doc.m_nGroup == 1;
}

void CMarluneView::OnUpdateSimpleMode(CommandState& state)
{
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && !doc.m_bRunning && !doc.m_bGameOver;
    state.checked = doc.m_bSimpleMode != 0;
}

bool CMarluneView::OnCommand(int32_t id)
{
    switch (id) {
    case ID_GAME_START: OnGameStart(); return true;
    case ID_GAME_PAUSE: OnGamePause(); return true;
    case ID_GAME_END: OnGameEnd(); return true;
    case ID_GROUP_CHINESE: OnChineseGroup(); return true;
    case ID_GROUP_ENGLISH: OnEnglishGroup(); return true;
    case ID_MODE_SIMPLE: OnSimpleMode(); return true;
    case ID_HELP_ONLINE: OnHelpOnline(); return true;
    case ID_GAME_SKIP: OnGameSkip(); return true;
    case ID_PRACTICE_TEXTS:
    case ID_PRACTICE_COMMON:
    case ID_PRACTICE_MISSED: OnPracticeSource(PracticeOf(id)); return true;
    case ID_PRACTICE_OWN: OnPracticeOwn(); return true;
    case ID_HINT_OFF: OnHintMode(HintMode::Off); return true;
    case ID_HINT_ON_MISS: OnHintMode(HintMode::OnMiss); return true;
    case ID_HINT_ALWAYS: OnHintMode(HintMode::Always); return true;
    case ID_HINT_PINYIN: OnHintKind(kHintPinyin); return true;
    case ID_HINT_WUBI: OnHintKind(kHintWubi); return true;
    default: return false;
    }
}

bool CMarluneView::OnUpdateCommand(int32_t id, CommandState& state)
{
    switch (id) {
    case ID_GAME_START: OnUpdateGameStart(state); return true;
    case ID_GAME_PAUSE:
    case ID_GAME_END: OnUpdateGamePauseEnd(state); return true;
    case ID_GROUP_CHINESE: OnUpdateChineseGroup(state); return true;
    case ID_GROUP_ENGLISH: OnUpdateEnglishGroup(state); return true;
    case ID_MODE_SIMPLE: OnUpdateSimpleMode(state); return true;
    case ID_HELP_ONLINE: state.enabled = true; return true;
    case ID_GAME_SKIP: OnUpdateGameSkip(state); return true;
    // The statistics window is the shell's; when it may open is a rule of
    // the game.
    case ID_GAME_STATS: OnUpdateGameStats(state); return true;
    case ID_PRACTICE_TEXTS:
    case ID_PRACTICE_COMMON:
    case ID_PRACTICE_MISSED:
    case ID_PRACTICE_OWN: OnUpdatePractice(PracticeOf(id), state); return true;
    case ID_HINT_OFF: OnUpdateHintMode(HintMode::Off, state); return true;
    case ID_HINT_ON_MISS: OnUpdateHintMode(HintMode::OnMiss, state); return true;
    case ID_HINT_ALWAYS: OnUpdateHintMode(HintMode::Always, state); return true;
    case ID_HINT_PINYIN: OnUpdateHintKind(kHintPinyin, state); return true;
    case ID_HINT_WUBI: OnUpdateHintKind(kHintWubi, state); return true;
    default: return false;
    }
}
