#pragma once
// The headless game with a history on a real database file in a temporary
// directory, which also holds the save file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "history/GameHistory.h"
#include "platform/CodePage.h"

class HistoryFixture : public GameFixture {
protected:
    HistoryFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-game-history-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        doc->m_pCodePage = &codePage;
        doc->m_strUserDir = m_dir.string();
        doc->m_strSavePath = (m_dir / "ml17.sav").string();
        history = std::make_unique<GameHistory>((m_dir / kHistoryFile).string());
        view->m_pHistory = history.get();
    }
    ~HistoryFixture() override { std::filesystem::remove_all(m_dir); }

    // The games in the file, as another reader finds them.
    std::vector<GameRecord> Games()
    {
        HistoryDb db;
        std::vector<GameRecord> games;
        if (db.Open(history->m_strPath, HistoryDb::Mode::ReadOnly))
            db.ReadGames(-1, games);
        return games;
    }

    CodePage codePage;
    std::filesystem::path m_dir;
    std::unique_ptr<GameHistory> history;
};
