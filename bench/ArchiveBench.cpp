// Reading 16-bit words from a 2 MB file through the archive's buffer, the
// way the character data files are read at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/Archive.h"

namespace {

std::string MakeWordFile()
{
    auto path = std::filesystem::temp_directory_path() / ("marlune-bench-" + std::to_string(getpid()) + ".bin");
    FileStream out(path.string(), FileStream::Mode::Write);
    std::vector<uint8_t> bytes(2 * 1024 * 1024);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    out.Write(bytes.data(), bytes.size());
    out.Close();
    return path.string();
}

void ArchiveReadWordsFromFile(benchmark::State& state)
{
    std::string path = MakeWordFile();
    for (auto _ : state) {
        FileStream in(path, FileStream::Mode::Read);
        Archive ar(in, Archive::Direction::Load);
        uint32_t sum = 0;
        for (size_t i = 0; i < 1024 * 1024; ++i)
            sum += ar.ReadU16();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
    std::filesystem::remove(path);
}
BENCHMARK(ArchiveReadWordsFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
