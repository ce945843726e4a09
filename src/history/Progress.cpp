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
