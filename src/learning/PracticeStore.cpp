/*
 * Appends whole passes over the pieces, drawing each shuffle from one seeded generator, and cuts
 * the excess at the end.
 */
#include "learning/PracticeStore.h"

#include <algorithm>
#include <random>

std::string LayOutStore(std::vector<std::string> pieces, uint32_t seed, bool keepFirstOrder, size_t maxBytes)
{
    size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    std::string store;
    // Without this, pieces that hold nothing would keep the loop below running forever.
    if (total == 0)
        return store;
    std::mt19937 random(seed);
    bool first = true;
    // A store of exactly 40,000 bytes is still too short and gets another pass.
    while (store.size() <= static_cast<size_t>(kChineseGroupBytes) && store.size() < maxBytes) {
        if (!(first && keepFirstOrder))
            std::shuffle(pieces.begin(), pieces.end(), random);
        first = false;
        for (const std::string& piece : pieces)
            store += piece;
    }
    // Clearing the lowest bit keeps whole two-byte characters: a limit of 50,001 cuts at 50,000.
    if (store.size() > maxBytes)
        store.resize(maxBytes & ~size_t{1});
    return store;
}
