#pragma once
// The history database: every finished game with its characters, running
// totals per character, and the counts of a game still in progress when the
// program closed. An SQLite file in WAL mode; every game is written in one
// transaction; the layout's version is kept in `user_version`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/CharTally.h"
#include "history/GameFilter.h"
#include "history/GameRecord.h"

struct sqlite3;
struct sqlite3_stmt;

// Why the last call failed.
enum class HistoryError {
    None,
    Damaged,   // not a database, or a damaged one
    Locked,    // another program holds it
    ReadOnly,  // the file or its directory cannot be written (or opened)
    Full,      // the disk is full
    Newer,     // written by a newer version of the program: left as it is
    Other,
};

// A finished game on its way into the history.
struct FinishedGame {
    GameRecord game;
    std::vector<CharCount> chars;
    // The key under which the save file last held the game while it was in
    // progress, when it did; a save file holding it under that key is older
    // than the game's end.
    std::optional<int64_t> savedKey;
    // Set once a write of it has failed: a commit reported as failed may
    // still have reached the file, so the next write looks for it first.
    bool tried = false;
};

class HistoryDb {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // 1: games and their characters. 2: running totals per group and
    // character, an index of the games by group, and the counts of a game in
    // progress. 3: which of the game's own hints were on in each game. 4:
    // where each game's characters came from (its TextSource). 5: the key
    // under which the save file held a game while it was in progress.
    static constexpr int32_t kSchemaVersion = 5;

    HistoryDb() = default;
    ~HistoryDb();
    HistoryDb(const HistoryDb&) = delete;
    HistoryDb& operator=(const HistoryDb&) = delete;

    // Opens the file; for writing also creates it, or brings an older layout
    // up to date. False on failure, with m_error saying why.
    bool Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // In one transaction: stores the finished games with their characters
    // (one marked as tried that is there already is left as it is) and adds
    // these to the totals, then replaces the stored game in progress by the
    // counts of `inProgress` under `key` (none: forgets it).
    bool Write(const std::vector<FinishedGame>& games, const CharTally* inProgress, int64_t key);
    // Stores one finished game and forgets the game in progress.
    bool RecordGame(const GameRecord& game, const std::vector<CharCount>& chars);
    // Replaces the stored game in progress by the tally's counts under `key`.
    bool KeepInProgress(int64_t key, const CharTally& tally);
    // The game that the save file held under `key` while in progress, as
    // stored when it finished since; `ended` stays empty when it has not.
    bool FindEnded(int64_t key, std::optional<GameRecord>& ended);
    // Adds the stored counts of the game in progress to `tally` when it was
    // kept under `key`; `matched` says whether it was.
    bool ReadInProgress(int64_t key, CharTally& tally, bool& matched);

    // The games of a group (-1: all), oldest first.
    bool ReadGames(int32_t group, std::vector<GameRecord>& games);
    // What the statistics chart of the filter's games (of one group),
    // oldest first: the time, the counters, GOT per minute and the hints
    // and the source of each (the other fields stay empty).
    bool ReadProgress(const GameFilter& filter, std::vector<GameRecord>& games);
    // Totals per character of the filter's games (group -1: all groups
    // together). With a limit, the characters missed most often (wrong and
    // skipped), most first, leaving out those never missed; without, every
    // character in code order.
    bool ReadCharTotals(const GameFilter& filter, size_t limit, std::vector<CharCount>& totals);
    bool ReadCharTotals(int32_t group, size_t limit, std::vector<CharCount>& totals)
    {
        return ReadCharTotals(GameFilter{group}, limit, totals);
    }

    sqlite3* m_db = nullptr;
    std::string m_strPath;   // the file last opened
    int32_t m_nVersion = 0;  // the layout found (after any upgrade)
    HistoryError m_error = HistoryError::None;
    std::string m_strError;  // SQLite's own words, for the developer tools
    int m_nCode = 0;         // SQLite's extended result code
    int m_nSystemError = 0;  // the errno behind an I/O error, when there is one

    // The player's words for why the last call failed, ending in "。".
    std::string Reason() const;

private:
    bool Fail(int code);
    // The games that a query's `where` (ORDER and LIMIT too, with ?1 as
    // `param`) selects.
    bool ReadGamesWhere(const char* where, int64_t param, std::vector<GameRecord>& games);
    // Whether the disk of the file has no room left.
    bool NoRoomLeft() const;
    // Inserts one finished game with its characters, adding them to the
    // totals; inside a transaction.
    bool Insert(const FinishedGame& finished);
    // Whether a finished game is stored already (same end, group, clock,
    // counters and name).
    bool IsStored(const GameRecord& game, bool& stored);
    bool Exec(const char* sql);
    // Runs a statement that returns no rows; false (the error noted) when it
    // could not be prepared or failed.
    bool Step(sqlite3_stmt* stmt);
    // Ends a transaction begun with BEGIN IMMEDIATE: commits when everything
    // in it went well, rolls back otherwise.
    bool Finish(bool ok);
    bool ReadVersion();
    bool CreateOrUpgrade();
    // A statement prepared once and kept for the connection's lifetime.
    sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql);
    bool Writable();
    // A query's parameter: a number or a text.
    using SqlValue = std::variant<int64_t, std::string_view>;
    // Runs a query with parameters ?1, ?2, ..., handing each row to `row`.
    bool Select(const std::string& sql, const std::vector<SqlValue>& params,
                const std::function<void(sqlite3_stmt*)>& row);
    // What a query selects for the games' hints: the column, or 0 in a
    // layout from before it.
    const char* HintsColumn() const;
    // The same for the games' sources: the column, or the texts' name.
    const char* SourceColumn() const;

    sqlite3_stmt* m_insertGame = nullptr;
    sqlite3_stmt* m_insertChar = nullptr;
    sqlite3_stmt* m_addTotal = nullptr;
    sqlite3_stmt* m_dropProgress = nullptr;
    sqlite3_stmt* m_keepProgress = nullptr;
    sqlite3_stmt* m_findGame = nullptr;
};
