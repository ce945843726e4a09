// The characters handed to new blocks: random printable ASCII for the English
// group, runs of store text mixed with random hanzi for the Chinese group.
#include <algorithm>

#include "document/MarluneDoc.h"
#include "game/Random.h"
#include "game/MarluneView.h"

namespace {

// How one cycle of the Chinese pool is made up at a type level.
struct PoolCycle {
    int32_t runA;       // consecutive characters from the first part of the store
    int32_t runB;       // consecutive characters from a random place in the store
    int32_t randoms;    // random characters
    int32_t leadHigh;   // upper bound of a random lead byte
};

PoolCycle CycleForLevel(int32_t level)
{
    switch (level) {
    case 1: return {8, 6, 1, 215};
    case 2: return {4, 9, 2, 215};
    case 3: return {3, 3, 3, 247};
    default: return {3, 4, 8, 247};
    }
}

}  // namespace

void CMarluneView::ChooseCharacter(QXCharBlock& block, int32_t group, int32_t level)
{
    if (group == 0)
        ChooseEnglish(block, level);
    else
        ChooseChinese(block, level);
}

void CMarluneView::ChooseEnglish(QXCharBlock& block, int32_t level)
{
    if (m_pDoc->m_features.GameSource() == TextSource::Missed) {
        ChooseWeakEnglish(block, level);
        return;
    }
    int32_t c;
    switch (level) {
    case 1:
        c = RandomRange(97, 123);
        break;
    case 2:
        c = RandomRange(1, 5) == 5 ? RandomRange(65, 90) : RandomRange(97, 123);
        break;
    case 3: {
        int32_t a = RandomRange(1, 5);
        if (a == 1)
            c = RandomRange(32, 47);
        else if (a <= 3)
            c = RandomRange(58, 96);
        else
            c = RandomRange(97, 122);
        break;
    }
    default:
        c = RandomRange(32, 122);
        break;
    }
    // The lower-case draws reach one past "z"; that code stands for a space.
    if (c == 123)
        c = ' ';
    block.m_szText[0] = static_cast<uint8_t>(c);
    block.m_szText[1] = 0;
}

void CMarluneView::ChooseChinese(QXCharBlock& block, int32_t level)
{
    const PoolCycle cycle = CycleForLevel(level);
    const int32_t cycleLength = cycle.runA + cycle.runB + cycle.randoms;

    if (m_nPoolPos >= cycleLength || m_nPoolLevel != level) {
        m_pDoc->LoadCharStore();
        const auto storeChar = [this](int32_t k, uint8_t* entry) {
            entry[0] = m_pDoc->m_chars[2 * k];
            entry[1] = m_pDoc->m_chars[2 * k + 1];
        };
        // The random run starts anywhere in the store but 100 characters
        // before its end. A store too small for that (a save file can bring
        // the Chinese group back without its data) starts the run at 0
        // instead of drawing from an empty range.
        const int32_t lastStart = std::max((m_pDoc->m_nLastByte - 199) / 2, 0);

        const int32_t c = RandomRange(0, 16633);
        for (int32_t i = 0; i < cycle.runA; ++i)
            storeChar(c + i, m_pool[i]);

        const int32_t d = RandomRange(0, lastStart);
        for (int32_t i = cycle.runA; i < cycle.runA + cycle.runB; ++i)
            storeChar(d + i, m_pool[i]);

        // The first fill after Start fills the whole pool with random
        // characters; later fills only this cycle's share.
        const int32_t end = m_nPoolLevel < 1 ? 100 : cycleLength;
        for (int32_t i = cycle.runA + cycle.runB; i < end; ++i) {
            m_pool[i][0] = static_cast<uint8_t>(RandomRange(176, cycle.leadHigh));
            m_pool[i][1] = static_cast<uint8_t>(RandomRange(161, 254));
        }
        m_nPoolPos = 0;
        m_nPoolLevel = level;
    }

    block.m_szText[0] = m_pool[m_nPoolPos][0];
    block.m_szText[1] = m_pool[m_nPoolPos][1];
    ++m_nPoolPos;
}
