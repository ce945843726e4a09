// The history database on real files in a temporary directory: games and
// their characters written and read back, the upgrade from the first
// layout, and files that are damaged, locked or cannot be written.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "history/CommonCharacters.h"
#include "history/GameHistory.h"
#include "history/HistoryDb.h"
#include "history/Progress.h"
#include "platform/CodePage.h"
#include "support/FirstHistoryLayout.h"

namespace fs = std::filesystem;

// Readable failures: a game as its fields, a character with its counts.
void PrintTo(const GameRecord& g, std::ostream* os)
{
    *os << "{" << g.endedAt << " group " << g.group << " simple " << g.simple << " tenths " << g.tenths << " score "
        << g.score << " got " << g.got << " lost " << g.lost << " skips " << g.skips << " per minute " << g.gotPerMinute
        << "/" << g.lostPerMinute << " lap " << g.lap << " level " << g.typeLevel << " rank " << g.rank << " name '"
        << g.name << "' hints " << g.hints << " source " << TextSourceName(g.source) << "}";
}
// Counts in the order right, wrong, skipped: {'a' 10/2/0}.
void PrintTo(const CharCount& c, std::ostream* os)
{
    *os << "{'" << c.ch << "' " << c.right << "/" << c.wrong << "/" << c.skipped << "}";
}

namespace {

// Gives each test a directory of its own and a path in it where no file exists yet. Sql() and
// Value() open and close a connection for each call, so they see what has been committed to the
// file, not what the object under test holds in memory, and leave no lock behind.
class History : public testing::Test {
protected:
    History()
    {
        std::string pattern = (fs::temp_directory_path() / "marlune-history-XXXXXX").string();
        // mkdtemp replaces the X's inside the string, which is why the pattern is a variable that
        // can be written to.
        m_dir = mkdtemp(pattern.data());
        m_path = (m_dir / "history.sqlite").string();
    }
    ~History() override
    {
        // Emptying the directory needs the right to write in it, whatever a test has set.
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }

    // Runs SQL on a connection of the test's own.
    void Sql(const std::string& sql)
    {
        sqlite3* db = nullptr;
        // A failed assertion leaves just this helper; the test that called it runs on and is
        // marked as failed.
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // Null after a success, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // A column (the first unless told) of the first row of a query, as text.
    std::string Value(const std::string& sql, int column = 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        // Stands if the SQL cannot be prepared. Otherwise the result is the text, "(null)" for a
        // NULL column or "(none)" for no row, so a comparison tells the four apart.
        std::string value = "(error)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int code = sqlite3_step(stmt);
            value = code == SQLITE_ROW && sqlite3_column_text(stmt, column)
                        ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))
                        : (code == SQLITE_ROW ? "(null)" : "(none)");
        }
        // Before closing: sqlite3_close refuses while a statement is still open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    std::string Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
    std::string m_path;
};

// A game ended a minute after the one made before it.
GameRecord Game(int32_t group, int32_t got, int32_t rank, std::string name)
{
    // Shared by the tests of a process: the first game ends at 1766000060, the next at 1766000120.
    // No two games end at the same time, and the order of making them is the order of their ends.
    static int64_t endedAt = 1766000000;
    GameRecord game;
    game.endedAt = endedAt += 60;
    game.group = group;
    game.simple = group;
    game.tenths = 1234;
    game.score = got - 7;
    game.got = got;
    // Made of 3 wrong characters at one point and 2 skips at two points each.
    game.lost = -7;
    game.skips = 2;
    // Whole numbers, cut towards zero: 40 characters give 24000 / 1235 = 19, and the -7 lost give
    // -4200 / 1235 = -3.
    game.gotPerMinute = got * 600 / 1235;
    game.lostPerMinute = -7 * 600 / 1235;
    game.lap = 3;
    game.typeLevel = 1;
    game.rank = rank;
    game.name = std::move(name);
    return game;
}

// Three games in two groups differ in rank, name, hints and source, so a column mixed up on the
// way in or out shows in the comparison. The second half looks at the raw file, whose layout other
// readers depend on.
TEST_F(History, GamesAndCharactersAreReadBackAsRecorded)
{
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    const GameRecord first = Game(0, 40, 3, "Ann");
    // Rank -1 means no rank; it is stored as NULL, as the query further down shows.
    GameRecord second = Game(1, 25, -1, "");
    second.hints = kHintPinyin | kHintWubi;
    second.source = TextSource::Missed;
    GameRecord third = Game(0, 60, 0, "李雷");
    third.source = TextSource::Own;
    ASSERT_TRUE(db.RecordGame(first, {{"a", 10, 2, 0}, {"b", 5, 0, 1}, {" ", 3, 1, 0}, {"n", 4, 0, 0}}));
    ASSERT_TRUE(db.RecordGame(second, {{"中", 4, 3, 1}}));
    ASSERT_TRUE(db.RecordGame(third, {{"a", 7, 0, 0}, {"c", 1, 4, 1}}));

    std::vector<GameRecord> games;
    ASSERT_TRUE(db.ReadGames(-1, games));
    EXPECT_EQ(games, (std::vector<GameRecord>{first, second, third}));
    ASSERT_TRUE(db.ReadGames(0, games));
    EXPECT_EQ(games, (std::vector<GameRecord>{first, third}));

    // Totals per group, most missed first (never missed: left out); then
    // all, in code order.
    std::vector<CharCount> totals;
    // Ordered by the number of misses, wrong and skipped together, not by their share: "c" has 5,
    // "a" 2, and " " and "b" 1 each. By share " " with 1 of 4 would come before "a" with 2 of 19.
    ASSERT_TRUE(db.ReadCharTotals(0, 2, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{{"c", 1, 4, 1}, {"a", 17, 2, 0}}));
    ASSERT_TRUE(db.ReadCharTotals(0, 10, totals));
    // Five characters were typed in group 0, but "n" was never missed.
    EXPECT_EQ(totals.size(), 4u);
    EXPECT_EQ(totals.back(), (CharCount{"b", 5, 0, 1}));
    // Group -1 takes both groups, and limit 0 asks for the full list, "n" included. The 17 of "a"
    // are 10 from the first game and 7 from the third.
    ASSERT_TRUE(db.ReadCharTotals(-1, 0, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{{" ", 3, 1, 0}, {"a", 17, 2, 0}, {"b", 5, 0, 1}, {"c", 1, 4, 1},
                                              {"n", 4, 0, 0}, {"中", 4, 3, 1}}));
    db.Close();

    // What another reader of the file finds: the layout's version, WAL, and
    // a rank left empty where there is none, the hints as their bits, the
    // sources by name.
    EXPECT_EQ(Value("PRAGMA user_version"), "5");
    EXPECT_EQ(Value("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Value("SELECT rank FROM games WHERE grp = 1"), "(null)");
    // The inner query fixes the order, which group_concat alone does not promise.
    EXPECT_EQ(Value("SELECT group_concat(hints) FROM (SELECT hints FROM games ORDER BY id)"), "0,3,0");
    EXPECT_EQ(Value("SELECT group_concat(source) FROM (SELECT source FROM games ORDER BY id)"), "texts,missed,own");
    // One row per character and game: 4 + 1 + 2.
    EXPECT_EQ(Value("SELECT count(*) FROM game_chars"), "7");
}

// The three games of group 1 have different characters and misses, so each total tells which games
// went into it. The game of group 0 must stay out wherever a group is named.
TEST_F(History, AFilterTakesTheGamesOfItsTimeAndSource)
{
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    const GameRecord old = Game(1, 20, -1, "");
    const GameRecord recent = Game(1, 30, -1, "");
    const GameRecord latest = Game(1, 40, -1, "");
    ASSERT_TRUE(db.RecordGame(old, {
                                       {"中", 1, 9, 0},
                                       {"国", 5, 0, 0}
    }));
    ASSERT_TRUE(db.RecordGame(recent, {
                                          {"中", 3, 1, 0}
    }));
    ASSERT_TRUE(db.RecordGame(latest, {
                                          {"国", 2, 0, 1},
                                          {"人", 1, 0, 0}
    }));
    ASSERT_TRUE(db.RecordGame(Game(0, 50, -1, ""), {
                                                       {"a", 1, 1, 0}
    }));

    // The time is inclusive: the game that ended at exactly this second is the first one found.
    const GameFilter since{1, recent.endedAt};
    std::vector<GameRecord> games;
    ASSERT_TRUE(db.ReadProgress(since, games));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].endedAt, recent.endedAt);
    EXPECT_EQ(games[1].got, 40);
    ASSERT_TRUE(db.ReadProgress({1}, games));
    EXPECT_EQ(games.size(), 3u);

    std::vector<CharCount> totals;
    // Without the 9 misses of the oldest game. Code order is that of the UTF-8 text, 中 before 人
    // before 国; in GB2312, 国 would come first.
    ASSERT_TRUE(db.ReadCharTotals(since, 0, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 3, 1, 0},
                          {"人", 1, 0, 0},
                          {"国", 2, 0, 1}
    }));
    // 中 was wrong once and 国 skipped once; the tie goes to the earlier code.
    ASSERT_TRUE(db.ReadCharTotals(since, 1, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 3, 1, 0}
    }));
    // With group -1 the "a" of group 0 joins in, and 中 drops out, as the latest game has none.
    ASSERT_TRUE(db.ReadCharTotals(GameFilter{-1, latest.endedAt}, 0, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"a",   1, 1, 0},
                          {"人", 1, 0, 0},
                          {"国", 2, 0, 1}
    }));
    // From the beginning: the kept totals.
    ASSERT_TRUE(db.ReadCharTotals(1, 1, totals));
    // 1 + 3 right and 9 + 1 wrong.
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 4, 10, 0}
    }));
    // A practice game, and the games of one source.
    GameRecord practice = Game(1, 45, -1, "");
    practice.source = TextSource::Missed;
    ASSERT_TRUE(db.RecordGame(practice, {
                                            {"中", 0, 2, 0}
    }));
    // Time 0 sets no lower bound, so the source alone chooses.
    ASSERT_TRUE(db.ReadProgress(GameFilter{1, 0, TextSource::Missed}, games));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].source, TextSource::Missed);
    // Group, time and source all have to match: the practice game is late enough but of another
    // source, and the oldest game is too early.
    ASSERT_TRUE(db.ReadProgress(GameFilter{1, recent.endedAt, TextSource::Texts}, games));
    EXPECT_EQ(games.size(), 2u);
    ASSERT_TRUE(db.ReadCharTotals(GameFilter{1, 0, TextSource::Missed}, 0, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 0, 2, 0}
    }));
    // Still 10 wrong, as the 2 of the practice game belong to another source.
    ASSERT_TRUE(db.ReadCharTotals(GameFilter{1, 0, TextSource::Texts}, 1, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 4, 10, 0}
    }));
    // The kept totals make no difference between sources, so here the practice game counts: 10 +
    // 2.
    ASSERT_TRUE(db.ReadCharTotals(1, 1, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{
                          {"中", 4, 12, 0}
    }));
}

// The game's connection stays open all session long: what SQLite keeps of
// the file for it stays bounded however many games the file holds.
TEST_F(History, TheGamesConnectionCachesLittleOfAGrowingFile)
{
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    std::vector<CharCount> chars;
    // 200 characters in each of 300 games make 60,000 rows, enough for a cache without a bound to
    // show.
    for (int c = 0; c < 200; ++c)
        chars.push_back({std::to_string(c), c, c % 7, c % 3});
    for (int game = 0; game < 300; ++game)
        ASSERT_TRUE(db.RecordGame(Game(game % 2, game, -1, "name"), chars));
    int used = 0, highest = 0;
    // The bytes of page cache that this one connection holds, measured while it is still open.
    ASSERT_EQ(sqlite3_db_status(db.m_db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0), SQLITE_OK);
    // The file has to be large for the next bound to mean something. The log is added because part
    // of the data may not have been copied back from it yet.
    EXPECT_GT(std::filesystem::file_size(m_path) + std::filesystem::file_size(m_path + "-wal"), 2'000'000u);
    EXPECT_LT(used, 400'000);
}

TEST_F(History, AGameInProgressComesBackOnlyUnderItsKey)
{
    // The counts are chosen so that each kind occurs: "a" right twice, and 中, here by its GB2312
    // bytes, wrong once and skipped once.
    CharTally tally;
    const uint8_t a[3] = {'a', 0, 0};
    const uint8_t zhong[3] = {0xD6, 0xD0, 0};
    tally.CountRight(a);
    tally.CountRight(a);
    tally.CountWrong(zhong);
    tally.CountSkipped(zhong);
    {
        // A scope of its own closes this connection, so what is read below comes from the file.
        HistoryDb db;
        ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
        ASSERT_TRUE(db.KeepInProgress(42, tally));
        ASSERT_TRUE(db.KeepInProgress(43, tally));  // replaces the one before
    }
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    CharTally resumed;
    // Starts as true, so the false expected below must have been written by the call.
    bool matched = true;
    // A key that does not match is no error: the call succeeds and the tally stays empty. The next
    // read shows that asking with the wrong key did not throw the kept game away.
    ASSERT_TRUE(db.ReadInProgress(42, resumed, matched));
    EXPECT_FALSE(matched);
    EXPECT_TRUE(resumed.m_keys.empty());
    ASSERT_TRUE(db.ReadInProgress(43, resumed, matched));
    EXPECT_TRUE(matched);
    EXPECT_EQ(resumed.m_keys.size(), 2u);
    EXPECT_EQ(resumed.m_counts[CharTally::Key(a)].right, 2u);
    EXPECT_EQ(resumed.m_counts[CharTally::Key(zhong)].wrong, 1u);
    EXPECT_EQ(resumed.m_counts[CharTally::Key(zhong)].skipped, 1u);

    // Recording the game forgets it.
    ASSERT_TRUE(db.RecordGame(Game(0, 2, -1, ""), {{"a", 2, 0, 0}}));
    CharTally after;
    // Key 43 matched a moment ago; recording a finished game has cleared what was kept.
    ASSERT_TRUE(db.ReadInProgress(43, after, matched));
    EXPECT_FALSE(matched);
}

TEST_F(History, TheFirstLayoutIsUpgradedWithItsTotals)
{
    // A file of the first layout, as its version wrote it.
    Sql(kFirstHistoryLayout);
    // The NULL rank, the two groups and the "x" in two games are there to be carried over: each is
    // checked after the upgrade.
    Sql(R"(
        INSERT INTO games VALUES(1, 1700000000, 0, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, 5, 'Bo');
        INSERT INTO games VALUES(2, 1700000100, 1, 1, 300, 8, 10, -2, 0, 20, -4, 1, 1, NULL, '');
        INSERT INTO games VALUES(3, 1700000200, 0, 0, 900, 50, 52, -2, 0, 34, -1, 2, 1, 1, 'Bo');
        INSERT INTO game_chars VALUES(1, 'x', 3, 1, 1), (1, 'y', 30, 0, 0), (2, '好', 10, 2, 0),
          (3, 'x', 5, 2, 0), (3, 'y', 47, 0, 0);
    )");

    // Read as it is (not upgraded) by a reader...
    {
        HistoryDb reader;
        ASSERT_TRUE(reader.Open(m_path, HistoryDb::Mode::ReadOnly));
        EXPECT_EQ(reader.m_nVersion, 1);
        std::vector<CharCount> totals;
        // "x" adds up over games 1 and 3: 3 + 5 right, 1 + 2 wrong, 1 skipped.
        ASSERT_TRUE(reader.ReadCharTotals(0, 1, totals));
        EXPECT_EQ(totals, (std::vector<CharCount>{{"x", 8, 3, 1}}));
    }
    // Opening for reading must not change the file, so the old version number still stands.
    EXPECT_EQ(Value("PRAGMA user_version"), "1");

    // ...and brought up to date by a writer, games untouched.
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    EXPECT_EQ(db.m_nVersion, HistoryDb::kSchemaVersion);
    std::vector<GameRecord> games;
    ASSERT_TRUE(db.ReadGames(-1, games));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].rank, 5);
    // The NULL rank comes back as -1.
    EXPECT_EQ(games[1].rank, -1);
    EXPECT_EQ(games[1].lostPerMinute, -4);
    EXPECT_EQ(games[2].name, "Bo");
    std::vector<CharCount> totals;
    ASSERT_TRUE(db.ReadCharTotals(-1, 0, totals));
    // "y" was never missed, but limit 0 lists it too: 30 + 47.
    EXPECT_EQ(totals, (std::vector<CharCount>{{"x", 8, 3, 1}, {"y", 77, 0, 0}, {"好", 10, 2, 0}}));

    // New games add to the totals carried over.
    ASSERT_TRUE(db.RecordGame(Game(0, 5, -1, ""), {{"x", 1, 1, 0}}));
    ASSERT_TRUE(db.ReadCharTotals(0, 1, totals));
    EXPECT_EQ(totals, (std::vector<CharCount>{{"x", 9, 4, 1}}));
    // "x" and "y" of group 0 and 好 of group 1. The new game has added to the row of "x" and made
    // no second one.
    EXPECT_EQ(Value("SELECT count(*) FROM char_totals"), "3");
}

TEST_F(History, TheSecondLayoutIsUpgradedWithGamesWithoutHints)
{
    // A file of the second layout, as its version wrote it.
    Sql(std::string(kFirstHistoryLayout) + kSecondHistoryLayoutAdds);
    // The total is put in with no game_chars rows behind it. If the upgrade counted the characters
    // anew instead of keeping the totals, the 10 would be lost.
    Sql(R"(
        INSERT INTO games VALUES(1, 1700000000, 1, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, 5, 'Bo');
        INSERT INTO char_totals VALUES(1, '好', 10, 2, 0);
    )");
    std::vector<GameRecord> games;
    {
        HistoryDb reader;
        ASSERT_TRUE(reader.Open(m_path, HistoryDb::Mode::ReadOnly));
        EXPECT_EQ(reader.m_nVersion, 2);
        ASSERT_TRUE(reader.ReadGames(-1, games));
        ASSERT_EQ(games.size(), 1u);
        // This layout has no hints, which reads as 0, both here and through ReadProgress below.
        EXPECT_EQ(games[0].hints, 0);
        ASSERT_TRUE(reader.ReadProgress({1}, games));
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].hints, 0);
    }
    EXPECT_EQ(Value("PRAGMA user_version"), "2");

    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    // Two layouts behind the fourth and three behind the newest: one opening goes through the
    // steps in between as well.
    EXPECT_EQ(Value("PRAGMA user_version"), "5");
    GameRecord hinted = Game(1, 12, -1, "");
    hinted.hints = kHintPinyin | kHintAlways;
    ASSERT_TRUE(db.RecordGame(hinted, {
                                          {"好", 1, 0, 0}
    }));
    ASSERT_TRUE(db.ReadProgress({1}, games));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].hints, 0);
    EXPECT_EQ(games[0].got, 33);
    // The bits for pinyin and for always, 1 + 4.
    EXPECT_EQ(games[1].hints, 5);
    // 10 carried over and 1 from the new game.
    EXPECT_EQ(Value("SELECT right FROM char_totals WHERE char = '好'"), "11");
    // The statistics still read every game from the index alone, with its
    // hints and its source.
    EXPECT_NE(Value("EXPLAIN QUERY PLAN SELECT ended_at, tenths, got, lost, skips, got_per_minute, hints, source "
                    "FROM games WHERE grp = 1 ORDER BY grp, ended_at",
                    3)
                  .find("COVERING INDEX games_by_group"),
              std::string::npos);
}

// A file of the third layout: its games read as games of the texts, before
// and after the upgrade.
TEST_F(History, TheThirdLayoutIsUpgradedWithGamesOfTheTexts)
{
    // The later layouts are given as additions, so they have to be run in this order on top of the
    // first.
    Sql(std::string(kFirstHistoryLayout) + kSecondHistoryLayoutAdds + kThirdHistoryLayoutAdds);
    // The last value is the hints; there is no source yet.
    Sql("INSERT INTO games VALUES(1, 1700000000, 1, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, 5, 'Bo', 1);");
    std::vector<GameRecord> games;
    HistoryDb reader;
    ASSERT_TRUE(reader.Open(m_path, HistoryDb::Mode::ReadOnly));
    // Stops the test on an empty list, before games[0] is looked at.
    ASSERT_TRUE(reader.ReadGames(-1, games) && games.size() == 1u);
    EXPECT_EQ(games[0].source, TextSource::Texts);
    EXPECT_EQ(games[0].hints, 1);
    reader.Close();
    EXPECT_EQ(Value("PRAGMA user_version"), "3");

    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    EXPECT_EQ(Value("PRAGMA user_version"), "5");
    GameRecord practice = Game(1, 12, -1, "");
    practice.source = TextSource::Common;
    // A game without characters is recorded too.
    ASSERT_TRUE(db.RecordGame(practice, {}));
    // A name that a newer version may write is read as the texts.
    Sql("INSERT INTO games(ended_at, grp, simple, tenths, score, got, lost, skips, got_per_minute, lost_per_minute, "
        "lap, type_level, name, source) VALUES(1900000000, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, '', 'words')");
    // In order of their ends: 1700000000, then the practice game shortly after 1766000000, then
    // 1900000000 with the unknown source.
    ASSERT_TRUE(db.ReadProgress({1}, games));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].source, TextSource::Texts);
    EXPECT_EQ(games[0].got, 33);
    EXPECT_EQ(games[1].source, TextSource::Common);
    EXPECT_EQ(games[2].source, TextSource::Texts);
}

// Rows of a file of the fourth layout, as its version wrote them: two games
// and a game in progress.
constexpr const char* kFourthHistoryLayoutRows = R"(
    INSERT INTO games VALUES(1, 1700000000, 0, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, 5, 'Bo', 0, 'texts');
    INSERT INTO games VALUES(2, 1700000100, 1, 1, 300, 8, 10, -2, 0, 20, -4, 1, 1, NULL, '', 1, 'missed');
    INSERT INTO game_chars VALUES(1, 'x', 3, 1, 1), (2, '好', 10, 2, 0);
    INSERT INTO char_totals VALUES(0, 'x', 3, 1, 1), (1, '好', 10, 2, 0);
    INSERT INTO running_chars VALUES(-5, 120, 4, 1, 0);
)";

// Follows one unfinished game through the upgrade: kept under key -5 in the old layout, read back,
// ended, and then found by that key. The two games already in the file have no key and must not be
// given one.
TEST_F(History, TheFourthLayoutIsUpgradedAndGamesCarryTheKeyTheyWereSavedUnder)
{
    Sql(std::string(kFirstHistoryLayout) + kSecondHistoryLayoutAdds + kThirdHistoryLayoutAdds +
        kFourthHistoryLayoutAdds);
    // The row in running_chars holds key -5 and character code 120, which is "x", with 4 right and
    // 1 wrong.
    Sql(kFourthHistoryLayoutRows);
    {
        // A reader leaves it as it is and finds no key in it.
        HistoryDb reader;
        ASSERT_TRUE(reader.Open(m_path, HistoryDb::Mode::ReadOnly));
        // Filled at first, so that the test sees FindEnded empty it. Finding nothing is a success,
        // also in a layout without keys.
        std::optional<GameRecord> ended = GameRecord{};
        ASSERT_TRUE(reader.FindEnded(-5, ended));
        EXPECT_FALSE(ended);
    }
    EXPECT_EQ(Value("PRAGMA user_version"), "4");

    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    EXPECT_EQ(db.m_nVersion, 5);
    // The kept game in progress comes back as it was.
    CharTally tally;
    bool matched = false;
    ASSERT_TRUE(db.ReadInProgress(-5, tally, matched));
    EXPECT_TRUE(matched);
    EXPECT_EQ(tally.m_counts[120].right, 4u);
    // It ends: its row carries the key it was saved under, the older ones none.
    FinishedGame game{Game(0, 4, 2, "Cy"), {{"x", 4, 1, 0}}, -5};
    // Ends the kept game: it must be stored with its key and the kept characters removed, as the
    // counts at the end of the test show.
    ASSERT_TRUE(db.Write({game}, nullptr, 0));
    std::optional<GameRecord> ended;
    ASSERT_TRUE(db.FindEnded(-5, ended));
    EXPECT_EQ(ended, game.game);
    // A key that no game was saved under.
    ASSERT_TRUE(db.FindEnded(6, ended));
    EXPECT_FALSE(ended);
    db.Close();
    // group_concat passes over NULL, so coalesce makes the missing keys visible.
    EXPECT_EQ(Value("SELECT group_concat(coalesce(game_key, 'none')) FROM games"), "none,none,-5");
    // 3 from the old file and 4 from the game that ended.
    EXPECT_EQ(Value("SELECT right FROM char_totals WHERE char = 'x'"), "7");
    EXPECT_EQ(Value("SELECT count(*) FROM running_chars"), "0");
    EXPECT_EQ(Value("SELECT count(*) FROM sqlite_schema WHERE name = 'games_by_key'"), "1");
}

// A write whose commit was reported as failed may have reached the file all
// the same: the game is looked for before it goes in again.
TEST_F(History, AGameTriedBeforeIsNotStoredTwice)
{
    HistoryDb db;
    ASSERT_TRUE(db.Open(m_path, HistoryDb::Mode::ReadWrite));
    FinishedGame game{Game(0, 8, 1, "Di"), {{"d", 8, 0, 0}}, std::nullopt};
    // Goes in for real, so the file holds the game when it is handed over a second time.
    ASSERT_TRUE(db.Write({game}, nullptr, 0));
    // Stands for a write whose outcome was unknown. The flag is what sets this game apart from a
    // new one in the next write.
    game.tried = true;
    FinishedGame next{Game(0, 9, -1, ""), {{"d", 1, 0, 0}}, std::nullopt};
    // One write with both kinds: the game already there is passed over, the new one still goes in.
    ASSERT_TRUE(db.Write({game, next}, nullptr, 0));
    db.Close();
    EXPECT_EQ(Value("SELECT group_concat(got) FROM games"), "8,9");
    // 8 + 1. A game taken twice would have given 17, even if its row in games had been left out.
    EXPECT_EQ(Value("SELECT right FROM char_totals"), "9");
}

// The players' words for what went wrong: SQLite's result codes (extended
// ones too, with the system's errno behind an I/O error) as the reasons the
// save file gives; never SQLite's English.
TEST_F(History, TheReasonsAreTheSaveFilesWords)
{
    struct Case {
        int code;
        int systemError;
        HistoryError error;
        const char* reason;
    };
    // The code alone does not settle the reason: a failed write is a full disk with ENOSPC but a
    // read-only one with EROFS, and a read error without an errno stays a plain I/O error.
    const Case cases[] = {
        {SQLITE_FULL,          0,      HistoryError::Full,     "磁盘已满。"                  },
        {SQLITE_IOERR_WRITE,   ENOSPC, HistoryError::Full,     "磁盘已满。"                  },
        {SQLITE_IOERR_SHMSIZE, ENOSPC, HistoryError::Full,     "磁盘已满。"                  },
        {SQLITE_IOERR_FSYNC,   EIO,    HistoryError::Other,    "读写磁盘时出错。"         },
        {SQLITE_IOERR_WRITE,   EROFS,  HistoryError::ReadOnly, "磁盘是只读的。"            },
        {SQLITE_CANTOPEN,      EACCES, HistoryError::ReadOnly, "权限不足。"                  },
        {SQLITE_READONLY,      0,      HistoryError::ReadOnly, "权限不足。"                  },
        {SQLITE_BUSY,          0,      HistoryError::Locked,   "文件正被其他程序使用。"},
        {SQLITE_IOERR_READ,    0,      HistoryError::Other,    "读写磁盘时出错。"         },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        {
            // Written before the fault is installed, so that the failures meet an existing, sound
            // file. The scope closes it again.
            GameHistory seed(m_path);
            ASSERT_TRUE(seed.RecordGame(Game(0, 1, -1, ""), {}));
        }
        FaultyVfs vfs;
        // Declared after the VFS and so destroyed before it; its files must not outlive the object
        // they point to.
        GameHistory history(m_path);
        // From the first call on, so whichever call SQLite makes next fails, even if opening has
        // already counted some.
        vfs.failFrom = 1;
        vfs.code = c.code;
        vfs.systemError = c.systemError;
        EXPECT_FALSE(history.RecordGame(Game(0, 2, -1, ""), {}));
        EXPECT_EQ(history.m_db.m_error, c.error);
        EXPECT_EQ(history.m_db.Reason(), c.reason);
    }
    // A file that is no database, as the statistics window reads it.
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    // The garbage written above is as long as a page but has no SQLite header.
    HistoryDb reader;
    EXPECT_FALSE(reader.Open(m_path, HistoryDb::Mode::ReadOnly));
    EXPECT_EQ(reader.Reason(), "文件已损坏。");
}

// Whether a text the player reads holds no Latin letters besides the path
// it names.
bool ChineseOnly(std::string text, const std::string& path)
{
    // The path has Latin letters of its own, so each place where it occurs is cut out first. It
    // must not be empty: an empty text would be found again without end.
    for (size_t at; (at = text.find(path)) != std::string::npos;)
        text.erase(at, path.size());
    // Byte by byte is enough, as the bytes of a Chinese character in UTF-8 are all above the ASCII
    // range.
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    return true;
}

// Every call SQLite makes to the disk fails in turn, and keeps failing from
// there (through a game's end, a close with a game in progress and the next
// game's end) until the cause clears; the next game's end then writes
// everything. The file stays sound, every game is there exactly once with
// its characters in the totals, and the player was told once why, in the
// save file's words.
TEST_F(History, EveryDiskCallFailingInTurnLosesNoGameAndStoresNoneTwice)
{
    struct Case {
        const char* what;
        int code;
        int systemError;
        const char* reason;
    };
    const Case cases[] = {
        {"full",                       SQLITE_FULL,          0,      "磁盘已满"            },
        {"full, seen as an I/O error", SQLITE_IOERR_SHMSIZE, ENOSPC, "磁盘已满"            },
        {"I/O error",                  SQLITE_IOERR,         EIO,    "读写磁盘时出错"   },
        {"busy",                       SQLITE_BUSY,          0,      "正被其他程序使用"},
        {"read-only",                  SQLITE_READONLY,      0,      "权限不足"            },
    };
    const uint8_t q[3] = {'q', 0, 0};
    // Run without a fault, before each round: two games, one in each group, in a new file that is
    // closed again when the lambda returns.
    auto prepare = [&] {
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        GameHistory seed(m_path);
        ASSERT_TRUE(seed.RecordGame(Game(0, 1, -1, ""), {
                                                            {"a", 1, 0, 0}
        }));
        ASSERT_TRUE(seed.RecordGame(Game(1, 2, 0, "Ed"), {
                                                             {"b", 2, 0, 0}
        }));
    };
    // The results are not looked at, since which steps fail depends on where the fault begins. The
    // "q" counted here is kept under key 77 and then belongs to the second game, so it must appear
    // once in the totals.
    auto play = [&](GameHistory& history) {
        history.RecordGame(Game(0, 11, -1, "Fa"), {
                                                      {"a", 11, 1, 0}
        });
        history.m_tally.CountRight(q);
        history.KeepInProgress(77);
        history.RecordGame(Game(1, 12, 3, ""), {
                                                   {"b", 12, 0, 1},
                                                   {"q", 1,  0, 0}
        });
    };
    prepare();
    int calls = 0;
    {
        FaultyVfs vfs;
        GameHistory history(m_path);
        play(history);
        // A run without a fault, whose number of calls is the last one worth failing from. Read
        // before the history closes, so the calls made by closing are not in it.
        calls = vfs.calls;
    }
    // Should the files ever bypass the VFS, the loops below would run over nothing and still pass.
    ASSERT_GT(calls, 20);

    for (const Case& c : cases) {
        for (int failFrom = 1; failFrom <= calls; ++failFrom) {
            SCOPED_TRACE(std::string(c.what) + ", from call " + std::to_string(failFrom));
            prepare();
            std::string report;
            {
                FaultyVfs vfs;
                // Set before the history is made, so that the calls for opening can fail too.
                vfs.failFrom = failFrom;
                vfs.code = c.code;
                vfs.systemError = c.systemError;
                GameHistory history(m_path);
                play(history);
                // Taken while the fault is still on, so it holds what the player would be told
                // during the failures.
                report = history.TakeReport();
                // The cause clears, and the next game's end must bring in the games still waiting
                // along with its own.
                vfs.failFrom = 0;
                ASSERT_TRUE(history.RecordGame(Game(0, 13, -1, ""),
                                               {
                                                   {"c", 13, 0, 0}
                }))
                    << history.m_db.m_strError;
                EXPECT_TRUE(history.m_pending.empty());
            }
            // The faulty VFS is gone by now, so the file is examined through the system's own.
            ASSERT_EQ(Value("PRAGMA integrity_check"), "ok");
            // Sorted by id, so this also shows that the waiting games went in in the order they
            // were played.
            ASSERT_EQ(Value("SELECT group_concat(got) FROM (SELECT got FROM games ORDER BY id)"), "1,2,11,12,13");
            // Group, character and right count run together: "0a12" is group 0, "a", 1 + 11, and
            // "1b14" is group 1, "b", 2 + 12. A game stored twice or left out would change a sum.
            ASSERT_EQ(Value("SELECT group_concat(grp || c.char || c.right, ' ') FROM (SELECT grp, char, right FROM "
                            "char_totals ORDER BY grp, char) c"),
                      "0a12 0c13 1b14 1q1");
            EXPECT_EQ(Value("SELECT count(*) FROM running_chars"), "0");
            // None of these errors may be taken for damage, or a sound file would be moved away.
            EXPECT_FALSE(fs::exists(m_path + ".damaged"));
            // Where the fault led to no report there is no text to examine; the games themselves
            // have been checked above.
            if (!report.empty()) {
                EXPECT_NE(report.find(c.reason), std::string::npos) << report;
                EXPECT_TRUE(ChineseOnly(report, m_path)) << report;
            }
        }
    }
}

TEST_F(History, ADamagedFileIsMovedAsideAndANewOneStarted)
{
    const std::string garbage = "This is not a database, only text where one should be.\n";
    {
        std::ofstream out(m_path, std::ios::binary);
        for (int i = 0; i < 100; ++i)
            out << garbage;
    }
    // Kept to show that the file is moved as it is, not a byte changed.
    const std::string before = Bytes(m_path);

    GameHistory history(m_path);
    ASSERT_TRUE(history.RecordGame(Game(0, 9, -1, ""), {{"q", 9, 0, 0}}));
    // The same call has moved the bad file, started a new one and stored the game in it.
    EXPECT_EQ(history.m_strDamagedPath, m_path + ".damaged");
    EXPECT_EQ(Bytes(m_path + ".damaged"), before);
    EXPECT_EQ(Value("SELECT got FROM games"), "9");
    const std::string report = history.TakeReport();
    EXPECT_NE(report.find("已损坏"), std::string::npos);
    EXPECT_NE(report.find(m_path + ".damaged"), std::string::npos);
    // Taking the report clears it.
    EXPECT_EQ(history.TakeReport(), "");

    // A second damaged file does not replace the first one kept aside.
    history.m_db.Close();
    // A log left over from the first file must not be applied to the new content. Removing a file
    // that is not there is no error.
    fs::remove(m_path + "-wal");
    fs::remove(m_path + "-shm");
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
    ASSERT_TRUE(history.RecordGame(Game(0, 3, -1, ""), {}));
    // The name ".damaged" is taken, so the next one gets a number, and the first file kept aside
    // stays as it was.
    EXPECT_EQ(history.m_strDamagedPath, m_path + ".damaged-2");
    EXPECT_EQ(Bytes(m_path + ".damaged"), before);
    EXPECT_EQ(history.TakeReport(), "");  // once per run
}

TEST_F(History, AnotherProgramsDatabaseIsNotTakenOver)
{
    // A sound database, but without the game's tables. It is kept aside like a damaged one instead
    // of having tables added to it.
    Sql("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');");
    GameHistory history(m_path);
    ASSERT_TRUE(history.RecordGame(Game(0, 1, -1, ""), {}));
    EXPECT_EQ(history.m_strDamagedPath, m_path + ".damaged");
    EXPECT_TRUE(fs::exists(m_path + ".damaged"));
    EXPECT_EQ(Value("SELECT count(*) FROM games"), "1");
}

TEST_F(History, ALockedFileFailsAtOnceAndItsGameGoesWithTheNextWrite)
{
    GameHistory history(m_path);
    ASSERT_TRUE(history.RecordGame(Game(0, 1, -1, ""), {}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection, as another program would, until the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The game is not lost: it waits in m_pending and is written with the next one.
    EXPECT_FALSE(history.RecordGame(Game(0, 2, -1, ""), {}));
    EXPECT_EQ(history.m_db.m_error, HistoryError::Locked);
    EXPECT_NE(history.TakeReport().find("正被其他程序使用"), std::string::npos);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(history.RecordGame(Game(0, 3, -1, ""), {}));
    // The game that failed stands before the one that carried it in.
    EXPECT_EQ(Value("SELECT group_concat(got) FROM games"), "1,2,3");
    EXPECT_TRUE(history.m_pending.empty());
    EXPECT_FALSE(fs::exists(m_path + ".damaged"));
}

TEST_F(History, ANewerLayoutIsReadButNeverWritten)
{
    // Version 9 is above the 5 this code writes. The games table has a single column that no known
    // layout has, so a write could not have fitted.
    Sql("PRAGMA user_version = 9; CREATE TABLE games(x);");
    GameHistory history(m_path);
    EXPECT_FALSE(history.RecordGame(Game(0, 1, -1, ""), {}));
    EXPECT_EQ(history.m_db.m_error, HistoryError::Newer);
    EXPECT_NE(history.TakeReport().find("更新版本"), std::string::npos);
    // Neither upgraded nor set back, and, as the next check shows, not moved aside as damaged
    // either.
    EXPECT_EQ(Value("PRAGMA user_version"), "9");
    EXPECT_FALSE(fs::exists(m_path + ".damaged"));
}

// Root writes into read-only files: the check runs in a child process that
// gives up root first.
void DropRoot()
{
    // The group goes first: once the user is changed, the process may no longer change its group.
    // Exit code 3 is neither the 0 nor the 1 of the test, so a failure here is told apart.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(3);
}

TEST_F(History, AReadOnlyFileIsLeftAsItIsAndReportedOnce)
{
    {
        GameHistory history(m_path);
        ASSERT_TRUE(history.RecordGame(Game(0, 1, -1, ""), {{"a", 1, 0, 0}}));
    }
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // mkdtemp opens the directory to its owner alone. The child may run as another user and has to
    // get in and read, so that it is the missing right to write that stops it.
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const std::string before = Bytes(m_path);
    // The child shares the files but not the memory of the test, so its findings come back as the
    // exit code: 0 if the write failed, the first report says so and the second is empty. The file
    // is compared out here afterwards.
    EXPECT_EXIT(
        {
            DropRoot();
            GameHistory history(m_path);
            const bool wrote = history.RecordGame(Game(0, 2, -1, ""), {});
            const std::string first = history.TakeReport();
            history.RecordGame(Game(0, 3, -1, ""), {});
            const bool once = history.TakeReport().empty();
            std::_Exit(!wrote && first.find("无法写入") != std::string::npos && once ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_FALSE(fs::exists(m_path + ".damaged"));
}

TEST_F(History, AFolderThatIsNotThereIsReportedNotCreated)
{
    // The folder "gone" is never made, so there is nowhere to put a new file.
    GameHistory history((m_dir / "gone" / "history.sqlite").string());
    EXPECT_FALSE(history.RecordGame(Game(0, 1, -1, ""), {}));
    EXPECT_NE(history.TakeReport().find("无法写入"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_dir / "gone"));
}

TEST(CharTally, CountsEachCharacterAndForgetsOnClear)
{
    CharTally tally;
    const uint8_t a[3] = {'a', 0, 0};
    const uint8_t guo[3] = {0xB9, 0xFA, 0};
    tally.CountWrong(guo);
    tally.CountRight(a);
    tally.CountRight(guo);
    tally.CountSkipped(a);
    // In order of first use, and once each although both were counted twice.
    EXPECT_EQ(tally.m_keys, (std::vector<uint16_t>{CharTally::Key(guo), CharTally::Key(a)}));
    EXPECT_EQ(tally.m_counts[CharTally::Key(guo)].wrong, 1u);
    EXPECT_EQ(tally.m_counts[CharTally::Key(a)].skipped, 1u);
    uint8_t text[3];
    // Turns the key back into its two bytes with a zero behind them, as the string made from it
    // needs.
    CharTally::Text(CharTally::Key(guo), text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text)), "\xB9\xFA");
    tally.Clear();
    EXPECT_TRUE(tally.m_keys.empty());
    // Emptying the list of keys is not enough: the counts, here the 1 right of "a", must go back
    // to 0 as well.
    EXPECT_EQ(tally.m_counts[CharTally::Key(a)].right, 0u);
}

TEST(Progress, AccuracyAveragesAndTotals)
{
    GameRecord game;
    game.got = 30;
    game.lost = -14;  // 10 wrong, 2 skipped
    game.skips = 2;
    // A skip costs two points, a wrong key one: 14 - 2 * 2 = 10.
    EXPECT_EQ(WrongCharacters(game), 10);
    // Skipped characters count as typed and missed: 30 + 10 + 2 = 42.
    EXPECT_DOUBLE_EQ(Accuracy(game), 100.0 * 30 / 42);
    // With nothing typed there is no percentage; -1 says so instead of a division by zero.
    EXPECT_EQ(Accuracy(GameRecord{}), -1);
    // Wrong and skipped together, 4 of 10.
    EXPECT_DOUBLE_EQ(MissRate({"a", 6, 3, 1}), 40.0);
    // Each value is averaged with the one before it; the first has none and stays 2. A width of 0,
    // in the next check, leaves the values as they are.
    EXPECT_EQ(MovingAverage({2, 4, 6, 8}, 2), (std::vector<double>{2, 3, 5, 7}));
    EXPECT_EQ(MovingAverage({5}, 0), (std::vector<double>{5}));

    GameRecord other = game;
    other.tenths = 50;
    other.gotPerMinute = 70;
    game.tenths = 600;
    game.gotPerMinute = 40;
    const GroupTotals totals = TotalsOf({game, other});
    EXPECT_EQ(totals.games, 2);
    // The times add up, 600 + 50, while the speed is the better of the two, 70, although it comes
    // from the shorter game.
    EXPECT_EQ(totals.tenths, 650);
    EXPECT_EQ(totals.bestGotPerMinute, 70);
}

TEST(Progress, ALongHistoryIsDrawnAsTheSpreadOfItsRuns)
{
    // The points (1, 1), (2, 4) to (10, 100). The third run holds the last four, so its place is
    // (7 + 8 + 9 + 10) / 4 = 8.5 and its mean (49 + 64 + 81 + 100) / 4 = 73.5.
    std::vector<ChartPoint> points;
    for (int i = 1; i <= 10; ++i)
        points.push_back({static_cast<double>(i), static_cast<double>(i * i)});
    // Runs of 3, 3 and 4 points: the mean, and the lower and upper quartile
    // (the nearest values at a quarter and three quarters).
    EXPECT_EQ(Spreads(points, 3), (std::vector<Spread>{
                                      {2,   14.0 / 3, 1,  9  },
                                      {5,   77.0 / 3, 16, 36 },
                                      {8.5, 73.5,     49, 100}
    }));
    // As many runs as points at the most; one run of one point.
    const std::vector<ChartPoint> one(1, {1, 7});
    // Five runs are asked for, but one point makes one run, with mean and both quartiles at its
    // own value.
    EXPECT_EQ(Spreads(one, 5), (std::vector<Spread>(1, {1, 7, 7, 7})));
    EXPECT_TRUE(Spreads({}, 5).empty());
}

TEST(Progress, AxisScalesAreRoundAndShareTheirGrid)
{
    struct Case {
        double value;
        AxisScale scale;
    };
    // A count's scale reaches at least the most.
    for (const Case& c : {
             // The step is the smallest round one whose fifth tick reaches the value: 5 fits steps
             // of 1, 6 needs steps of 2, and 260 is beyond 5 * 50 and so takes 100.
             Case{0,   {0, 1}  },
             Case{5,   {0, 1}  },
             Case{6,   {0, 2}  },
             Case{10,  {0, 2}  },
             Case{11,  {0, 5}  },
             Case{48,  {0, 10} },
             Case{81,  {0, 20} },
             Case{260, {0, 100}}
    })
        EXPECT_EQ(CountScale(c.value), c.scale) << c.value;
    // A percentage's scale starts below the least and ends at 100.
    for (const Case& c : {
             // The start lies truly below the value: 95 fits 90 to 100, but 90 itself already
             // moves down to 75. The -1 that Accuracy gives for no characters gets the full scale
             // from 0.
             Case{95, {90, 2} },
             Case{90, {75, 5} },
             Case{76, {75, 5} },
             Case{75, {50, 10}},
             Case{50, {0, 20} },
             Case{-1, {0, 20} }
    })
        EXPECT_EQ(PercentScale(c.value), c.scale) << c.value;
    // Either has five steps and a quarter step beyond its end ticks.
    const AxisScale scale{75, 5};
    // A quarter of 5 is 1.25: below the 75, and above the last tick at 75 + 5 * 5 = 100.
    EXPECT_DOUBLE_EQ(scale.Low(), 73.75);
    EXPECT_DOUBLE_EQ(scale.High(), 101.25);
}

TEST(CommonCharacters, EachIsClassedByItsAccuracy)
{
    struct Case {
        CharCount counts;
        Mastery mastery;
    };
    for (const Case& c : {
             // Right characters out of right, wrong and skipped ones. Both limits belong to the
             // middle class, 80 of 100 and 95 of 100 alike. Skips alone count as 0 percent, not as
             // untyped.
             Case{{"", 0, 0, 0},   Mastery::Untyped   },
             Case{{"", 0, 0, 3},   Mastery::Below80   },
             Case{{"", 79, 21, 0}, Mastery::Below80   },
             Case{{"", 80, 19, 1}, Mastery::From80To95},
             Case{{"", 95, 4, 1},  Mastery::From80To95},
             Case{{"", 96, 4, 0},  Mastery::Above95   },
             Case{{"", 1, 0, 0},   Mastery::Above95   }
    })
        EXPECT_EQ(MasteryOf(c.counts), c.mastery) << c.counts.right << "/" << c.counts.wrong << "/" << c.counts.skipped;
}

TEST(CommonCharacters, TheyAreTheLevelOneCharactersInCodeOrderWithTheirCounts)
{
    CodePage codePage;
    // 啊 B0A1 the first, 座 D7F9 the last; 亍 D8A1 is of level 2, "a" no
    // Chinese character.
    const CommonCharacters common = CommonCharactersOf(
        {
            {"a",   5,  5, 0},
            {"中", 9,  1, 0},
            {"亍", 3,  0, 0},
            {"啊", 20, 0, 0},
            {"座", 1,  1, 1}
    },
        codePage);
    // One place for each level-1 character, typed or not; "a" and 亍 find none and are dropped.
    ASSERT_EQ(common.chars.size(), kLevel1Count);
    EXPECT_EQ(common.chars.front(), (CharCount{"啊", 20, 0, 0}));
    EXPECT_EQ(common.chars.back(), (CharCount{"座", 1, 1, 1}));
    // A character's place follows from its code, 94 to a lead byte: 中 is D6D0, so 38 * 94 + 47 =
    // 3619.
    EXPECT_EQ(common.chars[(0xD6 - 0xB0) * 94 + (0xD0 - 0xA1)], (CharCount{"中", 9, 1, 0}));
    EXPECT_EQ(common.chars[1], (CharCount{"阿", 0, 0, 0}));
    // Untyped first, then 座 with 1 of 3 below 80 percent, 中 with 9 of 10 in the middle and 啊 with
    // 20 of 20 above 95.
    EXPECT_EQ(common.counts, (std::array<size_t, kMasteries>{kLevel1Count - 3, 1, 1, 1}));
}

TEST(CommonCharacters, AreOrderedByTheirFirstWord)
{
    // 中国 D6D0 B9FA, then 人 C8CB and 中 again; a level-2 character D8A1
    // and a symbol A3AC are passed over.
    const std::vector<uint16_t> order = OrderOfFirstUse({"\xD6\xD0\xB9\xFA", "\xD8\xA1\xC8\xCB\xA3\xAC\xD6\xD0"});
    // Each character stands in the list once, although 中 occurs twice in the words.
    ASSERT_EQ(order.size(), kLevel1Count);
    const auto at = [](uint8_t lead, uint8_t trail) { return (lead - 0xB0) * 94 + (trail - 0xA1); };
    EXPECT_EQ(order[0], at(0xD6, 0xD0));
    EXPECT_EQ(order[1], at(0xB9, 0xFA));
    EXPECT_EQ(order[2], at(0xC8, 0xCB));
    // Then the others in code order.
    EXPECT_EQ(order[3], 0);
    // 座, the last by code, is not in the words and so keeps its place at the end.
    EXPECT_EQ(order.back(), kLevel1Count - 1);
}

}  // namespace
