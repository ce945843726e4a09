/*
 * Turns per-character totals into practice weights: for the Chinese group a store of two-byte
 * hanzi, for the English group a table indexed by ASCII code. Both rest on MissWeight, so a
 * character's share follows its smoothed miss rate. The Chinese path filters and sorts the totals,
 * stops with a problem when too few characters remain, notes where the rest stand in the texts,
 * then cuts weighted pieces and hands them to LayOutStore.
 */
#include "learning/MissedChars.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>

#include "platform/CodePage.h"
#include "platform/GbCharacters.h"

namespace {

// Pieces of the store, about: the store needs 20,001 characters, and every
// other piece is two characters long.
constexpr double kPieces = (kChineseGroupBytes / 2 + 1) / 1.5;
// Places kept per character to draw its neighbours from.
constexpr size_t kPlacesKept = 64;

}  // namespace

double MissWeight(const CharCount& counts)
{
    const double missed = static_cast<double>(counts.wrong + counts.skipped);
    const double tries = static_cast<double>(counts.right) + missed;
    // One miss in one try gives 2/11, about 0.18; 50 misses in 100 tries give 51/110, about 0.46.
    // The prior also keeps the divisor above zero for a character without tries.
    return (missed + 1) / (tries + kPriorTries);
}

std::vector<WeakChar> WeakHanzi(const std::vector<CharCount>& totals, const CodePage& codePage)
{
    std::vector<WeakChar> weak;
    for (const CharCount& counts : totals) {
        // MissWeight is above zero even without a miss, so characters never missed have to be left
        // out here.
        if (counts.wrong + counts.skipped <= 0)
            continue;
        const std::u32string chars = DecodeUtf8(counts.ch);
        if (chars.size() != 1)
            continue;
        const auto code = codePage.ToGb2312(chars[0]);
        if (!code || !IsGb2312Hanzi(code->lead, code->trail))
            continue;
        weak.push_back({code->lead, code->trail, MissWeight(counts)});
    }
    // Stable, so characters of equal weight keep the order of the totals.
    std::stable_sort(weak.begin(), weak.end(),
                     [](const WeakChar& a, const WeakChar& b) { return a.weight > b.weight; });
    return weak;
}

int32_t MissedEnglishCount(const std::vector<CharCount>& totals)
{
    int32_t missed = 0;
    for (const CharCount& counts : totals) {
        // A character of several UTF-8 bytes fails the size test, so only single-byte ones are
        // compared with the printable range.
        if (counts.ch.size() == 1 && counts.ch[0] >= 32 && counts.ch[0] <= 126 && counts.wrong + counts.skipped > 0)
            ++missed;
    }
    return missed;
}

std::string TooFewMissedProblem(int32_t group, int32_t missed)
{
    const int32_t least = group == 0 ? kLeastMissedEnglish : kLeastMissedHanzi;
    if (missed >= least)
        return {};
    return "易错字练习要从至少 " + std::to_string(least) + " 个打错或跳过过的" + (group == 0 ? "字符" : "汉字") +
           "里选字，成绩统计里现在只有 " + std::to_string(missed) + " 个。";
}

PracticeText MakeMissedStore(const std::vector<CharCount>& totals, std::string_view texts, const CodePage& codePage,
                             uint32_t seed, size_t maxBytes)
{
    PracticeText made;
    const std::vector<WeakChar> weak = WeakHanzi(totals, codePage);
    made.kept = static_cast<int64_t>(weak.size());
    made.problem = TooFewMissedProblem(1, static_cast<int32_t>(weak.size()));
    // Past this point `weak` is not empty, so the division by totalWeight below has a divisor
    // above zero.
    if (!made.problem.empty())
        return made;

    // Where each weak character stands in the texts, a few places each.
    std::vector<int32_t> weakIndex(kHanziCodes, -1);
    // Should a hanzi come twice in the totals, the later entry takes the index and the earlier one
    // gets no places.
    for (size_t i = 0; i < weak.size(); ++i)
        weakIndex[HanziIndex(weak[i].lead, weak[i].trail)] = static_cast<int32_t>(i);
    std::vector<std::vector<size_t>> places(weak.size());
    // A neighbour needs a text of two characters at least.
    const size_t textChars = texts.size() / 2 >= 2 ? texts.size() / 2 : 0;
    for (size_t k = 0; k < textChars; ++k) {
        const uint8_t lead = static_cast<uint8_t>(texts[2 * k]);
        const uint8_t trail = static_cast<uint8_t>(texts[2 * k + 1]);
        if (!IsGb2312Hanzi(lead, trail))
            continue;
        const int32_t index = weakIndex[HanziIndex(lead, trail)];
        // The first places found are the ones kept, which bounds the memory a frequent character
        // takes.
        if (index >= 0 && places[index].size() < kPlacesKept)
            places[index].push_back(k);
    }

    double totalWeight = 0;
    for (const WeakChar& c : weak)
        totalWeight += c.weight;
    std::mt19937 random(seed);
    std::vector<std::string> pieces;
    for (size_t i = 0; i < weak.size(); ++i) {
        const std::string alone{static_cast<char>(weak[i].lead), static_cast<char>(weak[i].trail)};
        // kPieces is about 13,334, so a character with 5% of the total weight gets 667 pieces. At
        // least one piece keeps a character of tiny weight in the store.
        const auto count = std::max<long>(1, std::lround(weak[i].weight / totalWeight * kPieces));
        for (long n = 0; n < count; ++n) {
            // Even turns take a neighbour and odd ones do not, so a character with a single piece
            // still gets a neighbour if the texts hold it.
            if (n % 2 == 1 || places[i].empty()) {
                pieces.push_back(alone);
                continue;
            }
            const size_t k = places[i][random() % places[i].size()];
            // The neighbour after it, or before it at the end of the texts
            // or every other time.
            const bool before = k + 1 >= textChars || (k > 0 && random() % 2 == 0);
            const std::string neighbour(texts.substr(2 * (before ? k - 1 : k + 1), 2));
            pieces.push_back(before ? neighbour + alone : alone + neighbour);
        }
    }
    // The pieces lie grouped by character here, so the first pass is shuffled too.
    made.store = LayOutStore(std::move(pieces), seed, false, maxBytes);
    return made;
}

EnglishWeights MakeEnglishWeights(const std::vector<CharCount>& totals)
{
    // Codes below 32 and code 127 stay at zero. The loop gives each printable code 100,000, what
    // MissWeight yields for a character without tries, before the totals replace it.
    EnglishWeights weights{};
    for (int32_t code = 32; code <= 126; ++code)
        weights[code] = static_cast<uint32_t>(std::lround(1e6 / kPriorTries));
    for (const CharCount& counts : totals) {
        if (counts.ch.size() != 1 || counts.ch[0] < 32 || counts.ch[0] > 126)
            continue;
        weights[static_cast<uint8_t>(counts.ch[0])] = static_cast<uint32_t>(std::lround(MissWeight(counts) * 1e6));
    }
    return weights;
}
