#pragma once
// How often each block character of the running game was typed right, typed
// wrong and skipped. Counted on the keystroke path, so counting is an array
// increment; nothing is allocated while a game runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ZeroedAllocator.h"

class CharTally {
public:
    struct Counts {
        uint32_t right = 0;
        uint32_t wrong = 0;
        uint32_t skipped = 0;
    };

    CharTally() { m_keys.reserve(kKeys); }

    // `text` is a block's character: one ASCII byte or a GB2312 byte pair.
    void CountRight(const uint8_t* text) { ++Touch(text).right; }
    void CountWrong(const uint8_t* text) { ++Touch(text).wrong; }
    void CountSkipped(const uint8_t* text) { ++Touch(text).skipped; }
    // Adds counts read back for a character key (resuming a game).
    void Add(uint16_t key, Counts counts);
    void Clear();

    // A character's key: its first byte, and its second byte above it.
    static uint16_t Key(const uint8_t* text) { return static_cast<uint16_t>(text[0] | text[1] << 8); }
    // The character's bytes (one or two) for a key.
    static void Text(uint16_t key, uint8_t (&text)[3]);

    static constexpr size_t kKeys = 65536;
    // Only the pages of characters counted ever become resident (a game
    // touches a few of the 768 KB).
    std::vector<Counts, ZeroedAllocator<Counts>> m_counts = std::vector<Counts, ZeroedAllocator<Counts>>(kKeys);
    // The keys counted since the last Clear, in the order first counted.
    std::vector<uint16_t> m_keys;

private:
    Counts& Touch(const uint8_t* text)
    {
        const uint16_t key = Key(text);
        Counts& counts = m_counts[key];
        if (counts.right == 0 && counts.wrong == 0 && counts.skipped == 0)
            m_keys.push_back(key);
        return counts;
    }
};
