// The start-up load: the save record and both character data files that
// the build lays beside the game, read into a fresh document.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "platform/NullHost.h"

namespace {

// Times the making of a document, its load and its destruction together. One save record, written
// before the loop, serves every iteration.
void StartupLoad(benchmark::State& state)
{
    std::string dataDir = MARLUNE_BUILD_DIR;
    // Checked before the temporary directory is made, so this early return leaves nothing to
    // remove.
    if (!FileExists(dataDir + "/mlchs.dat") || !FileExists(dataDir + "/mlchs16.dat")) {
        state.SkipWithError("the character data files have not been made");
        return;
    }
    auto userDir = std::filesystem::temp_directory_path() / ("marlune-bench-doc-" + std::to_string(getpid()));
    std::filesystem::create_directories(userDir);
    CMarluneApp app;
    NullHost host;
    {
        // The document that writes the save lives in its own scope and is gone before timing
        // begins.
        auto doc = std::make_unique<CMarluneDoc>(&app, host);
        doc->m_bRunning = 1;
        doc->OnSaveDocument((userDir / "ml17.sav").string());
    }
    int32_t lastByte = 0;
    for (auto _ : state) {
        // The application object outlives the iterations, so a flag set by one load would still
        // stand at the next.
        app.m_bDataLoaded = 0;
        auto doc = std::make_unique<CMarluneDoc>(&app, host);
        doc->m_strDataDir = dataDir;
        doc->m_strUserDir = userDir.string();
        doc->m_strSavePath = (userDir / "ml17.sav").string();
        doc->LoadStartupFiles();
        lastByte = doc->m_nLastByte;
        benchmark::DoNotOptimize(lastByte);
    }
    // A character takes two bytes and the count starts from the last byte's index: 199 gives 100.
    state.counters["characters"] = (lastByte + 1) / 2;
    std::filesystem::remove_all(userDir);
}
BENCHMARK(StartupLoad)->Unit(benchmark::kMillisecond);

}  // namespace
