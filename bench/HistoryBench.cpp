// The history's costs where a player could feel them: recording a game's
// end (the view's conversion of the counts and the one transaction), the
// whole settling of a game's end after the name dialog (the table, that
// transaction and the save file written after it), and the statistics
// window made and drawn over a long history of 10,000 games with 1,000,000
// character rows (made up once per run in a temporary directory), on its
// first page and on the grid of the common characters, over all the games
// and over the last 30 days. The keystroke with its counting is
// BM_Keystroke/history:1.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDateTime>
#include <QPixmap>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "SampleHistory.h"
#include "history/GameHistory.h"
#include "platform/CodePage.h"
#include "rig/HeadlessGame.h"
#include "stats/qt/StatsDlg.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kLongHistoryGames = 10000;
constexpr int32_t kCharsPerGame = 100;

// A directory of the run's own, removed at the end of the process.
struct BenchDir {
    fs::path path;
    BenchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "marlune-bench-history-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDir() { fs::remove_all(path); }
};

BenchDir& Dir()
{
    static BenchDir dir;
    return dir;
}

// The long history, all of it in the Chinese group, made on first use; its
// last game ended now.
const std::string& LongHistory()
{
    static const std::string path = [] {
        const std::string file = (Dir().path / "long.sqlite").string();
        if (!WriteSampleHistory(file, kLongHistoryGames, kCharsPerGame, 1, QDateTime::currentSecsSinceEpoch()))
            std::abort();
        return file;
    }();
    return path;
}

void BM_RecordGameEnd(benchmark::State& state)
{
    const fs::path file = Dir().path / "record.sqlite";
    fs::copy_file(LongHistory(), file, fs::copy_options::overwrite_existing);
    CodePage codePage;
    HeadlessGame game;
    CMarluneDoc& doc = *game.doc;
    CMarluneView& view = *game.view;
    doc.m_pCodePage = &codePage;
    doc.m_nGroup = 1;
    doc.m_nGot = 300;
    doc.m_nLost = -20;
    GameHistory history(file.string());
    view.m_pHistory = &history;
    const auto distinct = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // A game of `distinct` different Chinese characters, each typed right
        // twice and some of them wrong.
        for (int32_t k = 0; k < distinct; ++k) {
            const uint8_t text[3] = {static_cast<uint8_t>(0xB0 + k / 94), static_cast<uint8_t>(0xA1 + k % 94), 0};
            history.m_tally.CountRight(text);
            history.m_tally.CountRight(text);
            if (k % 5 == 0)
                history.m_tally.CountWrong(text);
        }
        state.ResumeTiming();
        view.RecordHistory(3, "Player");
    }
    if (!game.host.messageBoxes.empty())
        state.SkipWithError("the history could not be written");
}

void BM_SettledGameEnd(benchmark::State& state)
{
    const fs::path file = Dir().path / "settled.sqlite";
    fs::copy_file(LongHistory(), file, fs::copy_options::overwrite_existing);
    CodePage codePage;
    HeadlessGame game;
    CMarluneDoc& doc = *game.doc;
    CMarluneView& view = *game.view;
    doc.m_pCodePage = &codePage;
    doc.m_strSavePath = (Dir().path / "ml17.sav").string();
    GameHistory history(file.string());
    view.m_pHistory = &history;
    for (auto _ : state) {
        state.PauseTiming();
        view.OnGameStart();
        doc.m_bCountdown = 0;
        doc.m_bRunning = 1;
        doc.m_nGot = 300;
        doc.m_nScore = 280;
        for (int32_t k = 0; k < 50; ++k) {
            const uint8_t text[3] = {static_cast<uint8_t>('a' + k % 26), 0, 0};
            history.m_tally.CountRight(text);
        }
        game.host.nameAnswers = {std::string("Player")};
        game.host.messageBoxes.clear();
        state.ResumeTiming();
        view.OnGameEnd();
    }
    if (!game.host.messageBoxes.empty())
        state.SkipWithError("the history could not be written");
}

void BM_StatisticsWindowReady(benchmark::State& state)
{
    const std::string& file = LongHistory();
    for (auto _ : state) {
        CStatsDlg dialog(file, 1, nullptr);
        dialog.resize(900, 620);
        const QPixmap picture = dialog.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}

// The window opened on the grid; then (range 1) the last 30 days chosen, a
// third of the games, whose characters are summed from the games and not
// read from the kept totals: only the choice and its drawing are timed.
void BM_CommonCharactersReady(benchmark::State& state)
{
    const std::string& file = LongHistory();
    for (auto _ : state) {
        if (state.range(0))
            state.PauseTiming();
        auto dialog = std::make_unique<CStatsDlg>(file, 1, nullptr);
        dialog->m_pTabs->setCurrentIndex(1);
        dialog->resize(900, 620);
        QPixmap picture = dialog->grab();
        if (state.range(0)) {
            state.ResumeTiming();
            dialog->m_pRange->setCurrentIndex(CStatsDlg::kLast30Days);
            picture = dialog->grab();
        }
        benchmark::DoNotOptimize(picture.cacheKey());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_RecordGameEnd)->ArgName("characters")->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettledGameEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWindowReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonCharactersReady)->ArgName("last30days")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
