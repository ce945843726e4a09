#pragma once
// The chart of a group's games: GOT per minute (left axis) and accuracy
// (right axis) over the games in the order played, the games' axis marked
// with their dates. Up to kLinedGames each game is a point of a thin line
// under the moving average; a longer history is drawn as runs of games,
// each with its mean and the middle half of its games as a band, so that
// thousands of games read as a trend and not as a solid band.
#include <QChart>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "history/GameRecord.h"

class QCategoryAxis;

// The labels of a games' axis that has room for `room` of them: the first
// game of a day at its date ("12月18日", with the year when the games span
// more than one), or, when all the games are of one day, games at even
// intervals at their time ("21:05"). Each is at its game's number (from 1).
struct DateLabels {
    std::vector<std::pair<double, QString>> labels;
    QString day;  // the one day of all the games, or empty
};
DateLabels DateLabelsOf(const std::vector<int64_t>& endedAt, int room);

class CProgressChart : public QChart {
public:
    explicit CProgressChart(const std::vector<GameRecord>& games);

    static constexpr size_t kAverageGames = 10;  // games in a moving average
    static constexpr size_t kLinedGames = 150;   // beyond them, runs of games
    static constexpr size_t kRuns = 100;         // at most, in a long history

    std::vector<int64_t> m_endedAt;
    QCategoryAxis* m_pGamesAxis;
    int m_nRoom = 0;  // the labels the axis was last labelled for

private:
    // Labels the games' axis for the width of the plot.
    void LabelDates();
};
