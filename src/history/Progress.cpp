#include "history/Progress.h"

#include <algorithm>

int64_t WrongCharacters(const GameRecord& game) { return -int64_t{game.lost} - 2 * int64_t{game.skips}; }

double Accuracy(const GameRecord& game)
{
    const int64_t tries = int64_t{game.got} + WrongCharacters(game) + game.skips;
    return tries > 0 ? 100.0 * game.got / static_cast<double>(tries) : -1;
}

double MissRate(const CharCount& c)
{
    const int64_t tries = c.right + c.wrong + c.skipped;
    return tries > 0 ? 100.0 * static_cast<double>(c.wrong + c.skipped) / static_cast<double>(tries) : 0;
}

std::vector<double> MovingAverage(const std::vector<double>& values, size_t window)
{
    std::vector<double> means;
    means.reserve(values.size());
    window = std::max<size_t>(window, 1);
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= window)
            sum -= values[i - window];
        means.push_back(sum / static_cast<double>(std::min(i + 1, window)));
    }
    return means;
}

std::vector<ChartPoint> Envelope(const std::vector<ChartPoint>& points, size_t buckets)
{
    if (buckets == 0 || points.size() <= 2 * buckets)
        return points;
    std::vector<ChartPoint> kept;
    kept.reserve(2 * buckets);
    for (size_t b = 0; b < buckets; ++b) {
        const size_t begin = points.size() * b / buckets;
        const size_t end = points.size() * (b + 1) / buckets;
        auto [low, high] = std::minmax_element(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                               points.begin() + static_cast<std::ptrdiff_t>(end),
                                               [](const ChartPoint& a, const ChartPoint& c) { return a.y < c.y; });
        if (low > high)
            std::swap(low, high);
        kept.push_back(*low);
        if (high != low)
            kept.push_back(*high);
    }
    return kept;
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

std::vector<GameRecord> GamesByHints(const std::vector<GameRecord>& games, HintFilter filter)
{
    if (filter == HintFilter::All)
        return games;
    std::vector<GameRecord> kept;
    for (const GameRecord& game : games) {
        if ((game.hints != 0) == (filter == HintFilter::WithHints))
            kept.push_back(game);
    }
    return kept;
}
