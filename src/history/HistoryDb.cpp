#include "history/HistoryDb.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <functional>
#include <string>
#include <unordered_map>

#include "history/Progress.h"

#include "platform/FileSystem.h"

namespace {

// The first layout: every game and the characters of each.
constexpr char kLayout1[] = R"(
CREATE TABLE games(
  id INTEGER PRIMARY KEY,
  ended_at INTEGER NOT NULL,
  grp INTEGER NOT NULL,
  simple INTEGER NOT NULL,
  tenths INTEGER NOT NULL,
  score INTEGER NOT NULL,
  got INTEGER NOT NULL,
  lost INTEGER NOT NULL,
  skips INTEGER NOT NULL,
  got_per_minute INTEGER NOT NULL,
  lost_per_minute INTEGER NOT NULL,
  lap INTEGER NOT NULL,
  type_level INTEGER NOT NULL,
  rank INTEGER,
  name TEXT NOT NULL);
CREATE TABLE game_chars(
  game_id INTEGER NOT NULL REFERENCES games(id),
  char TEXT NOT NULL,
  right INTEGER NOT NULL,
  wrong INTEGER NOT NULL,
  skipped INTEGER NOT NULL,
  PRIMARY KEY(game_id, char)) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

// From the first layout to the second. Summing every game's characters
// each time the statistics are shown grows with the history, so the totals
// are kept per group and character as games are recorded (and summed once
// here from what the first layout holds); the index by group holds what the
// statistics chart of each game, so they are read from it alone. A game in progress when the
// program closes keeps its counts by character key, so that it is recorded
// once when it ends in a later run.
constexpr char kUpgrade1To2[] = R"(
CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute);
CREATE TABLE char_totals(
  grp INTEGER NOT NULL,
  char TEXT NOT NULL,
  right INTEGER NOT NULL,
  wrong INTEGER NOT NULL,
  skipped INTEGER NOT NULL,
  PRIMARY KEY(grp, char)) WITHOUT ROWID;
INSERT INTO char_totals
  SELECT g.grp, c.char, sum(c.right), sum(c.wrong), sum(c.skipped)
  FROM game_chars c JOIN games g ON g.id = c.game_id GROUP BY g.grp, c.char;
CREATE TABLE running_chars(
  game_key INTEGER NOT NULL,
  code INTEGER NOT NULL,
  right INTEGER NOT NULL,
  wrong INTEGER NOT NULL,
  skipped INTEGER NOT NULL,
  PRIMARY KEY(game_key, code)) WITHOUT ROWID;
PRAGMA user_version = 2;
)";

// From the second layout to the third: which of the game's own hints were
// on during each game (GameRecord::hints; 0 for every game before), in the
// index by group too, so that the statistics can tell those games apart
// from it alone.
constexpr char kUpgrade2To3[] = R"(
ALTER TABLE games ADD COLUMN hints INTEGER NOT NULL DEFAULT 0;
DROP INDEX games_by_group;
CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute, hints);
PRAGMA user_version = 3;
)";

// From the third layout to the fourth: where each game's characters came
// from, by the source's name (TextSourceName; 'texts' for every game
// before), in the index by group too, so that the statistics can tell
// practice games apart from it alone.
constexpr char kUpgrade3To4[] = R"(
ALTER TABLE games ADD COLUMN source TEXT NOT NULL DEFAULT 'texts';
DROP INDEX games_by_group;
CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute, hints, source);
PRAGMA user_version = 4;
)";

// From the fourth layout to the fifth. A game saved while in progress is
// recorded with the key it was saved under, so that a save file older than
// the game's end (a crash came between the two writes) is known not to hold
// a game still to be played.
constexpr char kUpgrade4To5[] = R"(
ALTER TABLE games ADD COLUMN game_key INTEGER;
CREATE INDEX games_by_key ON games(game_key) WHERE game_key IS NOT NULL;
PRAGMA user_version = 5;
)";

// Another copy of the program may be writing a game of its own: wait that
// long for it, never longer.
constexpr int kBusyWaitMs = 50;
// The pages the game's connection keeps cached, in KiB (SQLite's default is
// 2000). It stays open all game long and writes a few pages a game, which
// the system's own file cache serves again just as well; without the bound
// the cache grows with the file, up to 2 MB of the game's memory.
constexpr int kCacheKiB = 128;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_code = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* m_stmt = nullptr;
    int m_code;
};

// Binds the game's fields to parameters 1 to 16.
void BindGame(sqlite3_stmt* stmt, const GameRecord& game)
{
    sqlite3_bind_int64(stmt, 1, game.endedAt);
    const int32_t fields[] = {game.group, game.simple,        game.tenths,        game.score,
                              game.got,   game.lost,          game.skips,         game.gotPerMinute,
                              game.lostPerMinute, game.lap,   game.typeLevel};
    int index = 2;
    for (int32_t field : fields)
        sqlite3_bind_int(stmt, index++, field);
    if (game.rank >= 0)
        sqlite3_bind_int(stmt, index++, game.rank);
    else
        sqlite3_bind_null(stmt, index++);
    sqlite3_bind_text(stmt, index++, game.name.data(), static_cast<int>(game.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, index++, game.hints);
    const std::string_view source = TextSourceName(game.source);
    sqlite3_bind_text(stmt, index, source.data(), static_cast<int>(source.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A game's source as a query gives it. A name this version does not know
// (from a newer one) is read as the texts.
TextSource ColumnSource(sqlite3_stmt* stmt, int column)
{
    return TextSourceNamed(ColumnText(stmt, column)).value_or(TextSource::Texts);
}

// The source a filter takes, by its stored name; empty for every source.
std::string_view SourceParameter(const GameFilter& filter)
{
    return filter.source ? TextSourceName(*filter.source) : std::string_view("");
}

}  // namespace

HistoryDb::~HistoryDb() { Close(); }

void HistoryDb::Close()
{
    for (sqlite3_stmt** slot :
         {&m_insertGame, &m_insertChar, &m_addTotal, &m_dropProgress, &m_keepProgress, &m_findGame}) {
        sqlite3_finalize(*slot);
        *slot = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
    m_nVersion = 0;
}

bool HistoryDb::Fail(int code)
{
    m_nCode = code;
    const int primary = code & 0xFF;
    // SQLite keeps the system's errno for I/O errors and files it could not
    // open only; with a full disk the log or its index failing to grow
    // comes as an I/O error.
    m_nSystemError = m_db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(m_db) : 0;
    switch (primary) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: m_error = HistoryError::Damaged; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: m_error = HistoryError::Locked; break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: m_error = HistoryError::ReadOnly; break;
    case SQLITE_FULL: m_error = HistoryError::Full; break;
    default: m_error = HistoryError::Other; break;
    }
    switch (m_nSystemError) {
    case ENOSPC:
    case EDQUOT: m_error = HistoryError::Full; break;
    case EACCES:
    case EPERM:
    case EROFS: m_error = HistoryError::ReadOnly; break;
    default:
        // The log's index could not grow; or an I/O error that came without
        // the system's reason, on a disk that has no room left.
        if (code == SQLITE_IOERR_SHMSIZE || (primary == SQLITE_IOERR && m_nSystemError == 0 && NoRoomLeft()))
            m_error = HistoryError::Full;
        break;
    }
    m_strError = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    return false;
}

bool HistoryDb::NoRoomLeft() const
{
    struct statvfs disk {};
    return !m_strPath.empty() && ::statvfs(DirectoryOf(m_strPath).c_str(), &disk) == 0 && disk.f_bavail == 0;
}

std::string HistoryDb::Reason() const
{
    switch (m_error) {
    case HistoryError::None: return {};
    case HistoryError::Damaged: return "文件已损坏。";
    case HistoryError::Locked: return "文件正被其他程序使用。";
    case HistoryError::Full: return FileErrorReason(ENOSPC);
    case HistoryError::Newer: return "文件来自更新版本的程序。";
    case HistoryError::ReadOnly:
    case HistoryError::Other: break;
    }
    if (m_nSystemError != 0)
        return FileErrorReason(m_nSystemError, "读写磁盘时出错。");
    switch (m_nCode & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return FileErrorReason(EACCES);
    case SQLITE_CANTOPEN: return "无法打开文件。";
    case SQLITE_IOERR: return FileErrorReason(EIO);
    case SQLITE_NOMEM: return "内存不足。";
    case SQLITE_OK: return "文件未打开。";
    default: return "数据库出错（错误代码 " + std::to_string(m_nCode) + "）。";
    }
}

bool HistoryDb::Exec(const char* sql)
{
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(code);
}

bool HistoryDb::Open(const std::string& path, Mode mode)
{
    Close();
    m_strPath = path;
    m_error = HistoryError::None;
    m_strError.clear();
    m_nCode = SQLITE_OK;
    m_nSystemError = 0;
    const int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int code = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    bool ok = ReadVersion();
    if (ok && mode == Mode::ReadWrite) {
        // WAL: a commit appends to the log, and a reader never blocks the
        // game's writes. FULL synchronisation has each commit on the disk
        // before the save file that follows a game's end replaces the old
        // one, so that a power cut between the two cannot leave a save file
        // that has the game ended and a history that lacks it.
        ok = Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;") &&
             Exec(("PRAGMA cache_size = -" + std::to_string(kCacheKiB)).c_str()) && CreateOrUpgrade();
    }
    if (!ok) {
        const HistoryError error = m_error;
        const std::string text = m_strError;
        const int codes[] = {m_nCode, m_nSystemError};
        Close();
        m_error = error;
        m_strError = text;
        m_nCode = codes[0];
        m_nSystemError = codes[1];
    }
    return ok;
}

bool HistoryDb::ReadVersion()
{
    // Reading the version reads the file's header and first page, so a file
    // that is no database fails here.
    Statement version(m_db, "PRAGMA user_version");
    if (version.m_code != SQLITE_OK)
        return Fail(version.m_code);
    int code = sqlite3_step(version.m_stmt);
    if (code != SQLITE_ROW)
        return Fail(code);
    m_nVersion = sqlite3_column_int(version.m_stmt, 0);

    if (m_nVersion == 0) {
        // Version 0 is an empty file, or a database of something else.
        Statement tables(m_db, "SELECT count(*) FROM sqlite_schema");
        if (tables.m_code != SQLITE_OK)
            return Fail(tables.m_code);
        code = sqlite3_step(tables.m_stmt);
        if (code != SQLITE_ROW)
            return Fail(code);
        if (sqlite3_column_int(tables.m_stmt, 0) != 0) {
            m_error = HistoryError::Damaged;
            m_strError = "not a history database";
            return false;
        }
    }
    return true;
}

bool HistoryDb::Step(sqlite3_stmt* stmt)
{
    if (!stmt)
        return false;
    const int code = sqlite3_step(stmt);
    return code == SQLITE_DONE || Fail(code);
}

bool HistoryDb::Finish(bool ok)
{
    if (ok && Exec("COMMIT"))
        return true;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool HistoryDb::CreateOrUpgrade()
{
    if (m_nVersion > kSchemaVersion)
        return true;  // read as it is, never written (see Writable)
    if (m_nVersion == kSchemaVersion)
        return true;
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = ReadVersion();  // another copy may have done it meanwhile
    if (ok && m_nVersion == 0)
        ok = Exec(kLayout1) && ReadVersion();
    if (ok && m_nVersion == 1)
        ok = Exec(kUpgrade1To2) && ReadVersion();
    if (ok && m_nVersion == 2)
        ok = Exec(kUpgrade2To3) && ReadVersion();
    if (ok && m_nVersion == 3)
        ok = Exec(kUpgrade3To4) && ReadVersion();
    if (ok && m_nVersion == 4)
        ok = Exec(kUpgrade4To5) && ReadVersion();
    return Finish(ok);
}

bool HistoryDb::Writable()
{
    if (!m_db) {
        m_error = HistoryError::Other;
        m_nCode = SQLITE_OK;
        m_nSystemError = 0;
        m_strError = "not open";
        return false;
    }
    if (m_nVersion > kSchemaVersion) {
        m_error = HistoryError::Newer;
        m_strError = "written by a newer version";
        return false;
    }
    return true;
}

sqlite3_stmt* HistoryDb::Prepared(sqlite3_stmt*& slot, const char* sql)
{
    if (!slot) {
        const int code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
        if (code != SQLITE_OK) {
            Fail(code);
            return nullptr;
        }
    }
    sqlite3_reset(slot);
    sqlite3_clear_bindings(slot);
    return slot;
}

bool HistoryDb::Insert(const FinishedGame& finished)
{
    const GameRecord& game = finished.game;
    sqlite3_stmt* insert = Prepared(
        m_insertGame,
        "INSERT INTO games(ended_at, grp, simple, tenths, score, got, lost, skips, got_per_minute, "
        "lost_per_minute, lap, type_level, rank, name, hints, source, game_key) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, "
        "?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
    if (!insert)
        return false;
    BindGame(insert, game);
    if (finished.savedKey)
        sqlite3_bind_int64(insert, 17, *finished.savedKey);
    if (!Step(insert))
        return false;
    const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
    for (const CharCount& c : finished.chars) {
        sqlite3_stmt* chars = Prepared(
            m_insertChar, "INSERT INTO game_chars(game_id, char, right, wrong, skipped) VALUES(?1, ?2, ?3, ?4, ?5)");
        sqlite3_stmt* total =
            chars ? Prepared(m_addTotal,
                             "INSERT INTO char_totals(grp, char, right, wrong, skipped) VALUES(?1, ?2, ?3, ?4, ?5) "
                             "ON CONFLICT(grp, char) DO UPDATE SET right = right + excluded.right, "
                             "wrong = wrong + excluded.wrong, skipped = skipped + excluded.skipped")
                  : nullptr;
        if (!total)
            return false;
        sqlite3_bind_int64(chars, 1, id);
        sqlite3_bind_int(total, 1, game.group);
        for (sqlite3_stmt* stmt : {chars, total}) {
            sqlite3_bind_text(stmt, 2, c.ch.data(), static_cast<int>(c.ch.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 3, c.right);
            sqlite3_bind_int64(stmt, 4, c.wrong);
            sqlite3_bind_int64(stmt, 5, c.skipped);
        }
        if (!Step(chars) || !Step(total))
            return false;
    }
    return true;
}

bool HistoryDb::IsStored(const GameRecord& game, bool& stored)
{
    sqlite3_stmt* find = Prepared(
        m_findGame,
        "SELECT count(*) FROM games WHERE grp = ?2 AND ended_at = ?1 AND tenths = ?4 AND score = ?5 AND got = ?6 "
        "AND lost = ?7 AND skips = ?8 AND name = ?14");
    if (!find)
        return false;
    BindGame(find, game);
    const int code = sqlite3_step(find);
    stored = code == SQLITE_ROW && sqlite3_column_int(find, 0) > 0;
    sqlite3_reset(find);
    return code == SQLITE_ROW || Fail(code);
}

bool HistoryDb::Write(const std::vector<FinishedGame>& games, const CharTally* inProgress, int64_t key)
{
    if (!Writable() || !Exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (const FinishedGame& finished : games) {
        bool stored = false;
        ok = ok && (!finished.tried || IsStored(finished.game, stored)) && (stored || Insert(finished));
    }
    ok = ok && Step(Prepared(m_dropProgress, "DELETE FROM running_chars"));
    for (uint16_t code : inProgress ? inProgress->m_keys : std::vector<uint16_t>{}) {
        if (!ok)
            break;
        sqlite3_stmt* insert = Prepared(m_keepProgress,
            "INSERT INTO running_chars(game_key, code, right, wrong, skipped) VALUES(?1, ?2, ?3, ?4, ?5)");
        if (!insert) {
            ok = false;
            break;
        }
        const CharTally::Counts& counts = inProgress->m_counts[code];
        sqlite3_bind_int64(insert, 1, key);
        sqlite3_bind_int(insert, 2, code);
        sqlite3_bind_int64(insert, 3, counts.right);
        sqlite3_bind_int64(insert, 4, counts.wrong);
        sqlite3_bind_int64(insert, 5, counts.skipped);
        ok = Step(insert);
    }
    return Finish(ok);
}

bool HistoryDb::RecordGame(const GameRecord& game, const std::vector<CharCount>& chars)
{
    const std::vector<FinishedGame> games(1, FinishedGame{game, chars, std::nullopt, false});
    return Write(games, nullptr, 0);
}

bool HistoryDb::KeepInProgress(int64_t key, const CharTally& tally) { return Write({}, &tally, key); }

bool HistoryDb::FindEnded(int64_t key, std::optional<GameRecord>& ended)
{
    ended.reset();
    if (m_db && m_nVersion < 5)
        return true;  // the older layouts kept no keys
    std::vector<GameRecord> games;
    if (!ReadGamesWhere("WHERE game_key = ?1 LIMIT 1", key, games))
        return false;
    if (!games.empty())
        ended = std::move(games.front());
    return true;
}

bool HistoryDb::Select(const std::string& sql, const std::vector<SqlValue>& params,
                       const std::function<void(sqlite3_stmt*)>& row)
{
    if (!m_db) {
        m_error = HistoryError::Other;
        m_nCode = SQLITE_OK;
        m_nSystemError = 0;
        m_strError = "not open";
        return false;
    }
    Statement select(m_db, sql.c_str());
    if (select.m_code != SQLITE_OK)
        return Fail(select.m_code);
    int index = 1;
    for (const SqlValue& param : params) {
        if (const auto* number = std::get_if<int64_t>(&param))
            sqlite3_bind_int64(select.m_stmt, index, *number);
        else if (const auto* text = std::get_if<std::string_view>(&param))
            // A text of no bytes is bound as one, never as NULL.
            sqlite3_bind_text(select.m_stmt, index, text->empty() ? "" : text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        ++index;
    }
    int code;
    while ((code = sqlite3_step(select.m_stmt)) == SQLITE_ROW)
        row(select.m_stmt);
    return code == SQLITE_DONE || Fail(code);
}

bool HistoryDb::ReadInProgress(int64_t key, CharTally& tally, bool& matched)
{
    matched = false;
    if (m_db && m_nVersion < 2)
        return true;  // the first layout kept no game in progress
    return Select("SELECT code, right, wrong, skipped FROM running_chars WHERE game_key = ?1", {key},
                  [&](sqlite3_stmt* s) {
                      matched = true;
                      CharTally::Counts counts;
                      counts.right = static_cast<uint32_t>(sqlite3_column_int64(s, 1));
                      counts.wrong = static_cast<uint32_t>(sqlite3_column_int64(s, 2));
                      counts.skipped = static_cast<uint32_t>(sqlite3_column_int64(s, 3));
                      tally.Add(static_cast<uint16_t>(sqlite3_column_int(s, 0)), counts);
                  });
}

bool HistoryDb::ReadGames(int32_t group, std::vector<GameRecord>& games)
{
    // One group's games come in order from the index by group and time.
    return ReadGamesWhere(
        group < 0 ? "WHERE ?1 < 0 ORDER BY ended_at, id" : "WHERE grp = ?1 ORDER BY grp, ended_at, id", group, games);
}

bool HistoryDb::ReadGamesWhere(const char* where, int64_t param, std::vector<GameRecord>& games)
{
    games.clear();
    // Layouts before the third (read, not upgraded) knew no hints.
    const std::string sql =
        std::string("SELECT ended_at, grp, simple, tenths, score, got, lost, skips, got_per_minute, lost_per_minute, "
                    "lap, type_level, rank, name, ") +
        HintsColumn() + ", " + SourceColumn() + " FROM games " + where;
    return Select(sql, {param}, [&](sqlite3_stmt* s) {
        GameRecord& game = games.emplace_back();
        game.endedAt = sqlite3_column_int64(s, 0);
        int32_t* fields[] = {&game.group, &game.simple,       &game.tenths,        &game.score,
                             &game.got,   &game.lost,         &game.skips,         &game.gotPerMinute,
                             &game.lostPerMinute, &game.lap,  &game.typeLevel};
        int column = 1;
        for (int32_t* field : fields)
            *field = sqlite3_column_int(s, column++);
        game.rank = sqlite3_column_type(s, column) == SQLITE_NULL ? -1 : sqlite3_column_int(s, column);
        game.name = ColumnText(s, column + 1);
        game.hints = sqlite3_column_int(s, column + 2);
        game.source = ColumnSource(s, column + 3);
    });
}

const char* HistoryDb::HintsColumn() const { return m_nVersion >= 3 ? "hints" : "0"; }

const char* HistoryDb::SourceColumn() const { return m_nVersion >= 4 ? "source" : "'texts'"; }

bool HistoryDb::ReadProgress(const GameFilter& filter, std::vector<GameRecord>& games)
{
    games.clear();
    return Select(std::string("SELECT ended_at, tenths, got, lost, skips, got_per_minute, ") + HintsColumn() + ", " +
                      SourceColumn() + " FROM games WHERE grp = ?1 AND ended_at >= ?2 AND (?3 = '' OR " +
                      SourceColumn() + " = ?3) AND (?4 < 0 OR (" + HintsColumn() +
                      " != 0) = ?4) ORDER BY grp, ended_at",
                  {filter.group, filter.since, SourceParameter(filter), filter.hints}, [&](sqlite3_stmt* s) {
                      GameRecord& game = games.emplace_back();
                      game.endedAt = sqlite3_column_int64(s, 0);
                      game.group = filter.group;
                      game.tenths = sqlite3_column_int(s, 1);
                      game.got = sqlite3_column_int(s, 2);
                      game.lost = sqlite3_column_int(s, 3);
                      game.skips = sqlite3_column_int(s, 4);
                      game.gotPerMinute = sqlite3_column_int(s, 5);
                      game.hints = sqlite3_column_int(s, 6);
                      game.source = ColumnSource(s, 7);
                  });
}

bool HistoryDb::ReadCharTotals(const GameFilter& filter, size_t limit, std::vector<CharCount>& totals)
{
    totals.clear();
    auto readInto = [](std::vector<CharCount>& into) {
        return [&into](sqlite3_stmt* s) {
            CharCount& c = into.emplace_back();
            c.ch = ColumnText(s, 0);
            c.right = sqlite3_column_int64(s, 1);
            c.wrong = sqlite3_column_int64(s, 2);
            c.skipped = sqlite3_column_int64(s, 3);
        };
    };
    if (m_nVersion >= 2 && filter.since == 0 && !filter.source && filter.hints < 0) {
        // The totals of all the games, kept as they are recorded.
        const std::string order =
            limit ? " HAVING sum(wrong) + sum(skipped) > 0 ORDER BY sum(wrong) + sum(skipped) DESC, char LIMIT ?2"
                  : " ORDER BY char";
        std::vector<SqlValue> params{filter.group};
        if (limit)
            params.push_back(static_cast<int64_t>(limit));
        return Select("SELECT char, sum(right), sum(wrong), sum(skipped) FROM char_totals WHERE ?1 < 0 OR grp = ?1 "
                      "GROUP BY char" +
                          order,
                      params, readInto(totals));
    }
    // Those of some of the games (or of the first layout, which kept none: a
    // file opened only for reading is not upgraded) are summed from the
    // games' characters: the games first, by the index of group and time,
    // then the characters of each; summed here, since SQLite's grouping of
    // a few hundred thousand rows costs several times more.
    std::vector<CharCount> rows;
    const std::string hints = m_nVersion >= 3 ? "g.hints" : "0";
    if (!Select(std::string("SELECT c.char, c.right, c.wrong, c.skipped FROM games g CROSS JOIN game_chars c "
                            "ON c.game_id = g.id WHERE (?1 < 0 OR g.grp = ?1) AND g.ended_at >= ?2 AND (?3 = '' OR ") +
                    SourceColumn() + " = ?3) AND (?4 < 0 OR (" + hints + " != 0) = ?4)",
                {filter.group, filter.since, SourceParameter(filter), filter.hints}, readInto(rows)))
        return false;
    std::unordered_map<std::string, size_t> indexOf;
    for (CharCount& row : rows) {
        const auto [found, added] = indexOf.emplace(row.ch, totals.size());
        if (added) {
            totals.push_back(std::move(row));
            continue;
        }
        CharCount& total = totals[found->second];
        total.right += row.right;
        total.wrong += row.wrong;
        total.skipped += row.skipped;
    }
    totals = limit ? MostMissed(totals, limit) : InCodeOrder(std::move(totals));
    return true;
}
