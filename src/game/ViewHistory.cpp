// The game's history: a row for every game that ends, the counts of a game
// in progress kept across a close, and when the statistics window may open.
#include <cstring>

#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "history/GameHistory.h"
#include "platform/CodePage.h"

namespace {

// Whether the document holds a game that its save file brings back to go
// on (a countdown comes back as no game at all).
bool GameInProgress(const CMarluneDoc& doc) { return doc.m_bRunning || doc.m_bGameOver; }

// Names the game in progress by what the save file keeps of it: the
// counters, the clock and every block's character. Loading the save file
// brings back the same values, so the key kept at the close-time save is
// found again when that game is resumed, and no other game matches it.
int64_t GameKey(const CMarluneDoc& doc)
{
    uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const int32_t fields[] = {doc.m_nGroup, doc.m_bSimpleMode, doc.m_clock.m_nTotalTenths, doc.m_nScore,
                              doc.m_nGot,   doc.m_nLost,       doc.m_nSkips,   doc.m_nLap,
                              doc.m_nHeadRow, doc.m_nCurRow,   doc.m_nCurCol};
    mix(fields, sizeof fields);
    for (const QXCharBlock& block : doc.m_blocks)
        mix(block.m_szText, sizeof block.m_szText);
    return static_cast<int64_t>(hash);
}

}  // namespace

void CMarluneView::RecordHistory(int32_t rank, const std::string& name)
{
    if (!m_pHistory)
        return;
    const CMarluneDoc& doc = *m_pDoc;
    GameRecord game;
    game.endedAt = m_pHost->clock.Now();
    game.group = doc.m_nGroup;
    game.simple = doc.m_bSimpleMode ? 1 : 0;
    game.tenths = doc.m_clock.m_nTotalTenths;
    game.score = doc.m_nScore;
    game.got = doc.m_nGot;
    game.lost = doc.m_nLost;
    game.skips = doc.m_nSkips;
    game.gotPerMinute = doc.m_nGotPerMinute;
    game.lostPerMinute = doc.m_nLostPerMinute;
    game.lap = doc.m_nLap;
    game.typeLevel = doc.m_nTypeLevel;
    game.rank = rank;
    game.hints = m_nGameHints;
    game.source = doc.m_features.GameSource();

    // Text is UTF-8 in the history; without a code page only ASCII is kept
    // as it is.
    const CodePage* codePage = doc.m_pCodePage;
    auto utf8 = [codePage](std::string_view gbk) { return codePage ? codePage->GbkToUtf8(gbk) : std::string(gbk); };
    game.name = utf8(name);

    m_pHistory->AddKeptCounts();
    CharTally& tally = m_pHistory->m_tally;
    std::vector<CharCount> chars;
    chars.reserve(tally.m_keys.size());
    for (uint16_t key : tally.m_keys) {
        uint8_t text[3];
        CharTally::Text(key, text);
        const CharTally::Counts& counts = tally.m_counts[key];
        chars.push_back(CharCount{utf8(reinterpret_cast<const char*>(text)), counts.right, counts.wrong,
                                  counts.skipped});
    }
    m_pHistory->RecordGame(game, chars);
    m_pHistory->ClearTally();
    ReportHistoryProblem();
}

void CMarluneView::KeepHistoryInProgress()
{
    if (!m_pHistory)
        return;
    if (GameInProgress(*m_pDoc))
        m_pHistory->KeepInProgress(GameKey(*m_pDoc));
    else
        m_pHistory->WritePending();
}

void CMarluneView::ResumeHistory()
{
    if (!m_pHistory)
        return;
    // The hints of a game brought back count from what is on now.
    m_nGameHints = 0;
    NoteGameHints();
    if (!GameInProgress(*m_pDoc)) {
        m_pHistory->ClearTally();
    } else if (const std::optional<GameRecord> ended = m_pHistory->Resume(GameKey(*m_pDoc))) {
        // The history has this game's end, and the save file is from before
        // it (the program ended between the two writes): it is over as it
        // ended, with its result.
        RestoreEnd(*ended);
    }
    ReportHistoryProblem();
}

void CMarluneView::RestoreEnd(const GameRecord& game)
{
    CMarluneDoc& doc = *m_pDoc;
    doc.m_nScore = game.score;
    doc.m_nGot = game.got;
    doc.m_nLost = game.lost;
    doc.m_nGotPerMinute = game.gotPerMinute;
    doc.m_nLostPerMinute = game.lostPerMinute;
    doc.m_clock.Reset(game.tenths / 600, game.tenths / 10 % 60, game.tenths % 10);
    // Its high-score entry, when it made one, dated when it ended.
    const std::optional<std::string> name =
        doc.m_pCodePage ? doc.m_pCodePage->Utf8ToGbk(game.name) : std::optional<std::string>(game.name);
    if (game.rank >= 0 && game.group == doc.m_nGroup && name) {
        const int32_t rank = RecordResult(*name);
        if (rank >= 0)
            doc.m_scores[doc.m_nGroup * (kScoreEntries / 2) + rank].m_time = static_cast<uint32_t>(game.endedAt);
    }
    doc.m_bFrozen = 1;
    doc.m_nTimerId = 0;
    FinishGame();
}

void CMarluneView::SaveSettledGame()
{
    if (!m_pHistory)
        return;
    // A failure here is left to the close-time save, which reports it.
    int error = 0;
    m_pDoc->SaveUncounted(error);
}

void CMarluneView::ReportHistoryProblem()
{
    if (!m_pHistory)
        return;
    const std::string report = m_pHistory->TakeReport();
    if (!report.empty())
        m_pHost->dialogs.MessageBox(report, MessageButtons::Ok, MessageIcon::Warning);
}

void CMarluneView::OnUpdateGameStats(CommandState& state)
{
    // Between games, or while the game waits paused; never over a countdown
    // or a game-over sequence.
    const CMarluneDoc& doc = *m_pDoc;
    state.enabled = !doc.m_bCountdown && !doc.m_bGameOver && (!doc.m_bRunning || doc.m_bPaused);
}
