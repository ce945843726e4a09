// The tables of the history's first layout (user_version 1), and what the
// second (user_version 2), the third (user_version 3) and the fourth
// (user_version 4) added to them, as those versions wrote them;
// tests fill them with rows of their own to check how later versions read
// and upgrade such a file.
#pragma once

constexpr const char* kFirstHistoryLayout = R"(
    CREATE TABLE games(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, grp INTEGER NOT NULL,
      simple INTEGER NOT NULL, tenths INTEGER NOT NULL, score INTEGER NOT NULL, got INTEGER NOT NULL,
      lost INTEGER NOT NULL, skips INTEGER NOT NULL, got_per_minute INTEGER NOT NULL,
      lost_per_minute INTEGER NOT NULL, lap INTEGER NOT NULL, type_level INTEGER NOT NULL, rank INTEGER,
      name TEXT NOT NULL);
    CREATE TABLE game_chars(game_id INTEGER NOT NULL REFERENCES games(id), char TEXT NOT NULL,
      right INTEGER NOT NULL, wrong INTEGER NOT NULL, skipped INTEGER NOT NULL,
      PRIMARY KEY(game_id, char)) WITHOUT ROWID;
    PRAGMA user_version = 1;
)";

constexpr const char* kSecondHistoryLayoutAdds = R"(
    CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute);
    CREATE TABLE char_totals(grp INTEGER NOT NULL, char TEXT NOT NULL, right INTEGER NOT NULL,
      wrong INTEGER NOT NULL, skipped INTEGER NOT NULL, PRIMARY KEY(grp, char)) WITHOUT ROWID;
    CREATE TABLE running_chars(game_key INTEGER NOT NULL, code INTEGER NOT NULL, right INTEGER NOT NULL,
      wrong INTEGER NOT NULL, skipped INTEGER NOT NULL, PRIMARY KEY(game_key, code)) WITHOUT ROWID;
    PRAGMA user_version = 2;
)";

constexpr const char* kThirdHistoryLayoutAdds = R"(
    ALTER TABLE games ADD COLUMN hints INTEGER NOT NULL DEFAULT 0;
    DROP INDEX games_by_group;
    CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute, hints);
    PRAGMA user_version = 3;
)";

constexpr const char* kFourthHistoryLayoutAdds = R"(
    ALTER TABLE games ADD COLUMN source TEXT NOT NULL DEFAULT 'texts';
    DROP INDEX games_by_group;
    CREATE INDEX games_by_group ON games(grp, ended_at, tenths, got, lost, skips, got_per_minute, hints, source);
    PRAGMA user_version = 4;
)";
