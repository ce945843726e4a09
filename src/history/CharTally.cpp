/*
 * Maintains the list of counted keys beside the count table, so that clearing visits just those
 * keys.
 */
#include "history/CharTally.h"

void CharTally::Add(uint16_t key, Counts counts)
{
    // Listing an all-zero entry would let the next count list the same key again.
    if (counts.right == 0 && counts.wrong == 0 && counts.skipped == 0)
        return;
    Counts& mine = m_counts[key];
    if (mine.right == 0 && mine.wrong == 0 && mine.skipped == 0)
        m_keys.push_back(key);
    mine.right += counts.right;
    mine.wrong += counts.wrong;
    mine.skipped += counts.skipped;
}

void CharTally::Clear()
{
    for (uint16_t key : m_keys)
        m_counts[key] = Counts{};
    m_keys.clear();
}

void CharTally::Text(uint16_t key, uint8_t (&text)[3])
{
    text[0] = static_cast<uint8_t>(key & 0xFF);
    text[1] = static_cast<uint8_t>(key >> 8);
    text[2] = 0;
}
