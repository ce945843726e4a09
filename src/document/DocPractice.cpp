// The practice sources' stores in the place of the shipped texts' store.
#include <algorithm>

#include "document/MarluneDoc.h"
#include "learning/CommonWords.h"
#include "learning/MissedChars.h"
#include "learning/OwnText.h"

// Builds practice stores and swaps them with the shipped texts' store in m_chars. MakePracticeText
// only makes a store or names a problem; UsePracticeStore puts one in place, and UseTextsStore
// brings the texts back. m_bPracticeStore tells whether the texts lie in m_textsStore or m_chars.
PracticeText CMarluneDoc::MakePracticeText(TextSource source, const std::vector<CharCount>& totals, uint32_t seed)
{
    // Only these two sources dereference m_pCodePage below, so Common and Texts work without one.
    if (!m_pCodePage && (source == TextSource::Missed || source == TextSource::Own)) {
        PracticeText made;
        made.problem = "没有编码表，无法练习。";
        return made;
    }
    switch (source) {
    case TextSource::Common: {
        std::string words;
        m_files.ReadStart(m_strDataDir + "/" + kCommonWordsFile, kStoreBytes, words);
        return MakeCommonStore(words, seed, kStoreBytes);
    }
    case TextSource::Missed: return MakeMissedStore(totals, TextsStore(), *m_pCodePage, seed, kStoreBytes);
    case TextSource::Own: {
        std::string bytes;
        if (m_features.ownTextPath.empty() || !m_files.ReadStart(m_features.ownTextPath, kLongestOwnText, bytes)) {
            PracticeText made;
            made.problem = OwnTextUnreadable(m_features.ownTextPath, errno);
            return made;
        }
        return MakeOwnStore(bytes, *m_pCodePage, seed, kStoreBytes);
    }
    case TextSource::Texts: break;
    }
    LoadCharStore();
    PracticeText made;
    made.store.assign(TextsStore());
    return made;
}

std::string_view CMarluneDoc::TextsStore()
{
    LoadCharStore();
    if (m_bPracticeStore)
        return {reinterpret_cast<const char*>(m_textsStore.data()), m_textsStore.size()};
    // m_nLastByte is an index, so -1 gives length 0. The view points into the document's own
    // buffer and does not outlive a swap.
    return {reinterpret_cast<const char*>(m_chars.data()), static_cast<size_t>(m_nLastByte + 1)};
}

void CMarluneDoc::UsePracticeStore(const std::string& store)
{
    // Files still pending already count in m_nLastByte, so they must be read before the texts are
    // copied aside.
    LoadCharStore();
    // A second practice store in a row must not overwrite the texts kept aside.
    if (!m_bPracticeStore) {
        m_textsStore.assign(m_chars.begin(), m_chars.begin() + (m_nLastByte + 1));
        m_bPracticeStore = true;
    }
    // All zeros beyond the last byte, as the store always is.
    std::fill(m_chars.begin(), m_chars.begin() + (m_nLastByte + 1), 0);
    // Cut to whole two-byte characters: 7 bytes become 6, and m_nLastByte 5.
    const size_t bytes = std::min(store.size(), static_cast<size_t>(kStoreBytes)) & ~size_t{1};
    std::copy(store.begin(), store.begin() + static_cast<std::ptrdiff_t>(bytes), m_chars.begin());
    m_nLastByte = static_cast<int32_t>(bytes) - 1;
}

void CMarluneDoc::UseTextsStore()
{
    if (!m_bPracticeStore)
        return;
    // Cleared while m_nLastByte still measures the practice store, which may be longer than the
    // texts.
    std::fill(m_chars.begin(), m_chars.begin() + (m_nLastByte + 1), 0);
    std::copy(m_textsStore.begin(), m_textsStore.end(), m_chars.begin());
    m_nLastByte = static_cast<int32_t>(m_textsStore.size()) - 1;
    m_textsStore = {};
    m_bPracticeStore = false;
}
