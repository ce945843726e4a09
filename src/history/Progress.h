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

// The characters missed most often (wrong and skipped), at most `limit` of
// them, most first and of as many in code order; those never missed are
// left out.
std::vector<CharCount> MostMissed(const std::vector<CharCount>& totals, size_t limit);
// The characters in code order (of their UTF-8 bytes).
std::vector<CharCount> InCodeOrder(std::vector<CharCount> totals);

// The mean of each value with the ones before it, up to `window` values.
std::vector<double> MovingAverage(const std::vector<double>& values, size_t window);

// One point of a chart: the game's number and its value.
struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};
// A run of consecutive games drawn as one point of a long history: the
// mean of its values and the middle half of them (from the lower to the
// upper quartile), at the mean of its x.
struct Spread {
    double x = 0;
    double mean = 0;
    double low = 0;
    double high = 0;
    bool operator==(const Spread&) const = default;
};
// The points cut into `buckets` runs of as near equal length as can be
// (fewer when there are fewer points), in order.
std::vector<Spread> Spreads(const std::vector<ChartPoint>& points, size_t buckets);

// The scale of a chart's value axis: ticks every `step` from `first` to
// `first + kScaleSteps * step`, and a quarter step more on either side so
// that a point on the first or last tick shows whole. Two axes of such
// scales beside each other share their grid lines.
struct AxisScale {
    double first = 0;
    double step = 1;
    double Low() const { return first - step / 4; }
    double High() const;
    bool operator==(const AxisScale&) const = default;
};
constexpr int kScaleSteps = 5;
// A count from 0 to at least `most`, in steps of 1, 2 or 5 times a power of
// ten.
AxisScale CountScale(double most);
// A percentage up to 100, from below `least` (0 at the lowest).
AxisScale PercentScale(double least);

struct GroupTotals {
    int64_t games = 0;
    int64_t tenths = 0;  // time typed
    int32_t bestGotPerMinute = 0;
};
GroupTotals TotalsOf(const std::vector<GameRecord>& games);
