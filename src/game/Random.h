#pragma once
// The program-wide random generator: state x 214013 + 2531011 (mod 2^32),
// each draw (state >> 16) mod 32768.
#include <cstdint>

struct RandomGenerator {
    uint32_t m_nState = 1;

    void Seed(uint32_t seed) { m_nState = seed; }
    int32_t Draw() {
        m_nState = m_nState * 214013u + 2531011u;
        return static_cast<int32_t>((m_nState >> 16) & 0x7FFF);
    }
};

// The one generator the game, the character choice and the about box share.
extern RandomGenerator theRandom;

// lo + (draw mod (hi - lo + 1)); exactly one draw per call.
inline int32_t RandomRange(int32_t lo, int32_t hi) { return lo + theRandom.Draw() % (hi - lo + 1); }
