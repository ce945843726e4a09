#pragma once
// The game's side of the history: the counts of the running game, and the
// writes at its end and at the close-time save. The database is opened at
// its first use. Nothing here may stop the game: a write that fails is
// given up, and the problem is reported once per run of the program; a
// damaged file is moved aside and a new one started.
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
    // Starts the tally from the counts kept under `key` (a game resumed
    // from the save file), or from nothing when there are none.
    void Resume(int64_t key);

    // The problem to show the player, the first time there is one in this
    // run; empty otherwise.
    std::string TakeReport();

    std::string m_strPath;
    CharTally m_tally;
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
