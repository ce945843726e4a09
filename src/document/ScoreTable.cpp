// The high-score table: finding a slot, sorting, swapping. Entry i of group
// g is m_scores[g x 20 + i]; the group is the document's m_nGroup.
#include <utility>

#include "document/MarluneDoc.h"

int32_t CMarluneDoc::FindScoreSlot(const std::string& name, int32_t score)
{
    QXUserInfo* group = &m_scores[m_nGroup * 20];
    // The player's own entry (the last one under that name), else the last
    // free entry, else the lowest one.
    int32_t slot = -1;
    for (int32_t i = 0; i < m_nScoresPerGroup; ++i) {
        group[i].m_byNew = 0;
        if (group[i].m_strName == name)
            slot = i;
    }
    if (slot == -1) {
        for (int32_t i = 0; i < m_nScoresPerGroup; ++i)
            if (group[i].m_strName.empty())
                slot = i;
        if (slot == -1)
            slot = m_nScoresPerGroup - 1;
    }
    if (group[slot].m_nScore < score) {
        group[slot].m_byNew = 255;
        return slot;
    }
    return -1;
}

int32_t CMarluneDoc::SortScores()
{
    QXUserInfo* group = &m_scores[m_nGroup * 20];
    for (int32_t i = 0; i < m_nScoresPerGroup - 1; ++i)
        for (int32_t j = i + 1; j < m_nScoresPerGroup; ++j)
            if (group[i].m_nScore < group[j].m_nScore)
                SwapScores(group[i], group[j]);
    for (int32_t i = 0; i < m_nScoresPerGroup; ++i)
        if (group[i].m_byNew != 0)
            return i;
    return -1;
}

void CMarluneDoc::SwapScores(QXUserInfo& a, QXUserInfo& b)
{
    std::swap(a, b);
}
