/*
 * Turns stored games and character totals into the figures and axis scales of the statistics.
 * Every function is a pure calculation on its arguments, so they share no state and can be called
 * in any order. Accuracy builds on WrongCharacters; the chart helpers work on plain numbers or
 * points.
 */
#include "history/Progress.h"

#include <algorithm>

// A wrong character takes 1 off `lost` and a skip takes 2, so the skips' share is removed first:
// lost -7 with 2 skips leaves 3 wrong.
int64_t WrongCharacters(const GameRecord& game) { return -int64_t{game.lost} - 2 * int64_t{game.skips}; }

double Accuracy(const GameRecord& game)
{
    const int64_t tries = int64_t{game.got} + WrongCharacters(game) + game.skips;
    // -1 marks a game without tries, as 0 is a real result; MissRate returns 0 in that case.
    return tries > 0 ? 100.0 * game.got / static_cast<double>(tries) : -1;
}

double MissRate(const CharCount& c)
{
    const int64_t tries = c.right + c.wrong + c.skipped;
    return tries > 0 ? 100.0 * static_cast<double>(c.wrong + c.skipped) / static_cast<double>(tries) : 0;
}

std::vector<CharCount> MostMissed(const std::vector<CharCount>& totals, size_t limit)
{
    std::vector<const CharCount*> missed;
    for (const CharCount& c : totals)
        if (c.wrong + c.skipped > 0)
            missed.push_back(&c);
    const auto first = [](const CharCount* a, const CharCount* b) {
        const int64_t ma = a->wrong + a->skipped;
        const int64_t mb = b->wrong + b->skipped;
        // Ties go by character code, so equal counts come out in the same order each time.
        return ma != mb ? ma > mb : a->ch < b->ch;
    };
    const size_t kept = std::min(limit, missed.size());
    std::partial_sort(missed.begin(), missed.begin() + static_cast<std::ptrdiff_t>(kept), missed.end(), first);
    std::vector<CharCount> most;
    most.reserve(kept);
    for (size_t i = 0; i < kept; ++i)
        most.push_back(*missed[i]);
    return most;
}

std::vector<CharCount> InCodeOrder(std::vector<CharCount> totals)
{
    std::sort(totals.begin(), totals.end(), [](const CharCount& a, const CharCount& b) { return a.ch < b.ch; });
    return totals;
}

std::vector<double> MovingAverage(const std::vector<double>& values, size_t window)
{
    std::vector<double> means;
    means.reserve(values.size());
    // A window of 0 counts as 1, which avoids dividing by zero.
    window = std::max<size_t>(window, 1);
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= window)
            sum -= values[i - window];
        // The first means cover only the values so far: 3, 5, 10 with window 2 give 3, 4, 7.5.
        means.push_back(sum / static_cast<double>(std::min(i + 1, window)));
    }
    return means;
}

std::vector<Spread> Spreads(const std::vector<ChartPoint>& points, size_t buckets)
{
    // With no more buckets than points, no bucket is empty, which the divisions by `n` and the
    // quartile indexes rely on.
    buckets = std::min(buckets, points.size());
    std::vector<Spread> spreads;
    spreads.reserve(buckets);
    std::vector<double> values;
    for (size_t b = 0; b < buckets; ++b) {
        // Multiplying before dividing spreads the remainder: 10 points in 4 buckets make sizes 2,
        // 3, 2, 3.
        const size_t begin = points.size() * b / buckets;
        const size_t end = points.size() * (b + 1) / buckets;
        values.clear();
        double sumX = 0;
        double sumY = 0;
        for (size_t i = begin; i < end; ++i) {
            sumX += points[i].x;
            sumY += points[i].y;
            values.push_back(points[i].y);
        }
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        // The lower quartile's index rounds down and the upper's rounds up, equally far from both
        // ends: 6 values use indexes 1 and 4.
        spreads.push_back({sumX / static_cast<double>(n), sumY / static_cast<double>(n), values[(n - 1) / 4],
                           values[(3 * (n - 1) + 3) / 4]});
    }
    return spreads;
}

double AxisScale::High() const { return first + kScaleSteps * step + step / 4; }

AxisScale CountScale(double most)
{
    double step = 1;
    for (double power = 1;; power *= 10) {
        // Tries 1, 2, 5, 10, 20, 50 and so on, stopping at the first step whose top line reaches
        // `most`.
        for (double factor : {1, 2, 5}) {
            step = factor * power;
            if (kScaleSteps * step >= most)
                return {0, step};
        }
    }
}

AxisScale PercentScale(double least)
{
    for (double step : {2, 5, 10})
        if (100 - kScaleSteps * step < least)
            return {100 - kScaleSteps * step, step};
    return {0, 20};
}

GroupTotals TotalsOf(const std::vector<GameRecord>& games)
{
    GroupTotals totals;
    for (const GameRecord& game : games) {
        ++totals.games;
        totals.tenths += game.tenths;
        totals.bestGotPerMinute = std::max(totals.bestGotPerMinute, game.gotPerMinute);
    }
    return totals;
}
