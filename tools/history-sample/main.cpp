// marlune-history-sample OUT GAMES CHARS-PER-GAME GROUP [now]: appends a
// made-up history of games to OUT (see SampleHistory.h), with "now" the
// last of them ending now.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "SampleHistory.h"

int main(int argc, char** argv)
{
    if (argc < 5 || argc > 6 || (argc == 6 && std::strcmp(argv[5], "now") != 0)) {
        std::fputs("Usage: marlune-history-sample OUT GAMES CHARS-PER-GAME GROUP [now]\n", stderr);
        return 1;
    }
    const int64_t lastEndedAt = argc == 6 ? static_cast<int64_t>(std::time(nullptr)) : 0;
    if (!WriteSampleHistory(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), lastEndedAt)) {
        std::fprintf(stderr, "marlune-history-sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
