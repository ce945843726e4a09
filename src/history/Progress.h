#pragma once
// What the statistics show of a group's games: accuracy, moving averages,
// totals and the rate at which a character is missed.
#include <cstdint>
#include <vector>

#include "history/GameRecord.h"

// Characters typed wrong: LOST counts each of them -1 and each skip -2.
int64_t WrongCharacters(const GameRecord& game);
// Right characters among all characters typed or skipped, in percent; -1
// when the game had none.
double Accuracy(const GameRecord& game);
// The share of wrong and skipped among all tries at a character, percent.
double MissRate(const CharCount& c);

// The mean of each value with the ones before it, up to `window` values.
std::vector<double> MovingAverage(const std::vector<double>& values, size_t window);

// One point of a chart: the game's number and its value.
struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};
// The points a chart needs to look the same at its width: the lowest and the
// highest point of each of `buckets` runs of consecutive points, in order.
// Fewer than two points a bucket are kept as they are.
std::vector<ChartPoint> Envelope(const std::vector<ChartPoint>& points, size_t buckets);

// Which games the statistics show: all, only those with hints on, or only
// those without.
enum class HintFilter { All, WithHints, WithoutHints };
// The games the filter keeps, in their order.
std::vector<GameRecord> GamesByHints(const std::vector<GameRecord>& games, HintFilter filter);

struct GroupTotals {
    int64_t games = 0;
    int64_t tenths = 0;  // time typed
    int32_t bestGotPerMinute = 0;
};
GroupTotals TotalsOf(const std::vector<GameRecord>& games);
