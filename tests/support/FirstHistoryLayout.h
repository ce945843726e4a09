// The tables of the history's first layout (user_version 1), as that
// version wrote them; tests fill them with rows of their own to check how
// later versions read and upgrade such a file.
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
