/*
 * Draws the speed and the accuracy of the games over their running number, each quantity with its
 * own value axis. Up to kLinedGames games, each quantity is a thin line of single games under a
 * moving average; beyond that, the games are gathered into runs and shown as a mean line over a
 * band. The constructor builds series and axes in that order, because the scales depend on the
 * values drawn. Date labels depend on the plot's width, so LabelDates sets them at the end and
 * again whenever the plot area changes.
 */
#include "stats/qt/ProgressChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDateTime>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "history/Progress.h"
#include "stats/qt/StatsLook.h"

namespace {

// Below this many games each game is also marked with a dot, so that a
// first game or two show at all.
constexpr size_t kDottedGames = 30;
// Room between two labels of the games' axis, in pixels.
constexpr int kLabelGap = 16;

// The series has no parent yet; the chart takes it over in addSeries.
QLineSeries* Line(const QString& name, const QList<QPointF>& points, const QColor& colour, qreal width)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    series->setPen(pen);
    series->replace(points);
    return series;
}

// The points with their moving average over the last games.
QList<QPointF> Averaged(const std::vector<ChartPoint>& points)
{
    std::vector<double> values;
    values.reserve(points.size());
    for (const ChartPoint& p : points)
        values.push_back(p.y);
    // The means are read by the index of the points below, so there has to be one for each point.
    const std::vector<double> means = MovingAverage(values, CProgressChart::kAverageGames);
    QList<QPointF> averaged;
    averaged.reserve(static_cast<qsizetype>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        averaged.append(QPointF(points[i].x, means[i]));
    return averaged;
}

QList<QPointF> Shown(const std::vector<ChartPoint>& points)
{
    QList<QPointF> shown;
    shown.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points)
        shown.append(QPointF(p.x, p.y));
    return shown;
}

QValueAxis* ValueAxis(const QString& title, const AxisScale& scale, const QString& format, const QColor& colour)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from the scale's first step, not from the low end of the range, so the two
    // may differ without shifting the labels.
    axis->setTickAnchor(scale.first);
    axis->setTickInterval(scale.step);
    axis->setRange(scale.Low(), scale.High());
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    return axis;
}

// One quantity of the games, a point for each game.
struct Quantity {
    QString name;
    QColor colour;
    std::vector<ChartPoint> points;
};

}  // namespace

// Expects the times in the order played. Games of one day are labelled by time of day and the day
// is returned apart; otherwise the first game and later changes of day get dates. `room` is the
// number of labels that fit.
DateLabels DateLabelsOf(const std::vector<int64_t>& endedAt, int room)
{
    DateLabels result;
    const size_t n = endedAt.size();
    if (n == 0)
        return result;
    room = std::max(room, 1);
    std::vector<QDate> days;
    days.reserve(n);
    // Converted in local time, so a day changes at the player's midnight.
    for (int64_t t : endedAt)
        days.push_back(QDateTime::fromSecsSinceEpoch(t).date());
    auto add = [&result](size_t game, const QString& text) {
        // The axis takes each label once.
        for (const auto& label : result.labels)
            if (label.second == text)
                return;
        // Games are counted from 1 on the axis, as in the points of the chart. Two games that
        // ended in the same minute give the same text, and the first keeps it.
        result.labels.emplace_back(static_cast<double>(game + 1), text);
    };
    // Comparing the two ends is enough when the times ascend.
    if (days.front() == days.back()) {
        result.day = days.front().toString(QStringLiteral("M月d日"));
        const size_t shown = std::min<size_t>(static_cast<size_t>(room), n);
        for (size_t k = 0; k < shown; ++k) {
            // Spreads the labels evenly from the first game to the last, rounded to the nearest
            // game: 11 games with 4 labels give indices 0, 3, 7 and 10. A single label is handled
            // apart, as the divisor would be 0.
            const size_t game = shown == 1 ? 0 : (k * (n - 1) + (shown - 1) / 2) / (shown - 1);
            add(game, QDateTime::fromSecsSinceEpoch(endedAt[game]).time().toString(QStringLiteral("HH:mm")));
        }
        return result;
    }
    const QString format =
        days.front().year() == days.back().year() ? QStringLiteral("M月d日") : QStringLiteral("yyyy/M/d");
    // Labels at least this many games apart do not run into each other.
    const double spacing = static_cast<double>(n) / room;
    size_t last = 0;
    add(0, days[0].toString(format));
    for (size_t i = 1; i < n; ++i) {
        // Only the first game of a day can be labelled. When it is too close to the last label,
        // that day goes without one.
        if (days[i] != days[i - 1] && static_cast<double>(i - last) >= spacing) {
            add(i, days[i].toString(format));
            last = i;
        }
    }
    return result;
}

CProgressChart::CProgressChart(const std::vector<GameRecord>& games)
{
    const size_t n = games.size();
    Quantity perMinute{QStringLiteral("每分钟正确"), PerMinuteColour(), {}};
    Quantity accuracy{QStringLiteral("正确率"), AccuracyColour(), {}};
    m_endedAt.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i + 1);
        m_endedAt.push_back(games[i].endedAt);
        perMinute.points.push_back({x, static_cast<double>(games[i].gotPerMinute)});
        // A game without a character typed has no accuracy: it is left out.
        const double rate = Accuracy(games[i]);
        // x is the number of the game, not of the point, so the games after one left out keep
        // their place and line up with the other quantity.
        if (rate >= 0)
            accuracy.points.push_back({x, rate});
    }

    const bool lined = n <= kLinedGames;
    // Matters only when the games are gathered: about kAverageGames games to a run, but at least
    // one run and at most kRuns. At that cap the runs grow longer, which is why the title works
    // out their length from n / runs.
    const size_t runs = std::min(kRuns, std::max<size_t>(1, n / kAverageGames));
    setTitle(lined ? QStringLiteral("每局成绩（细线每局，粗线 %1 局平均）").arg(kAverageGames)
                   : QStringLiteral("每局成绩（粗线每 %1 局平均，浅色为其中一半的局）")
                         .arg(static_cast<qlonglong>(std::lround(static_cast<double>(n) / runs))));
    legend()->setAlignment(Qt::AlignBottom);

    // What each quantity draws, and the least and most of it.
    struct Drawn {
        QList<QAbstractSeries*> series;  // the first is the one in the legend
        // The two start at opposite ends so that the first value replaces both. A quantity without
        // points leaves 100 and 0 for the scales.
        double least = 100;
        double most = 0;
    };
    auto draw = [&](const Quantity& q) {
        Drawn drawn;
        if (lined) {
            for (const ChartPoint& p : q.points) {
                // Taken from the single games, as they reach further than their averages and the
                // thin line has to fit as well.
                drawn.least = std::min(drawn.least, p.y);
                drawn.most = std::max(drawn.most, p.y);
            }
            QLineSeries* mean = Line(q.name, Averaged(q.points), q.colour, 2.5);
            QLineSeries* each = Line(q.name, Shown(q.points), q.colour.lighter(160), 1);
            // Counts the points of this quantity, which for the accuracy can be fewer than the
            // games.
            each->setPointsVisible(q.points.size() < kDottedGames);
            mean->setPointsVisible(q.points.size() < kDottedGames);
            drawn.series = {mean, each};
            return drawn;
        }
        QList<QPointF> means, lows, highs;
        for (const Spread& s : Spreads(q.points, runs)) {
            means.append({s.x, s.mean});
            lows.append({s.x, s.low});
            highs.append({s.x, s.high});
            drawn.least = std::min(drawn.least, s.low);
            drawn.most = std::max(drawn.most, s.high);
        }
        // The two edges belong to the chart as children, because an area series does not own the
        // lines it spans and needs them for as long as it is drawn.
        auto* lower = new QLineSeries(this);
        lower->replace(lows);
        auto* upper = new QLineSeries(this);
        upper->replace(highs);
        auto* band = new QAreaSeries(upper, lower);
        QColor fill = q.colour;
        fill.setAlpha(60);
        band->setBrush(fill);
        band->setPen(Qt::NoPen);
        drawn.series = {Line(q.name, means, q.colour, 2.5), band};
        return drawn;
    };
    const Drawn perMinuteDrawn = draw(perMinute);
    const Drawn accuracyDrawn = draw(accuracy);

    m_pGamesAxis = new QCategoryAxis;
    // By default a category's label sits in the middle of its range; here it has to stand at the
    // game it names.
    m_pGamesAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a game beyond the first and the last, so that a point on either
    // shows whole.
    m_pGamesAxis->setRange(0.5, static_cast<double>(n) + 0.5);
    m_pGamesAxis->setStartValue(0.5);
    m_pGamesAxis->setTitleText(QStringLiteral("局"));
    // Both value axes have the same number of steps, so that they share the
    // grid; the right one draws none of its own.
    auto* perMinuteAxis =
        ValueAxis(perMinute.name, CountScale(perMinuteDrawn.most), QStringLiteral("%d"), PerMinuteColour());
    // The speed axis is scaled by its largest value, this one by its smallest.
    auto* accuracyAxis =
        ValueAxis(accuracy.name, PercentScale(accuracyDrawn.least), QStringLiteral("%d%"), AccuracyColour());
    accuracyAxis->setGridLineVisible(false);
    addAxis(m_pGamesAxis, Qt::AlignBottom);
    addAxis(perMinuteAxis, Qt::AlignLeft);
    addAxis(accuracyAxis, Qt::AlignRight);
    const std::pair<const Drawn*, QValueAxis*> quantities[] = {
        {&perMinuteDrawn, perMinuteAxis},
        {&accuracyDrawn,  accuracyAxis }
    };
    for (const auto& [drawn, axis] : quantities) {
        // The band or the thin line under the mean.
        for (qsizetype i = drawn->series.size() - 1; i >= 0; --i) {
            // Later series are painted over earlier ones, so the list is added from its end and
            // the mean comes last. The axes are in the chart by now, which attachAxis requires.
            addSeries(drawn->series[i]);
            drawn->series[i]->attachAxis(m_pGamesAxis);
            drawn->series[i]->attachAxis(axis);
        }
        // Legend markers exist only once a series has been added, so hiding them takes a second
        // loop. It starts at 1 to keep the mean's marker.
        for (qsizetype i = 1; i < drawn->series.size(); ++i)
            for (QLegendMarker* marker : legend()->markers(drawn->series[i]))
                marker->setVisible(false);
    }
    // Connected after the axes and series are in place, so that LabelDates first runs on a
    // complete chart.
    connect(this, &QChart::plotAreaChanged, this, [this] { LabelDates(); });
    LabelDates();
}

void CProgressChart::LabelDates()
{
    // A sample date in the longest format used, with two-digit month and day. If it measures 84
    // pixels, the gap makes 100, and a plot 650 pixels wide has room for 6 labels.
    const QString widest = QStringLiteral("2088/12/28");
    const int labelWidth = QFontMetrics(m_pGamesAxis->labelsFont()).horizontalAdvance(widest) + kLabelGap;
    const int room = std::max(1, static_cast<int>(plotArea().width()) / labelWidth);
    // New labels can themselves change the plot area and bring the signal back; stopping at an
    // unchanged room ends that round and spares needless work during a resize.
    if (room == m_nRoom)
        return;
    m_nRoom = room;
    // The old labels have to go first: the axis accepts a new one only with a text it does not
    // hold and at a value beyond the last. The loop runs over a copy of the list, so removing is
    // allowed.
    for (const QString& label : m_pGamesAxis->categoriesLabels())
        m_pGamesAxis->remove(label);
    const DateLabels dates = DateLabelsOf(m_endedAt, room);
    for (const auto& [game, text] : dates.labels)
        m_pGamesAxis->append(text, game);
    // When all games are of one day the labels show only times, so the day goes into the title.
    m_pGamesAxis->setTitleText(dates.day.isEmpty() ? QStringLiteral("局") : QStringLiteral("局（%1）").arg(dates.day));
}
