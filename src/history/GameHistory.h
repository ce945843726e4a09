#pragma once
// The game's side of the history: the counts of the running game, and the
// writes at its end and at the close-time save. The database is opened at
// its first use, the first write: resuming a game only looks up whether the
// history holds it as ended already (opening the file for that moment) and
// notes which counts to bring back, so a start-up holds no database open.
// Nothing here may stop the game: a game that cannot be written is kept and
// goes with the next write that succeeds, and the problem is reported once
// per run of the program; a damaged file is moved aside and a new one
// started.
#include <optional>
#include <string>
#include <vector>

#include "history/CharTally.h"
#include "history/HistoryDb.h"

// The history's file name, in the directory of the save file.
constexpr const char* kHistoryFile = "history.sqlite";

class GameHistory {
public:
    explicit GameHistory(std::string path) : m_strPath(std::move(path)) {}

    // Records a finished game; its characters are `chars`. The games that
    // earlier writes could not store go with it; when this write fails too,
    // all of them wait for the next one.
    bool RecordGame(const GameRecord& game, const std::vector<CharCount>& chars);
    // Keeps the tally as the counts of the game in progress, under `key`
    // (the save file now holds the game under it), and writes the games
    // still waiting.
    bool KeepInProgress(int64_t key);
    // Writes the games still waiting, when there are any.
    bool WritePending();
    // Starts the tally afresh for a game resumed from the save file, which
    // holds it under `key`; the counts kept under `key` are added to it at
    // the first write (AddKeptCounts), when there are any. When the history
    // holds that game as ended already (the save file is older than its
    // end), returns it as it ended: it is not to be played again.
    std::optional<GameRecord> Resume(int64_t key);
    // Adds the counts kept for the resumed game to the tally, once; they
    // must be in it before it is read for a write.
    void AddKeptCounts();
    // Forgets the tally, any counts still to be brought back into it, and
    // the key the save file held the game under.
    void ClearTally();
    // The totals per character of a group's recorded games (the practice of
    // the missed characters reads them): none when there is no history yet,
    // which is not created for it, or when it cannot be read (a problem
    // reported as a write's would be).
    std::vector<CharCount> ReadCharTotals(int32_t group);

    // The problem to show the player, the first time there is one in this
    // run; empty otherwise.
    std::string TakeReport();

    std::string m_strPath;
    CharTally m_tally;
    // The key of the resumed game whose kept counts are still to be added.
    int64_t m_nKeptKey = 0;
    bool m_bKeptPending = false;
    // The key under which the save file holds the game in progress, once
    // it has been saved (or was resumed); the game's row carries it.
    std::optional<int64_t> m_savedKey;
    // Finished games that no write has stored yet, oldest first.
    std::vector<FinishedGame> m_pending;
    HistoryDb m_db;
    // Where the last damaged file went.
    std::string m_strDamagedPath;
    std::string m_strReport;  // waiting to be shown
    bool m_bReported = false;

private:
    // Opens the database unless it is open; moves a damaged file aside.
    bool Ready();
    // Runs a write; a file found damaged by it is moved aside and the write
    // tried once more on a new one.
    template <typename Action>
    bool Run(Action write);
    // Writes the waiting games and the counts of the game in progress (none:
    // forgets them); the games stay waiting when it fails.
    bool Write(const CharTally* inProgress, int64_t key);
    // The game saved under `key`, when the history holds it as ended.
    std::optional<GameRecord> FindEnded(int64_t key);
    bool MoveAside();
    bool Problem();
};
