// The game's entry point. The window comes with the shell; until then this
// says what exists.
#include <cstdio>

int main()
{
    std::puts("Marlune: the game window is not built yet. The data tool is build/marlune-data.");
    return 0;
}
