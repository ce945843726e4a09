// marlune-history-sample OUT GAMES CHARS-PER-GAME GROUP: appends a made-up
// history of games to OUT (see SampleHistory.h).
#include <cstdio>
#include <cstdlib>

#include "SampleHistory.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("Usage: marlune-history-sample OUT GAMES CHARS-PER-GAME GROUP\n", stderr);
        return 1;
    }
    if (!WriteSampleHistory(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]))) {
        std::fprintf(stderr, "marlune-history-sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
