#include "stats/qt/StatsDlg.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "history/Progress.h"

namespace {

constexpr int kEmptyPage = 0;
constexpr int kChartsPage = 1;

// Below this many games each game is also marked with a dot, so that a
// first game or two show at all.
constexpr qsizetype kDottedGames = 30;

// Points beyond what the chart's width can show are thinned to each run's
// lowest and highest (Envelope), so a long history draws as fast as a short
// one and looks the same.
constexpr size_t kChartBuckets = 400;

QLineSeries* Line(const QString& name, const std::vector<ChartPoint>& points, const QColor& colour, qreal width)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    series->setPen(pen);
    series->setPointsVisible(points.size() < kDottedGames);
    QList<QPointF> shown;
    for (const ChartPoint& p : Envelope(points, kChartBuckets))
        shown.append(QPointF(p.x, p.y));
    series->replace(shown);
    return series;
}

// The points with their moving average over the last games.
std::vector<ChartPoint> Averaged(const std::vector<ChartPoint>& points)
{
    std::vector<double> values;
    values.reserve(points.size());
    for (const ChartPoint& p : points)
        values.push_back(p.y);
    const std::vector<double> means = MovingAverage(values, CStatsDlg::kAverageGames);
    std::vector<ChartPoint> averaged = points;
    for (size_t i = 0; i < averaged.size(); ++i)
        averaged[i].y = means[i];
    return averaged;
}

// An axis of whole numbers from `low` to at least `high`, with ticks at a
// round step (1, 2 or 5 times a power of ten) giving about five of them.
QValueAxis* WholeAxis(const QString& title, double low, double high)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%d"));
    const double span = std::max(1.0, high - low);
    double step = 1;
    while (span / step > 6) {
        const double next[] = {step * 2, step * 5, step * 10};
        for (double candidate : next) {
            step = candidate;
            if (span / step <= 6)
                break;
        }
    }
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(low, std::max(low + 1, std::ceil(high / step) * step));
    return axis;
}

// "1 小时 5 分" from tenths of a second.
QString TimeTyped(int64_t tenths)
{
    const int64_t minutes = tenths / 600;
    if (minutes < 60)
        return QStringLiteral("%1 分 %2 秒").arg(minutes).arg(tenths / 10 % 60);
    return QStringLiteral("%1 小时 %2 分").arg(minutes / 60).arg(minutes % 60);
}

QChart* ProgressChart(const std::vector<GameRecord>& games)
{
    std::vector<ChartPoint> perMinute;
    std::vector<ChartPoint> accuracy;
    perMinute.reserve(games.size());
    accuracy.reserve(games.size());
    double most = 10;
    for (size_t i = 0; i < games.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        perMinute.push_back({x, static_cast<double>(games[i].gotPerMinute)});
        most = std::max(most, static_cast<double>(games[i].gotPerMinute));
        // A game without a character typed has no accuracy: it is left out.
        const double rate = Accuracy(games[i]);
        if (rate >= 0)
            accuracy.push_back({x, rate});
    }
    const std::vector<ChartPoint> perMinuteMean = Averaged(perMinute);
    const std::vector<ChartPoint> accuracyMean = Averaged(accuracy);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("每局成绩"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* gamesAxis = WholeAxis(QStringLiteral("局"), 1, static_cast<double>(games.size()));
    auto* perMinuteAxis = WholeAxis(QStringLiteral("每分钟正确"), 0, most * 1.1);
    auto* accuracyAxis = WholeAxis(QStringLiteral("正确率 %"), 0, 100);
    chart->addAxis(gamesAxis, Qt::AlignBottom);
    chart->addAxis(perMinuteAxis, Qt::AlignLeft);
    chart->addAxis(accuracyAxis, Qt::AlignRight);

    const QString average = QStringLiteral("（%1 局平均）").arg(CStatsDlg::kAverageGames);
    const QColor blue(40, 100, 200);
    const QColor orange(220, 120, 20);
    struct {
        QLineSeries* series;
        QValueAxis* axis;
    } lines[] = {
        {Line(QStringLiteral("每分钟正确"), perMinute, blue.lighter(160), 1), perMinuteAxis},
        {Line(QStringLiteral("每分钟正确") + average, perMinuteMean, blue, 2.5), perMinuteAxis},
        {Line(QStringLiteral("正确率"), accuracy, orange.lighter(150), 1), accuracyAxis},
        {Line(QStringLiteral("正确率") + average, accuracyMean, orange, 2.5), accuracyAxis},
    };
    for (auto& line : lines) {
        chart->addSeries(line.series);
        line.series->attachAxis(gamesAxis);
        line.series->attachAxis(line.axis);
    }
    return chart;
}

QChart* MissedChart(const std::vector<CharCount>& missed)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("最常打错的 %1 个字符").arg(missed.size()));
    chart->legend()->hide();
    auto* set = new QBarSet(QStringLiteral("打错和跳过"));
    set->setColor(QColor(200, 60, 60));
    QStringList labels;
    double most = 1;
    // Bars run bottom to top: the most missed goes last, to the top.
    for (auto c = missed.rbegin(); c != missed.rend(); ++c) {
        const double misses = static_cast<double>(c->wrong + c->skipped);
        *set << misses;
        most = std::max(most, misses);
        QString ch = QString::fromStdString(c->ch);
        if (ch == QStringLiteral(" "))
            ch = QStringLiteral("空格");
        labels << QStringLiteral("%1  %2%").arg(ch).arg(MissRate(*c), 0, 'f', 0);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(labels);
    names->setTruncateLabels(false);
    auto* counts = WholeAxis(QStringLiteral("打错和跳过的次数（字符旁为错误率）"), 0, most);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(counts, Qt::AlignBottom);
    series->attachAxis(names);
    series->attachAxis(counts);
    return chart;
}

// A view takes the new chart but leaves the old one to its caller.
void ReplaceChart(QChartView* view, QChart* chart)
{
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace

CStatsDlg::CStatsDlg(const std::string& historyPath, int32_t group, QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("成绩统计"));
    resize(900, 620);

    m_pGroup = new QComboBox;
    m_pGroup->addItems({QStringLiteral("英文组"), QStringLiteral("中文组")});
    m_pHints = new QComboBox;
    m_pHints->addItems({QStringLiteral("全部游戏"), QStringLiteral("有提示的游戏"), QStringLiteral("无提示的游戏")});
    m_pTotals = new QLabel;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("字符组：")));
    top->addWidget(m_pGroup);
    top->addWidget(m_pHints);
    top->addSpacing(24);
    top->addWidget(m_pTotals, 1);

    m_pEmpty = new QLabel;
    m_pEmpty->setAlignment(Qt::AlignCenter);
    m_pEmpty->setWordWrap(true);
    m_pProgress = new QChartView;
    m_pProgress->setRenderHint(QPainter::Antialiasing);
    m_pMissed = new QChartView;
    auto* charts = new QWidget;
    auto* chartsLayout = new QHBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    chartsLayout->addWidget(m_pProgress, 3);
    chartsLayout->addWidget(m_pMissed, 2);
    m_pPages = new QStackedWidget;
    m_pPages->insertWidget(kEmptyPage, m_pEmpty);
    m_pPages->insertWidget(kChartsPage, charts);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pPages, 1);
    layout->addWidget(buttons);

    // A missing file is a history with no games yet.
    m_bUnreadable = !m_db.Open(historyPath, HistoryDb::Mode::ReadOnly) &&
                    QFile::exists(QString::fromStdString(historyPath));
    const int32_t shown = group == 1 ? 1 : 0;
    m_pGroup->setCurrentIndex(shown);
    ShowGroup(shown);
    connect(m_pGroup, &QComboBox::currentIndexChanged, this, [this](int index) { ShowGroup(index); });
    connect(m_pHints, &QComboBox::currentIndexChanged, this, [this] { ShowGroup(m_pGroup->currentIndex()); });
}

void CStatsDlg::ShowGroup(int32_t group)
{
    std::vector<GameRecord> games;
    std::vector<CharCount> missed;
    const bool read = m_db.IsOpen() && m_db.ReadProgress(group, games) && m_db.ReadCharTotals(group, kMissedShown, missed);
    games = GamesByHints(games, static_cast<HintFilter>(m_pHints->currentIndex()));
    if (!read || games.empty()) {
        m_pTotals->clear();
        if (m_bUnreadable || (m_db.IsOpen() && !read))
            m_pEmpty->setText(QStringLiteral("无法读取成绩历史文件（%1）。").arg(QString::fromStdString(m_db.m_strError)));
        else if (m_pHints->currentIndex() != 0)
            m_pEmpty->setText(
                QStringLiteral("%1还没有记录的%2。").arg(m_pGroup->currentText(), m_pHints->currentText()));
        else
            m_pEmpty->setText(QStringLiteral("%1还没有记录的游戏。\n\n玩完一局，这里就会显示你每局的速度和正确率，"
                                             "以及最常打错的字符。")
                                  .arg(m_pGroup->currentText()));
        m_pPages->setCurrentIndex(kEmptyPage);
        return;
    }
    const GroupTotals totals = TotalsOf(games);
    m_pTotals->setText(QStringLiteral("共 %1 局　打字时间 %2　最高每分钟正确 %3 个")
                           .arg(totals.games)
                           .arg(TimeTyped(totals.tenths))
                           .arg(totals.bestGotPerMinute));
    ReplaceChart(m_pProgress, ProgressChart(games));
    ReplaceChart(m_pMissed, MissedChart(missed));
    m_pPages->setCurrentIndex(kChartsPage);
}
