#include "history/GameHistory.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool GameHistory::Ready()
{
    if (m_db.IsOpen())
        return true;
    if (m_db.Open(m_strPath, HistoryDb::Mode::ReadWrite))
        return true;
    if (m_db.m_error == HistoryError::Damaged && MoveAside() && m_db.Open(m_strPath, HistoryDb::Mode::ReadWrite))
        return true;
    return Problem();
}

template <typename Action>
bool GameHistory::Run(Action write)
{
    if (!Ready())
        return false;
    if (write())
        return true;
    if (m_db.m_error == HistoryError::Damaged) {
        m_db.Close();
        if (MoveAside() && m_db.Open(m_strPath, HistoryDb::Mode::ReadWrite) && write())
            return true;
    }
    return Problem();
}

bool GameHistory::RecordGame(const GameRecord& game, const std::vector<CharCount>& chars)
{
    m_pending.push_back(FinishedGame{game, chars, m_savedKey});
    m_savedKey.reset();
    return Write(nullptr, 0);
}

bool GameHistory::KeepInProgress(int64_t key)
{
    AddKeptCounts();
    m_savedKey = key;
    return Write(&m_tally, key);
}

bool GameHistory::WritePending() { return m_pending.empty() || Write(nullptr, 0); }

bool GameHistory::Write(const CharTally* inProgress, int64_t key)
{
    if (Run([&] { return m_db.Write(m_pending, inProgress, key); })) {
        m_pending.clear();
        return true;
    }
    for (FinishedGame& finished : m_pending)
        finished.tried = true;
    // The connection may be left in a state that fails every later write
    // (a lock of the log's index lost part way, a rollback that failed too):
    // the next write starts on a new one.
    m_db.Close();
    return false;
}

std::optional<GameRecord> GameHistory::Resume(int64_t key)
{
    ClearTally();
    if (std::optional<GameRecord> ended = FindEnded(key))
        return ended;
    m_nKeptKey = key;
    m_bKeptPending = true;
    m_savedKey = key;
    return std::nullopt;
}

std::optional<GameRecord> GameHistory::FindEnded(int64_t key)
{
    for (const FinishedGame& finished : m_pending)
        if (finished.savedKey == key)
            return finished.game;
    std::optional<GameRecord> ended;
    if (m_db.IsOpen()) {
        m_db.FindEnded(key, ended);
        return ended;
    }
    if (!Exists(m_strPath))
        return std::nullopt;
    // Open for this one look only. When the file cannot be read the game
    // is resumed; a damaged file is left to the first write.
    HistoryDb reader;
    if (reader.Open(m_strPath, HistoryDb::Mode::ReadOnly))
        reader.FindEnded(key, ended);
    return ended;
}

void GameHistory::AddKeptCounts()
{
    if (!m_bKeptPending)
        return;
    // Cleared before the read, which may add some rows and then fail; a second attempt would count
    // those twice.
    m_bKeptPending = false;
    bool matched = false;
    // A damaged file is left to the write that follows, which moves it
    // aside and starts a new one.
    if (Ready() && !m_db.ReadInProgress(m_nKeptKey, m_tally, matched) && m_db.m_error != HistoryError::Damaged)
        Problem();
}

std::vector<CharCount> GameHistory::ReadCharTotals(int32_t group)
{
    std::vector<CharCount> totals;
    if (!m_db.IsOpen() && !Exists(m_strPath))
        return totals;
    if (Ready() && !m_db.ReadCharTotals(group, 0, totals)) {
        totals.clear();
        Problem();
    }
    return totals;
}

void GameHistory::ClearTally()
{
    m_tally.Clear();
    m_bKeptPending = false;
    m_savedKey.reset();
}

bool GameHistory::MoveAside()
{
    // The first free name of history.sqlite.damaged, .damaged-2, ...; the
    // log and its index travel with the file so that nothing of it is lost.
    std::string aside = m_strPath + ".damaged";
    // With .damaged and .damaged-2 taken, this settles on .damaged-3; a lone log also blocks a
    // name, because rename would replace it.
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n)
        aside = m_strPath + ".damaged-" + std::to_string(n);
    if (std::rename(m_strPath.c_str(), aside.c_str()) != 0)
        return false;
    for (const char* suffix : {"-wal", "-shm"})
        if (Exists(m_strPath + suffix))
            std::rename((m_strPath + suffix).c_str(), (aside + suffix).c_str());
    m_strDamagedPath = aside;
    if (!m_bReported && m_strReport.empty())
        m_strReport = "成绩历史文件已损坏，已改名为“" + aside + "”保留，并开始了一个新的历史文件。";
    return true;
}

bool GameHistory::Problem()
{
    if (m_bReported || !m_strReport.empty())
        return false;
    const std::string file = "成绩历史文件“" + m_strPath + "”";
    switch (m_db.m_error) {
    case HistoryError::Damaged: m_strReport = file + "已损坏，也无法改名保留。"; break;
    case HistoryError::Locked: m_strReport = file + "正被其他程序使用，无法写入。"; break;
    case HistoryError::Full: m_strReport = "磁盘已满，无法写入" + file + "。"; break;
    case HistoryError::Newer: m_strReport = file + "来自更新版本的程序，本程序不会改动它。"; break;
    default: m_strReport = "无法写入" + file + "，原因：" + m_db.Reason(); break;
    }
    m_strReport +=
        "游戏照常进行；没能记入历史的成绩先保留着，等到能写入时一并补记（到程序关闭时仍不能写入的就不再记入）。"
        "本次运行中不再提示。";
    return false;
}

std::string GameHistory::TakeReport()
{
    if (m_bReported || m_strReport.empty())
        return {};
    // Later calls return at the check above, so the moved-from string is not read again.
    m_bReported = true;
    return std::move(m_strReport);
}
