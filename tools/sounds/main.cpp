// Synthesizes the game's sounds and writes each as <cue>.wav (PCM, 16-bit,
// mono) into the directory given.
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Cues.h"
#include "Synth.h"

namespace {

// Writes the low byte first, as WAVE files require, whatever the byte order of the host.
void PutU16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}

void PutU32(std::ofstream& out, uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(b, 4);
}

bool WriteWave(const std::filesystem::path& path, const std::vector<short>& samples)
{
    std::ofstream out(path, std::ios::binary);
    // For 0.06 s of sound this is 1323 samples, so 2646 bytes; the RIFF size below is then 2682,
    // its 36 covering "WAVE", the fmt chunk and the data chunk's header.
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + dataSize);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);                // fmt chunk size
    PutU16(out, 1);                 // PCM
    PutU16(out, 1);                 // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);   // bytes per second
    PutU16(out, 2);                 // bytes per sample frame
    PutU16(out, 16);                // bits per sample
    out.write("data", 4);
    PutU32(out, dataSize);
    for (short s : samples)
        PutU16(out, uint16_t(s));
    // A failed open also ends here, since the stream stays in its failed state and ignores later
    // writes.
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: marlune-sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // This overload reports through the error code instead of throwing; a directory that could not
    // be made shows when the first file fails to open.
    std::filesystem::create_directories(dir, error);
    for (const CueSound& sound : MakeCueSounds()) {
        // The first failure ends the run with 1 and leaves the files already written in place.
        if (!WriteWave(dir / (std::to_string(sound.cue) + ".wav"), sound.samples)) {
            std::fprintf(stderr, "marlune-sounds: cannot write sound %d\n", sound.cue);
            return 1;
        }
    }
    return 0;
}
