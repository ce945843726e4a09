#pragma once
// The game's side of the history: the counts of the running game, and the
// writes at its end and at the close-time save. The database is opened at
// its first use, the first write: resuming a game only notes which counts
// to bring back then, so a start-up opens no database. Nothing here may
// stop the game: a write that fails is given up, and the problem is
// reported once per run of the program; a damaged file is moved aside and a
// new one started.
#include <string>
#include <vector>

#include "history/CharTally.h"
#include "history/HistoryDb.h"

// The history's file name, in the directory of the save file.
constexpr const char* kHistoryFile = "history.sqlite";

class GameHistory {
public:
    explicit GameHistory(std::string path) : m_strPath(std::move(path)) {}

    // Records a finished game; its characters are `chars`.
    bool RecordGame(const GameRecord& game, const std::vector<CharCount>& chars);
    // Keeps the tally as the counts of the game in progress, under `key`.
    bool KeepInProgress(int64_t key);
    // Starts the tally afresh for a game resumed from the save file; the
    // counts kept under `key` are added to it at the first write
    // (AddKeptCounts), when there are any.
    void Resume(int64_t key);
    // Adds the counts kept for the resumed game to the tally, once; they
    // must be in it before it is read for a write.
    void AddKeptCounts();
    // Forgets the tally, and any counts still to be brought back into it.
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
    template <typename Write>
    bool Run(Write write);
    bool MoveAside();
    bool Problem();
};
